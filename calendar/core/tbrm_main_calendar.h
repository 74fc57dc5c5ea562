#pragma once

// The calendar's main window. Its member functions are defined by topic: tbrm_main_calendar.cpp (the window,
// its states and day editing), _controls.cpp, _panels.cpp, _menus.cpp and _navigation.cpp.

#include "app_context.h"
#include "bulk_dialogs.h"
#include "month_button.h"
#include "edit_day.h"
#include "main_window_hooks.h"
#include "month_grid.h"
#include "month_page.h"
#include "platform/design_scaler.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>

#include <array>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace hs {

class TSetAONDay;

// The calendar's main window: the month page, navigation, mode, totals and every menu command.
class TBRMMainCalendar final : public QMainWindow
{
    Q_OBJECT
public:
    TBRMMainCalendar(AppContext& context, MainWindowHooks& hooks, QWidget* parent = nullptr);
    ~TBRMMainCalendar() override;

    // The state before a calendar exists (also after New and Close File); clears the calendar.
    void EnterNoCalendarState();
    // After a calendar was started or read into the state.
    void EnterCalendarState();
    // Boxes, counter headings, totals and page from the state.
    void RefreshFromState();
    void RedrawMonthPage();
    void RecountTotals();
    void SetCounterHeadings(const std::string& nonCust, const std::string& cust);
    // Caption "Calendar File=" + the client file's name, with Qt's mark of unsaved changes.
    void SetCaptionName(const QString& fileName);
    // The Client Name box shows the state's name; a calendar read or cleared is no change to save.
    void ShowClientName(const std::string& name);
    // The five recent-file entries (hidden while empty).
    void SetRecentFiles(const std::vector<std::string>& entries);
    // The recent entry (0..4) of the open file, -1 for none; the entries show no tick.
    void SetRecentFileChecked(int index);
    std::vector<std::string> RecentFiles() const;
    int RecentFileChecked() const;
    void SetWizardChecked(bool checked);
    bool WizardChecked() const;
    // The Start button; true when a calendar was built.
    bool StartBtnClick();

    // Navigation and day editing, as the controls do them.
    void NextMonthClick();
    void PrevMonthClick();
    void ShowMonth(int n);
    void EditDay(int cellNumber, bool rightButton, bool ctrl);
    void SetOvernightMode(bool overnight);
    bool OvernightMode() const;
    // AddReasonToList, for dialogs that add reasons while they mark days.
    void AddReasonToList(const std::string& reason, bool overnight);
    bool CalendarExists() const;
    TMonthGrid* Grid() const { return MonthGrid; }

    // The recording mode: a click records what happened instead of editing the plan.
    bool RecordingActual() const;
    // Who caused a missed overnight or visit; by default the question window, scripted by tests.
    WhoCausedQuestion AskWhoCaused;

    // Made at first use, so that it does not hold back the first window.
    TSetAONDay* OneDayDialog();
    EditDayMemory& Memory() { return memory_; }
    AppContext& Context() { return ctx_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LockStartControls();
    void LabelMonths();
    void ApplyMode();
    // The client area (tbrm_main_calendar_controls.cpp).
    void BuildControls();
    void BuildTopRow(QWidget* central);
    void BuildModeBox(QWidget* central);
    void BuildLeftColumn(QWidget* central);
    void BuildMonthPanel(QWidget* central);
    // The recording mode (tbrm_main_calendar_actual.cpp).
    void BuildRecordingBox();
    void RecordActualClick(const DayCellView& cell, bool remove);
    void RegisterScaledControls();
    void LayoutScaled();
    // Reason and counters panels (tbrm_main_calendar_panels.cpp).
    QWidget* BuildReasonPanel(QWidget* parent, bool overnight);
    QWidget* BuildCounters(QWidget* parent);
    void ShowCounters();
    void CounterChoiceClicked(int which);
    void RefreshReasonBoxes();
    void RefreshTimeBoxes();
    void ReasonBoxEdited(bool overnight, const QString& text);
    void ReasonBoxLeft(bool overnight);
    void DefaultTimeClick(QLineEdit* box);
    // Menus (tbrm_main_calendar_menus.cpp).
    void BuildMenus();
    QAction* AddCommand(QMenu* menu, const QString& text, const std::function<void()>& action,
                        bool off = false);
    void BuildFileMenu(QMenuBar* bar);
    void AddReportCommands(QMenu* file);
    void AddRecentFileEntries(QMenu* file);
    void BuildListsMenu(QMenuBar* bar);
    void AddListsSubmenu(QMenu* lists, bool overnight);
    void AddPreviewAndPreferences(QMenuBar* bar);
    void BuildHelpMenu(QMenuBar* bar);
    void RunHook(const std::function<void()>& hook);
    void GotoWebsite();
    void RunBulkDialog(BulkDialog which, const char* noCalendarMessage, bool overnight);
    void SetCalendarMenusEnabled(bool enabled);
    // Month navigation (tbrm_main_calendar_navigation.cpp).
    void StepMonth(bool forward);
    // An arrow key past the month's edge: the month turns and the day `days` away gets the focus.
    void StepDaysPastMonth(int cellNumber, int days);
    void ClearMonthHighlight();
    void HighlightShownMonth();

    AppContext& ctx_;
    MainWindowHooks& hooks_;
    EditDayMemory memory_;
    MonthPage page_;
    DesignScaler scaler_;
    TSetAONDay* oneDay_ = nullptr;
    QCursor cursor1_, cursor2_;
    bool activated_ = false;
    int counterChoice_ = 0;  // 0 both years, 1 first, 2 second
    int recentChecked_ = -1; // the ticked recent-file entry

    // Controls under their design names.
    QLineEdit* ClientName = nullptr;
    QComboBox* UserYear = nullptr;
    QComboBox* SelUserMonth = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* Overnights = nullptr;
    QRadioButton* DayVisits = nullptr;
    QCheckBox* RecordActual = nullptr;
    QGroupBox* OverNightsPanel = nullptr;
    QGroupBox* DayVisitsPanel = nullptr;
    QComboBox* OverniteReasons = nullptr;
    QComboBox* DayVisitReasons = nullptr;
    QLineEdit* OverNiteStrtTime = nullptr;
    QLineEdit* OverNiteEndTime = nullptr;
    QLineEdit* DayVisitStrtTime = nullptr;
    QLineEdit* DayVisitEndTime = nullptr;
    std::vector<QToolButton*> timeButtons_;
    QPushButton* StartBtn = nullptr;
    QPushButton* PrevMonthBtn = nullptr;
    QPushButton* NextMonthBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    std::array<TMonthButton*, 24> Mon{};
    QFrame* BlackOutline = nullptr;
    QFrame* MonthPanel = nullptr;
    QLabel* MonthYearLbl = nullptr;
    // What the boxed signs of actual time mean, in the caption's right corner while anything is recorded.
    QLabel* ActualLegend = nullptr;
    TMonthGrid* MonthGrid = nullptr;

    QLabel* NonCustHeading = nullptr;
    QLabel* CustHeading = nullptr;
    std::array<QLabel*, 8> counterLabels_{};
    std::array<QRadioButton*, 3> counterChoices_{};

    std::vector<QAction*> offActions_;
    std::vector<QMenu*> offMenus_;
    std::array<QAction*, 5> recentFiles_{};
    QAction* wizardAction_ = nullptr;
};

} // namespace hs

using hs::TBRMMainCalendar;
