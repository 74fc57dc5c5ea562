#include "window_state.h"

#include "folders.h"

#include <QSettings>
#include <QWidget>

namespace hs {

void SaveWindowState(const QWidget& window, const std::filesystem::path& file)
{
    if (file.empty())
        return;
    EnsureFolder(file.parent_path());
    QSettings settings(FromPath(file), QSettings::IniFormat);
    settings.setValue(QStringLiteral("MainWindow/geometry"), window.saveGeometry());
    settings.sync();
}

bool RestoreWindowState(QWidget& window, const std::filesystem::path& file)
{
    if (file.empty())
        return false;
    const QSettings settings(FromPath(file), QSettings::IniFormat);
    const QByteArray geometry = settings.value(QStringLiteral("MainWindow/geometry")).toByteArray();
    // Qt moves a window that was on a screen no longer there back onto the present screens.
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

} // namespace hs
