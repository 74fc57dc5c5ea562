/*
 * Builds a modal box with two radio buttons, one for JPEG and one for bitmap page images, and an
 * OK button that stays disabled until either button is clicked. ShowGraphicFormat sizes and
 * centres the box, runs it, and on acceptance copies both buttons' checked states into the
 * calendar state. The two buttons share one group box, so Qt's auto-exclusive radio buttons leave
 * at most one of them ticked.
 */
#include "reports/sel_graphic_format_dialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace hs {

TSelGraphicFormat::TSelGraphicFormat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelGraphicFormat"));
    setWindowTitle(QStringLiteral("Select Graphic Format - Jepeg or Bitmap"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Select graphics format"), this);
    auto* groupLayout = new QVBoxLayout(group);
    SelJpegFormat = new QRadioButton(
        QStringLiteral(
            "Jepeg (.jpg) - Recommended for small file size.  Uses less disk space than bitmap and files\n"
            "are easily e-mailed.  Compatible with most windows graphics programs."),
        group);
    SelJpegFormat->setObjectName(QStringLiteral("SelJpegFormat"));
    SelBitmapFormat = new QRadioButton(
        QStringLiteral(
            "Bitmap (.bmp) - Recommended for highest possible Image quality and compatibility with nearly\n"
            "all windows graphics programs."),
        group);
    SelBitmapFormat->setObjectName(QStringLiteral("SelBitmapFormat"));
    groupLayout->addWidget(SelJpegFormat);
    groupLayout->addWidget(SelBitmapFormat);
    layout->addWidget(group);
    OKToGo = new QPushButton(QStringLiteral("OK"), this);
    OKToGo->setObjectName(QStringLiteral("OKToGo"));
    // Nothing disables OK again once a click has enabled it, so a later showing of the same box
    // can be accepted straight away with the earlier choice.
    OKToGo->setEnabled(false);
    layout->addWidget(OKToGo, 0, Qt::AlignHCenter);
    connect(SelJpegFormat, &QRadioButton::clicked, OKToGo, [this] { OKToGo->setEnabled(true); });
    connect(SelBitmapFormat, &QRadioButton::clicked, OKToGo, [this] { OKToGo->setEnabled(true); });
    connect(OKToGo, &QPushButton::clicked, this, &QDialog::accept);
}

void TSelGraphicFormat::ShowGraphicFormat(CalendarState& state)
{
    // Sizing comes first so that rect() is the final size and the subtraction puts the box's
    // centre on the centre of the available area; with no primary screen it stays where it was.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // A rejected box returns before touching the state, so the flags from an earlier choice stay
    // as they were.
    if (exec() != QDialog::Accepted)
        return;
    // Both flags are written, so picking the other format also clears the old one.
    state.BitmapChosen = SelBitmapFormat->isChecked();
    state.JpegChosen = SelJpegFormat->isChecked();
}

} // namespace hs
