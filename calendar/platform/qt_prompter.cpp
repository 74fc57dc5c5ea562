#include "qt_prompter.h"

#include "core/message_box_dialog.h"
#include "text_codec.h"

#include <QApplication>
#include <QMessageBox>

namespace hs {

QString MessageText(std::string_view text)
{
    QString out = ToQt(text);
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.remove(QLatin1Char('\r'));
    return out;
}

QWidget* QtPrompter::Parent() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (parent_)
        return parent_;
    return QApplication::activeWindow();
}

PromptButton QtPrompter::Ask(PromptKind kind, std::string_view text, unsigned buttons)
{
    QMessageBox box(Parent());
    QString caption;
    switch (kind) {
    case PromptKind::Error:
        box.setIcon(QMessageBox::Critical);
        caption = QStringLiteral("Error");
        break;
    case PromptKind::Warning:
        box.setIcon(QMessageBox::Warning);
        caption = QStringLiteral("Warning");
        break;
    case PromptKind::Information:
        box.setIcon(QMessageBox::Information);
        caption = QStringLiteral("Information");
        break;
    case PromptKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        caption = QStringLiteral("Confirm");
        break;
    }
    box.setWindowTitle(caption);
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
    if (!set)
        set = QMessageBox::Ok;
    box.setStandardButtons(set);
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
    return (buttons & BtnOk) ? BtnOk : static_cast<PromptButton>(buttons & (~buttons + 1));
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
