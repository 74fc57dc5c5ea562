#pragma once

#include "actual_record.h"
#include "app_context.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hs {

// "What happened": the record of one day's overnight or day visit beside its plan: as planned, missed
// (and who caused it), changed times or extra time, with a note. Every control has a keyboard accelerator.
class TWhatHappened final : public QDialog
{
    Q_OBJECT
public:
    explicit TWhatHappened(AppContext& context, QWidget* parent = nullptr);

    // Fills the dialog for the day at `position` and shows it; true when a record was changed.
    bool Run(std::size_t position, bool overnight);
    // Records what the dialog holds; a refusal is shown and the dialog stays open.
    void accept() override;

    QLabel* DayLabel;
    QLabel* PlanLabel;
    QRadioButton* AsPlannedBtn;
    QRadioButton* MissedBtn;
    QRadioButton* ChangedBtn;
    QRadioButton* ExtraBtn;
    QComboBox* CausedByBox;
    QLineEdit* ActualPickup;
    QLineEdit* ActualDropoff;
    QLineEdit* ActualNote;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void ChoiceChanged();

    AppContext& ctx_;
    ActualDate date_;
    bool overnight_ = true;
    bool changed_ = false;
};

// The question of the recording mode: who caused the missed overnight or visit.
class TWhoCaused final : public QDialog
{
    Q_OBJECT
public:
    explicit TWhoCaused(AppContext& context, QWidget* parent = nullptr);
    std::optional<ActualBy> Ask(const ActualDate& date, bool overnight, ActualBy current);

    QLabel* Question;
    QRadioButton* CustodialBtn;
    QRadioButton* NonCustodialBtn;
    QRadioButton* AgreedBtn;
    QPushButton* OKBtn;

private:
    AppContext& ctx_;
};

// "Friday, January 2, 2026".
std::string LongDateText(const ActualDate& date);

} // namespace hs
