// The main window's client area: the top row, the mode box, the left column of buttons and the framed
// month page, and how they grow with the window.
#include "tbrm_main_calendar.h"

#include "actual_record.h"
#include "main_window_logic.h"
#include "platform/text_codec.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace hs {

namespace {

// Day cells sit at (115 + column * 94, 190 + row * 59) in the window; the page panel starts at (105, 105).
constexpr int kPageLeft = 105;
constexpr int kPageTop = 105;
// The cell origin is taken relative to the page panel: kCellsLeft = 115 - 105 = 10 and kCellsTop =
// 190 - 105 = 85, so the first day cell sits 10 pixels right and 85 pixels down inside MonthPanel.
constexpr int kCellsLeft = 115 - kPageLeft;
constexpr int kCellsTop = 190 - kPageTop;

// A label with a mnemonic that gives the focus to `buddy`.
void PlaceLabel(QWidget* parent, const QString& text, int x, int y, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    // adjustSize fits the label to its text before setBuddy, so that the "&" mnemonic in the text
    // moves the focus to `buddy`.
    l->adjustSize();
    l->setBuddy(buddy);
}

} // namespace

// The controls are made in the design's order, which is also their tab order and the order in which they
// are registered for scaling.
void TBRMMainCalendar::BuildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    // The client area starts at the design size of 792 by 554, and every setGeometry below is in
    // these design pixels.
    central->resize(792, 554);
    setCentralWidget(central);
    BuildTopRow(central);
    BuildModeBox(central);
    // The cast takes the returned panel as a QGroupBox, so BuildReasonPanel must make one for the
    // stored pointers to be right.
    OverNightsPanel = static_cast<QGroupBox*>(BuildReasonPanel(central, true));
    DayVisitsPanel = static_cast<QGroupBox*>(BuildReasonPanel(central, false));
    BuildCounters(central)->setGeometry(520, 0, 270, 101);
    BuildLeftColumn(central);
    BuildMonthPanel(central);
}

// Client name, start year and month.
void TBRMMainCalendar::BuildTopRow(QWidget* central)
{
    ClientName = new QLineEdit(central);
    ClientName->setObjectName(QStringLiteral("ClientName"));
    QFont nameFont = font();
    nameFont.setPointSize(10);
    nameFont.setBold(true);
    ClientName->setFont(nameFont);
    ClientName->setGeometry(68, 2, 200, 24);
    PlaceLabel(central, QStringLiteral("Client &Name:"), 4, 7, ClientName);
    // This window's eventFilter sees the name box's events before the box does.
    ClientName->installEventFilter(this);
    // Every change counts, typed or passed on by the start wizard; ShowClientName alone does not.
    connect(ClientName, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The state copy is converted with FromQt on each keystroke, and FileChanged is raised
        // with it.
        ctx_.state.ClientName = FromQt(text);
        ctx_.state.FileChanged = true;
    });

    UserYear = new QComboBox(central);
    UserYear->setObjectName(QStringLiteral("UserYear"));
    UserYear->setEditable(true);
    UserYear->setInsertPolicy(QComboBox::NoInsert);
    UserYear->setGeometry(326, 3, 60, 22);
    PlaceLabel(central, QStringLiteral("Start &Year:"), 274, 7, UserYear);
    const int thisYear = ctx_.Today().year;
    for (int y : StartYearItems(thisYear))
        UserYear->addItem(QString::number(y));
    UserYear->setCurrentText(QString::number(thisYear));
    ctx_.state.StartYearText = std::to_string(thisYear);
    connect(UserYear, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Once a calendar exists, the boxes can still be edited, but the state's start year and
        // month no longer follow them.
        if (!CalendarExists())
            ctx_.state.StartYearText = FromQt(text);
    });

    SelUserMonth = new QComboBox(central);
    SelUserMonth->setObjectName(QStringLiteral("SelUserMonth"));
    SelUserMonth->setEditable(true);
    SelUserMonth->setInsertPolicy(QComboBox::NoInsert);
    SelUserMonth->setGeometry(438, 3, 78, 22);
    PlaceLabel(central, QStringLiteral("Start &Mo.:"), 392, 7, SelUserMonth);
    for (auto m : MonthNames)
        SelUserMonth->addItem(ToQt(m));
    // January is chosen before the connect below, so this default writes no StartMonthText.
    SelUserMonth->setCurrentText(QStringLiteral("January"));
    connect(SelUserMonth, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!CalendarExists())
            ctx_.state.StartMonthText = FromQt(text);
    });
}

void TBRMMainCalendar::BuildModeBox(QWidget* central)
{
    GroupBox3 = new QGroupBox(QStringLiteral("Mode (Overnights/DayVisits)"), central);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(2, 27, 150, 76);
    Overnights = new QRadioButton(QStringLiteral("&Overnights"), GroupBox3);
    Overnights->setObjectName(QStringLiteral("Overnights"));
    Overnights->setAccessibleName(QStringLiteral("Mark overnight stays"));
    DayVisits = new QRadioButton(QStringLiteral("&Day Visits"), GroupBox3);
    DayVisits->setObjectName(QStringLiteral("DayVisits"));
    DayVisits->setAccessibleName(QStringLiteral("Mark day visits"));
    // Overnights is the default mode.
    Overnights->setChecked(true);
    auto* modeLayout = new QVBoxLayout(GroupBox3);
    modeLayout->setContentsMargins(10, 4, 6, 4);
    modeLayout->addWidget(Overnights);
    modeLayout->addWidget(DayVisits);
    modeLayout->setSpacing(0);
    // BuildRecordingBox adds its check box to GroupBox3->layout(), so it must run after the
    // QVBoxLayout above is set on the box.
    BuildRecordingBox();
    // clicked fires only on user clicks, not when code calls setChecked, so setting the buttons
    // from the state does not call SetOvernightMode again.
    connect(Overnights, &QRadioButton::clicked, this, [this] { SetOvernightMode(true); });
    connect(DayVisits, &QRadioButton::clicked, this, [this] { SetOvernightMode(false); });
}

// Start, navigation, month buttons, Close.
void TBRMMainCalendar::BuildLeftColumn(QWidget* central)
{
    StartBtn = new QPushButton(QStringLiteral("&Start"), central);
    StartBtn->setObjectName(QStringLiteral("StartBtn"));
    StartBtn->setGeometry(1, 104, 97, 26);
    StartBtn->installEventFilter(this);
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
    PrevMonthBtn = new QPushButton(QStringLiteral("Pre&v Month"), central);
    PrevMonthBtn->setObjectName(QStringLiteral("PrevMonthBtn"));
    PrevMonthBtn->setAccessibleName(QStringLiteral("Previous month"));
    PrevMonthBtn->setGeometry(1, 136, 97, 22);
    connect(PrevMonthBtn, &QPushButton::clicked, this, &TBRMMainCalendar::PrevMonthClick);
    NextMonthBtn = new QPushButton(QStringLiteral("Ne&xt Month"), central);
    NextMonthBtn->setObjectName(QStringLiteral("NextMonthBtn"));
    NextMonthBtn->setAccessibleName(QStringLiteral("Next month"));
    NextMonthBtn->setGeometry(1, 160, 97, 22);
    connect(NextMonthBtn, &QPushButton::clicked, this, &TBRMMainCalendar::NextMonthClick);

    QFont monthFont = font();
    monthFont.setPixelSize(11);
    // The 24 month buttons are numbered 1 to 24, each 13 pixels high, with an 11 pixel gap before
    // the second year. For example, i = 11 gives y = 333, i = 12 gives 357, and i = 23 gives 500,
    // ending at 513, above Close at 520.
    for (int i = 0; i < 24; ++i) {
        auto* b = new TMonthButton(i + 1, central);
        b->setFont(monthFont);
        b->setFrameStyle(QFrame::Panel | QFrame::Raised);
        b->setGeometry(0, 190 + i * 13 + (i >= 12 ? 11 : 0), 97, 13);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &TMonthButton::Clicked, this, [this](int n) {
            // Month buttons do nothing until a calendar exists.
            if (CalendarExists())
                ShowMonth(n);
        });
        Mon[static_cast<std::size_t>(i)] = b;
    }
    // A new calendar is name, year, month, Start.
    setTabOrder(ClientName, UserYear);
    setTabOrder(UserYear, SelUserMonth);
    setTabOrder(SelUserMonth, StartBtn);
    for (int i = 1; i < 24; ++i)
        setTabOrder(Mon[static_cast<std::size_t>(i - 1)], Mon[static_cast<std::size_t>(i)]);

    CloseBtn = new QPushButton(QStringLiteral("&Close"), central);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(1, 520, 97, 28);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
}

// The framed month page: caption, weekday headings and the 42 day cells.
void TBRMMainCalendar::BuildMonthPanel(QWidget* central)
{
    BlackOutline = new QFrame(central);
    BlackOutline->setObjectName(QStringLiteral("BlackOutline"));
    // The black frame is 2 pixels larger than the white panel placed at (1, 1) inside it, which
    // leaves a 1 pixel black border around the page.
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

    // Right of the longest month caption ("September    2026"), in the window's own small font.
    // The cells draw the missed sign with a true minus.
    ActualLegend = new QLabel(ToQt(kActualSignLegendShort).replace(QLatin1Char('-'), QChar(0x2212)), MonthPanel);
    ActualLegend->setObjectName(QStringLiteral("ActualLegend"));
    ActualLegend->setTextFormat(Qt::PlainText);
    ActualLegend->setAccessibleName(QStringLiteral("Signs of what really happened"));
    SetBackground(ActualLegend, Qt::white);
    const QSize legend = ActualLegend->sizeHint();
    // The legend is right-aligned with an 8 pixel margin and 4 pixels of slack, and centred in the
    // 44 pixel caption. For example, a hint width of 100 gives x = 571 and a right edge of 675.
    ActualLegend->setGeometry(679 - legend.width() - 8, (44 - legend.height()) / 2, legend.width() + 4,
                              legend.height());
    // It stays hidden until something is recorded.
    ActualLegend->hide();

    MonthGrid = new TMonthGrid(MonthPanel);
    // The grid's rectangle begins one heading height above the first cell row and covers 7 columns
    // and 6 rows of day cells under the heading.
    const QRect gridRect(kCellsLeft, kCellsTop - TMonthGrid::kHeadingHeight, 7 * kDayCellWidth,
                         TMonthGrid::kHeadingHeight + 6 * kDayCellHeight);
    MonthGrid->setGeometry(gridRect);
    // The design rectangle is kept so that later SetScale calls scale from it; the scale starts at
    // 1.
    MonthGrid->SetDesignRect(gridRect);
    MonthGrid->SetScale(1.0, 1.0);
    connect(MonthGrid, &TMonthGrid::Pressed, this, &TBRMMainCalendar::EditDay);
    connect(MonthGrid, &TMonthGrid::StepMonth, this, &TBRMMainCalendar::StepMonth);
    connect(MonthGrid, &TMonthGrid::StepDaysPastMonth, this, &TBRMMainCalendar::StepDaysPastMonth);
    // The days come right after the month's buttons of the left column.
    setTabOrder(NextMonthBtn, MonthGrid);
    setTabOrder(MonthGrid, Mon[0]);
}

void TBRMMainCalendar::RegisterScaledControls()
{
    QWidget* central = centralWidget();
    // The client area is put back to the design size before the scaler takes it as its container.
    central->resize(792, 554);
    scaler_.SetContainer(central);
    // Widgets with a font of their own grow it themselves; the rest inherit the client area's font.
    const QList<QWidget*> ownFont = {ClientName, MonthYearLbl};
    // Only direct children of the client area are found here. MonthPanel sits inside BlackOutline,
    // so it and its own children are added separately below. The month buttons count as having
    // their own font because they were given one.
    for (QObject* child : central->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            scaler_.Add(w, ownFont.contains(w) || qobject_cast<TMonthButton*>(w));
    }
    scaler_.Add(MonthPanel, false);
    for (QObject* child : MonthPanel->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            scaler_.Add(w, w == MonthYearLbl || w == ActualLegend);
    }
    central->installEventFilter(this);
}

void TBRMMainCalendar::LayoutScaled()
{
    scaler_.Apply();
    // The grid is given the scaler's current factors after Apply, so the day cells grow with the
    // rest of the window.
    MonthGrid->SetScale(scaler_.ScaleX(), scaler_.ScaleY());
    // The time boxes hold one time text at the font they have now.
    for (QLineEdit* e : {OverNiteStrtTime, OverNiteEndTime, DayVisitStrtTime, DayVisitEndTime})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00PMWW")) + 6);
    // The time buttons get their heights after the time boxes have their new font, so they match
    // the boxes' height.
    for (QToolButton* b : timeButtons_)
        b->setFixedHeight(OverNiteStrtTime->sizeHint().height());
}

} // namespace hs
