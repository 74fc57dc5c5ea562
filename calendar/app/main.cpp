#include <QApplication>

#include "core/app_context.h"
#include "core/calendar_state.h"
#include "core/main_window_hooks.h"
#include "core/tbrm_main_calendar.h"
#include "holidays/register_holiday_dialogs.h"
#include "platform/qt_prompter.h"
#include "platform/qt_time_chooser.h"

#include <filesystem>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hearthstead"));
    hs::RegisterHolidayDialogs();

    hs::CalendarState state;
    hs::QtPrompter prompter;
    hs::QtTimeChooser times(state, prompter);
    const std::filesystem::path programFolder(QCoreApplication::applicationDirPath().toStdString());
    hs::AppContext context{.state = state,
                           .prompter = prompter,
                           .times = times,
                           .ProgramFolder = programFolder,
                           .ClientFolder = programFolder / "ClientFiles"};
    hs::MainWindowHooks hooks;

    TBRMMainCalendar window(context, hooks);
    prompter.SetParent(&window);
    window.show();
    return app.exec();
}
