// The main window itself: building it, the states with and without a calendar, Start, the mode and the
// editing of a day, and its window events. Controls, panels, menus and navigation have files of their own.
#include "tbrm_main_calendar.h"

#include "main_window_logic.h"
#include "set_aon_day_dialog.h"
#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in this file-level function.
static void InitCursorResources()
{
    Q_INIT_RESOURCE(cursors);
}

namespace hs {

namespace {

// The cursor pictures are pixel art: on a scaled screen they are enlarged by whole pixels, so they stay
// sharp instead of being smoothed by the platform.
QCursor LoadCursor(const QString& path, const QCursor& fallback)
{
    const QPixmap pixmap(path);
    if (pixmap.isNull())
        return fallback;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // Rounds the device pixel ratio up to a whole factor, and the 0.01 stops a ratio a hair above
    // a whole number from jumping a step: 1.0 gives 1, 1.25 and 1.5 give 2, and 2.0 gives 2.
    const int factor = std::max(1, static_cast<int>(std::ceil(dpr - 0.01)));
    if (factor == 1)
        return QCursor(pixmap, 0, 0);
    // FastTransformation copies pixels without smoothing. Setting the ratio on the result keeps
    // the cursor's logical size, and the hotspot stays at the top left.
    QPixmap sharp = pixmap.scaled(pixmap.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    sharp.setDevicePixelRatio(factor);
    return QCursor(sharp, 0, 0);
}

} // namespace

TBRMMainCalendar::TBRMMainCalendar(AppContext& context, MainWindowHooks& hooks, QWidget* parent)
    : QMainWindow(parent), ctx_(context), hooks_(hooks)
{
    InitCursorResources();
    setObjectName(QStringLiteral("BRMMainCalendar"));
    setWindowTitle(QStringLiteral("Initializing The Hearthstead"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);

    cursor1_ = LoadCursor(QStringLiteral(":/cursors/overnight_cursor.xpm"), QCursor(Qt::PointingHandCursor));
    cursor2_ = LoadCursor(QStringLiteral(":/cursors/dayvisit_cursor.xpm"), QCursor(Qt::CrossCursor));

    BuildControls();
    BuildMenus();
    RegisterScaledControls();
    // The design's size is the default and the smallest; the page grows with the window.
    resize(792, 554 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Only a Qt time chooser takes a parent window; any other implementation of ctx_.times is left
    // as it is.
    if (auto* chooser = dynamic_cast<QtTimeChooser*>(&ctx_.times))
        chooser->SetParent(this);

    // Dialogs that move the shown month (Find) refresh through here: the month list follows the page.
    ctx_.Refresh = [this] {
        RecountTotals();
        RefreshReasonBoxes();
        ClearMonthHighlight();
        HighlightShownMonth();
        RedrawMonthPage();
    };
    // The title's mark follows every change of the unsaved-changes flag, wherever it is made.
    ctx_.state.FileChanged.Changed = [this](bool changed) { setWindowModified(changed); };
    SetCaptionName(ToQt(ctx_.state.ClientName));
    SetCounterHeadings(ctx_.state.Prefs.NONCUSTODIALNAME, ctx_.state.Prefs.CUSTODIALNAME);
    // The window starts with no calendar: Start is enabled and the month buttons are blank.
    EnterNoCalendarState();
}

// Built on first use and then reused for every day; as a child of the window, it is deleted along
// with it.
TSetAONDay* TBRMMainCalendar::OneDayDialog()
{
    if (!oneDay_)
        oneDay_ = new TSetAONDay(ctx_, this);
    return oneDay_;
}

TBRMMainCalendar::~TBRMMainCalendar()
{
    // Replaced with a no-op and cleared, so that no later call through the context reaches this
    // destroyed window.
    ctx_.Refresh = [] {};
    ctx_.state.FileChanged.Changed = nullptr;
}

bool TBRMMainCalendar::CalendarExists() const
{
    // Needs both a calendar in the state and a disabled Start; the state alone is not enough while
    // the start controls are still open.
    return ctx_.state.HasCalendar() && !StartBtn->isEnabled();
}

void TBRMMainCalendar::EnterNoCalendarState()
{
    CalendarState& s = ctx_.state;
    // Clears the calendar, both reason lists and texts, the counters and the remembered removal,
    // and returns to the first month of the first year.
    s.ClearCalendar();
    s.ShownMonthNumber = 1;
    s.ShowingFirstYear = true;
    s.OverniteReasons.Clear();
    s.DayVisitReasons.Clear();
    s.OverniteReasonText.clear();
    s.DayVisitReasonText.clear();
    s.Counters = CounterSet{};
    memory_.Clear();

    for (QWidget* w : std::initializer_list<QWidget*>{StartBtn, UserYear, SelUserMonth})
        w->setEnabled(true);
    StartBtn->setFocusPolicy(Qt::StrongFocus);
    PrevMonthBtn->setEnabled(false);
    NextMonthBtn->setEnabled(false);
    SetCalendarMenusEnabled(false);
    GroupBox3->hide();
    OverNightsPanel->hide();
    DayVisitsPanel->hide();
    // Blank month buttons are taken out of the tab order.
    for (TMonthButton* b : Mon) {
        b->setText(QString());
        b->setAccessibleName(QString());
        b->setFocusPolicy(Qt::NoFocus);
    }
    ClearMonthHighlight();
    HighlightShownMonth();
    RedrawMonthPage();
    // Overnight mode is restored on every return to this state; with GroupBox3 hidden, ApplyMode
    // shows neither panel.
    Overnights->setChecked(true);
    SetOvernightMode(true);
    RefreshReasonBoxes();
    RefreshTimeBoxes();
    ShowCounters();
}

void TBRMMainCalendar::EnterCalendarState()
{
    // Order matters: GroupBox3 is shown before the mode is set, because ApplyMode shows a panel
    // only while GroupBox3 is visible.
    LockStartControls();
    SetCalendarMenusEnabled(true);
    GroupBox3->show();
    Overnights->setChecked(true);
    SetOvernightMode(true);
    LabelMonths();
    RefreshFromState();
    ShowMonth(1);
}

// A started calendar: its start boxes are fixed and the months can be stepped; the last removal is
// forgotten.
void TBRMMainCalendar::LockStartControls()
{
    memory_.Clear();
    StartBtn->setEnabled(false);
    StartBtn->setFocusPolicy(Qt::NoFocus);
    UserYear->setEnabled(false);
    SelUserMonth->setEnabled(false);
    PrevMonthBtn->setEnabled(true);
    NextMonthBtn->setEnabled(true);
}

void TBRMMainCalendar::LabelMonths()
{
    const auto captions = LabelMonthButtons(ctx_.state);
    for (std::size_t i = 0; i < Mon.size(); ++i) {
        Mon[i]->setText(ToQt(captions[i]));
        // "2024  March" is said as "March 2024".
        const QStringList parts = ToQt(captions[i]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A caption that does not split into exactly two parts is read as shown, and an empty
        // caption also takes the button out of the tab order.
        Mon[i]->setAccessibleName(parts.size() == 2 ? parts[1] + QLatin1Char(' ') + parts[0] : ToQt(captions[i]));
        Mon[i]->setFocusPolicy(captions[i].empty() ? Qt::NoFocus : Qt::TabFocus);
    }
}

void TBRMMainCalendar::RefreshFromState()
{
    const CalendarState& s = ctx_.state;
    ShowClientName(s.ClientName);
    // An empty start year text leaves the year box as it is.
    if (!s.StartYearText.empty())
        UserYear->setCurrentText(ToQt(s.StartYearText));
    SelUserMonth->setCurrentText(ToQt(s.StartMonthText));
    SetCounterHeadings(s.Prefs.NONCUSTODIALNAME, s.Prefs.CUSTODIALNAME);
    RefreshReasonBoxes();
    RefreshTimeBoxes();
    RecountTotals();
    RedrawMonthPage();
}

void TBRMMainCalendar::ShowClientName(const std::string& name)
{
    const QString text = ToQt(name);
    // Unchanged text is left alone, and the blocker keeps the refresh from firing the box's change
    // signals.
    if (ClientName->text() == text)
        return;
    const QSignalBlocker block(ClientName);
    ClientName->setText(text);
}

void TBRMMainCalendar::SetCaptionName(const QString& fileName)
{
    // "[*]" is where Qt shows the window-modified mark.
    setWindowTitle(QStringLiteral("Calendar File=") + fileName + QStringLiteral("[*]"));
    // The unsaved-changes flag, tested as a bool, decides whether the "[*]" mark shows.
    setWindowModified(ctx_.state.FileChanged);
}

bool TBRMMainCalendar::StartBtnClick()
{
    if (!StartBtn->isEnabled())
        return false;
    CalendarState& s = ctx_.state;
    std::string name = FromQt(ClientName->text());
    // Both checks take the name as a modifiable string and may rewrite it; a failed check returns
    // focus to the name box and stops Start.
    if (!CheckClientNameOnStart(name, ctx_.prompter)) {
        ClientName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!CheckClientNameOnLeave(name, ctx_.prompter)) {
        ClientName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The box is rewritten only when the name changed, so an unchanged name emits no text change.
    if (ClientName->text() != ToQt(name))
        ClientName->setText(ToQt(name));
    s.ClientName = name;

    const StartResult result = StartCalendar(s, FromQt(UserYear->currentText()).c_str(),
                                             FromQt(SelUserMonth->currentText()), ctx_.prompter);
    // Only a bad month moves focus to the month box; any result other than Started stops here.
    if (result == StartResult::BadMonth)
        SelUserMonth->setFocus(Qt::OtherFocusReason);
    if (result != StartResult::Started)
        return false;

    // When new-calendar defaults are loaded, the new calendar takes their titles and times before
    // the headings and totals are shown.
    if (ctx_.NewCalendar) {
        s.TakeDefaults(*ctx_.NewCalendar);
        SetCounterHeadings(s.Prefs.NONCUSTODIALNAME, s.Prefs.CUSTODIALNAME);
        RefreshTimeBoxes();
    }
    LockStartControls();
    RecountTotals();
    // Titled by the file Save will write.
    SetCaptionName(ToQt(name + ".cdb"));
    LabelMonths();
    if (hooks_.AfterStart)
        hooks_.AfterStart();
    EnterCalendarState();
    return true;
}

bool TBRMMainCalendar::OvernightMode() const
{
    return Overnights->isChecked();
}

void TBRMMainCalendar::SetOvernightMode(bool overnight)
{
    Overnights->setChecked(overnight);
    DayVisits->setChecked(!overnight);
    ApplyMode();
}

void TBRMMainCalendar::ApplyMode()
{
    const bool overnight = Overnights->isChecked();
    // isVisibleTo(this) rather than isVisible, so the answer holds even while the window itself is
    // still hidden.
    const bool panels = GroupBox3->isVisibleTo(this);
    auto setBoxes = [](std::initializer_list<QWidget*> widgets, bool on) {
        for (QWidget* w : widgets) {
            w->setEnabled(on);
            QPalette p = w->palette();
            // A disabled box's base is painted in the palette's button colour, so the inactive
            // mode's boxes look greyed.
            p.setColor(QPalette::Base,
                       on ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
            w->setPalette(p);
        }
    };
    setBoxes({OverniteReasons, OverNiteStrtTime, OverNiteEndTime}, overnight);
    setBoxes({DayVisitReasons, DayVisitStrtTime, DayVisitEndTime}, !overnight);
    OverNightsPanel->setVisible(panels && overnight);
    DayVisitsPanel->setVisible(panels && !overnight);
    // Recording what happened is not editing the plan: the plain pointer says so.
    MonthPanel->setCursor(RecordingActual() ? QCursor(Qt::PointingHandCursor)
                          : overnight       ? cursor1_
                                            : cursor2_);
}

void TBRMMainCalendar::EditDay(int cellNumber, bool rightButton, bool ctrl)
{
    // Cell numbers run from 1 to kDayCells, and a cell with a negative CellDay holds no day and is
    // ignored.
    if (cellNumber < 1 || cellNumber > kDayCells)
        return;
    const DayCellView cell = page_[static_cast<std::size_t>(cellNumber - 1)];
    if (cell.CellDay < 0)
        return;
    const EditGuard guard = CheckEditAllowed(
        FromQt(ClientName->text()), !StartBtn->isEnabled() && ctx_.state.HasCalendar(), ctx_.prompter);
    if (guard == EditGuard::FocusClientName) {
        ClientName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (guard == EditGuard::FocusStart) {
        StartBtn->setFocus(Qt::OtherFocusReason);
        return;
    }

    if (RecordingActual()) {
        // In recording mode a click records what happened instead of opening the editor; the right
        // button and Ctrl are passed on as one flag.
        RecordActualClick(cell, rightButton || ctrl);
        return;
    }
    const QRect cellRect = MonthGrid->CellRect(cellNumber);
    auto place = [this, cellRect](QSize dialog) {
        const QPoint cellTopLeft = MonthGrid->mapToGlobal(cellRect.topLeft());
        // Aims the dialog above the cell, with its centre half a cell to the left of the cell's
        // left edge. For a cell at 500,400 sized 80 by 60 and a dialog of 400 by 200, the top left
        // is 260,140.
        QPoint at(cellTopLeft.x() - cellRect.width() / 2 - dialog.width() / 2,
                  cellTopLeft.y() - cellRect.height() - dialog.height());
        // Kept on the screen, which the design did only at the right edge.
        if (const QScreen* screen = MonthGrid->screen()) {
            const QRect area = screen->availableGeometry();
            // max keeps the clamp's upper bound at or above its lower one when the dialog is
            // larger than the screen, as std::clamp requires.
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - dialog.width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - dialog.height())));
        }
        return at;
    };
    // The runner that hs::EditDay is given for showing the dialog; after each showing, the grid's
    // current cell and focus return to the edited day.
    const OneDayRunner runner = [this, place, cellNumber](const OneDayRequest& request) {
        auto answer = OneDayDialog()->Run(request, place);
        // A keyboard user goes on from the day just edited.
        MonthGrid->SetCurrentCell(cellNumber);
        MonthGrid->setFocus(Qt::OtherFocusReason);
        return answer;
    };
    // A new mark starts with what the reason box shows, including an inline completion that no edit
    // signal reported.
    if (!rightButton && !ctrl) {
        const bool overnight = OvernightMode();
        (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) =
            FromQt((overnight ? OverniteReasons : DayVisitReasons)->currentText());
    }
    // The right button or Ctrl gives the same flag as in recording mode, and the mark kind follows
    // the mode buttons.
    hs::EditDay(ctx_.state, memory_, cell, OvernightMode() ? MarkKind::Overnight : MarkKind::DayVisit,
                rightButton || ctrl, runner);
    // Refreshed after the edit whatever it did, since the reason lists, the counters and the page
    // may all have changed.
    RefreshReasonBoxes();
    ShowCounters();
    RedrawMonthPage();
}

bool TBRMMainCalendar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Each resize of the central widget re-lays the scaled controls; the event still goes on to
    // the base class.
    if (type == QEvent::Resize && watched == centralWidget())
        LayoutScaled();
    if (type == QEvent::MouseButtonPress) {
        for (QLineEdit* box : {OverNiteStrtTime, OverNiteEndTime, DayVisitStrtTime, DayVisitEndTime}) {
            if (watched == box) {
                // The press is consumed, so the read-only box opens the picker instead of placing
                // a caret.
                DefaultTimeClick(box);
                return true;
            }
        }
    }
    // The read-only time boxes open the time picker from the keyboard too.
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (QLineEdit* box : {OverNiteStrtTime, OverNiteEndTime, DayVisitStrtTime, DayVisitEndTime}) {
                if (watched == box) {
                    DefaultTimeClick(box);
                    return true;
                }
            }
        }
    }
    if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window, or to a popup such as a combo box's own list, is not a
        // real leave and runs no check.
        const bool realLeave = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // Leaving for the Start button: Start checks the name itself, once.
        if (watched == ClientName && realLeave && QApplication::focusWidget() != StartBtn) {
            if (!CheckClientNameOnLeave(FromQt(ClientName->text()), ctx_.prompter))
                QTimer::singleShot(0, ClientName, [this] { ClientName->setFocus(Qt::OtherFocusReason); });
        }
        if (realLeave && (watched == OverniteReasons || watched == OverniteReasons->lineEdit()))
            ReasonBoxLeft(true);
        if (realLeave && (watched == DayVisitReasons || watched == DayVisitReasons->lineEdit()))
            ReasonBoxLeft(false);
    }
    // Tabbing into Start checks the name at once; a mouse click checks it in the click itself.
    if (type == QEvent::FocusIn && watched == StartBtn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            std::string name = FromQt(ClientName->text());
            const bool ok =
                CheckClientNameOnStart(name, ctx_.prompter) && CheckClientNameOnLeave(name, ctx_.prompter);
            if (ClientName->text() != ToQt(name)) {
                ClientName->setText(ToQt(name));
                // The state takes the name here only when the check rewrote it.
                ctx_.state.ClientName = name;
            }
            if (!ok)
                QTimer::singleShot(0, ClientName, [this] { ClientName->setFocus(Qt::OtherFocusReason); });
        }
    }
    // No focus or resize event is consumed above; they all reach the base class.
    return QMainWindow::eventFilter(watched, event);
}

bool TBRMMainCalendar::event(QEvent* event)
{
    // The first activation; the first showing stands in where no window manager ever activates the
    // window, so the settings are read in any case.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !activated_) {
        // activated_ makes this run only once, whichever of the two events comes first.
        activated_ = true;
        if (hooks_.FirstActivation)
            QTimer::singleShot(0, this, [this] {
                if (hooks_.FirstActivation)
                    hooks_.FirstActivation();
            });
    }
    return QMainWindow::event(event);
}

void TBRMMainCalendar::closeEvent(QCloseEvent* event)
{
    // Without a CloseQuery hook the window simply closes, and a hook that returns false keeps it
    // open.
    if (hooks_.CloseQuery && !hooks_.CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace hs
