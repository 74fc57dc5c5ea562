/*
 * Keeps one factory per bulk dialog in a function-local static map; registering again replaces the
 * earlier factory, and an unregistered dialog yields an empty function.
 */
#include "bulk_dialogs.h"

#include <map>

namespace hs {

namespace {
std::map<BulkDialog, BulkDialogFactory>& Registry()
{
    static std::map<BulkDialog, BulkDialogFactory> registry;
    return registry;
}
} // namespace

void RegisterBulkDialog(BulkDialog which, BulkDialogFactory factory)
{
    Registry()[which] = std::move(factory);
}

BulkDialogFactory BulkDialogFactoryFor(BulkDialog which)
{
    auto it = Registry().find(which);
    return it == Registry().end() ? BulkDialogFactory{} : it->second;
}

} // namespace hs
