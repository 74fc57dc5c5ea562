/*
 * Connects the main window to the file commands, preferences, startup wizard, tutorials and help,
 * and runs the program's start and close. The constructor fills the shared context's folders and
 * creates the file commands. Attach then records the window, gives the file commands their view
 * callbacks and installs the menu hooks, so it must run before any hook fires. FirstActivation
 * reads the defaults and settings, may offer recovery, opens the start file and may show the
 * wizard, and only then marks the shell activated. Files handed over before that, or while a
 * dialog is open, wait in a queue that a timer retries. CloseQuery lets the file commands refuse
 * first, then closes help and writes the settings and window state.
 */
#include "lifecycle_window.h"

#include "core/tbrm_main_calendar.h"
#include "patterns/repeat_pattern_window.h"
#include "platform/text_codec.h"
#include "platform/window_state.h"
#include "prefs/info_windows.h"
#include "prefs/start_wizard.h"
#include "prefs/user_initialize.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace hs {

// The wizard fills the main window's own boxes and runs its own commands.
class MainWindowWizardHost final : public WizardHost
{
public:
    // Keeps references to the window, shell and context, so it must not outlive them.
    MainWindowWizardHost(TBRMMainCalendar& window, LifecycleShell& shell, AppContext& ctx)
        : window_(window), shell_(shell), ctx_(ctx)
    {}

    QString ClientNameText() const override { return Name()->text(); }
    void SetClientNameText(const QString& text) override
    {
        // Besides the box, the name is written straight into the calendar state, converted from Qt
        // text.
        Name()->setText(text);
        ctx_.state.ClientName = FromQt(text);
    }
    QStringList YearItems() const override { return Items(Year()); }
    QString YearText() const override { return Year()->currentText(); }
    void SetYearText(const QString& text) override { Year()->setCurrentText(text); }
    QStringList MonthItems() const override { return Items(Month()); }
    QString MonthText() const override { return Month()->currentText(); }
    void SetMonthText(const QString& text) override { Month()->setCurrentText(text); }
    void OpenFile() override { shell_.Files().OpenFile(); }
    void Start() override { window_.StartBtnClick(); }
    bool WizardOption() const override { return window_.WizardChecked(); }
    void ToggleWizard() override { shell_.ToggleWizard(); }

private:
    // Copies the combo box's item texts in index order, from 0 up to count − 1.
    static QStringList Items(QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // The boxes are looked up by object name on every call rather than held.
    QLineEdit* Name() const { return window_.findChild<QLineEdit*>(QStringLiteral("ClientName")); }
    QComboBox* Year() const { return window_.findChild<QComboBox*>(QStringLiteral("UserYear")); }
    QComboBox* Month() const { return window_.findChild<QComboBox*>(QStringLiteral("SelUserMonth")); }

    TBRMMainCalendar& window_;
    LifecycleShell& shell_;
    AppContext& ctx_;
};

LifecycleShell::LifecycleShell(AppContext& ctx, MainWindowHooks& hooks, FileChooser& files,
                               ColorChooser& colours, ProgramStarter& starter, ProgramFolders folders)
    : ctx_(ctx), hooks_(hooks), colours_(colours), starter_(starter), folders_(std::move(folders))
{
    // The folders go into the shared context before the file commands are made from it.
    ctx_.ProgramFolder = folders_.ProgramFolder;
    ctx_.ClientFolder = folders_.DefaultClientFolder;
    files_ = std::make_unique<FileCommands>(ctx_, files);
    files_->ClientFileName.clear();
}

LifecycleShell::~LifecycleShell() = default;

void LifecycleShell::Attach(TBRMMainCalendar& window)
{
    window_ = &window;
    wizardHost_ = std::make_unique<MainWindowWizardHost>(window, *this, ctx_);
    // Finds the wizard menu action by its exact shown text. If no action matches, wizardAction_
    // stays unset and ToggleWizard changes only the check mark.
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->text() == QStringLiteral("Use the Startup Wizard"))
            wizardAction_ = a;
    }

    FileCommandsView& v = files_->view;
    // On leaving for the no-calendar state, the window is reset and redrawn and the counter
    // headings go back to the two standard names. The preferences window reloads if it exists, and
    // focus moves to the name box.
    v.EnterNoCalendarState = [this] {
        window_->EnterNoCalendarState();
        window_->RefreshFromState();
        window_->SetCounterHeadings("Non-Custodial", "Custodial");
        // prefs_ stays null until Preferences is first called, so a preferences window that was
        // never made is skipped.
        if (prefs_)
            prefs_->LoadFromState();
        if (auto* box = window_->findChild<QLineEdit*>(QStringLiteral("ClientName")))
            box->setFocus(Qt::OtherFocusReason);
    };
    v.EnterCalendarState = [this] {
        window_->EnterCalendarState();
        if (prefs_)
            prefs_->LoadFromState();
    };
    v.SetCaptionName = [this](const std::string& name) { window_->SetCaptionName(ToQt(name)); };
    v.RecentFilesChanged = [this] { RecentFilesToWindow(); };
    v.ClientNameChanged = [this] { window_->ShowClientName(ctx_.state.ClientName); };
    v.ResetPatternDialogs = [this] {
        if (ResetPatternDialogs)
            ResetPatternDialogs();
    };

    ctx_.ShowHelp = [this](std::string_view topic) {
        // The help window belongs to the window that asked, so it stays usable over a modal dialog.
        QWidget* owner = QApplication::activeModalWidget();
        // With no modal dialog open, the main window owns the help.
        if (!owner)
            owner = window_;
        help_.ShowHelpTopic(owner, topic);
    };
    // The hooks are installed last, after window_ is set, because every hook uses it.
    InstallHooks();
}

TUserInitialize* LifecycleShell::Preferences()
{
    // Made on the first call after Attach. Its heading callback checks window_ again, since the
    // QPointer becomes null if the window is destroyed.
    if (!prefs_ && window_) {
        prefs_ = new TUserInitialize(ctx_, colours_, window_);
        prefs_->SetCounterHeadings = [this](const std::string& nonCust, const std::string& cust) {
            if (window_)
                window_->SetCounterHeadings(nonCust, cust);
        };
        prefs_->LoadFromState();
    }
    return prefs_;
}

TTheStartWizard* LifecycleShell::Wizard()
{
    // The wizard works through the host made in Attach, so it can only be created after Attach.
    if (!wizard_ && window_)
        wizard_ = new TTheStartWizard(*wizardHost_, ctx_.prompter, window_);
    return wizard_;
}

TVTutorials* LifecycleShell::Tutorials()
{
    if (!tutorials_ && window_)
        tutorials_ = new TVTutorials(folders_.TutorialsFolder, starter_, ctx_.prompter, window_);
    return tutorials_;
}

void LifecycleShell::RecentFilesToWindow()
{
    if (!window_)
        return;
    // The window shows Windows-1252 text; the entries keep the file system's own names.
    std::vector<std::string> shown;
    // Each recent entry becomes display text through PathText, in list order.
    for (const auto& entry : files_->Recent.Entries())
        shown.push_back(PathText(entry));
    window_->SetRecentFiles(shown);
    window_->SetRecentFileChecked(files_->Recent.Checked);
}

void LifecycleShell::InstallHooks()
{
    // Every hook captures this, so the shell must outlive any call through the hooks.
    hooks_.NewFile = [this] { files_->NewFile(); };
    hooks_.OpenFile = [this] { files_->OpenFile(); };
    hooks_.SaveFile = [this] { files_->SaveFile(); };
    hooks_.SaveFileAs = [this] { files_->SaveFileAs(); };
    hooks_.LockFile = [this] { files_->LockFile(true); };
    hooks_.UnlockFile = [this] { files_->LockFile(false); };
    hooks_.OpenRecentFile = [this](int index) { files_->OpenRecentFile(index); };
    hooks_.RunQuillbookStandAlone = [this] {
        // A program that is not there has no visible effect.
        if (auto launch = QuillbookStandAlone(ctx_.ProgramFolder))
            starter_.Start(*launch);
    };
    hooks_.CreateModifyCustomRepeatPattern = [this] { ShowRepeatPatternEditor(ctx_, window_); };
    hooks_.CreateModifyCustomList = [this] {
        // The year and month come from the window's boxes when those exist, and otherwise from the
        // start texts kept in the state.
        auto* year = window_->findChild<QComboBox*>(QStringLiteral("UserYear"));
        auto* month = window_->findChild<QComboBox*>(QStringLiteral("SelUserMonth"));
        const std::string yearText = year ? FromQt(year->currentText()) : ctx_.state.StartYearText;
        const std::string monthText = month ? FromQt(month->currentText()) : ctx_.state.StartMonthText;
        if (auto launch = QuillbookForCalendar(ctx_.ProgramFolder, yearText, monthText, ctx_.state.ClientName,
                                               ctx_.ClientFolder))
            starter_.Start(*launch);
    };
    hooks_.ToggleWizard = [this] { ToggleWizard(); };
    // The main window redraws after the dialog.
    hooks_.ShowPreferences = [this] { Preferences()->ShowPreferences(); };
    // Right after a start, the preferences dialog is shown, the same as the menu command does.
    hooks_.AfterStart = [this] { Preferences()->ShowPreferences(); };
    hooks_.CalendarHelp = [this] { help_.ShowHelpTopic(window_, "html/cale1nzi.htm"); };
    hooks_.ViewTutorials = [this] { Tutorials()->ShowTutorials(); };
    hooks_.About = [this] { ShowAbout(window_); };
    hooks_.FirstActivation = [this] { FirstActivation(); };
    hooks_.CloseQuery = [this] { return CloseQuery(); };
}

void LifecycleShell::FirstActivation()
{
    // The client folder is created if absent and handed to the file commands. The settings read
    // below may replace it.
    EnsureFolder(ctx_.ClientFolder);
    files_->SetClientFolder(ctx_.ClientFolder);
    // Titles and default times confirmed in an earlier run are what a new calendar starts with; the ones
    // confirmed in this run are kept at once.
    ctx_.NewCalendar = ReadDefaultsFile(folders_.DefaultsFile);
    // Each change of defaults rewrites the defaults file, creating its folder first. Nothing is
    // written while there are no new-calendar defaults.
    ctx_.DefaultsChanged = [this] {
        if (!ctx_.NewCalendar)
            return;
        EnsureFolder(folders_.DefaultsFile.parent_path());
        WriteSettingsFile(folders_.DefaultsFile, DefaultsText(*ctx_.NewCalendar));
    };
    // Defaults enter the state only when no calendar is loaded, so a calendar already present is
    // left alone.
    if (ctx_.NewCalendar && !ctx_.state.HasCalendar()) {
        ctx_.state.TakeDefaults(*ctx_.NewCalendar);
        window_->RefreshFromState();
    }
    if (prefs_)
        prefs_->LoadFromState();
    // The wizard stays on when no settings file can be read.
    bool wizard = true;
    if (auto settings = ReadSettingsFile(folders_.SettingsFile)) {
        if (settings->ClientDir) {
            // CLIENTDIR ends in a separator; the folder is kept without it, as RememberClientFolder does.
            std::string dir = *settings->ClientDir;
            // Trailing separators are stripped but never down to an empty name: "C:/Clients//"
            // becomes "C:/Clients", while a lone "/" stays.
            while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
                dir.pop_back();
            files_->SetClientFolder(std::filesystem::path(dir));
        }
        wizard = settings->Wizard;
        files_->Recent = settings->Recent;
    }
    window_->SetWizardChecked(wizard);
    RecentFilesToWindow();
    // Recovery is offered only when a callback is set, because && skips the call otherwise.
    const bool recovered = OfferRecovery && OfferRecovery();
    // The file named on the command line; after a recovered calendar it asks first, as Open does.
    const bool opened = startFile_ && files_->OpenNamedFile(*startFile_, true);
    // The start file is used once and then cleared.
    startFile_.reset();
    // The wizard appears only when its option is on and neither a recovered calendar nor a
    // command-line file was opened.
    if (wizard && !recovered && !opened)
        Wizard()->ShowStartWizard();
    if (ResetPatternDialogs)
        ResetPatternDialogs();
    // From here on, handed files open at once; before this point OpenPendingFiles keeps them
    // queued.
    activated_ = true;
    OpenPendingFiles();
}

void LifecycleShell::OpenHandedFile(std::filesystem::path file)
{
    // Queuing first means a file handed over during start or under a dialog is kept until it can
    // be opened.
    handedFiles_.push_back(std::move(file));
    OpenPendingFiles();
}

void LifecycleShell::OpenPendingFiles()
{
    if (handedFiles_.empty() || !window_)
        return;
    // Not while a dialog is open: the bulk dialogs, for one, hold a copy of the calendar to put back.
    if (!activated_ || QApplication::activeModalWidget() != nullptr) {
        // The timer is made once, parented to the window, and fires every 250 ms until the shell
        // is activated and no modal dialog is up.
        if (!pendingTimer_) {
            pendingTimer_ = new QTimer(window_);
            pendingTimer_->setInterval(250);
            QObject::connect(pendingTimer_, &QTimer::timeout, window_, [this] { OpenPendingFiles(); });
        }
        pendingTimer_->start();
        return;
    }
    if (pendingTimer_)
        pendingTimer_->stop();
    // Un-minimising clears only the minimised flag, so a maximised or full-screen state is kept.
    if (window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
    // Files open in the order they were handed, each taken off the front before it is opened.
    while (!handedFiles_.empty()) {
        const std::filesystem::path file = handedFiles_.front();
        handedFiles_.pop_front();
        files_->OpenNamedFile(file, true);
    }
}

void LifecycleShell::ToggleWizard()
{
    std::string caption;
    // ToggleWizardOption is given the current check and the prompter. It returns the new state and
    // fills caption, which becomes the menu action's text.
    const bool on = ToggleWizardOption(window_->WizardChecked(), ctx_.prompter, &caption);
    window_->SetWizardChecked(on);
    // The caption is read as Latin-1 text.
    if (wizardAction_)
        wizardAction_->setText(QString::fromLatin1(caption.c_str()));
}

bool LifecycleShell::WriteSettings()
{
    EnsureFolder(folders_.SettingsFile.parent_path());
    // Without a window, the wizard option is saved as on.
    const bool wizard = window_ ? window_->WizardChecked() : true;
    return WriteSettingsFile(folders_.SettingsFile,
                             SettingsText(FolderText(ctx_.ClientFolder), wizard, files_->Recent));
}

bool LifecycleShell::CloseQuery()
{
    // If the file commands refuse, this returns false and none of the closing steps run.
    if (!files_->CloseQuery())
        return false;
    if (Closing)
        Closing();
    help_.CloseAll();
    // The close goes ahead whether or not the settings file was written.
    WriteSettings();
    if (window_)
        SaveWindowState(*window_, folders_.WindowStateFile);
    return true;
}

} // namespace hs
