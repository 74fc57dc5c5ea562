#pragma once

#include "plans/plan_model.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

namespace hs::plans {

// A time of day: a clock time or the school's dismissal or start time.
class TimeSpecEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TimeSpecEdit(const QString& name, QWidget* parent = nullptr);
    void SetValue(const TimeSpec& time);
    TimeSpec Value() const;
    QComboBox* Base() const { return base_; }

private:
    QComboBox* base_;
    QTimeEdit* clock_;
};

// A day found from the rule's occasion, moved by days, at a time.
class MomentEdit : public QWidget
{
    Q_OBJECT
public:
    // The anchors offered depend on the rule kind (a break's days, a month/day, or the day itself).
    MomentEdit(const QString& name, RuleKind kind, QWidget* parent = nullptr);
    void SetValue(const Moment& moment);
    Moment Value() const;

private:
    void Enable();
    QComboBox* anchor_;
    QSpinBox* month_;
    QSpinBox* day_;
    QSpinBox* offset_;
    TimeSpecEdit* time_;
};

// "Add a Rule" / "Change a Rule": every field of one rule kind. OK hands the rule to `accept`, which keeps
// the dialog open (after its message) when it refuses the rule.
class PlanRuleDialog : public QDialog
{
    Q_OBJECT
public:
    PlanRuleDialog(const Rule& rule, bool adding, std::function<bool(const Rule&)> accept, QWidget* parent = nullptr);
    Rule Value() const;

private:
    void Build();
    void Load();
    QWidget* RotationPage();
    QWidget* WeekendPage();
    QWidget* WeeklyPage();
    QWidget* BreakPage();
    QWidget* YearlyPage();
    QWidget* SummerPage();
    QWidget* OneTimePage();
    void Ok();

    Rule rule_;
    std::function<bool(const Rule&)> accept_;

    QLineEdit* name_ = nullptr;
    QComboBox* layer_ = nullptr;
    QComboBox* parent_ = nullptr;
    QComboBox* years_ = nullptr;
    QComboBox* when_ = nullptr;

    // Rotation
    QComboBox* schedule_ = nullptr;
    QLineEdit* letters_ = nullptr;
    QDateEdit* startDate_ = nullptr;
    QCheckBox* hasEnd_ = nullptr;
    QDateEdit* endDate_ = nullptr;
    TimeSpecEdit* stayStart_ = nullptr;
    TimeSpecEdit* stayEnd_ = nullptr;
    TimeSpecEdit* visitStart_ = nullptr;
    TimeSpecEdit* visitEnd_ = nullptr;
    // Weekend
    QCheckBox* fridays_[5] = {};
    TimeSpecEdit* weekendStart_ = nullptr;
    TimeSpecEdit* weekendEnd_ = nullptr;
    QCheckBox* extend_ = nullptr;
    QCheckBox* hasSchoolStart_ = nullptr;
    TimeSpecEdit* schoolStart_ = nullptr;
    QCheckBox* hasSchoolEnd_ = nullptr;
    TimeSpecEdit* schoolEnd_ = nullptr;
    // Weekly
    QComboBox* weekday_ = nullptr;
    TimeSpecEdit* weeklyStart_ = nullptr;
    TimeSpecEdit* weeklyEnd_ = nullptr;
    QCheckBox* nextDay_ = nullptr;
    QCheckBox* schoolYearOnly_ = nullptr;
    // School break
    QComboBox* breakName_ = nullptr;
    MomentEdit* breakFrom_ = nullptr;
    MomentEdit* breakTo_ = nullptr;
    // Yearly day
    QComboBox* onKind_ = nullptr;
    QSpinBox* onMonth_ = nullptr;
    QSpinBox* onDay_ = nullptr;
    QComboBox* onNth_ = nullptr;
    QComboBox* onWeekday_ = nullptr;
    MomentEdit* yearlyFrom_ = nullptr;
    MomentEdit* yearlyTo_ = nullptr;
    // Summer
    MomentEdit* summerFrom_ = nullptr;
    MomentEdit* summerTo_ = nullptr;
    TimeSpecEdit* electedStart_ = nullptr;
    TimeSpecEdit* electedEnd_ = nullptr;
    // One-time
    QDateEdit* onceStartDate_ = nullptr;
    TimeSpecEdit* onceStart_ = nullptr;
    QDateEdit* onceEndDate_ = nullptr;
    TimeSpecEdit* onceEnd_ = nullptr;
};

} // namespace hs::plans
