/*
 * Declares the monthly pattern dialog base and its overnight and day-visit variants, which share
 * one ordinal radio row.
 */
#pragma once

#include "pattern_dialog.h"

#include <array>

class QRadioButton;

namespace hs {

// The 1st .. 5th or last occurrence of weekdays in each month.
class TMonthlyDialog : public TPatternDialog
{
    Q_OBJECT
protected:
    TMonthlyDialog(AppContext& ctx, PatternDialogState& dialog, const QString& caption, QWidget* parent);
    void LoadPatternChoice() override;

private:
    // Indexes 0..4 are 1st..5th and index 5 is Last. All are null until the constructor creates
    // them.
    std::array<QRadioButton*, 6> boxes_{};
};

class TOversPerMonth final : public TMonthlyDialog
{
    Q_OBJECT
public:
    TOversPerMonth(AppContext& ctx, PatternDialogState& dialog, QWidget* parent = nullptr);
};

class TDaysPerMonth final : public TMonthlyDialog
{
    Q_OBJECT
public:
    TDaysPerMonth(AppContext& ctx, PatternDialogState& dialog, QWidget* parent = nullptr);
};

} // namespace hs
