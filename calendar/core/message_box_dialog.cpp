/*
 * Shows a modal question box with an icon, up to two lines of text and four answer buttons. Each
 * button stores its answer and closes the box. Ask reads that stored answer instead of exec's
 * result. SetMessages is called before Ask and hides the second line when it is empty. Ask resets
 * the answer to Cancel, so closing the box without a button counts as Cancel.
 */
#include "message_box_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hs {

TMessageBox::TMessageBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(QStringLiteral("Confirm"));
    // Removes the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    Message1 = new QLabel(this);
    Message1->setObjectName(QStringLiteral("Message1"));
    Message1->setWordWrap(true);
    // Plain text, so no message is ever read as rich text markup.
    Message1->setTextFormat(Qt::PlainText);
    Message2 = new QLabel(this);
    Message2->setObjectName(QStringLiteral("Message2"));
    Message2->setWordWrap(true);
    Message2->setTextFormat(Qt::PlainText);

    auto* texts = new QVBoxLayout;
    texts->addWidget(Message1);
    texts->addWidget(Message2);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The lambda captures the button layout by reference, which holds only because it runs inside
    // this constructor. Cancel ends the box as Rejected and the other buttons as Accepted, but
    // callers read answer_.
    auto add = [&](const QString& caption, const char* name, PromptButton result) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, result] {
            answer_ = result;
            done(result == BtnCancel ? Rejected : Accepted);
        });
        buttons->addWidget(b);
        return b;
    };
    // Alt+Y belongs to "Yes to All" alone.
    add(QStringLiteral("Yes"), "YesBtn", BtnYes)->setDefault(true);
    add(QStringLiteral("&Yes to All"), "YesToAllBtn", BtnYesToAll);
    add(QStringLiteral("No"), "NoBtn", BtnNo);
    add(QStringLiteral("Cancel"), "CancelBtn", BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(418);
}

void TMessageBox::SetMessages(const QString& message1, const QString& message2)
{
    Message1->setText(message1);
    Message2->setText(message2);
    // Hiding an empty second line leaves no blank gap under the first.
    Message2->setVisible(!message2.isEmpty());
}

PromptButton TMessageBox::Ask()
{
    // Reset on every call, so an answer from an earlier showing cannot leak into this one.
    answer_ = BtnCancel;
    // Resizes the box to the texts just set before it is shown.
    adjustSize();
    exec();
    return answer_;
}

} // namespace hs
