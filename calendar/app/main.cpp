#include <QApplication>
#include <QIcon>

#include "app/lifecycle_window.h"
#include "core/app_context.h"
#include "core/calendar_state.h"
#include "core/main_window_hooks.h"
#include "core/tbrm_main_calendar.h"
#include "holidays/register_holiday_dialogs.h"
#include "patterns/register_pattern_dialogs.h"
#include "platform/folders.h"
#include "platform/process_launcher.h"
#include "platform/qt_file_chooser.h"
#include "platform/qt_prompter.h"
#include "platform/qt_time_chooser.h"
#include "platform/single_instance.h"
#include "platform/window_state.h"
#include "prefs/help_window.h"
#include "prefs/user_initialize.h"
#include "reports/care_time_window.h"
#include "reports/hourly_report_window.h"
#include "reports/report_printing.h"
#include "reports/sel_graphic_format_dialog.h"

#include <filesystem>

namespace {

// The program's icon in every size it is drawn in, for the window and the task bar.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/calendar/%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hearthstead"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hearthstead.Calendar"));
    QApplication::setWindowIcon(ProgramIcon());

    hs::QtPrompter prompter;
    hs::SingleInstanceGuard instance;
    if (!hs::AdmitSingleInstance(instance, prompter))
        return 1;
    hs::InitHelpResources();
    hs::RegisterHolidayDialogs();
    hs::RegisterPatternDialogs();

    hs::CalendarState state;
    hs::QtTimeChooser times(state, prompter);
    const hs::ProgramFolders folders = hs::LocateFolders(hs::ToPath(QCoreApplication::applicationDirPath()));
    hs::AppContext context{.state = state,
                           .prompter = prompter,
                           .times = times,
                           .ProgramFolder = folders.ProgramFolder,
                           .ClientFolder = folders.DefaultClientFolder};
    hs::MainWindowHooks hooks;
    hs::QtFileChooser fileChooser;
    hs::QtColorChooser colourChooser;
    hs::QtProgramStarter starter;
    hs::LifecycleShell shell(context, hooks, fileChooser, colourChooser, starter, folders);
    shell.ResetPatternDialogs = [] { hs::ResetPatternDialogs(); };

    TBRMMainCalendar window(context, hooks);
    prompter.SetParent(&window);
    times.SetParent(&window);
    fileChooser.SetParent(&window);
    colourChooser.SetParent(&window);
    shell.Attach(window);
    // The size and position of the last run; the first run opens at the design's size in the middle.
    hs::RestoreWindowState(window, folders.WindowStateFile);

    // Reports: one format box for the whole run; the report window is created anew for each opening.
    hs::QtPrintSetup printSetup(&window);
    hs::TSelGraphicFormat graphicFormat(&window);
    hs::HourlyReportServices reportServices{.print = printSetup, .files = fileChooser, .formats = graphicFormat};
    reportServices.ShowPreferences = [&shell] {
        if (shell.Preferences())
            shell.Preferences()->ShowPreferences();
    };
    hooks.HourlyReport = [&] { hs::ShowHourlyReport(context, reportServices, &window); };
    hooks.CareTimeReport = [&] { hs::ShowCareTimeReport(context, reportServices, &window); };
    window.show();
    return app.exec();
}
