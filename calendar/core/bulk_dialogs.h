#pragma once

#include "app_context.h"

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace hs {

// The dialogs that mark or clear many days. The main window opens them under its bulk dialog protocol
// (cancel snapshot, ChangeCount, restore on Cancel); each subsystem registers its own at start-up.
enum class BulkDialog {
    OddEvenAll,
    Monthly,
    USHolidays,
    UKHolidays,
    CanadianHolidays,
    CustomRepeatPattern,
    CustomList,
    ParentingPlan,
};

// `overnight` tells whether "Overnight Lists" (true) or "Day Visit Lists" (false) was chosen.
using BulkDialogFactory =
    std::function<std::unique_ptr<QDialog>(AppContext& context, bool overnight, QWidget* parent)>;

void RegisterBulkDialog(BulkDialog which, BulkDialogFactory factory);
// Empty function when none is registered.
BulkDialogFactory BulkDialogFactoryFor(BulkDialog which);

} // namespace hs
