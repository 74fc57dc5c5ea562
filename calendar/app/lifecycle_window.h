#pragma once

#include "core/app_context.h"
#include "core/file_commands.h"
#include "core/lifecycle.h"
#include "core/main_window_hooks.h"
#include "core/tbrm_main_calendar.h"
#include "platform/folders.h"
#include "prefs/help_window.h"
#include "prefs/info_windows.h"
#include "prefs/preferences.h"
#include "prefs/start_wizard.h"
#include "prefs/user_initialize.h"

#include <QPointer>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace hs {

class MainWindowWizardHost;

// The program's lifecycle around the main window: the settings file, the file commands, the preferences
// dialog, the start wizard, the help and information windows. It serves the main window's hooks.
class LifecycleShell final
{
public:
    LifecycleShell(AppContext& ctx, MainWindowHooks& hooks, FileChooser& files, ColorChooser& colours,
                   ProgramStarter& starter, ProgramFolders folders);
    ~LifecycleShell();
    LifecycleShell(const LifecycleShell&) = delete;
    LifecycleShell& operator=(const LifecycleShell&) = delete;

    // Sets every hook this shell serves; the dialogs it owns are made in the window when first needed.
    void Attach(TBRMMainCalendar& window);

    // First activation: Calendar.ini, the client file named on the command line or else the start wizard,
    // the pattern dialogs.
    void FirstActivation();
    // A client file named on the command line: opened at the first activation as File > Open would open it,
    // asking nothing and showing no start wizard. One that cannot be opened gets the usual message, and the
    // program goes on as if none had been named.
    void SetStartFile(std::filesystem::path file) { startFile_ = std::move(file); }
    // A file handed over by a second start: opened as Open File does, with its question about unsaved
    // changes, as soon as the first activation is done and no dialog is open.
    void OpenHandedFile(std::filesystem::path file);
    // The close query; on closing also closes the help windows and writes Calendar.ini.
    bool CloseQuery();
    void ToggleWizard();
    bool WriteSettings();

    FileCommands& Files() { return *files_; }
    // Made at first use (after Attach): building every dialog before the first window would hold it back.
    TUserInitialize* Preferences();
    TTheStartWizard* Wizard();
    TVTutorials* Tutorials();
    HelpViewer& Help() { return help_; }
    const ProgramFolders& Folders() const { return folders_; }

    // Set by the program: empties the four pattern dialogs.
    std::function<void()> ResetPatternDialogs;
    // Set by the program: offers the unsaved changes a run left behind, before the start wizard; true when
    // a calendar was recovered (the wizard then stays away: there is a calendar to work on).
    std::function<bool()> OfferRecovery;
    // Set by the program: the window closes by the user's choice, its changes saved or given up.
    std::function<void()> Closing;

private:
    void InstallHooks();
    void RecentFilesToWindow();
    void OpenPendingFiles();

    AppContext& ctx_;
    MainWindowHooks& hooks_;
    ColorChooser& colours_;
    ProgramStarter& starter_;
    ProgramFolders folders_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<MainWindowWizardHost> wizardHost_;
    HelpViewer help_;
    QPointer<TBRMMainCalendar> window_;
    QPointer<TUserInitialize> prefs_;
    QPointer<TTheStartWizard> wizard_;
    QPointer<TVTutorials> tutorials_;
    QPointer<QAction> wizardAction_;
    std::optional<std::filesystem::path> startFile_;
    std::deque<std::filesystem::path> handedFiles_;
    bool activated_ = false;
    QTimer* pendingTimer_ = nullptr;
};

} // namespace hs
