#pragma once

#include "prompter.h"

#include <QDialog>

class QLabel;

namespace hs {

// The question box with "Yes to All", used where a dialog asks about many days in a row.
class TMessageBox final : public QDialog
{
    Q_OBJECT
public:
    explicit TMessageBox(QWidget* parent = nullptr);
    void SetMessages(const QString& message1, const QString& message2);
    // Shows the box modally: BtnYes, BtnYesToAll, BtnNo or BtnCancel (also for the close box).
    PromptButton Ask();

private:
    QLabel* Message1 = nullptr;
    QLabel* Message2 = nullptr;
    PromptButton answer_ = BtnCancel;
};

} // namespace hs
