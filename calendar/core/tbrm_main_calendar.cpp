#include "tbrm_main_calendar.h"

#include "main_window_logic.h"
#include "set_aon_day_dialog.h"
#include "platform/colour_ref.h"
#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

static void InitCursorResources()
{
    Q_INIT_RESOURCE(cursors);
}

namespace hs {

namespace {

constexpr int kCellWidth = 94;
constexpr int kCellHeight = 59;
// Day cells sit at (115 + column * 94, 190 + row * 59) in the window; the page panel starts at (105, 105).
constexpr int kPageLeft = 105;
constexpr int kPageTop = 105;
constexpr int kCellsLeft = 115 - kPageLeft;
constexpr int kCellsTop = 190 - kPageTop;
const QColor kMaroon(128, 0, 0);

void SetBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The largest font height at which 17 capital "A" in Arial stay narrower than `limit` pixels: the design's
// rule for the cell text, 91 pixels in the default cell (94 x 59).
int RuleTextHeight(int limit)
{
    int height = 3;
    for (int h = 3; h < 80; ++h) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(h);
        if (QFontMetrics(f).horizontalAdvance(QString(17, QLatin1Char('A'))) >= limit)
            break;
        height = h;
    }
    return height;
}

// The widest time range a cell shows; text never grows past the size at which it still fits.
int LargestFittingHeight(int labelWidth)
{
    int height = 3;
    for (int h = 3; h < 80; ++h) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(h);
        if (QFontMetrics(f).horizontalAdvance(QStringLiteral("07:00PM - 08:00AM >")) > labelWidth)
            break;
        height = h;
    }
    return height;
}

// The cursor pictures are pixel art: on a scaled screen they are enlarged by whole pixels, so they stay
// sharp instead of being smoothed by the platform.
QCursor LoadCursor(const QString& path, const QCursor& fallback)
{
    const QPixmap pixmap(path);
    if (pixmap.isNull())
        return fallback;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    const int factor = std::max(1, static_cast<int>(std::ceil(dpr - 0.01)));
    if (factor == 1)
        return QCursor(pixmap, 0, 0);
    QPixmap sharp = pixmap.scaled(pixmap.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    sharp.setDevicePixelRatio(factor);
    return QCursor(sharp, 0, 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
int TDayCell::TextHeightFor(QSize cell)
{
    // Measuring loads the font at every size it tries, and all 42 cells ask for the same size when the
    // window is built and at every resize: each size is measured once.
    static std::map<std::pair<int, int>, int> measured;
    const auto key = std::pair(cell.width(), cell.height());
    if (const auto known = measured.find(key); known != measured.end())
        return known->second;
    // The design's rule applied to the cell as it is now, so the text grows with the cell; four lines
    // and the bar must fit the height, the widest time range the width.
    const int room = std::min((cell.height() - 12) / 4, LargestFittingHeight(cell.width() - 4));
    const int height = std::max(RuleTextHeight(cell.width() - 3), std::min(kLegibleTextHeight, room));
    return measured[key] = std::max(3, std::min(height, room));
}

TDayCell::TDayCell(int cellNumber, QWidget* parent) : QFrame(parent), cellNumber_(cellNumber)
{
    setObjectName(QStringLiteral("DayPanel%1").arg(cellNumber, 2, 10, QLatin1Char('0')));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    SetBackground(this, Qt::white);

    DayPanelCaption = new QLabel(this);
    DayPanelCaption->setObjectName(QStringLiteral("DayNumber"));
    DayPanelCaption->setAlignment(Qt::AlignCenter);

    auto label = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        SetBackground(l, Qt::white);
        return l;
    };
    VisitReasonLabel = label("VisitReasonLabel");
    VisitTimesLabel = label("VisitTimesLabel");
    OvernightTimesLabel = label("OvernightTimesLabel");
    OvernightReasonLabel = label("OvernightReasonLabel");
    VisitBar = new QWidget(this);
    VisitBar->setObjectName(QStringLiteral("VisitBar"));

    for (QWidget* w : std::initializer_list<QWidget*>{DayPanelCaption, VisitReasonLabel, VisitTimesLabel,
                                                      OvernightTimesLabel, OvernightReasonLabel, VisitBar})
        w->installEventFilter(this);
    installEventFilter(this);
    resize(kCellWidth, kCellHeight);
    Relayout();
}

void TDayCell::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Relayout();
}

void TDayCell::Relayout()
{
    const int w = width();
    const int h = height();
    const double scale = std::min(w / double(kCellWidth), h / double(kCellHeight));

    QFont bold = font();
    bold.setPointSizeF(10 * scale);
    bold.setBold(true);
    DayPanelCaption->setFont(bold);
    DayPanelCaption->setGeometry(0, 0, w, h);

    // Measuring the text height loads the font at many sizes, which would delay the first showing of the
    // window: the empty page before a calendar exists needs no text height, so a cell is measured when it
    // first shows a reason or a time (TextHeight() is 0 until then).
    QLabel* const labels[] = {VisitReasonLabel, VisitTimesLabel, OvernightTimesLabel, OvernightReasonLabel};
    const bool hasText =
        std::any_of(std::begin(labels), std::end(labels), [](const QLabel* l) { return !l->text().isEmpty(); });
    if (textHeight_ > 0 || hasText) {
        textHeight_ = TextHeightFor(size());
        QFont small(QStringLiteral("Arial"));
        small.setPixelSize(textHeight_);
        const int th = textHeight_;
        const int tops[] = {1, th + 1, h - 2 * th - 1, h - th - 2};
        for (std::size_t i = 0; i < std::size(labels); ++i) {
            labels[i]->setFont(small);
            labels[i]->setGeometry(2, tops[i], labels[i]->text().isEmpty() ? 0 : w - 4, th + 1);
        }
    } else {
        for (QLabel* l : labels)
            l->setGeometry(2, 0, 0, 0);
    }
    barSize_ = QSize(static_cast<int>(std::lround(23 * scale)), static_cast<int>(std::lround(8 * scale)));
    VisitBar->setGeometry(2, h / 2 - static_cast<int>(std::lround(4 * scale)),
                          view_.ShowVisitBar ? barSize_.width() : 0,
                          view_.ShowVisitBar ? barSize_.height() : 0);
}

void TDayCell::SetLabel(QLabel* label, const std::string& text, bool hint)
{
    const QString t = ToQt(text);
    label->setText(t);
    label->setToolTip(hint ? t : QString());
    label->resize(t.isEmpty() ? 0 : width() - 4, label->height());
}

void TDayCell::Show(const DayCellView& view)
{
    view_ = view;
    SetBackground(this, FromColourRef(view.CellColour));
    DayPanelCaption->setText(view.CellDay > 0 ? QString::number(view.CellDay) : QString());
    SetLabel(OvernightReasonLabel, view.HasOvernight ? view.OvernightLabel : std::string(), true);
    SetLabel(OvernightTimesLabel, view.HasOvernight ? view.OvernightTimes : std::string(), false);
    SetLabel(VisitReasonLabel, view.HasDayVisit ? view.VisitLabel : std::string(), true);
    SetLabel(VisitTimesLabel, view.HasDayVisit ? view.VisitTimes : std::string(), false);
    if (textHeight_ == 0)
        Relayout();
    VisitBar->resize(view.ShowVisitBar ? barSize_ : QSize(0, 0));
    setVisible(view.Visible);
}

bool TDayCell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton) {
            emit Pressed(cellNumber_, me->button() == Qt::RightButton,
                         me->modifiers().testFlag(Qt::ControlModifier));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

TMonthButton::TMonthButton(int number, QWidget* parent) : QLabel(parent), number_(number)
{
    setObjectName(QStringLiteral("Mon%1").arg(number, 2, 10, QLatin1Char('0')));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(3);
}

void TMonthButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked(number_);
}

// ---------------------------------------------------------------------------------------------------------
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
    setWindowTitle(QStringLiteral("Calendar File=") + ToQt(ctx_.state.ClientName));
    SetCounterHeadings("Non-Custodial", "Custodial");
    EnterNoCalendarState();
}

TSetAONDay* TBRMMainCalendar::OneDayDialog()
{
    if (!oneDay_)
        oneDay_ = new TSetAONDay(ctx_, this);
    return oneDay_;
}

TBRMMainCalendar::~TBRMMainCalendar()
{
    ctx_.Refresh = [] {};
}

void TBRMMainCalendar::BuildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    central->resize(792, 554);
    setCentralWidget(central);
    QFont boldFont = font();
    boldFont.setBold(true);

    auto label = [&](const QString& text, int x, int y, int w = -1) {
        auto* l = new QLabel(text, central);
        l->move(x, y);
        if (w > 0)
            l->resize(w, l->sizeHint().height());
        else
            l->adjustSize();
        return l;
    };

    // Top row: client name, start year and month.
    label(QStringLiteral("Client Name:"), 4, 7);
    ClientName = new QLineEdit(central);
    ClientName->setObjectName(QStringLiteral("ClientName"));
    QFont nameFont = font();
    nameFont.setPointSize(10);
    nameFont.setBold(true);
    ClientName->setFont(nameFont);
    ClientName->setGeometry(68, 2, 200, 24);
    ClientName->installEventFilter(this);
    // Every change counts, typed or passed on by the start wizard; ShowClientName alone does not.
    connect(ClientName, &QLineEdit::textChanged, this, [this](const QString& text) {
        ctx_.state.ClientName = FromQt(text);
        ctx_.state.FileChanged = true;
    });

    label(QStringLiteral("Start Year:"), 274, 7);
    UserYear = new QComboBox(central);
    UserYear->setObjectName(QStringLiteral("UserYear"));
    UserYear->setEditable(true);
    UserYear->setInsertPolicy(QComboBox::NoInsert);
    UserYear->setGeometry(326, 3, 60, 22);
    const int thisYear = ctx_.Today().year;
    for (int y : StartYearItems(thisYear))
        UserYear->addItem(QString::number(y));
    UserYear->setCurrentText(QString::number(thisYear));
    ctx_.state.StartYearText = std::to_string(thisYear);
    connect(UserYear, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!CalendarExists())
            ctx_.state.StartYearText = FromQt(text);
    });

    label(QStringLiteral("Start Mo.:"), 392, 7);
    SelUserMonth = new QComboBox(central);
    SelUserMonth->setObjectName(QStringLiteral("SelUserMonth"));
    SelUserMonth->setEditable(true);
    SelUserMonth->setInsertPolicy(QComboBox::NoInsert);
    SelUserMonth->setGeometry(438, 3, 78, 22);
    for (auto m : MonthNames)
        SelUserMonth->addItem(ToQt(m));
    SelUserMonth->setCurrentText(QStringLiteral("January"));
    connect(SelUserMonth, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!CalendarExists())
            ctx_.state.StartMonthText = FromQt(text);
    });

    // Mode and reasons.
    GroupBox3 = new QGroupBox(QStringLiteral("Mode (Overnights/DayVisits)"), central);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(2, 30, 150, 70);
    Overnights = new QRadioButton(QStringLiteral("Overnights"), GroupBox3);
    Overnights->setObjectName(QStringLiteral("Overnights"));
    DayVisits = new QRadioButton(QStringLiteral("Day Visits"), GroupBox3);
    DayVisits->setObjectName(QStringLiteral("DayVisits"));
    Overnights->setChecked(true);
    auto* modeLayout = new QVBoxLayout(GroupBox3);
    modeLayout->setContentsMargins(10, 4, 6, 4);
    modeLayout->addWidget(Overnights);
    modeLayout->addWidget(DayVisits);
    connect(Overnights, &QRadioButton::clicked, this, [this] { SetOvernightMode(true); });
    connect(DayVisits, &QRadioButton::clicked, this, [this] { SetOvernightMode(false); });

    OverNightsPanel = static_cast<QGroupBox*>(BuildReasonPanel(central, true));
    DayVisitsPanel = static_cast<QGroupBox*>(BuildReasonPanel(central, false));

    BuildCounters(central)->setGeometry(520, 0, 270, 101);

    // Left column: Start, navigation, month buttons, Close.
    StartBtn = new QPushButton(QStringLiteral("Start"), central);
    StartBtn->setObjectName(QStringLiteral("StartBtn"));
    StartBtn->setGeometry(1, 104, 97, 26);
    StartBtn->installEventFilter(this);
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
    PrevMonthBtn = new QPushButton(QStringLiteral("Prev Month"), central);
    PrevMonthBtn->setObjectName(QStringLiteral("PrevMonthBtn"));
    PrevMonthBtn->setGeometry(1, 136, 97, 22);
    connect(PrevMonthBtn, &QPushButton::clicked, this, &TBRMMainCalendar::PrevMonthClick);
    NextMonthBtn = new QPushButton(QStringLiteral("Next Month"), central);
    NextMonthBtn->setObjectName(QStringLiteral("NextMonthBtn"));
    NextMonthBtn->setGeometry(1, 160, 97, 22);
    connect(NextMonthBtn, &QPushButton::clicked, this, &TBRMMainCalendar::NextMonthClick);

    QFont monthFont = font();
    monthFont.setPixelSize(11);
    for (int i = 0; i < 24; ++i) {
        auto* b = new TMonthButton(i + 1, central);
        b->setFont(monthFont);
        b->setFrameStyle(QFrame::Panel | QFrame::Raised);
        b->setGeometry(0, 190 + i * 13 + (i >= 12 ? 11 : 0), 97, 13);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &TMonthButton::Clicked, this, [this](int n) {
            if (CalendarExists())
                ShowMonth(n);
        });
        Mon[static_cast<std::size_t>(i)] = b;
    }
    // A new calendar is name, year, month, Start.
    setTabOrder(ClientName, UserYear);
    setTabOrder(UserYear, SelUserMonth);
    setTabOrder(SelUserMonth, StartBtn);

    CloseBtn = new QPushButton(QStringLiteral("Close"), central);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(1, 520, 97, 28);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);

    // The framed month page.
    BlackOutline = new QFrame(central);
    BlackOutline->setObjectName(QStringLiteral("BlackOutline"));
    BlackOutline->setGeometry(104, 104, 681, 446);
    SetBackground(BlackOutline, Qt::black);
    MonthPanel = new QFrame(BlackOutline);
    MonthPanel->setObjectName(QStringLiteral("MonthPanel"));
    MonthPanel->setGeometry(kPageLeft - 104, kPageTop - 104, 679, 444);
    SetBackground(MonthPanel, Qt::white);
    MonthPanel->setToolTip(QStringLiteral("Left click on a day to set reason, right click to delete."));

    MonthYearLbl = new QLabel(MonthPanel);
    MonthYearLbl->setObjectName(QStringLiteral("MonthYearLbl"));
    QFont captionFont = font();
    captionFont.setPixelSize(32);
    captionFont.setBold(true);
    MonthYearLbl->setFont(captionFont);
    MonthYearLbl->setAlignment(Qt::AlignCenter);
    MonthYearLbl->setGeometry(0, 0, 679, 44);
    SetBackground(MonthYearLbl, Qt::white);

    for (int c = 0; c < 7; ++c) {
        auto* w = new QLabel(ToQt(WeekdayNames[static_cast<std::size_t>(c)]), MonthPanel);
        w->setObjectName(QStringLiteral("Weekday%1").arg(c));
        w->setFont(boldFont);
        w->setAlignment(Qt::AlignCenter);
        w->setFrameStyle(QFrame::Panel | QFrame::Raised);
        w->setGeometry(kCellsLeft + c * kCellWidth, kCellsTop - 40, kCellWidth, 40);
        SetBackground(w, Qt::white);
        weekdayPanels_[static_cast<std::size_t>(c)] = w;
    }
    for (int i = 0; i < kDayCells; ++i) {
        auto* cell = new TDayCell(i + 1, MonthPanel);
        cell->move(kCellsLeft + (i % 7) * kCellWidth, kCellsTop + (i / 7) * kCellHeight);
        connect(cell, &TDayCell::Pressed, this, &TBRMMainCalendar::EditDay);
        cells_[static_cast<std::size_t>(i)] = cell;
    }
}

void TBRMMainCalendar::RegisterScaledControls()
{
    QWidget* central = centralWidget();
    central->resize(792, 554);
    scaler_.SetContainer(central);
    // Widgets with a font of their own grow it themselves; the rest inherit the client area's font.
    const QList<QWidget*> ownFont = {ClientName, MonthYearLbl};
    for (QObject* child : central->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            scaler_.Add(w, ownFont.contains(w) || qobject_cast<TMonthButton*>(w));
    }
    scaler_.Add(MonthPanel, false);
    for (QObject* child : MonthPanel->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            scaler_.Add(w, w == MonthYearLbl || weekdayPanels_.end() != std::find(weekdayPanels_.begin(),
                                                                                  weekdayPanels_.end(), w));
    }
    central->installEventFilter(this);
}

void TBRMMainCalendar::LayoutScaled()
{
    scaler_.Apply();
    // The time boxes hold one time text at the font they have now.
    for (QLineEdit* e : {OverNiteStrtTime, OverNiteEndTime, DayVisitStrtTime, DayVisitEndTime})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00PMWW")) + 6);
    for (QToolButton* b : timeButtons_)
        b->setFixedHeight(OverNiteStrtTime->sizeHint().height());
}

QWidget* TBRMMainCalendar::BuildReasonPanel(QWidget* parent, bool overnight)
{
    auto* panel = new QGroupBox(
        overnight ? QStringLiteral("Overnights Reason(s)") : QStringLiteral("Day Visits Reason(s)"), parent);
    panel->setObjectName(overnight ? QStringLiteral("OverNightsPanel") : QStringLiteral("DayVisitsPanel"));
    panel->setGeometry(156, 30, 360, 70);

    auto* reasons = new QComboBox(panel);
    reasons->setObjectName(overnight ? QStringLiteral("OverniteReasons") : QStringLiteral("DayVisitReasons"));
    reasons->setEditable(true);
    reasons->setInsertPolicy(QComboBox::NoInsert);
    reasons->lineEdit()->setMaxLength(static_cast<int>(kMaxEditorReason));
    reasons->installEventFilter(this);
    reasons->lineEdit()->installEventFilter(this);
    connect(reasons->lineEdit(), &QLineEdit::textEdited, this,
            [this, overnight](const QString& t) { ReasonBoxEdited(overnight, t); });
    connect(reasons, &QComboBox::textActivated, this, [this, overnight](const QString& t) {
        (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) = FromQt(t);
    });

    auto timeBox = [&](const char* name) {
        auto* e = new QLineEdit(QStringLiteral("<None>"), panel);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00PMWW")) + 6);
        e->installEventFilter(this);
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name) + QStringLiteral("Btn"));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Set the default time"));
        b->setFixedHeight(e->sizeHint().height());
        connect(b, &QToolButton::clicked, this, [this, e] { DefaultTimeClick(e); });
        timeButtons_.push_back(b);
        return std::pair{e, b};
    };
    auto [start, startBtn] = timeBox(overnight ? "OverNiteStrtTime" : "DayVisitStrtTime");
    auto [end, endBtn] = timeBox(overnight ? "OverNiteEndTime" : "DayVisitEndTime");

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    grid->addWidget(reasons, 0, 0, 1, 7);
    grid->addWidget(
        new QLabel(overnight ? QStringLiteral("Pickup Time:") : QStringLiteral("Start Time:"), panel), 1, 0);
    grid->addWidget(start, 1, 1);
    grid->addWidget(startBtn, 1, 2);
    grid->addWidget(
        new QLabel(overnight ? QStringLiteral("Dropoff Time:") : QStringLiteral("End Time:"), panel), 1, 4);
    grid->addWidget(end, 1, 5);
    grid->addWidget(endBtn, 1, 6);
    grid->setColumnStretch(3, 1);

    if (overnight) {
        OverniteReasons = reasons;
        OverNiteStrtTime = start;
        OverNiteEndTime = end;
    } else {
        DayVisitReasons = reasons;
        DayVisitStrtTime = start;
        DayVisitEndTime = end;
    }
    return panel;
}

QWidget* TBRMMainCalendar::BuildCounters(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Current Totals"), parent);
    box->setObjectName(QStringLiteral("CountersPanel"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 0, 6, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    NonCustHeading = new QLabel(QStringLiteral("Non-Cust."), box);
    NonCustHeading->setObjectName(QStringLiteral("NonCustHeading"));
    CustHeading = new QLabel(QStringLiteral("Cust."), box);
    CustHeading->setObjectName(QStringLiteral("CustHeading"));
    for (QLabel* h : {NonCustHeading, CustHeading}) {
        h->setAlignment(Qt::AlignCenter);
        h->setStyleSheet(QStringLiteral("text-decoration: underline"));
    }
    grid->addWidget(NonCustHeading, 0, 1);
    grid->addWidget(CustHeading, 0, 2);
    static const char* rowNames[4] = {
        "No. of Overnights:", "% of Year's Total:", "No. of Day Visits:", "% of Year's Total:"};
    static const char* valueNames[8] = {
        "OvernightsCount", "CustodialOvernightsCount", "OvernightsPercent", "CustodialOvernightsPercent",
        "DayVisitsCount",  "CustodialDaysCount",       "DayVisitsPercent",  "CustodialDaysPercent"};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(QLatin1String(rowNames[r]), box), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            auto* v = new QLabel(box);
            v->setObjectName(QLatin1String(valueNames[r * 2 + c]));
            v->setAlignment(Qt::AlignCenter);
            grid->addWidget(v, r + 1, c + 1);
            counterLabels_[static_cast<std::size_t>(r * 2 + c)] = v;
        }
    }
    auto* choices = new QHBoxLayout;
    choices->setSpacing(4);
    static const char* choiceText[3] = {"Both Yrs.", "1st Yr.", "2nd Yr."};
    static const char* choiceNames[3] = {"BothYears", "FirstYear", "SecondYear"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QLatin1String(choiceText[i]), box);
        rb->setObjectName(QLatin1String(choiceNames[i]));
        choices->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this, i] { CounterChoiceClicked(i); });
        counterChoices_[static_cast<std::size_t>(i)] = rb;
    }
    counterChoices_[0]->setChecked(true);
    grid->addLayout(choices, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return box;
}

void TBRMMainCalendar::BuildMenus()
{
    QMenuBar* bar = menuBar();
    auto add = [this](QMenu* menu, const QString& text, const std::function<void()>& action,
                      bool off = false) {
        QAction* a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [action] { action(); });
        if (off)
            offActions_.push_back(a);
        return a;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    add(file, QStringLiteral("New"), [this] { RunHook(hooks_.NewFile); });
    add(file, QStringLiteral("Open File"), [this] { RunHook(hooks_.OpenFile); });
    add(
        file, QStringLiteral("Save"), [this] { RunHook(hooks_.SaveFile); }, true);
    add(
        file, QStringLiteral("Save As"), [this] { RunHook(hooks_.SaveFileAs); }, true);
    add(
        file, QStringLiteral("Close File"), [this] { RunHook(hooks_.NewFile); }, true);
    file->addSeparator();
    add(file, QStringLiteral("Lock File"), [this] { RunHook(hooks_.LockFile); });
    add(file, QStringLiteral("Unlock File"), [this] { RunHook(hooks_.UnlockFile); });
    file->addSeparator();
    QMenu* print = file->addMenu(QStringLiteral("Print Calendar"));
    offMenus_.push_back(print);
    add(print, QStringLiteral("Print All Months"), [this] {
        if (GuardPrint(ctx_.state, false, ctx_.prompter)) {
            RunHook(hooks_.PrintAllMonths);
            RedrawMonthPage();
        }
    });
    add(print, QStringLiteral("Print Current Month"), [this] {
        if (GuardPrint(ctx_.state, true, ctx_.prompter)) {
            RunHook(hooks_.PrintCurrentMonth);
            RedrawMonthPage();
        }
    });
    add(
        file, QStringLiteral("Write Calendar to .CSV Formatted File"),
        [this] {
            if (GuardCsv(ctx_.state, ctx_.prompter)) {
                RunHook(hooks_.WriteCsv);
                RedrawMonthPage();
            }
        },
        true);
    add(
        file, QStringLiteral("Export to iCalendar (.ics)..."), [this] { RunHook(hooks_.ExportIcs); }, true);
    file->addSeparator();
    add(
        file, QStringLiteral("&Hourly Distribution Report"),
        [this] {
            if (GuardHourlyReport(ctx_.state, ctx_.prompter))
                RunHook(hooks_.HourlyReport);
        },
        true);
    add(
        file, QStringLiteral("Care Time Report"),
        [this] {
            if (PrepareTimeReport(ctx_.state)) {
                ShowCounters();
                RunHook(hooks_.CareTimeReport);
            }
        },
        true);
    add(
        file, QStringLiteral("Quality Time Report"),
        [this] {
            if (PrepareTimeReport(ctx_.state)) {
                ShowCounters();
                RunHook(hooks_.QualityTimeReport);
            }
        },
        true);
    add(
        file, QStringLiteral("Parenting Time by Method"), [this] { RunHook(hooks_.MethodsReport); }, true);
    add(
        file, QStringLiteral("Compare With..."), [this] { RunHook(hooks_.CompareWith); }, true);
    file->addSeparator();
    for (int i = 0; i < 5; ++i) {
        QAction* a = file->addAction(QString());
        a->setObjectName(QStringLiteral("LastFile%1").arg(i + 1));
        // Plain entries, as other programs' recent files are: the open file is remembered (Calendar.ini's
        // CHKMARK), not shown as a tick.
        a->setVisible(false);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, i] {
            if (hooks_.OpenRecentFile)
                hooks_.OpenRecentFile(i);
        });
        recentFiles_[static_cast<std::size_t>(i)] = a;
    }
    file->addSeparator();
    add(file, QStringLiteral("&Run Quillbook (Stand Alone Mode)"),
        [this] { RunHook(hooks_.RunQuillbookStandAlone); });
    wizardAction_ = add(file, QStringLiteral("Use the Startup Wizard"), [this] {
        // Qt has already flipped the tick; the toggle decides from the option as it was before the click.
        if (!hooks_.ToggleWizard)
            return;
        wizardAction_->setChecked(!wizardAction_->isChecked());
        hooks_.ToggleWizard();
    });
    wizardAction_->setCheckable(true);
    wizardAction_->setChecked(true);
    file->addSeparator();
    add(file, QStringLiteral("Exit"), [this] { close(); });

    QMenu* lists = bar->addMenu(QStringLiteral("&Lists(Patterns)"));
    lists->setObjectName(QStringLiteral("ListsMenu"));
    offMenus_.push_back(lists);
    add(lists, QStringLiteral("Find"), [this] {
        if (GuardFind(ctx_.state, ctx_.prompter)) {
            RunHook(hooks_.Find);
            ClearMonthHighlight();
            HighlightShownMonth();
            RedrawMonthPage();
        }
    });
    static const char* kListMessage =
        "You must open or create a calendar\n\rbefore you can apply/remove a list.";
    static const char* kHolidayMessage =
        "You must open or create a calendar\n\rbefore you can add or remove holidays.";
    for (bool overnight : {true, false}) {
        QMenu* sub =
            lists->addMenu(overnight ? QStringLiteral("Overnight Lists") : QStringLiteral("Day Visit Lists"));
        sub->setObjectName(overnight ? QStringLiteral("OvernightListsMenu")
                                     : QStringLiteral("DayVisitListsMenu"));
        connect(sub, &QMenu::aboutToShow, this,
                [this, overnight] { ctx_.state.OvernightListsChosen = overnight; });
        add(sub, QStringLiteral("Apply/Remove Odd/Even/All Patterns (Days or Weeks)"),
            [this, overnight] { RunBulkDialog(BulkDialog::OddEvenAll, kListMessage, overnight); });
        add(sub, QStringLiteral("Apply/Remove Monthly Patterns"),
            [this, overnight] { RunBulkDialog(BulkDialog::Monthly, kListMessage, overnight); });
        QMenu* holidays = sub->addMenu(QStringLiteral("Apply/Remove a Holiday"));
        add(holidays, overnight ? QStringLiteral("U.S. Holidays") : QStringLiteral("U. S. Holidays"),
            [this, overnight] { RunBulkDialog(BulkDialog::USHolidays, kHolidayMessage, overnight); });
        add(holidays, QStringLiteral("Canadian Holidays"),
            [this, overnight] { RunBulkDialog(BulkDialog::CanadianHolidays, kHolidayMessage, overnight); });
        add(holidays, QStringLiteral("United Kingdom Holidays"),
            [this, overnight] { RunBulkDialog(BulkDialog::UKHolidays, kHolidayMessage, overnight); });
        if (overnight)
            add(sub, QStringLiteral("Scan for Possible Extended Overnights"),
                [this] { RunHook(hooks_.ScanExtendedOvernights); });
    }
    add(lists, QStringLiteral("Apply/Remove a Custom Repeat Pattern"), [this] {
        RunBulkDialog(
            BulkDialog::CustomRepeatPattern,
            "You must open or create a calendar before\n\ryou can apply/remove custom repeat patterns.",
            ctx_.state.OvernightListsChosen);
    });
    add(lists, QStringLiteral("Create/Modify a Custom Repeat Pattern"),
        [this] { RunHook(hooks_.CreateModifyCustomRepeatPattern); });
    add(lists, QStringLiteral("Apply/Remove a Custom List"), [this] {
        RunBulkDialog(BulkDialog::CustomList,
                      "You must open or create a calendar\n\rbefore you can apply/remove a custom list.",
                      ctx_.state.OvernightListsChosen);
    });
    add(lists, QStringLiteral("Create/Modify a Custom List"),
        [this] { RunHook(hooks_.CreateModifyCustomList); });

    QAction* preview = bar->addAction(QStringLiteral("&Preview"));
    preview->setObjectName(QStringLiteral("PreviewMenu"));
    connect(preview, &QAction::triggered, this, [this] {
        if (GuardPreview(ctx_.state, ctx_.prompter))
            RunHook(hooks_.Preview);
    });
    offActions_.push_back(preview);
    QAction* prefs = bar->addAction(QStringLiteral("P&references"));
    prefs->setObjectName(QStringLiteral("PreferencesMenu"));
    connect(prefs, &QAction::triggered, this, [this] {
        if (GuardPreferences(ctx_.state, ctx_.prompter)) {
            RunHook(hooks_.ShowPreferences);
            RefreshFromState();
        }
    });
    offActions_.push_back(prefs);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Calendar Help"), [this] {
        if (hooks_.CalendarHelp)
            hooks_.CalendarHelp();
        else
            ctx_.ShowHelp("html/cale1nzi.htm");
    });
    add(help, QStringLiteral("&View Tutorials"), [this] { RunHook(hooks_.ViewTutorials); });
    add(help, QStringLiteral("&Goto HST Website"), [this] { GotoWebsite(); });
    add(help, QStringLiteral("&About"), [this] { RunHook(hooks_.About); });
    QAction* exit = bar->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("ExitMenu"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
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
    if (!s.HasCalendar()) {
        ctx_.prompter.Show(PromptKind::Information, noCalendarMessage);
        return;
    }
    const BulkDialogFactory factory = BulkDialogFactoryFor(which);
    if (!factory)
        return;
    s.OvernightListsChosen = overnight;
    s.TakeCancelSnapshot();
    s.ChangeCount = 0;
    std::unique_ptr<QDialog> dialog = factory(ctx_, overnight, this);
    if (!dialog)
        return;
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

// ---------------------------------------------------------------------------------------------------------
bool TBRMMainCalendar::CalendarExists() const
{
    return ctx_.state.HasCalendar() && !StartBtn->isEnabled();
}

void TBRMMainCalendar::SetCalendarMenusEnabled(bool enabled)
{
    for (QAction* a : offActions_)
        a->setEnabled(enabled);
    for (QMenu* m : offMenus_)
        m->setEnabled(enabled);
}

void TBRMMainCalendar::EnterNoCalendarState()
{
    CalendarState& s = ctx_.state;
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
    for (TMonthButton* b : Mon)
        b->setText(QString());
    ClearMonthHighlight();
    HighlightShownMonth();
    page_ = BlankMonthPage(s);
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i]->Show(page_[i]);
    MonthYearLbl->clear();
    Overnights->setChecked(true);
    SetOvernightMode(true);
    RefreshReasonBoxes();
    RefreshTimeBoxes();
    ShowCounters();
}

void TBRMMainCalendar::EnterCalendarState()
{
    CalendarState& s = ctx_.state;
    memory_.Clear();
    StartBtn->setEnabled(false);
    StartBtn->setFocusPolicy(Qt::NoFocus);
    UserYear->setEnabled(false);
    SelUserMonth->setEnabled(false);
    PrevMonthBtn->setEnabled(true);
    NextMonthBtn->setEnabled(true);
    SetCalendarMenusEnabled(true);
    GroupBox3->show();
    Overnights->setChecked(true);
    SetOvernightMode(true);

    const auto captions = LabelMonthButtons(s);
    for (std::size_t i = 0; i < Mon.size(); ++i)
        Mon[i]->setText(ToQt(captions[i]));
    RefreshFromState();
    ShowMonth(1);
}

void TBRMMainCalendar::RefreshFromState()
{
    const CalendarState& s = ctx_.state;
    ShowClientName(s.ClientName);
    if (!s.StartYearText.empty())
        UserYear->setCurrentText(ToQt(s.StartYearText));
    SelUserMonth->setCurrentText(ToQt(s.StartMonthText));
    SetCounterHeadings(s.Prefs.NONCUSTODIALNAME, s.Prefs.CUSTODIALNAME);
    RefreshReasonBoxes();
    RefreshTimeBoxes();
    RecountTotals();
    RedrawMonthPage();
}

void TBRMMainCalendar::RefreshReasonBoxes()
{
    const CalendarState& s = ctx_.state;
    auto fill = [](QComboBox* box, const ReasonList& list, const std::string& text) {
        QStringList items;
        for (const auto& item : list.Items())
            items << ToQt(item);
        QStringList current;
        for (int i = 0; i < box->count(); ++i)
            current << box->itemText(i);
        if (current != items) {
            box->clear();
            box->addItems(items);
        }
        if (box->currentText() != ToQt(text))
            box->setEditText(ToQt(text));
    };
    fill(OverniteReasons, s.OverniteReasons, s.OverniteReasonText);
    fill(DayVisitReasons, s.DayVisitReasons, s.DayVisitReasonText);
}

void TBRMMainCalendar::RefreshTimeBoxes()
{
    const CalendarState& s = ctx_.state;
    OverNiteStrtTime->setText(ToQt(s.OverNiteStrtTime));
    OverNiteEndTime->setText(ToQt(s.OverNiteEndTime));
    DayVisitStrtTime->setText(ToQt(s.DayVisitStrtTime));
    DayVisitEndTime->setText(ToQt(s.DayVisitEndTime));
}

void TBRMMainCalendar::ShowClientName(const std::string& name)
{
    const QString text = ToQt(name);
    if (ClientName->text() == text)
        return;
    const QSignalBlocker block(ClientName);
    ClientName->setText(text);
}

void TBRMMainCalendar::SetCaptionName(const QString& nameOrFile)
{
    setWindowTitle(QStringLiteral("Calendar File=") + nameOrFile);
}

void TBRMMainCalendar::SetRecentFiles(const std::vector<std::string>& entries)
{
    for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
        QAction* a = recentFiles_[i];
        const bool has = i < entries.size() && !entries[i].empty();
        // Paths are shown as they are; "&" would otherwise become a shortcut marker.
        a->setText(has ? ToQt(entries[i]).replace(QLatin1Char('&'), QStringLiteral("&&")) : QString());
        a->setData(has ? ToQt(entries[i]) : QString());
        a->setVisible(has);
        a->setEnabled(has);
    }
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
    wizardAction_->setChecked(checked);
}

bool TBRMMainCalendar::WizardChecked() const
{
    return wizardAction_->isChecked();
}

// ---------------------------------------------------------------------------------------------------------
bool TBRMMainCalendar::StartBtnClick()
{
    if (!StartBtn->isEnabled())
        return false;
    CalendarState& s = ctx_.state;
    std::string name = FromQt(ClientName->text());
    if (!CheckClientNameOnStart(name, ctx_.prompter)) {
        ClientName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!CheckClientNameOnLeave(name, ctx_.prompter)) {
        ClientName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (ClientName->text() != ToQt(name))
        ClientName->setText(ToQt(name));
    s.ClientName = name;

    const StartResult result = StartCalendar(s, FromQt(UserYear->currentText()).c_str(),
                                             FromQt(SelUserMonth->currentText()), ctx_.prompter);
    if (result == StartResult::BadMonth)
        SelUserMonth->setFocus(Qt::OtherFocusReason);
    if (result != StartResult::Started)
        return false;

    memory_.Clear();
    StartBtn->setEnabled(false);
    StartBtn->setFocusPolicy(Qt::NoFocus);
    UserYear->setEnabled(false);
    SelUserMonth->setEnabled(false);
    PrevMonthBtn->setEnabled(true);
    NextMonthBtn->setEnabled(true);
    RecountTotals();
    SetCaptionName(ToQt(name));
    const auto captions = LabelMonthButtons(s);
    for (std::size_t i = 0; i < Mon.size(); ++i)
        Mon[i]->setText(ToQt(captions[i]));
    if (hooks_.AfterStart)
        hooks_.AfterStart();
    EnterCalendarState();
    return true;
}

void TBRMMainCalendar::NextMonthClick()
{
    StepMonth(true);
}

void TBRMMainCalendar::PrevMonthClick()
{
    StepMonth(false);
}

void TBRMMainCalendar::StepMonth(bool forward)
{
    if (!CalendarExists())
        return;
    // At either end of the calendar the step only beeps.
    if (!(forward ? hs::NextMonth(ctx_.state) : hs::PrevMonth(ctx_.state))) {
        ctx_.prompter.Beep();
        return;
    }
    ClearMonthHighlight();
    HighlightShownMonth();
    RedrawMonthPage();
}

void TBRMMainCalendar::ShowMonth(int n)
{
    if (!ctx_.state.HasCalendar())
        return;
    hs::ShowMonth(ctx_.state, n);
    ClearMonthHighlight();
    HighlightShownMonth();
    RedrawMonthPage();
}

void TBRMMainCalendar::ClearMonthHighlight()
{
    for (TMonthButton* b : Mon) {
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        b->setPalette(p);
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
}

void TBRMMainCalendar::HighlightShownMonth()
{
    const int n = ctx_.state.ShownMonthNumber;
    if (n < 1 || n > 24)
        return;
    TMonthButton* b = Mon[static_cast<std::size_t>(n - 1)];
    QPalette p = b->palette();
    p.setColor(QPalette::WindowText, kMaroon);
    b->setPalette(p);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
}

void TBRMMainCalendar::RedrawMonthPage()
{
    const CalendarState& s = ctx_.state;
    page_ = s.HasCalendar() ? BuildMonthPage(s) : BlankMonthPage(s);
    MonthYearLbl->setText(s.HasCalendar() ? ToQt(MonthYearCaption(s)) : QString());
    const QColor bar = FromColourRef(s.Prefs.DAYVISITCOL);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        SetBackground(cells_[i]->VisitBar, bar);
        cells_[i]->Show(page_[i]);
    }
}

void TBRMMainCalendar::RecountTotals()
{
    ctx_.state.RecountTotals();
    ShowCounters();
}

void TBRMMainCalendar::ShowCounters()
{
    const CounterSet& set = ctx_.state.Counters;
    const TCounters& c = counterChoice_ == 1   ? set.FirstYear
                         : counterChoice_ == 2 ? set.SecondYear
                                               : set.BothYears;
    const std::string* texts[8] = {
        &c.OvernightsText, &c.CustodialOvernightsText, &c.OvernightsPercent, &c.CustodialOvernightsPercent,
        &c.DayVisitsText,  &c.CustodialDaysText,       &c.DayVisitsPercent,  &c.CustodialDaysPercent};
    for (std::size_t i = 0; i < counterLabels_.size(); ++i)
        counterLabels_[i]->setText(ToQt(*texts[i]));
}

void TBRMMainCalendar::CounterChoiceClicked(int which)
{
    if (!GuardCounters(CalendarExists(), ctx_.prompter)) {
        counterChoices_[static_cast<std::size_t>(counterChoice_)]->setChecked(true);
        return;
    }
    counterChoice_ = which;
    RecountTotals();
}

void TBRMMainCalendar::SetCounterHeadings(const std::string& nonCust, const std::string& cust)
{
    NonCustHeading->setText(ToQt(CounterHeadingText(nonCust)));
    NonCustHeading->setToolTip(ToQt(nonCust));
    CustHeading->setText(ToQt(CounterHeadingText(cust)));
    CustHeading->setToolTip(ToQt(cust));
}

// ---------------------------------------------------------------------------------------------------------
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
    const bool panels = GroupBox3->isVisibleTo(this);
    auto setBoxes = [](std::initializer_list<QWidget*> widgets, bool on) {
        for (QWidget* w : widgets) {
            w->setEnabled(on);
            QPalette p = w->palette();
            p.setColor(QPalette::Base,
                       on ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
            w->setPalette(p);
        }
    };
    setBoxes({OverniteReasons, OverNiteStrtTime, OverNiteEndTime}, overnight);
    setBoxes({DayVisitReasons, DayVisitStrtTime, DayVisitEndTime}, !overnight);
    OverNightsPanel->setVisible(panels && overnight);
    DayVisitsPanel->setVisible(panels && !overnight);
    MonthPanel->setCursor(overnight ? cursor1_ : cursor2_);
}

void TBRMMainCalendar::EditDay(int cellNumber, bool rightButton, bool ctrl)
{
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

    TDayCell* widget = cells_[static_cast<std::size_t>(cellNumber - 1)];
    auto place = [widget](QSize dialog) {
        const QPoint cellTopLeft = widget->mapToGlobal(QPoint(0, 0));
        QPoint at(cellTopLeft.x() - widget->width() / 2 - dialog.width() / 2,
                  cellTopLeft.y() - widget->height() - dialog.height());
        // Kept on the screen, which the design did only at the right edge.
        if (const QScreen* screen = widget->screen()) {
            const QRect area = screen->availableGeometry();
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - dialog.width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - dialog.height())));
        }
        return at;
    };
    const OneDayRunner runner = [this, place](const OneDayRequest& request) {
        return OneDayDialog()->Run(request, place);
    };
    // A new mark starts with what the reason box shows, including an inline completion that no edit
    // signal reported.
    if (!rightButton && !ctrl) {
        const bool overnight = OvernightMode();
        (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) =
            FromQt((overnight ? OverniteReasons : DayVisitReasons)->currentText());
    }
    hs::EditDay(ctx_.state, memory_, cell, OvernightMode() ? MarkKind::Overnight : MarkKind::DayVisit,
                rightButton || ctrl, runner);
    RefreshReasonBoxes();
    ShowCounters();
    RedrawMonthPage();
}

void TBRMMainCalendar::AddReasonToList(const std::string& reason, bool overnight)
{
    hs::AddReasonToList(ctx_.state, reason, overnight);
    RefreshReasonBoxes();
}

void TBRMMainCalendar::ReasonBoxEdited(bool overnight, const QString& text)
{
    QComboBox* box = overnight ? OverniteReasons : DayVisitReasons;
    const std::string bytes = FromQt(text);
    const std::string kept = CheckReasonBoxText(bytes, ctx_.prompter);
    if (kept != bytes)
        box->setEditText(ToQt(kept));
    (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) = kept;
}

void TBRMMainCalendar::ReasonBoxLeft(bool overnight)
{
    QComboBox* box = overnight ? OverniteReasons : DayVisitReasons;
    const std::string text = FromQt(box->currentText());
    (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) = text;
    hs::ReasonBoxLeft(overnight ? ctx_.state.OverniteReasons : ctx_.state.DayVisitReasons, text);
    RefreshReasonBoxes();
}

void TBRMMainCalendar::DefaultTimeClick(QLineEdit* box)
{
    if (!box->isEnabled())
        return;
    CalendarState& s = ctx_.state;
    struct Target
    {
        QLineEdit* box;
        std::string* value;
        const char* label;
    };
    const Target targets[4] = {
        {OverNiteStrtTime, &s.OverNiteStrtTime, "Set Calendar Default Overnight Start Time"},
        {OverNiteEndTime, &s.OverNiteEndTime, "Set Calendar Default Overnight End Time"},
        {DayVisitStrtTime, &s.DayVisitStrtTime, "Set Calendar Default Day Visit Start Time"},
        {DayVisitEndTime, &s.DayVisitEndTime, "Set Calendar Default Day Visit End Time"},
    };
    for (const Target& t : targets) {
        if (t.box != box)
            continue;
        if (auto* chooser = dynamic_cast<QtTimeChooser*>(&ctx_.times))
            chooser->SetNextPosition(box->mapToGlobal(QPoint(0, box->height() + 2)));
        if (auto picked = ctx_.times.PickTime(FromQt(box->text()), t.label)) {
            *t.value = CutTo(*picked, kMaxTime);
            box->setText(ToQt(*t.value));
            s.FileChanged = true;
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------------------------
bool TBRMMainCalendar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize && watched == centralWidget())
        LayoutScaled();
    if (type == QEvent::MouseButtonPress) {
        for (QLineEdit* box : {OverNiteStrtTime, OverNiteEndTime, DayVisitStrtTime, DayVisitEndTime}) {
            if (watched == box) {
                DefaultTimeClick(box);
                return true;
            }
        }
    }
    if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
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
                ctx_.state.ClientName = name;
            }
            if (!ok)
                QTimer::singleShot(0, ClientName, [this] { ClientName->setFocus(Qt::OtherFocusReason); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TBRMMainCalendar::event(QEvent* event)
{
    // The first activation; the first showing stands in where no window manager ever activates the
    // window, so the settings are read in any case.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !activated_) {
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
    if (hooks_.CloseQuery && !hooks_.CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace hs
