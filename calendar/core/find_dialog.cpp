/*
 * Runs the "Find Text String" dialog, which searches the calendar's reasons for a typed text one
 * day per timer tick while a small picture circles. The text, the scope radio buttons and Match
 * Case feed a FindWalk. "Search Now" calls Start. A 2 ms single-shot timer then calls Step once
 * per tick and re-arms only while Step answers Continue, so the event loop keeps running between
 * days. A find fills the result area and refreshes the context. Pressing Exit or Escape mid-search
 * only sets StopRequested, so the next tick stops. ShowFind resets everything, runs the dialog
 * modally and abandons any search still running when it closes.
 */
#include "find_dialog.h"

#include "platform/text_codec.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hs {

namespace {

// A magnifying glass, drawn once.
QPixmap BrowserPicture()
{
    // The 32 x 32 picture fits the Browser label's fixed size. Sitting at home (8, 8) in the 48 x
    // 48 stage, it stays inside at any offset up to 5: 8 - 5 = 3 and 8 + 5 + 32 = 45.
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 3));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(3, 3, 17, 17));
    p.setPen(QPen(QColor(128, 64, 0), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    return pix;
}

} // namespace

// Builds every widget and the layout, then calls FixSize once, so the window keeps one size
// whatever result is shown later.
TFindThings::TFindThings(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("FindThings"));
    setWindowTitle(QStringLiteral("Find Text String"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    FindThis = new QLineEdit(this);
    FindThis->setObjectName(QStringLiteral("FindThis"));
    // Uses the same limit FixSize fills the sample reasons to.
    FindThis->setMaxLength(static_cast<int>(kMaxEditorReason));
    FindThis->setMinimumWidth(260);
    // Any edit puts the button back to "Search Now" and clears the walk's position. A tick that
    // arrives after that sees no position and returns Stopped.
    connect(FindThis, &QLineEdit::textChanged, this, [this] {
        FindNowBtn->setText(QStringLiteral("Search Now"));
        walk_.TextChanged();
    });

    auto* in = new QGroupBox(QStringLiteral("Search In:"), this);
    // The three buttons share one group box, so they are mutually exclusive. ShowFind checks
    // FindBoth, and SearchIn reads the choice on every tick.
    FindBoth = new QRadioButton(QStringLiteral("Day Visits and Overnights"), in);
    FindBoth->setObjectName(QStringLiteral("FindBoth"));
    FindOvernights = new QRadioButton(QStringLiteral("Overnights"), in);
    FindOvernights->setObjectName(QStringLiteral("FindOvernights"));
    FindDayVisits = new QRadioButton(QStringLiteral("Day Visit"), in);
    FindDayVisits->setObjectName(QStringLiteral("FindDayVisits"));
    auto* inLayout = new QVBoxLayout(in);
    inLayout->addWidget(FindBoth);
    inLayout->addWidget(FindOvernights);
    inLayout->addWidget(FindDayVisits);
    // A long result must not squeeze the choices.
    in->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    MatchBox = new QCheckBox(QStringLiteral("&Match Case"), this);
    MatchBox->setObjectName(QStringLiteral("MatchBox"));

    resultArea_ = new QWidget(this);
    resultArea_->setObjectName(QStringLiteral("ResultArea"));
    // Plain text, so a reason containing markup characters is shown literally.
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, resultArea_);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    FoundNotFound = label("FoundNotFound", QStringLiteral("Found in:  "));
    QFont bold = FoundNotFound->font();
    bold.setBold(true);
    FoundNotFound->setFont(bold);
    MonthTextual = label("MonthTextual", {});
    DayText = label("DayText", {});
    ONReasonLbl = label("ONReasonLbl", QStringLiteral("OverNight:"));
    ONReasonText = label("ONReasonText", {});
    DVReasonLbl = label("DVReasonLbl", QStringLiteral("Day Visit:"));
    DVReasonText = label("DVReasonText", {});
    // A long reason wraps inside the window rather than widening it.
    ONReasonText->setWordWrap(true);
    DVReasonText->setWordWrap(true);
    auto* grid = new QGridLayout(resultArea_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(FoundNotFound, 0, 0, 1, 2);
    // The Month and Day captions have no member pointers. They are still reached through
    // findChildren when a not-found result hides every label but FoundNotFound.
    grid->addWidget(label("Month", QStringLiteral("Month:  ")), 1, 0);
    grid->addWidget(MonthTextual, 1, 1);
    grid->addWidget(label("Day", QStringLiteral("Day:  ")), 2, 0);
    grid->addWidget(DayText, 2, 1);
    grid->addWidget(ONReasonLbl, 3, 0);
    grid->addWidget(ONReasonText, 3, 1);
    grid->addWidget(DVReasonLbl, 4, 0);
    grid->addWidget(DVReasonText, 4, 1);
    grid->setColumnStretch(1, 1);
    // The result stands at the top of its area; a wrapped reason keeps its caption on its first line.
    grid->setRowStretch(5, 1);
    ONReasonLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DVReasonLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The picture circles inside a stage of its own, so moving it never shifts the layout.
    auto* stage = new QWidget(this);
    stage->setFixedSize(48, 48);
    Browser = new QLabel(stage);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setPixmap(BrowserPicture());
    Browser->setFixedSize(32, 32);
    // (8, 8) centres the 32-pixel picture in the 48-pixel stage.
    home_ = QPoint(8, 8);
    Browser->move(home_);
    Browser->hide();

    FindNowBtn = new QPushButton(QStringLiteral("Search Now"), this);
    FindNowBtn->setObjectName(QStringLiteral("FindNowBtn"));
    // As the default button, it starts or continues a search when Enter is pressed in the text
    // field.
    FindNowBtn->setDefault(true);
    ExitFindBtn = new QPushButton(QStringLiteral("E&xit Search"), this);
    ExitFindBtn->setObjectName(QStringLiteral("ExitFindBtn"));
    connect(FindNowBtn, &QPushButton::clicked, this, &TFindThings::FindNowBtnClick);
    // Exit goes through the reject override, which refuses to close while a search runs.
    connect(ExitFindBtn, &QPushButton::clicked, this, &TFindThings::reject);

    SrchTimer = new QTimer(this);
    SrchTimer->setObjectName(QStringLiteral("SrchTimer"));
    // A single-shot timer cannot queue extra ticks while Step runs or a prompt is open.
    // SrchTimerTimer restarts it only on Continue.
    SrchTimer->setInterval(2);
    SrchTimer->setSingleShot(true);
    connect(SrchTimer, &QTimer::timeout, this, &TFindThings::SrchTimerTimer);

    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("Search &For?"), this);
    searchLabel->setBuddy(FindThis);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(FindThis, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(in);
    auto* side = new QVBoxLayout;
    side->addWidget(MatchBox);
    side->addStretch();
    side->addWidget(stage, 0, Qt::AlignHCenter);
    middle->addLayout(side);
    middle->addWidget(resultArea_, 1);
    resultArea_->setMinimumWidth(260);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FindNowBtn);
    buttons->addWidget(ExitFindBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    FixSize();
    FindThis->clear();
}

// Fills the result labels with their longest content, fixes the window size from the layout, then
// clears the labels and hides the result area. The dialog therefore opens empty but never resizes
// when a result appears.
void TFindThings::FixSize()
{
    // One size for every state of the window: the design's 487 x 270, or more where the controls need it
    // with the fullest result showing (both reasons of the editors' longest length).
    QString reason;
    // Repeats a 10-character word until the text reaches kMaxEditorReason, and the left() below
    // trims it exactly. With a limit of 25, three repeats give 30 characters, cut to 25.
    while (reason.size() < static_cast<int>(kMaxEditorReason))
        reason += QStringLiteral("Weekendss ");
    // Both flags give the longest of the three found captions.
    FoundNotFound->setText(ToQt(FoundText({true, true})));
    MonthTextual->setText(QStringLiteral("September 30, 2024"));
    DayText->setText(QStringLiteral("WEDNESDAY"));
    ONReasonText->setText(reason.left(static_cast<int>(kMaxEditorReason)));
    DVReasonText->setText(ONReasonText->text());
    resultArea_->show();
    // Activating the layout first makes sizeHint account for the filled labels.
    layout()->activate();
    const int width = std::max(487, sizeHint().width());
    const int height = std::max(
        {270, sizeHint().height(), layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : 0});
    setFixedSize(width, height);
    for (QLabel* text : {MonthTextual, DayText, ONReasonText, DVReasonText})
        text->clear();
    HideResult();
}

// Restores the opening choices and the idle picture, then blocks in exec(). Afterwards the timer
// is stopped, and a search still marked Searching is abandoned so the month shown before it comes
// back.
void TFindThings::ShowFind()
{
    MatchBox->setChecked(false);
    FindBoth->setChecked(true);
    SrchTimer->stop();
    Browser->move(home_);
    Browser->hide();
    FindNowBtn->setText(QStringLiteral("Search Now"));
    HideResult();
    walk_.Reset();
    FindThis->setFocus(Qt::OtherFocusReason);
    exec();
    SrchTimer->stop();
    walk_.Abandon(ctx_.state);
}

// Falls back to Both when neither of the other two buttons is checked.
FindIn TFindThings::SearchIn() const
{
    if (FindOvernights->isChecked())
        return FindIn::Overnights;
    if (FindDayVisits->isChecked())
        return FindIn::DayVisits;
    return FindIn::Both;
}

void TFindThings::HideResult()
{
    resultArea_->hide();
}

// Clicks during a search are ignored. Start returns false when the user declines to search again
// at the end, and nothing on screen changes. Otherwise the picture starts at home, the previous
// result is hidden and the first tick is scheduled.
void TFindThings::FindNowBtnClick()
{
    if (walk_.Searching)
        return;
    if (!walk_.Start(ctx_.state, ctx_.prompter))
        return;
    Browser->move(home_);
    Browser->show();
    HideResult();
    SrchTimer->start();
}

// Each tick rereads the text, the Match Case box and the scope, so a change to the box or the
// scope applies to the days still ahead.
void TFindThings::SrchTimerTimer()
{
    SrchTimer->stop();
    switch (walk_.Step(ctx_.state, FromQt(FindThis->text()), MatchBox->isChecked(), SearchIn())) {
    case FindWalk::Tick::Stopped:
        Browser->hide();
        break;
    case FindWalk::Tick::Found:
        Browser->hide();
        ShowResult();
        FindNowBtn->setText(QStringLiteral("Find Next"));
        // Step has moved the shown month to the found day's month, and the refresh displays it.
        ctx_.Refresh();
        break;
    case FindWalk::Tick::Continue: {
        // AnimationStep stays within 0..19 because Step wraps it, so it always indexes
        // kBrowserOffsets.
        const auto [dx, dy] = kBrowserOffsets[static_cast<std::size_t>(walk_.AnimationStep)];
        Browser->move(home_ + QPoint(dx, dy));
        SrchTimer->start();
        break;
    }
    case FindWalk::Tick::NotFound:
        Browser->hide();
        ctx_.prompter.Show(PromptKind::Information, NotFoundMessage(FromQt(FindThis->text())));
        FoundNotFound->setText(QStringLiteral("String Not Found"));
        // Hides every label in the area except the caption, including the Month and Day captions.
        // ShowResult shows them all again.
        for (QWidget* w : resultArea_->findChildren<QLabel*>())
            w->setVisible(w == FoundNotFound);
        resultArea_->show();
        break;
    }
}

// Runs only after Found, which always leaves FindPosition set to the matching day.
void TFindThings::ShowResult()
{
    const TDayEntry& d = ctx_.state.DayEntryList[*walk_.FindPosition];
    const FindMatch m = walk_.LastMatch;
    // Shows every label first, then hides a reason row the match does not include.
    for (QWidget* w : resultArea_->findChildren<QLabel*>())
        w->show();
    FoundNotFound->setText(ToQt(FoundText(m)));
    MonthTextual->setText(ToQt(walk_.MonthTextual(ctx_.state)));
    DayText->setText(ToQt(d.Weekday));
    ONReasonLbl->setVisible(m.Overnight);
    ONReasonText->setVisible(m.Overnight);
    ONReasonText->setText(m.Overnight ? ToQt(d.OvernightReason) : QString());
    DVReasonLbl->setVisible(m.DayVisit);
    DVReasonText->setVisible(m.DayVisit);
    DVReasonText->setText(m.DayVisit ? ToQt(d.DayVisitReason) : QString());
    resultArea_->show();
}

void TFindThings::reject()
{
    // During a search the button only asks the next tick to stop; the dialog stays open.
    if (walk_.Searching) {
        walk_.StopRequested = true;
        return;
    }
    // Reached only when no search runs, so the timer is stopped before the dialog closes.
    SrchTimer->stop();
    QDialog::reject();
}

} // namespace hs
