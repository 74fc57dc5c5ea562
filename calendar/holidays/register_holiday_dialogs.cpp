/*
 * Registers one factory per holiday dialog under its BulkDialog key. Each factory builds the
 * country's dialog from the given context, overnight flag and parent, and returns it as a
 * std::unique_ptr<QDialog> that owns it.
 */
#include "register_holiday_dialogs.h"

#include "holiday_dialogs.h"

#include "core/bulk_dialogs.h"

namespace hs {

void RegisterHolidayDialogs()
{
    RegisterBulkDialog(BulkDialog::USHolidays, [](AppContext& ctx, bool overnight, QWidget* parent) {
        return std::unique_ptr<QDialog>(new TSRHolidays(ctx, overnight, parent));
    });
    RegisterBulkDialog(BulkDialog::UKHolidays, [](AppContext& ctx, bool overnight, QWidget* parent) {
        return std::unique_ptr<QDialog>(new TUnitedKingdom(ctx, overnight, parent));
    });
    RegisterBulkDialog(BulkDialog::CanadianHolidays, [](AppContext& ctx, bool overnight, QWidget* parent) {
        return std::unique_ptr<QDialog>(new TCanadianHolidays(ctx, overnight, parent));
    });
}

} // namespace hs
