// The main window's menus: every command, the guards that refuse one without a calendar, the bulk marking
// dialogs and the recent-file entries.
#include "tbrm_main_calendar.h"

#include "main_window_logic.h"
#include "platform/text_codec.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

namespace hs {

namespace {

// These texts are shared: kListMessage by both submenus' pattern commands, kHolidayMessage by all
// six holiday commands.
const char* const kListMessage = "You must open or create a calendar\n\rbefore you can apply/remove a list.";
const char* const kHolidayMessage =
    "You must open or create a calendar\n\rbefore you can add or remove holidays.";

} // namespace

void TBRMMainCalendar::BuildMenus()
{
    // The menu bar reads File, Lists, Preview, Preferences, Help, and then Exit as a bare action
    // on the bar.
    QMenuBar* bar = menuBar();
    BuildFileMenu(bar);
    BuildListsMenu(bar);
    AddPreviewAndPreferences(bar);
    BuildHelpMenu(bar);
    QAction* exit = bar->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("ExitMenu"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

// `off` commands need a calendar: they are disabled while none exists.
QAction* TBRMMainCalendar::AddCommand(QMenu* menu, const QString& text, const std::function<void()>& action,
                                      bool off)
{
    QAction* a = menu->addAction(text);
    // The command is copied into the slot. An `off` command is also listed so that
    // SetCalendarMenusEnabled can switch it.
    connect(a, &QAction::triggered, this, [action] { action(); });
    if (off)
        offActions_.push_back(a);
    return a;
}

void TBRMMainCalendar::BuildFileMenu(QMenuBar* bar)
{
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    // New and Close File both run hooks_.NewFile. Only Close File is disabled while no calendar
    // exists.
    AddCommand(file, QStringLiteral("New"), [this] { RunHook(hooks_.NewFile); });
    AddCommand(file, QStringLiteral("Open File"), [this] { RunHook(hooks_.OpenFile); });
    AddCommand(
        file, QStringLiteral("Save"), [this] { RunHook(hooks_.SaveFile); }, true);
    AddCommand(
        file, QStringLiteral("Save As"), [this] { RunHook(hooks_.SaveFileAs); }, true);
    AddCommand(
        file, QStringLiteral("Close File"), [this] { RunHook(hooks_.NewFile); }, true);
    file->addSeparator();
    AddCommand(file, QStringLiteral("Lock File"), [this] { RunHook(hooks_.LockFile); });
    AddCommand(file, QStringLiteral("Unlock File"), [this] { RunHook(hooks_.UnlockFile); });
    file->addSeparator();
    QMenu* print = file->addMenu(QStringLiteral("Print Calendar"));
    // The whole Print submenu is switched as one, so its two commands are not listed as `off`.
    offMenus_.push_back(print);
    AddCommand(print, QStringLiteral("Print All Months"), [this] {
        // The second argument tells GuardPrint which print is asked for: false for all months,
        // true for the current month. The page is redrawn after the hook.
        if (GuardPrint(ctx_.state, false, ctx_.prompter)) {
            RunHook(hooks_.PrintAllMonths);
            RedrawMonthPage();
        }
    });
    AddCommand(print, QStringLiteral("Print Current Month"), [this] {
        if (GuardPrint(ctx_.state, true, ctx_.prompter)) {
            RunHook(hooks_.PrintCurrentMonth);
            RedrawMonthPage();
        }
    });
    AddCommand(
        file, QStringLiteral("Write Calendar to .CSV Formatted File"),
        [this] {
            if (GuardCsv(ctx_.state, ctx_.prompter)) {
                RunHook(hooks_.WriteCsv);
                RedrawMonthPage();
            }
        },
        true);
    AddCommand(
        file, QStringLiteral("Export to iCalendar (.ics)..."), [this] { RunHook(hooks_.ExportIcs); }, true);
    file->addSeparator();
    AddReportCommands(file);
    file->addSeparator();
    AddRecentFileEntries(file);
    file->addSeparator();
    AddCommand(file, QStringLiteral("&Run Quillbook (Stand Alone Mode)"),
               [this] { RunHook(hooks_.RunQuillbookStandAlone); });
    wizardAction_ = AddCommand(file, QStringLiteral("Use the Startup Wizard"), [this] {
        // Qt has already flipped the tick; the toggle decides from the option as it was before the click.
        if (!hooks_.ToggleWizard)
            return;
        // Undoing Qt's flip here lets the hook read the tick as it was before the click. Without a
        // hook, the flipped tick is left as it is.
        wizardAction_->setChecked(!wizardAction_->isChecked());
        hooks_.ToggleWizard();
    });
    wizardAction_->setCheckable(true);
    wizardAction_->setChecked(true);
    file->addSeparator();
    AddCommand(file, QStringLiteral("Exit"), [this] { close(); });
}

void TBRMMainCalendar::AddReportCommands(QMenu* file)
{
    AddCommand(
        file, QStringLiteral("&Hourly Distribution Report"),
        [this] {
            if (GuardHourlyReport(ctx_.state, ctx_.prompter))
                RunHook(hooks_.HourlyReport);
        },
        true);
    AddCommand(
        file, QStringLiteral("Care Time Report"),
        [this] {
            // Both time reports run only when PrepareTimeReport succeeds, and the counters are
            // refreshed before the report hook.
            if (PrepareTimeReport(ctx_.state)) {
                ShowCounters();
                RunHook(hooks_.CareTimeReport);
            }
        },
        true);
    AddCommand(
        file, QStringLiteral("Quality Time Report"),
        [this] {
            if (PrepareTimeReport(ctx_.state)) {
                ShowCounters();
                RunHook(hooks_.QualityTimeReport);
            }
        },
        true);
    AddCommand(
        file, QStringLiteral("Parenting Time by Method"), [this] { RunHook(hooks_.MethodsReport); }, true);
    AddCommand(
        file, QStringLiteral("Compare With..."), [this] { RunHook(hooks_.CompareWith); }, true);
    AddCommand(
        file, QStringLiteral("Planned and Actual"), [this] { RunHook(hooks_.ActualReport); }, true);
}

void TBRMMainCalendar::AddRecentFileEntries(QMenu* file)
{
    // The five slots are named LastFile1 to LastFile5 and stay hidden and disabled until
    // SetRecentFiles fills them.
    for (int i = 0; i < 5; ++i) {
        QAction* a = file->addAction(QString());
        a->setObjectName(QStringLiteral("LastFile%1").arg(i + 1));
        // Plain entries, as other programs' recent files are: the open file is remembered (Calendar.ini's
        // CHKMARK), not shown as a tick.
        a->setVisible(false);
        a->setEnabled(false);
        // Each slot captures its own index i (0 to 4) for OpenRecentFile.
        connect(a, &QAction::triggered, this, [this, i] {
            if (hooks_.OpenRecentFile)
                hooks_.OpenRecentFile(i);
        });
        recentFiles_[static_cast<std::size_t>(i)] = a;
    }
}

void TBRMMainCalendar::BuildListsMenu(QMenuBar* bar)
{
    QMenu* lists = bar->addMenu(QStringLiteral("&Lists(Patterns)"));
    lists->setObjectName(QStringLiteral("ListsMenu"));
    // The whole Lists menu is disabled without a calendar, although RunBulkDialog also keeps its
    // own message for that case.
    offMenus_.push_back(lists);
    AddCommand(lists, QStringLiteral("Find"), [this] {
        if (GuardFind(ctx_.state, ctx_.prompter)) {
            RunHook(hooks_.Find);
            // After a find, the old month highlight is cleared before the shown month is
            // highlighted again.
            ClearMonthHighlight();
            HighlightShownMonth();
            RedrawMonthPage();
        }
    });
    for (bool overnight : {true, false})
        AddListsSubmenu(lists, overnight);
    AddCommand(lists, QStringLiteral("Parenting &Plan..."), [this] {
        RunBulkDialog(BulkDialog::ParentingPlan,
                      "You must open or create a calendar\n\rbefore you can apply a parenting plan.",
                      ctx_.state.OvernightListsChosen);
    });
    AddCommand(lists, QStringLiteral("Apply/Remove a Custom Repeat Pattern"), [this] {
        RunBulkDialog(
            BulkDialog::CustomRepeatPattern,
            "You must open or create a calendar before\n\ryou can apply/remove custom repeat patterns.",
            ctx_.state.OvernightListsChosen);
    });
    AddCommand(lists, QStringLiteral("Create/Modify a Custom Repeat Pattern"),
               [this] { RunHook(hooks_.CreateModifyCustomRepeatPattern); });
    AddCommand(lists, QStringLiteral("Apply/Remove a Custom List"), [this] {
        RunBulkDialog(BulkDialog::CustomList,
                      "You must open or create a calendar\n\rbefore you can apply/remove a custom list.",
                      ctx_.state.OvernightListsChosen);
    });
    AddCommand(lists, QStringLiteral("Create/Modify a Custom List"),
               [this] { RunHook(hooks_.CreateModifyCustomList); });
}

// The Overnight or Day Visit Lists submenu.
void TBRMMainCalendar::AddListsSubmenu(QMenu* lists, bool overnight)
{
    QMenu* sub =
        lists->addMenu(overnight ? QStringLiteral("Overnight Lists") : QStringLiteral("Day Visit Lists"));
    sub->setObjectName(overnight ? QStringLiteral("OvernightListsMenu")
                                 : QStringLiteral("DayVisitListsMenu"));
    // Opening either submenu records which kind of list is in use, before any of its commands
    // runs.
    connect(sub, &QMenu::aboutToShow, this,
            [this, overnight] { ctx_.state.OvernightListsChosen = overnight; });
    AddCommand(sub, QStringLiteral("Apply/Remove Odd/Even/All Patterns (Days or Weeks)"),
               [this, overnight] { RunBulkDialog(BulkDialog::OddEvenAll, kListMessage, overnight); });
    AddCommand(sub, QStringLiteral("Apply/Remove Monthly Patterns"),
               [this, overnight] { RunBulkDialog(BulkDialog::Monthly, kListMessage, overnight); });
    QMenu* holidays = sub->addMenu(QStringLiteral("Apply/Remove a Holiday"));
    // The two submenus differ only in the spacing of this label.
    AddCommand(holidays, overnight ? QStringLiteral("U.S. Holidays") : QStringLiteral("U. S. Holidays"),
               [this, overnight] { RunBulkDialog(BulkDialog::USHolidays, kHolidayMessage, overnight); });
    AddCommand(holidays, QStringLiteral("Canadian Holidays"), [this, overnight] {
        RunBulkDialog(BulkDialog::CanadianHolidays, kHolidayMessage, overnight);
    });
    AddCommand(holidays, QStringLiteral("United Kingdom Holidays"),
               [this, overnight] { RunBulkDialog(BulkDialog::UKHolidays, kHolidayMessage, overnight); });
    // Only the Overnight Lists submenu has the extended-overnight scan.
    if (overnight)
        AddCommand(sub, QStringLiteral("Scan for Possible Extended Overnights"),
                   [this] { RunHook(hooks_.ScanExtendedOvernights); });
}

void TBRMMainCalendar::AddPreviewAndPreferences(QMenuBar* bar)
{
    QAction* preview = bar->addAction(QStringLiteral("&Preview"));
    preview->setObjectName(QStringLiteral("PreviewMenu"));
    connect(preview, &QAction::triggered, this, [this] {
        if (GuardPreview(ctx_.state, ctx_.prompter))
            RunHook(hooks_.Preview);
    });
    // Preview and Preferences are actions on the bar itself, so they are added to offActions_ by
    // hand rather than through AddCommand.
    offActions_.push_back(preview);
    QAction* prefs = bar->addAction(QStringLiteral("P&references"));
    prefs->setObjectName(QStringLiteral("PreferencesMenu"));
    connect(prefs, &QAction::triggered, this, [this] {
        if (GuardPreferences(ctx_.state, ctx_.prompter)) {
            RunHook(hooks_.ShowPreferences);
            // Preferences may change what the window shows, so the boxes, headings, totals and
            // page are refreshed from the state afterwards.
            RefreshFromState();
        }
    });
    offActions_.push_back(prefs);
}

void TBRMMainCalendar::BuildHelpMenu(QMenuBar* bar)
{
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddCommand(help, QStringLiteral("&Calendar Help"), [this] {
        // Without a hook, the help page at the given relative path is shown.
        if (hooks_.CalendarHelp)
            hooks_.CalendarHelp();
        else
            ctx_.ShowHelp("html/cale1nzi.htm");
    });
    AddCommand(help, QStringLiteral("&View Tutorials"), [this] { RunHook(hooks_.ViewTutorials); });
    AddCommand(help, QStringLiteral("&Goto HST Website"), [this] { GotoWebsite(); });
    AddCommand(help, QStringLiteral("&About"), [this] { RunHook(hooks_.About); });
}

void TBRMMainCalendar::RunHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

void TBRMMainCalendar::GotoWebsite()
{
    if (hooks_.GotoWebsite) {
        hooks_.GotoWebsite();
        return;
    }
    // The launcher ships beside the program; started without arguments and without waiting.
    for (const char* name : {"GoToHST.exe", "GoToHST"}) {
        const QString path = QString::fromStdString((ctx_.ProgramFolder / name).string());
        if (QFileInfo(path).isExecutable()) {
            QProcess::startDetached(path, {});
            return;
        }
    }
}

void TBRMMainCalendar::RunBulkDialog(BulkDialog which, const char* noCalendarMessage, bool overnight)
{
    CalendarState& s = ctx_.state;
    // Without a calendar, the command's own message is shown and no dialog opens.
    if (!s.HasCalendar()) {
        ctx_.prompter.Show(PromptKind::Information, noCalendarMessage);
        return;
    }
    const BulkDialogFactory factory = BulkDialogFactoryFor(which);
    if (!factory)
        return;
    s.OvernightListsChosen = overnight;
    // The snapshot is taken and ChangeCount is zeroed before the dialog opens, so a Cancel can
    // undo everything it did and the count covers only this dialog.
    s.TakeCancelSnapshot();
    s.ChangeCount = 0;
    std::unique_ptr<QDialog> dialog = factory(ctx_, overnight, this);
    if (!dialog)
        return;
    // Rejected restores the snapshot. Accepted with zero changes leaves FileChanged and
    // HourlyReportStale as they were.
    if (dialog->exec() == QDialog::Rejected) {
        s.RestoreCancelSnapshot();
    } else if (s.ChangeCount > 0) {
        s.HourlyReportStale = true;
        s.FileChanged = true;
    }
    // The counters always follow the days, whatever the dialog recounted itself.
    RecountTotals();
    RefreshReasonBoxes();
    RedrawMonthPage();
}

void TBRMMainCalendar::SetCalendarMenusEnabled(bool enabled)
{
    for (QAction* a : offActions_)
        a->setEnabled(enabled);
    for (QMenu* m : offMenus_)
        m->setEnabled(enabled);
}

void TBRMMainCalendar::SetRecentFiles(const std::vector<std::string>& entries)
{
    for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
        QAction* a = recentFiles_[i];
        // Entries past the fifth are ignored, and an empty string hides its slot.
        const bool has = i < entries.size() && !entries[i].empty();
        // Paths are shown as they are; "&" would otherwise become a shortcut marker.
        a->setText(has ? ToQt(entries[i]).replace(QLatin1Char('&'), QStringLiteral("&&")) : QString());
        a->setData(has ? ToQt(entries[i]) : QString());
        a->setVisible(has);
        a->setEnabled(has);
    }
    // The ticked index is reset only when it points past the list's length; an index at an empty
    // entry is kept.
    if (recentChecked_ >= static_cast<int>(entries.size()))
        SetRecentFileChecked(-1);
}

void TBRMMainCalendar::SetRecentFileChecked(int index)
{
    recentChecked_ = index;
}

std::vector<std::string> TBRMMainCalendar::RecentFiles() const
{
    std::vector<std::string> out;
    for (QAction* a : recentFiles_) {
        // Only visible slots are returned, so empty entries drop out: {"a", "", "c"} comes back as
        // {"a", "c"}.
        if (a->isVisible())
            out.push_back(FromQt(a->data().toString()));
    }
    return out;
}

int TBRMMainCalendar::RecentFileChecked() const
{
    return recentChecked_;
}

void TBRMMainCalendar::SetWizardChecked(bool checked)
{
    // wizardAction_ exists only after BuildFileMenu has run.
    wizardAction_->setChecked(checked);
}

bool TBRMMainCalendar::WizardChecked() const
{
    return wizardAction_->isChecked();
}

} // namespace hs
