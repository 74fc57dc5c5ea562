/*
 * Shows the program's prompts with Qt widgets. Ask maps PromptButton bit flags onto QMessageBox
 * standard buttons and maps the answer back. ShowList builds its own dialog around a scrolling
 * read-only list, and AskQuestionBox hands two lines to TMessageBox. Each box gets its owner from
 * Parent(), which prefers an open modal window, and each text passes through MessageText to even
 * out line ends.
 */
#include "qt_prompter.h"

#include "core/message_box_dialog.h"
#include "text_codec.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace hs {

QString MessageText(std::string_view text)
{
    QString out = ToQt(text);
    // The pair \n\r is replaced before \r\n, so "a\n\r\nb" becomes "a\n\nb"; any \r still left is
    // then removed.
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.remove(QLatin1Char('\r'));
    return out;
}

QWidget* QtPrompter::Parent() const
{
    // A modal window open above the owner comes first, so the box stays on top of it; the active
    // window is the last choice and may be null.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (parent_)
        return parent_;
    return QApplication::activeWindow();
}

namespace {

struct KindLook
{
    QMessageBox::Icon icon;
    QStyle::StandardPixmap pixmap;
    QString caption;
};

KindLook LookOf(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Error:
        return {QMessageBox::Critical, QStyle::SP_MessageBoxCritical, QStringLiteral("Error")};
    case PromptKind::Warning:
        return {QMessageBox::Warning, QStyle::SP_MessageBoxWarning, QStringLiteral("Warning")};
    case PromptKind::Information:
        return {QMessageBox::Information, QStyle::SP_MessageBoxInformation, QStringLiteral("Information")};
    case PromptKind::Confirmation:
        break;
    }
    // Confirmation, and any value outside the enumeration, falls through to the question look.
    return {QMessageBox::Question, QStyle::SP_MessageBoxQuestion, QStringLiteral("Confirm")};
}

} // namespace

PromptButton QtPrompter::Ask(PromptKind kind, std::string_view text, unsigned buttons)
{
    QMessageBox box(Parent());
    const KindLook look = LookOf(kind);
    box.setIcon(look.icon);
    box.setWindowTitle(look.caption);
    // Texts carry reasons and names as typed; they are never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageText(text));

    struct Map
    {
        PromptButton ours;
        QMessageBox::StandardButton qt;
    };
    static constexpr Map kMap[] = {
        {BtnYes, QMessageBox::Yes},     {BtnYesToAll, QMessageBox::YesToAll}, {BtnNo, QMessageBox::No},
        {BtnOk, QMessageBox::Ok},       {BtnCancel, QMessageBox::Cancel},     {BtnAbort, QMessageBox::Abort},
        {BtnRetry, QMessageBox::Retry}, {BtnIgnore, QMessageBox::Ignore},
    };
    QMessageBox::StandardButtons set;
    for (const Map& m : kMap) {
        if (buttons & m.ours)
            set |= m.qt;
    }
    // A flag set that names no known button still gets an OK button, so the box has a way to
    // close.
    if (!set)
        set = QMessageBox::Ok;
    box.setStandardButtons(set);
    // exec returns the value of the clicked standard button, which is then looked up in the same
    // table.
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Map& m : kMap) {
        if (m.qt == chosen)
            return m.ours;
    }
    // Closed by the window's close box: the box's escape answer.
    if (buttons & BtnCancel)
        return BtnCancel;
    if (buttons & BtnNo)
        return BtnNo;
    // With no Cancel, No or OK among the flags, buttons & (~buttons + 1) keeps only the lowest set
    // bit, so the requested flag with the smallest value is returned.
    return (buttons & BtnOk) ? BtnOk : static_cast<PromptButton>(buttons & (~buttons + 1));
}

void QtPrompter::ShowList(PromptKind kind, std::string_view text, const std::vector<std::string>& items)
{
    if (items.empty()) {
        Show(kind, text);
        return;
    }
    // A message box grows with its text past the screen's edge; the list scrolls in a box of its own.
    QDialog box(Parent());
    box.setObjectName(QStringLiteral("ListMessage"));
    const KindLook look = LookOf(kind);
    box.setWindowTitle(look.caption);
    auto* layout = new QVBoxLayout(&box);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(look.pixmap, nullptr, &box).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto* message = new QLabel(&box);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setText(MessageText(text));
    top->addWidget(message, 1);
    layout->addLayout(top);
    auto* list = new QPlainTextEdit(&box);
    list->setObjectName(QStringLiteral("Items"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const std::string& item : items)
        lines << MessageText(item);
    list->setPlainText(lines.join(QLatin1Char('\n')));
    // The list asks for room for at most 12 lines, and longer lists scroll. With 30 items the
    // minimum height is 12 line spacings plus the frame and document margins.
    const int rows = std::min<int>(static_cast<int>(items.size()), 12);
    list->setMinimumHeight(list->fontMetrics().lineSpacing() * rows + 2 * list->frameWidth() +
                           static_cast<int>(2 * list->document()->documentMargin()));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(line));
    // The minimum width is the widest line plus 40 pixels, capped at 600, so a very long line
    // scrolls sideways under NoWrap.
    list->setMinimumWidth(std::min(widest + 40, 600));
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    box.exec();
}

PromptButton QtPrompter::AskQuestionBox(std::string_view line1, std::string_view line2)
{
    TMessageBox box(Parent());
    box.SetMessages(MessageText(line1), MessageText(line2));
    return box.Ask();
}

void QtPrompter::Beep()
{
    QApplication::beep();
}

} // namespace hs
