/*
 * The Preferences dialog and its small helper widgets. TUserInitialize works on a
 * PreferencesDraft: LoadFromState fills it from the calendar state and ShowDraft copies it into
 * the controls. Colour swatches, time choosers, spin buttons and typed digits change the draft as
 * they happen, while the four text boxes are read into it only by TakeTexts when OK is clicked. OK
 * hands the draft to CommitPreferences, then either accepts or moves the focus to the box to
 * correct. Cancel, Escape and the window's close button ask before dropping changes when touched_
 * is set, and done() passes the parent titles in force to SetCounterHeadings.
 */
#include "user_initialize.h"

#include "platform/colour_ref.h"
#include "platform/qt_time_chooser.h"
#include "platform/step_field.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hs {

namespace {

// Indexed 0 to 3 in the same order as DraftTime and timeBoxes_.
constexpr std::array<const char*, 4> kTimeTitles = {
    "Set Default Overnight Pickup Time", "Set Default Overnight Dropoff Time (next day)", "Set Default Day Visit Pickup Time",
    "Set Default Day Visit Dropoff Time"};

// which follows BuildTimePair's numbering, and any value other than 0 to 2 gives the day visit
// drop-off time.
std::string& DraftTime(PreferencesDraft& d, int which)
{
    switch (which) {
    case 0:
        return d.OverNiteStrtTime;
    case 1:
        return d.OverNiteEndTime;
    case 2:
        return d.DayVisitStrtTime;
    default:
        return d.DayVisitEndTime;
    }
}

// Index 0 to 2 is the swatch order, and any other value gives the day visit colour.
std::uint32_t& DraftColour(PreferencesDraft& d, int which)
{
    switch (which) {
    case 0:
        return d.BackgroundColour;
    case 1:
        return d.OvernightColour;
    default:
        return d.DayVisitColour;
    }
}

} // namespace

std::optional<std::uint32_t> QtColorChooser::ChooseColor(std::uint32_t current)
{
    // The colour dialog goes over the active modal widget, which is this Preferences dialog while
    // it runs, or else over parent_. Cancelling QColorDialog gives an invalid colour, which
    // becomes nullopt and leaves the draft unchanged.
    QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
    const QColor chosen = QColorDialog::getColor(FromColourRef(current), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return ToColourRef(chosen);
}

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    setFixedSize(64, 40);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetColour(std::uint32_t bgr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FromColourRef(bgr));
    setPalette(pal);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only when the button is released over the swatch, so pressing and then
    // dragging off does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

UpDownButtons::UpDownButtons(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(18, 12);
        // Holding an arrow repeats clicked, and each repeat is one step.
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(true); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(false); });
}

TUserInitialize::TUserInitialize(AppContext& ctx, ColorChooser& colours, QWidget* parent)
    : QDialog(parent), ctx_(ctx), colours_(colours)
{
    setObjectName(QStringLiteral("UserInitialize"));
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(true);

    // Built in this order, which is also the order Tab walks the controls in.
    QGroupBox* credits = BuildCredits();
    QGroupBox* titles = BuildParentTitles();
    QGroupBox* colourGroup = BuildColours();
    QGroupBox* timesGroup = BuildDefaultTimes();
    QGroupBox* assumed = BuildAssumedTimes();
    QHBoxLayout* buttons = BuildButtons();
    auto* note = new QLabel(
        QStringLiteral("Note:  Values may be changed at any time by clicking \"Preferences\" on the  main menu bar."),
        this);
    note->setAlignment(Qt::AlignHCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(credits, 1);
    top->addWidget(titles, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(colourGroup, 1);
    middle->addWidget(timesGroup, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle);
    main->addWidget(assumed);
    main->addLayout(buttons);
    main->addWidget(note);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Must come after every Build function, because ShowDraft writes to all of the controls.
    LoadFromState();
}

QGroupBox* TUserInitialize::BuildCredits()
{
    auto* credits = new QGroupBox(QStringLiteral("Credits (Optional)"), this);
    auto* cg = new QGridLayout(credits);
    author_ = new QLineEdit(credits);
    author_->setObjectName(QStringLiteral("Author"));
    // The 40-character limit matches the cut that CommitPreferences applies to the author and
    // title.
    author_->setMaxLength(40);
    author_->setToolTip(QStringLiteral("Name of Author, Company name, or other descriptive text; 40 Characters Max"));
    title_ = new QLineEdit(credits);
    title_->setObjectName(QStringLiteral("Title"));
    title_->setMaxLength(40);
    title_->setToolTip(QStringLiteral("Author's Title, or other descriptive text; 40 characters Maximum"));
    cg->addWidget(new QLabel(QStringLiteral("Author:"), credits), 0, 0);
    cg->addWidget(author_, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("(Optional)"), credits), 0, 2);
    cg->addWidget(new QLabel(QStringLiteral("Title:"), credits), 1, 0);
    cg->addWidget(title_, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("(Optional)"), credits), 1, 2);
    cg->addWidget(new QLabel(QStringLiteral("(Authoring credits will be shown on all Calendar printouts only)"),
                             credits),
                  2, 0, 1, 3);
    // The filter makes any mouse release on these boxes mark the dialog as touched.
    author_->installEventFilter(this);
    title_->installEventFilter(this);
    // textEdited fires only for user edits, not for setText in ShowDraft. Each edit that leaves
    // the box at the 40-character limit shows the notice.
    connect(author_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() >= 40)
            ctx_.prompter.Show(PromptKind::Information, "Stop!  Max Length of Author field is 40 characters.");
    });
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() >= 40)
            ctx_.prompter.Show(PromptKind::Information, "Stop!  Max Length of Title field is 40 characters.");
    });
    return credits;
}

QGroupBox* TUserInitialize::BuildParentTitles()
{
    auto* titles = new QGroupBox(QStringLiteral("Parental Titles (Mandatory... will be used in all headings and "
                                                "footings)"),
                                 this);
    auto* tg = new QGridLayout(titles);
    custodial_ = new QComboBox(titles);
    custodial_->setObjectName(QStringLiteral("CustodialName"));
    custodial_->setEditable(true);
    custodial_->setInsertPolicy(QComboBox::NoInsert);
    custodial_->addItems({QStringLiteral("Custodial"), QStringLiteral("Primary Care Giver"), QStringLiteral("Dad"),
                          QStringLiteral("Mom"), QStringLiteral("Father"), QStringLiteral("Mother")});
    // Typed custodial titles are capped at 55 characters here, and CommitPreferences stores at
    // most 50.
    custodial_->lineEdit()->setMaxLength(55);
    nonCustodial_ = new QComboBox(titles);
    nonCustodial_->setObjectName(QStringLiteral("NonCustodialName"));
    nonCustodial_->setEditable(true);
    nonCustodial_->setInsertPolicy(QComboBox::NoInsert);
    nonCustodial_->addItems({QStringLiteral("Non-Custodial"), QStringLiteral("Secondary Care Giver"),
                             QStringLiteral("Dad"), QStringLiteral("Mom"), QStringLiteral("Father"),
                             QStringLiteral("Mother")});
    tg->addWidget(new QLabel(QStringLiteral("Custodial Parent Title:"), titles), 0, 0);
    tg->addWidget(custodial_, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Non-custodial Parent Title:"), titles), 1, 0);
    tg->addWidget(nonCustodial_, 1, 1);
    tg->setColumnStretch(1, 1);
    // activated fires only when a title is picked from the list; typing a title is not tracked
    // here.
    connect(custodial_, &QComboBox::activated, this, [this] { Touch(); });
    connect(nonCustodial_, &QComboBox::activated, this, [this] { Touch(); });
    return titles;
}

QGroupBox* TUserInitialize::BuildColours()
{
    auto* colourGroup =
        new QGroupBox(QStringLiteral("Calendar Colors -- Click on a color to change it (Optional)"), this);
    auto* colg = new QGridLayout(colourGroup);
    // The swatch object names follow the same index order as DraftColour.
    const std::array<const char*, 3> swatchNames = {"BackGrndColPanel", "OverNiteColPanel", "DayVisitColPanel"};
    const std::array<std::array<const char*, 3>, 3> swatchCaptions = {{{"Custodial Color", "(Default White)", ""},
                                                                       {"Non-Custodial", "Overnight Color",
                                                                        "(Default Gray)"},
                                                                       {"Non-Custodial", "Day Visits Color",
                                                                        "(Default Black)"}}};
    for (int i = 0; i < 3; ++i) {
        auto* sw = new ColorSwatch(colourGroup);
        sw->setObjectName(QString::fromLatin1(swatchNames[static_cast<std::size_t>(i)]));
        swatches_[static_cast<std::size_t>(i)] = sw;
        colg->addWidget(sw, 0, i, Qt::AlignHCenter);
        QString text;
        for (const char* line : swatchCaptions[static_cast<std::size_t>(i)]) {
            // Empty caption lines are skipped, so the first swatch has two lines of text and the
            // others have three.
            if (*line)
                text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromLatin1(line);
        }
        auto* cap = new QLabel(text, colourGroup);
        cap->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        colg->addWidget(cap, 1, i);
        connect(sw, &ColorSwatch::clicked, this, [this, i] { ColourClick(i); });
    }
    restoreDefaults_ = new QCheckBox(QStringLiteral("Restore Defaults"), colourGroup);
    restoreDefaults_->setObjectName(QStringLiteral("RestoreColorDefaults"));
    colg->addWidget(restoreDefaults_, 2, 0, 1, 3, Qt::AlignHCenter);
    // clicked fires only on a user click, checking or unchecking. Each click restores the default
    // colours, and LoadFromState's setChecked does not trigger it.
    connect(restoreDefaults_, &QCheckBox::clicked, this, [this] { RestoreDefaultsClick(); });
    return colourGroup;
}

QGroupBox* TUserInitialize::BuildDefaultTimes()
{
    auto* timesGroup = new QGroupBox(QStringLiteral(" Start/Stop Times (Optional)"), this);
    auto* timesLayout = new QHBoxLayout(timesGroup);
    for (int g = 0; g < 2; ++g)
        timesLayout->addWidget(BuildTimePair(g, timesGroup));
    return timesGroup;
}

// Group 0 holds the overnight stay's pickup and drop-off times, group 1 the day visit's.
QGroupBox* TUserInitialize::BuildTimePair(int group, QWidget* parent)
{
    const std::array<const char*, 4> timeNames = {"OverNiteStrtTime", "OverNiteEndTime", "DayVisitStrtTime",
                                                  "DayVisitEndTime"};
    auto* sub = new QGroupBox(group == 0 ? QStringLiteral("Overnight Stay") : QStringLiteral("Day Visit"), parent);
    auto* sg = new QGridLayout(sub);
    for (int r = 0; r < 2; ++r) {
        // Group 1 row 0 gives index 2, the day visit pickup, matching DraftTime and kTimeTitles.
        const int which = group * 2 + r;
        auto* box = new QLineEdit(sub);
        box->setObjectName(QString::fromLatin1(timeNames[static_cast<std::size_t>(which)]));
        // The box is read-only: its text changes only through the time chooser, opened by the
        // "..." button or, through eventFilter, by a mouse release on the box.
        box->setReadOnly(true);
        box->setFixedWidth(80);
        box->installEventFilter(this);
        auto* clicker = new QToolButton(sub);
        clicker->setObjectName(QStringLiteral("Clicker%1").arg(which + 1));
        clicker->setText(QStringLiteral("..."));
        // On the button the filter only marks the dialog as touched. The release is not consumed,
        // so the button's own clicked signal still runs TimeClick.
        clicker->installEventFilter(this);
        timeBoxes_[static_cast<std::size_t>(which)] = box;
        clickers_[static_cast<std::size_t>(which)] = clicker;
        sg->addWidget(new QLabel(r == 0 ? QStringLiteral("Pickup Time:") : QStringLiteral("Dropoff Time:"), sub), r,
                      0);
        sg->addWidget(box, r, 1);
        sg->addWidget(clicker, r, 2);
        connect(clicker, &QToolButton::clicked, this, [this, which] { TimeClick(which); });
    }
    return sub;
}

// One line of the assumed times: a caption, then hours and minutes, each with its up/down buttons.
struct TUserInitialize::AssumedTimeRow
{
    DurationKind kind;
    const char* caption;
    const char* tip;
    const char* hours;
    const char* minutes;
    const char* upHours;
    const char* upMinutes;
};

QGroupBox* TUserInitialize::BuildAssumedTimes()
{
    auto* assumed = new QGroupBox(
        QStringLiteral("Assumed Times -- used for Hourly Distribution report and Quality Time (Optional)"), this);
    auto* ag = new QGridLayout(assumed);
    // Listed in DurationKind order. The grid places them by i / 2 and i % 2, so overnight and
    // sleep share the first row and day visit and nap the second.
    const std::array<AssumedTimeRow, 4> rows = {{
        {DurationKind::Overnight, "Overnight Total Hours:    ", "Length of Overnight Stay (Max = 24 Hrs)",
         "OvrStyHrs", "OvrStyMins", "UpDown5", "UpDown6"},
        {DurationKind::Sleep, "Overnight Sleep Time:",
         "How long does the child sleep at night? (Max Sleep Time = 12 Hours)", "SleepHrs", "SleepMins", "UpDown1",
         "UpDown2"},
        {DurationKind::DayVisit, "Day Visit Total Hours:", "How long is a day visit? ", "DVStyHrs", "DVStyMins",
         "UpDown7", "UpDown8"},
        {DurationKind::Nap, "Day Visit Nap Time:", "How long does the child nap?", "NapHrs", "NapMins", "UpDown3",
         "UpDown4"},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i)
        ag->addWidget(BuildAssumedTime(rows[i], assumed), static_cast<int>(i / 2), static_cast<int>(i % 2));
    return assumed;
}

QWidget* TUserInitialize::BuildAssumedTime(const AssumedTimeRow& row, QWidget* parent)
{
    // k indexes hourBoxes_ and minuteBoxes_ by kind, the order that ShowDuration and OkBtnClick
    // rely on.
    const int k = static_cast<int>(row.kind);
    auto* line = new QWidget(parent);
    auto* hl = new QHBoxLayout(line);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromLatin1(row.caption).trimmed(), line);
    label->setMinimumWidth(140);
    auto* hoursSpin = new UpDownButtons(line);
    hoursSpin->setObjectName(QString::fromLatin1(row.upHours));
    auto* hours = new QLineEdit(line);
    hours->setObjectName(QString::fromLatin1(row.hours));
    auto* minutes = new QLineEdit(line);
    minutes->setObjectName(QString::fromLatin1(row.minutes));
    auto* minutesSpin = new UpDownButtons(line);
    minutesSpin->setObjectName(QString::fromLatin1(row.upMinutes));
    for (QLineEdit* e : {hours, minutes}) {
        e->setFixedWidth(30);
        e->setAlignment(Qt::AlignCenter);
        e->installEventFilter(this);
    }
    MakeDurationField(hours, row.kind, true);
    MakeDurationField(minutes, row.kind, false);
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(hours), static_cast<QWidget*>(minutes)})
        w->setToolTip(QString::fromLatin1(row.tip));
    hourBoxes_[static_cast<std::size_t>(k)] = hours;
    minuteBoxes_[static_cast<std::size_t>(k)] = minutes;
    hl->addWidget(label);
    hl->addWidget(hoursSpin);
    hl->addWidget(hours);
    hl->addWidget(new QLabel(QStringLiteral(":"), line));
    hl->addWidget(minutes);
    hl->addWidget(minutesSpin);
    hl->addStretch();
    const DurationKind kind = row.kind;
    connect(hoursSpin, &UpDownButtons::stepped, this, [this, kind](bool up) { Spin(kind, true, up); });
    connect(minutesSpin, &UpDownButtons::stepped, this, [this, kind](bool up) { Spin(kind, false, up); });
    return line;
}

// Typed digits, Up and Down work as in a spin box; values out of range cannot be typed.
void TUserInitialize::MakeDurationField(QLineEdit* box, DurationKind kind, bool isHours)
{
    // accepts tests a candidate against the draft's other part. With overnight at 24:00, a typed
    // minute of 5 is refused because 24:05 does not fit, and at 23:30 a typed hour of 24 is
    // refused. All eight fields share stepGuard_.
    MakeStepField(box, stepGuard_,
                  {.accepts =
                       [this, kind, isHours](int value) {
                           // Works on a copy, so the check never alters the draft.
                           DurationValue d = draft_.Duration(kind);
                           (isHours ? d.Hours : d.Minutes) = value;
                           return DurationFits(d, MaxHours(kind));
                       },
                   .step = [this, kind, isHours](bool up) { Spin(kind, isHours, up); },
                   .typed = [this, kind, isHours](int value) { DurationTyped(kind, isHours, value); }});
}

QHBoxLayout* TUserInitialize::BuildButtons()
{
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(ok, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(help, &QPushButton::clicked, this, [this] { ctx_.ShowHelp("html/cale4asz.htm"); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    return buttons;
}

void TUserInitialize::LoadFromState()
{
    // Any unsaved edits in the draft are dropped, and touched_ starts clear.
    draft_ = DraftFromState(ctx_.state);
    touched_ = false;
    restoreDefaults_->setChecked(false);
    ShowDraft();
}

// Each showing starts from the values in force, so edits from a cancelled showing are not seen
// again.
int TUserInitialize::ShowPreferences()
{
    LoadFromState();
    return exec();
}

void TUserInitialize::ShowDraft()
{
    author_->setText(ToQt(draft_.Author));
    title_->setText(ToQt(draft_.Title));
    for (int i = 0; i < 3; ++i)
        swatches_[static_cast<std::size_t>(i)]->SetColour(DraftColour(draft_, i));
    for (int i = 0; i < 4; ++i)
        timeBoxes_[static_cast<std::size_t>(i)]->setText(ToQt(DraftTime(draft_, i)));
    custodial_->setCurrentText(ToQt(draft_.CustodialName));
    nonCustodial_->setCurrentText(ToQt(draft_.NonCustodialName));
    for (int k = 0; k < 4; ++k)
        ShowDuration(static_cast<DurationKind>(k));
}

void TUserInitialize::ShowDuration(DurationKind kind)
{
    const auto i = static_cast<std::size_t>(kind);
    const DurationValue& v = draft_.Duration(kind);
    // Padded to two digits, so 7 shows as "07".
    hourBoxes_[i]->setText(QStringLiteral("%1").arg(v.Hours, 2, 10, QLatin1Char('0')));
    minuteBoxes_[i]->setText(QStringLiteral("%1").arg(v.Minutes, 2, 10, QLatin1Char('0')));
}

void TUserInitialize::TakeTexts()
{
    draft_.Author = FromQt(author_->text());
    draft_.Title = FromQt(title_->text());
    // For an editable combo box, currentText is the typed text, not only a list item.
    draft_.CustodialName = FromQt(custodial_->currentText());
    draft_.NonCustodialName = FromQt(nonCustodial_->currentText());
}

void TUserInitialize::ColourClick(int which)
{
    ColorSwatch* sw = swatches_[static_cast<std::size_t>(which)];
    // The swatch looks raised while the colour dialog is open.
    sw->setFrameShadow(QFrame::Raised);
    const auto chosen = colours_.ChooseColor(DraftColour(draft_, which));
    if (chosen) {
        DraftColour(draft_, which) = *chosen;
        sw->SetColour(*chosen);
        // Only a chosen colour marks the dialog as touched; cancelling does not.
        Touch();
    }
    sw->setFrameShadow(QFrame::Sunken);
}

void TUserInitialize::RestoreDefaultsClick()
{
    // Touch is not called, so restoring defaults by itself does not make Cancel ask.
    draft_.RestoreDefaultColours();
    for (int i = 0; i < 3; ++i)
        swatches_[static_cast<std::size_t>(i)]->SetColour(DraftColour(draft_, i));
}

void TUserInitialize::TimeClick(int which)
{
    QLineEdit* box = timeBoxes_[static_cast<std::size_t>(which)];
    // Only the Qt chooser can be placed; any other chooser is called without a position.
    if (auto* qtTimes = dynamic_cast<QtTimeChooser*>(&ctx_.times)) {
        // Just below the box, centred on the box and its button.
        QToolButton* clicker = clickers_[static_cast<std::size_t>(which)];
        const QPoint left = box->mapToGlobal(QPoint(0, box->height()));
        const QPoint right = clicker->mapToGlobal(QPoint(clicker->width(), 0));
        // The y coordinate is the box's bottom edge, and x is shifted left by 110 from the
        // midpoint of the box's left edge and the button's right edge.
        qtTimes->SetNextPosition(QPoint((left.x() + right.x()) / 2 - 110, left.y()));
    }
    const auto picked =
        ctx_.times.PickTime(DraftTime(draft_, which), kTimeTitles[static_cast<std::size_t>(which)]);
    // A cancelled choice leaves the draft, the box and the stale flag as they were.
    if (!picked)
        return;
    DraftTime(draft_, which) = *picked;
    box->setText(ToQt(*picked));
    // The flag is set on the state at once, before OK, and cancelling the dialog does not clear
    // it.
    ctx_.state.HourlyReportStale = true;
}

void TUserInitialize::Spin(DurationKind kind, bool hours, bool up)
{
    // Marks the dialog as touched even when the spin leaves the value as it was, such as minutes
    // while the hours are at the maximum.
    Touch();
    DurationValue& v = draft_.Duration(kind);
    if (hours)
        SpinHours(v, MaxHours(kind), up);
    else
        SpinMinutes(v, MaxHours(kind), up);
    ShowDuration(kind);
    ctx_.state.HourlyReportStale = true;
}

void TUserInitialize::DurationTyped(DurationKind kind, bool hours, int value)
{
    DurationValue& v = draft_.Duration(kind);
    int& part = hours ? v.Hours : v.Minutes;
    // Typing the value already held changes nothing and does not mark the dialog as touched.
    if (part == value)
        return;
    part = value;
    Touch();
    ctx_.state.HourlyReportStale = true;
}

void TUserInitialize::OkBtnClick()
{
    // The four texts are not kept in the draft while editing, so they must be read in before the
    // checks.
    TakeTexts();
    const OkOutcome outcome = CommitPreferences(draft_, ctx_.state, ctx_.prompter);
    // Written back whether or not OK is accepted, so the boxes show the names without their
    // leading blanks.
    custodial_->setCurrentText(ToQt(draft_.CustodialName));
    nonCustodial_->setCurrentText(ToQt(draft_.NonCustodialName));
    if (outcome.Accepted) {
        // The next new calendar starts with these titles and times.
        ctx_.NewCalendar = ctx_.state.Defaults();
        ctx_.DefaultsChanged();
        accept();
        return;
    }
    switch (outcome.Focus) {
    case OkFocus::CustodialName:
        custodial_->setFocus();
        break;
    case OkFocus::NonCustodialName:
        nonCustodial_->setFocus();
        break;
    case OkFocus::OvernightHours:
        hourBoxes_[static_cast<std::size_t>(DurationKind::Overnight)]->setFocus();
        break;
    case OkFocus::DayVisitHours:
        hourBoxes_[static_cast<std::size_t>(DurationKind::DayVisit)]->setFocus();
        break;
    case OkFocus::None:
        break;
    }
}

// touched_ is set by colour choices, spins, typed durations, list picks and mouse releases on
// filtered boxes. When it is clear, Cancel closes without asking.
void TUserInitialize::CancelBtnClick()
{
    if (touched_ &&
        ctx_.prompter.Ask(PromptKind::Warning,
                          "Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?",
                          BtnYes | BtnNo) != BtnYes)
        return;
    // Calls done rather than reject, because reject calls this function.
    done(QDialog::Rejected);
}

void TUserInitialize::reject()
{
    // Escape is the Cancel button.
    CancelBtnClick();
}

// Every way the dialog closes ends here, so the headings always get the stored titles: the new
// ones after OK, and the unchanged ones after Cancel.
void TUserInitialize::done(int result)
{
    QDialog::done(result);
    if (SetCounterHeadings)
        SetCounterHeadings(ctx_.state.Prefs.NONCUSTODIALNAME, ctx_.state.Prefs.CUSTODIALNAME);
}

void TUserInitialize::closeEvent(QCloseEvent* event)
{
    // A close event for a hidden dialog is accepted without any question.
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (touched_) {
        if (ctx_.prompter.Ask(PromptKind::Confirmation,
                              "Closing now will cause all changes to be lost!\n\rClose anyway?",
                              BtnYes | BtnNo) != BtnYes) {
            ctx_.prompter.Show(PromptKind::Information,
                               "Please use the \"OK\" button to\n\rsave your changes and close.");
            event->ignore();
            return;
        }
    }
    // The event is ignored and done() closes the dialog instead, so this path also reaches
    // SetCounterHeadings.
    event->ignore();
    done(QDialog::Rejected);
}

bool TUserInitialize::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse release on a filtered widget marks the dialog as touched, even when nothing
    // changes. A release on a time box also opens its chooser and is consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        Touch();
        for (int i = 0; i < 4; ++i) {
            if (watched == timeBoxes_[static_cast<std::size_t>(i)]) {
                TimeClick(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hs
