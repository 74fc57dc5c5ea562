#include <QApplication>
#include <QIcon>

#include <memory>

#include "app/calendar_tools.h"
#include "app/command_line.h"
#include "app/lifecycle_window.h"
#include "app/recovery_window.h"
#include "core/app_context.h"
#include "core/calendar_state.h"
#include "core/main_window_hooks.h"
#include "core/preview_hook.h"
#include "core/tbrm_main_calendar.h"
#include "holidays/register_holiday_dialogs.h"
#include "patterns/custom_list_dialog.h"
#include "patterns/register_pattern_dialogs.h"
#include "plans/plan_window.h"
#include "platform/folders.h"
#include "platform/process_launcher.h"
#include "platform/qt_file_chooser.h"
#include "platform/qt_prompter.h"
#include "platform/qt_time_chooser.h"
#include "platform/single_instance.h"
#include "platform/window_state.h"
#include "prefs/help_window.h"
#include "prefs/info_windows.h"
#include "prefs/user_initialize.h"
#include "reports/care_time_window.h"
#include "reports/quality_time_window.h"
#include "reports/hourly_report_window.h"
#include "reports/actual_window.h"
#include "reports/compare_window.h"
#include "reports/methods_window.h"
#include "reports/previewer.h"
#include "reports/print_calendar_dialog.h"
#include "reports/report_printing.h"
#include "reports/sel_graphic_format_dialog.h"

#include <filesystem>
#include <optional>

namespace {

// The windows' own icon, for the title bar and the task bar. Those draw it at 64 pixels and below; larger
// views take the installed theme icon named by the desktop file. Every size given here is decoded and sent
// to the window system as each window is made, and 128 and 256 were nine tenths of that work.
QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/calendar/%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hearthstead"));
    QApplication::setApplicationVersion(QStringLiteral(HS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hearthstead.Calendar"));
    QApplication::setWindowIcon(ProgramIcon());
    const std::optional<QString> startFile = hs::StartFileArgument(QApplication::arguments());

    hs::QtPrompter prompter;
    hs::SingleInstanceGuard instance;
    // A second start with a file hands it to the running calendar instead of only being refused.
    if (startFile && instance.TryAcquire() == hs::SingleInstanceGuard::Result::AlreadyRunning &&
        hs::HandOverFile(*startFile))
        return 0;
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
    hs::RegisterCustomListDialog(fileChooser);
    hs::QtColorChooser colourChooser;
    hs::QtProgramStarter starter;
    hs::LifecycleShell shell(context, hooks, fileChooser, colourChooser, starter, folders);
    hs::plans::RegisterPlanWindow(fileChooser, [&shell] { return shell.Files().ClientFile; });
    shell.ResetPatternDialogs = [] { hs::ResetPatternDialogs(); };
    if (startFile)
        shell.SetStartFile(hs::ToPath(*startFile));
    hs::InstanceServer handOver;
    QObject::connect(&handOver, &hs::InstanceServer::FileHandedOver,
                     [&shell](const QString& file) { shell.OpenHandedFile(hs::ToPath(file)); });
    handOver.Listen();

    TBRMMainCalendar window(context, hooks);
    prompter.SetParent(&window);
    times.SetParent(&window);
    fileChooser.SetParent(&window);
    colourChooser.SetParent(&window);
    shell.Attach(window);
    hs::CalendarRecovery recovery(context, shell, folders.RecoveryFolder);
    recovery.Attach(window);
    // The size and position of the last run; the first run opens at the design's size in the middle.
    hs::RestoreWindowState(window, folders.WindowStateFile);

    // Reports: one format box for the whole run; the report window is created anew for each opening.
    hs::QtPrintSetup printSetup(&window);
    printSetup.ClientFolder = [&context] { return context.ClientFolder; };
    hs::TSelGraphicFormat graphicFormat(&window);
    hs::HourlyReportServices reportServices{.print = printSetup, .files = fileChooser, .formats = graphicFormat};
    reportServices.ShowPreferences = [&shell] {
        if (shell.Preferences())
            shell.Preferences()->ShowPreferences();
    };
    reportServices.AskColorPrinter = [&window] { return hs::AskColorPrinter(&window); };
    hooks.HourlyReport = [&] { hs::ShowHourlyReport(context, reportServices, &window); };
    hs::CalendarTools tools(context, hooks, fileChooser);
    tools.Attach(window);

    // Calendar printing: the dialog is created for each opening; the previewer lives for the whole run.
    hs::CalendarPrintServices printServices{.print = printSetup, .files = fileChooser, .formats = graphicFormat};
    printServices.AskColorPrinter = [&window] { return hs::AskColorPrinter(&window); };
    hooks.PrintAllMonths = [&] { hs::ShowPrintCalendar(context, printServices, hs::PrintMode::All, &window); };
    hooks.PrintCurrentMonth = [&] { hs::ShowPrintCalendar(context, printServices, hs::PrintMode::Single, &window); };
    hs::TPreviewer previewer(context, &window);
    hs::PreviewHook() = [&previewer] { previewer.ShowPreview(); };
    hs::PreviewTrialHook() = [&previewer](const hs::CalendarState& trial) { previewer.ShowTrial(trial); };
    hooks.Preview = hs::PreviewHook();
    // The care and quality windows live from their first opening to the end of the run: the period and the
    // image format stay chosen. They are made at first use because their printers load the print system,
    // which would hold back the first window.
    std::unique_ptr<hs::TPrintCareTime> careSummary;
    std::unique_ptr<hs::TComputeQuality> awayTimes;
    hooks.CareTimeReport = [&] {
        if (!careSummary)
            careSummary = std::make_unique<hs::TPrintCareTime>(context, reportServices, &window);
        hs::ShowCareTimeReport(context, reportServices, *careSummary);
    };
    hooks.QualityTimeReport = [&] {
        if (!awayTimes)
            awayTimes = std::make_unique<hs::TComputeQuality>(context, reportServices, &window);
        hs::ShowQualityTimeReport(context, reportServices, *awayTimes);
    };
    hooks.MethodsReport = [&] { hs::ShowMethodsReport(context, reportServices, &window); };
    hooks.CompareWith = [&] { hs::ShowCompareWith(context, reportServices, &window, shell.Files().ClientFile); };
    hooks.ActualReport = [&] { hs::ShowActualReport(context, reportServices, &window); };
    window.show();
    return app.exec();
}
