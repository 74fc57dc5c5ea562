/*
 * Keeps the pattern dialogs' values in function-local statics that are created on first use and
 * live until the program ends. It also registers factories that build each dialog on those values.
 * For the odd/even/all and monthly families, the overnight flag picks both the stored state and
 * the dialog class; the custom repeat pattern factory ignores the flag.
 */
#include "register_pattern_dialogs.h"

#include "custom_patterns_dialog.h"
#include "monthly_dialog.h"
#include "odd_even_all_dialog.h"

#include "core/bulk_dialogs.h"

namespace hs {

PatternDialogSet& PatternDialogs()
{
    // Each factory passes this same object, so a dialog's values carry over from one showing to
    // the next.
    static PatternDialogSet dialogs;
    return dialogs;
}

CustomPatternsState& CustomPatternDialog()
{
    static CustomPatternsState dialog;
    return dialog;
}

void ResetPatternDialogs()
{
    // Resets the shared set through the overload that takes a PatternDialogSet.
    ResetPatternDialogs(PatternDialogs());
}

void RegisterPatternDialogs()
{
    RegisterBulkDialog(BulkDialog::OddEvenAll, [](AppContext& ctx, bool overnight, QWidget* parent) {
        PatternDialogState& state =
            PatternDialogs().For(PatternFamily::OddEvenAll, overnight ? PatternKind::Overnight : PatternKind::DayVisit);
        if (overnight)
            return std::unique_ptr<QDialog>(new TOddEvenAllON(ctx, state, parent));
        return std::unique_ptr<QDialog>(new TOddEvenAllDV(ctx, state, parent));
    });
    RegisterBulkDialog(BulkDialog::Monthly, [](AppContext& ctx, bool overnight, QWidget* parent) {
        PatternDialogState& state =
            PatternDialogs().For(PatternFamily::Monthly, overnight ? PatternKind::Overnight : PatternKind::DayVisit);
        if (overnight)
            return std::unique_ptr<QDialog>(new TOversPerMonth(ctx, state, parent));
        return std::unique_ptr<QDialog>(new TDaysPerMonth(ctx, state, parent));
    });
    // One dialog for both kinds of marks: the Lists menu's choice plays no part.
    RegisterBulkDialog(BulkDialog::CustomRepeatPattern, [](AppContext& ctx, bool, QWidget* parent) {
        return std::unique_ptr<QDialog>(new TCustomPatterns(ctx, CustomPatternDialog(), parent));
    });
}

} // namespace hs
