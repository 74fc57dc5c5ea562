/*
 * Declares the Odd/Even/All dialog on top of the shared pattern frame, with its three radio
 * buttons kept in Odd, Even, All order, and two final variants for overnight stays and day visits.
 */
#pragma once

#include "pattern_dialog.h"

#include <array>

class QRadioButton;

namespace hs {

// Odd, even or all occurrences of weekdays.
class TOddEvenAllDialog : public TPatternDialog
{
    Q_OBJECT
protected:
    TOddEvenAllDialog(AppContext& ctx, PatternDialogState& dialog, const QString& caption, QWidget* parent);
    void LoadPatternChoice() override;

private:
    std::array<QRadioButton*, 3> boxes_{};
};

class TOddEvenAllON final : public TOddEvenAllDialog
{
    Q_OBJECT
public:
    TOddEvenAllON(AppContext& ctx, PatternDialogState& dialog, QWidget* parent = nullptr);
};

class TOddEvenAllDV final : public TOddEvenAllDialog
{
    Q_OBJECT
public:
    TOddEvenAllDV(AppContext& ctx, PatternDialogState& dialog, QWidget* parent = nullptr);
};

} // namespace hs
