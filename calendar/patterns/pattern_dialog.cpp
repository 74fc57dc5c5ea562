/*
 * Builds and runs the window the pattern dialogs share: the weekday list and full-week group on
 * the left, the range combos and pickup/dropoff times on the right, then the no-nap box, the
 * reason edit and the action buttons. Every control reads from and writes into the
 * PatternDialogState the window was given. The work of Apply, Remove, Preview, Undo, Save/Close
 * and Cancel is done by free functions that take that state and the AppContext. The loading_ flag
 * marks the writes this code makes to the controls itself, so their change handlers neither copy
 * them back nor rebuild the reason.
 */
#include "pattern_dialog.h"

#include "core/preview_hook.h"
#include "range_controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "core/user_clock_dialog.h"
#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"

namespace hs {

namespace {

// Makes the small print used for hints: a label whose font is 0.9 times its default point size, so
// 10 pt becomes 9 pt.
QLabel* NoteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    label->setFont(f);
    return label;
}

} // namespace

TPatternDialog::TPatternDialog(AppContext& ctx, PatternDialogState& dialog, const QString& caption, QWidget* parent)
    : QDialog(parent), ctx_(ctx), dialog_(dialog)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The overnight flag only picks the wording of the no-nap box.
    const bool overnight = dialog_.kind == PatternKind::Overnight;

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // Left: the day choice and the full-week group.
    auto* left = new QVBoxLayout;
    // The stretch factors 3 and 2 split extra width between the left and right columns in a 3:2
    // ratio.
    top->addLayout(left, 3);
    auto* dayGroup = new QGroupBox(QStringLiteral("Select Day of Month"), this);
    dayGroup->setObjectName(QStringLiteral("DayOfMonthGroup"));
    auto* dayLayout = new QHBoxLayout(dayGroup);
    choiceLayout_ = new QGridLayout;
    dayLayout->addLayout(choiceLayout_);
    WeekDay = new QListWidget(dayGroup);
    WeekDay->setObjectName(QStringLiteral("WeekDay"));
    // Extended selection lets Ctrl or Shift pick several weekdays. Each change rewrites all seven
    // flags in WeekDaySelectionChanged.
    WeekDay->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WeekDay->setToolTip(QStringLiteral("Hold down the control key (Ctrl) to make multiple selections."));
    for (std::string_view name : kWeekdayItems)
        WeekDay->addItem(ToQt(name));
    // The list is sized to show exactly the seven weekday rows without scrolling: seven row
    // heights plus the frame on both edges and two pixels of slack. The width adds 24 pixels
    // beyond the widest item.
    WeekDay->setFixedHeight(WeekDay->sizeHintForRow(0) * 7 + 2 * WeekDay->frameWidth() + 2);
    WeekDay->setFixedWidth(WeekDay->sizeHintForColumn(0) + 2 * WeekDay->frameWidth() + 24);
    dayLayout->addWidget(WeekDay);
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("of each month."), dayGroup));
    notes->addSpacing(8);
    notes->addWidget(NoteLabel(QStringLiteral("(Selecting all of the days will\nenable the \"Select Full Week\n"
                                              "Beginning Day\" panel)"),
                               dayGroup));
    notes->addSpacing(4);
    notes->addWidget(NoteLabel(QStringLiteral("(Hold down the Ctrl key\nto select multiple days)"), dayGroup));
    notes->addStretch();
    dayLayout->addLayout(notes);
    dayLayout->addStretch();
    left->addWidget(dayGroup);

    SelectFullWeekBeginDay = new QGroupBox(QStringLiteral("Select Full Week Beginning Day"), this);
    SelectFullWeekBeginDay->setObjectName(QStringLiteral("SelectFullWeekBeginDay"));
    auto* weekLayout = new QGridLayout(SelectFullWeekBeginDay);
    // The button group makes the seven radios exclusive. Its ids 0 to 6 equal the weekday index
    // that is stored as WeekBegin.
    auto* weekGroup = new QButtonGroup(this);
    static constexpr std::array<const char*, 7> radioNames = {
        "WeekBeginsMonday", "WeekBeginsTuesday",  "WeekBeginsWednesday", "WeekBeginsThursday",
        "WeekBeginsFriday", "WeekBeginsSaturday", "WeekBeginsSunday"};
    // Index d follows kWeekdayItems, so WeekBeginClicked can store d directly as
    // dialog_.WeekBegin.
    for (int d = 0; d < 7; ++d) {
        auto* radio = new QRadioButton(ToQt(kWeekdayItems[static_cast<std::size_t>(d)]), SelectFullWeekBeginDay);
        radio->setObjectName(QString::fromLatin1(radioNames[static_cast<std::size_t>(d)]));
        weekGroup->addButton(radio, d);
        weekLayout->addWidget(radio, 0, d);
        weekBegins_[static_cast<std::size_t>(d)] = radio;
        // This reacts to clicked only, so the setChecked call in LoadFrameControls does not
        // rebuild the reason.
        connect(radio, &QRadioButton::clicked, this, [this, d] { WeekBeginClicked(d); });
    }
    auto* example = NoteLabel(QStringLiteral("(Example:  For a full week beginning on Wednesday would yield 7 days "
                                             "beginning on Wednesday)"),
                              SelectFullWeekBeginDay);
    example->setWordWrap(true);
    weekLayout->addWidget(example, 1, 0, 1, 7);
    left->addWidget(SelectFullWeekBeginDay);
    left->addStretch();

    // Right: the range and the times.
    auto* right = new QVBoxLayout;
    top->addLayout(right, 2);
    auto* rangeGroup = new QGroupBox(QStringLiteral("Date Range"), this);
    rangeGroup->setObjectName(QStringLiteral("RangeGroup"));
    // The combos edit dialog_.range. Store is called before each operation reads the range, and
    // Load is called after the checks may have rewritten it.
    range_ = new RangeControls(dialog_.range, rangeGroup, new QGridLayout(rangeGroup), 0,
                               QStringLiteral("Start &On or After"), QStringLiteral("&End Before or On"));
    right->addWidget(rangeGroup);

    auto* timeGroup = new QGroupBox(QStringLiteral("Enter Pickup/Dropoff Times"), this);
    timeGroup->setObjectName(QStringLiteral("TimeGroup"));
    auto* timeLayout = new QGridLayout(timeGroup);
    StrtTime = new QLineEdit(timeGroup);
    StrtTime->setObjectName(QStringLiteral("StrtTime"));
    EndTime = new QLineEdit(timeGroup);
    EndTime->setObjectName(QStringLiteral("EndTime"));
    StrtTimeBtn = new QToolButton(timeGroup);
    StrtTimeBtn->setObjectName(QStringLiteral("StrtTimeBtn"));
    EndTimeBtn = new QToolButton(timeGroup);
    EndTimeBtn->setObjectName(QStringLiteral("EndTimeBtn"));
    int row = 0;
    // Both time rows are set up alike. The fields are read-only, so a time changes only through
    // the picker, which a click on the field (through eventFilter) or on the "..." button opens.
    for (auto [label, edit, button] : {std::tuple{"Pic&kup Time:", StrtTime, StrtTimeBtn},
                                       std::tuple{"&Dropoff Time:", EndTime, EndTimeBtn}}) {
        edit->setReadOnly(true);
        // The limit kMaxTime matches the cut that PickPatternTime applies to a picked time.
        edit->setMaxLength(static_cast<int>(kMaxTime));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00PM")) * 2);
        edit->setCursor(Qt::PointingHandCursor);
        edit->installEventFilter(this);
        button->setText(QStringLiteral("..."));
        // The tooltip comes from the label text: "Pic&kup Time:" loses its '&' and then its last
        // character, giving "Pickup Time".
        button->setToolTip(QString::fromLatin1(label).remove(QLatin1Char('&')).chopped(1));
        auto* caption = new QLabel(QString::fromLatin1(label), timeGroup);
        // The buddy lets the label's Alt shortcut (K or D) move focus into its time field.
        caption->setBuddy(edit);
        timeLayout->addWidget(caption, row, 0);
        timeLayout->addWidget(edit, row, 1);
        timeLayout->addWidget(button, row, 2);
        ++row;
    }
    timeLayout->setColumnStretch(3, 1);
    connect(StrtTimeBtn, &QToolButton::clicked, this, [this] { PickTime(true); });
    connect(EndTimeBtn, &QToolButton::clicked, this, [this] { PickTime(false); });
    right->addWidget(timeGroup);
    right->addStretch();

    NoNapBox = new QCheckBox(overnight
                                 ? QStringLiteral("Check this box if the child will NOT be taking a nap during these "
                                                  "Overnight Stays.")
                                 : QStringLiteral("Check this box if the child will NOT be taking a nap during these "
                                                  "Day Visits."),
                             this);
    NoNapBox->setObjectName(QStringLiteral("NoNapBox"));
    outer->addWidget(NoNapBox);

    auto* reasonGroup = new QGroupBox(QStringLiteral("Reason"), this);
    reasonGroup->setObjectName(QStringLiteral("ReasonGroup"));
    auto* reasonLayout = new QVBoxLayout(reasonGroup);
    Alias = new QLineEdit(reasonGroup);
    Alias->setObjectName(QStringLiteral("Alias"));
    Alias->setMaxLength(static_cast<int>(kMaxEditorReason));
    reasonLayout->addWidget(Alias);
    auto* caution = new QLabel(QStringLiteral("Caution:  If you change the reason from the default you may be unable "
                                              "to automatically remove it later unless you\ncan re-enter the reason "
                                              "EXACTLY as has been previously entered on the calendar."),
                               reasonGroup);
    caution->setObjectName(QStringLiteral("CautionLabel"));
    caution->setStyleSheet(QStringLiteral("color: #c00000;"));
    reasonLayout->addWidget(caution);
    outer->addWidget(reasonGroup);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // With autoDefault off, none of these buttons becomes the dialog's default merely by
        // taking focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    ApplyBtn = makeButton("ApplyBtn", QStringLiteral("&Apply List"), QStringLiteral("Add and Mark day visits to Calendar"));
    RemoveBtn = makeButton("RemoveBtn", QStringLiteral("&Remove List"), QStringLiteral("Remove marked days from Calendar"));
    BitBtn3 = makeButton("BitBtn3", QStringLiteral("&Preview"),
                         QStringLiteral("Preview your Calendar with this pattern, before you apply it"));
    // Preview is enabled only if a preview hook is already installed when the window is built.
    BitBtn3->setEnabled(static_cast<bool>(PreviewHook()));
    connect(BitBtn3, &QPushButton::clicked, this, &TPatternDialog::PreviewBtnClick);
    UndoBtn = makeButton("UndoBtn", QStringLiteral("&Undo"), QStringLiteral("Undo your last Apply or Remove Operation"));
    buttons->addStretch();
    CloseBtn = makeButton("CloseBtn", QStringLiteral("&Save/Close"), QStringLiteral("Exit and save all your changes."));
    CancelBtn = makeButton("CancelBtn", QStringLiteral("&Cancel"), QStringLiteral("Exit and throw away all changes!"));
    outer->addLayout(buttons);

    connect(ApplyBtn, &QPushButton::clicked, this, &TPatternDialog::ApplyBtnClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TPatternDialog::RemoveBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TPatternDialog::UndoBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TPatternDialog::CloseBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPatternDialog::CancelBtnClick);

    connect(WeekDay, &QListWidget::itemSelectionChanged, this, &TPatternDialog::WeekDaySelectionChanged);
    // Only changes made by the user reach the state. LoadFrameControls sets the box under
    // loading_.
    connect(NoNapBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            dialog_.NoNap = on;
    });
    // Each user edit passes through CheckAliasText, which cuts the text at its first '!'. When
    // that changed the text, the edit is set to the cut text under loading_ so this handler does
    // not run again. For example, typing "Trip!" leaves "Trip".
    connect(Alias, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (loading_)
            return;
        const std::string typed = FromQt(text);
        dialog_.Alias = CheckAliasText(typed, ctx_.prompter);
        if (dialog_.Alias != typed) {
            loading_ = true;
            Alias->setText(ToQt(dialog_.Alias));
            loading_ = false;
        }
    });

    // The pattern buttons are loaded by the subclass once it has made them.
    LoadFrameControls();
}

// A window normally ends its showing in done; this covers a window destroyed while still prepared.
TPatternDialog::~TPatternDialog()
{
    // A window destroyed while shown still ends its showing.
    if (dialog_.Prepared)
        PatternDialogClosed(dialog_);
}

// This must run after the frame's controls exist, because it chains the tab order through all of
// them.
void TPatternDialog::SetPatternChoice(QWidget* choice)
{
    choiceLayout_->addWidget(choice, 0, 0, Qt::AlignTop);
    // The pattern's buttons are made last; Tab follows the dialog as it reads: the pattern and its weekdays,
    // the full weeks, the range, the times, the no-nap box, the reason and the buttons.
    std::vector<QWidget*> order;
    // The subclass's radio buttons come first, in the order findChildren returns them.
    for (QRadioButton* b : choice->findChildren<QRadioButton*>())
        order.push_back(b);
    order.push_back(WeekDay);
    order.insert(order.end(), weekBegins_.begin(), weekBegins_.end());
    // Range fields 1 to 6 run from FirstMonth through LastYear.
    for (int field = 1; field <= 6; ++field)
        order.push_back(range_->Combo(field));
    order.insert(order.end(), {StrtTime, StrtTimeBtn, EndTime, EndTimeBtn, NoNapBox, Alias, ApplyBtn, RemoveBtn,
                               BitBtn3, UndoBtn, CloseBtn, CancelBtn});
    // Calling setTabOrder on each consecutive pair links the whole list into one Tab chain.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// RebuildDefaultReason leaves Alias as it was when no weekday is selected. The text is then
// written under loading_, so the Alias handler neither stores it again nor checks it for '!'.
void TPatternDialog::ChoiceChanged()
{
    RebuildDefaultReason(dialog_);
    loading_ = true;
    Alias->setText(ToQt(dialog_.Alias));
    loading_ = false;
}

void TPatternDialog::LoadControls()
{
    // The frame is loaded before the pattern buttons so that both show the state as PrepareOpening
    // left it.
    LoadFrameControls();
    LoadPatternChoice();
}

void TPatternDialog::LoadFrameControls()
{
    // Selecting list items emits itemSelectionChanged and setting the texts emits textChanged.
    // Under loading_ those handlers return at once, so the state is not rewritten from half-loaded
    // controls.
    loading_ = true;
    range_->Load();
    for (int i = 0; i < 7; ++i)
        WeekDay->item(i)->setSelected(dialog_.WeekDay[static_cast<std::size_t>(i)]);
    // The full-week group is usable only when all seven weekdays are selected.
    SelectFullWeekBeginDay->setEnabled(dialog_.FullWeek());
    // The modulo keeps the index among the seven radios when WeekBegin is 7 or more: 8 checks
    // index 1.
    weekBegins_[static_cast<std::size_t>(dialog_.WeekBegin % 7)]->setChecked(true);
    StrtTime->setText(ToQt(dialog_.StrtTime));
    EndTime->setText(ToQt(dialog_.EndTime));
    NoNapBox->setChecked(dialog_.NoNap);
    Alias->setText(ToQt(dialog_.Alias));
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    loading_ = false;
}

// Copies all seven selections into the state, enables the full-week group when every day is
// chosen, and then rebuilds the default reason for the new weekday set.
void TPatternDialog::WeekDaySelectionChanged()
{
    if (loading_)
        return;
    for (int i = 0; i < 7; ++i)
        dialog_.WeekDay[static_cast<std::size_t>(i)] = WeekDay->item(i)->isSelected();
    SelectFullWeekBeginDay->setEnabled(dialog_.FullWeek());
    ChoiceChanged();
}

void TPatternDialog::WeekBeginClicked(int weekday)
{
    dialog_.WeekBegin = weekday;
    ChoiceChanged();
}

// Picks one time. The app-wide event filter is installed only while PickPatternTime runs, so
// eventFilter can retitle the picker window as it shows. Afterwards the filter is removed and the
// borrowed title is handed back.
void TPatternDialog::PickTime(bool pickup)
{
    QLineEdit* edit = pickup ? StrtTime : EndTime;
    // The picker opens below the field it sets.
    if (auto* chooser = dynamic_cast<QtTimeChooser*>(&ctx_.times))
        chooser->SetNextPosition(edit->mapToGlobal(QPoint(0, edit->height() * 2)));
    // The picker window belongs to the time chooser; it takes this field's title as it shows.
    pickerTitle_ = ToQt(TimePickerTitle(dialog_.kind, pickup));
    qApp->installEventFilter(this);
    const bool picked = PickPatternTime(dialog_, ctx_, pickup);
    qApp->removeEventFilter(this);
    pickerTitle_.clear();
    // The picker is shared; other callers expect its own title.
    if (titledPicker_)
        titledPicker_->setWindowTitle(pickerOwnTitle_);
    // Clearing titledPicker_ makes the next pick record the picker's own title afresh.
    titledPicker_ = nullptr;
    // PickPatternTime has already stored the new time in the state; the edit only mirrors it. A
    // cancelled pick leaves both unchanged.
    if (picked)
        edit->setText(ToQt(pickup ? dialog_.StrtTime : dialog_.EndTime));
}

// Refreshes what an Apply or Remove may have changed and moves focus to the control the result
// names. kFocusWeekDay means the weekday list; any other value is passed to the range controls.
void TPatternDialog::AfterOperation(const PatternResult& result)
{
    // The checks may have put typed texts into their items' spelling.
    range_->Load();
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    if (result.focus == kFocusWeekDay)
        WeekDay->setFocus();
    else
        range_->Focus(result.focus);
}

void TPatternDialog::ApplyBtnClick()
{
    // Store copies the typed combo texts into dialog_.range before ApplyPattern reads them.
    range_->Store();
    AfterOperation(ApplyPattern(dialog_, ctx_));
}

// Preview stays a view only: either the plain calendar hook runs, or PatternTrial builds a trial
// calendar for the trial hook. When PatternTrial returns nothing, nothing is shown.
void TPatternDialog::PreviewBtnClick()
{
    range_->Store();
    // Without a weekday there is no pattern yet: the calendar as it is.
    if (!dialog_.AnyWeekday() || !PreviewTrialHook()) {
        if (PreviewHook())
            PreviewHook()();
        return;
    }
    if (const auto trial = PatternTrial(dialog_, ctx_))
        PreviewTrialHook()(*trial);
}

void TPatternDialog::RemoveBtnClick()
{
    range_->Store();
    AfterOperation(RemovePattern(dialog_, ctx_));
}

void TPatternDialog::UndoBtnClick()
{
    // UndoPattern does nothing unless an undo is enabled, and it disables undo again after one
    // use.
    UndoPattern(dialog_, ctx_);
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

void TPatternDialog::CloseBtnClick()
{
    // Marks nothing pending before accept. accept ends in the overridden done, which closes the
    // showing.
    SaveClosePattern(dialog_);
    accept();
}

void TPatternDialog::CancelBtnClick()
{
    // CancelPattern asks first only when changes are pending. QDialog::reject is called directly
    // so the close-box question in the overridden reject is not asked a second time.
    if (CancelPattern(dialog_, ctx_))
        QDialog::reject();
}

// Runs for the close box and Escape. When CloseBoxQuery says no, the window stays open.
void TPatternDialog::reject()
{
    if (CloseBoxQuery(dialog_, ctx_))
        QDialog::reject();
}

// Every close, accept or reject, passes through here and clears Prepared. The next show then
// prepares the state and reloads the controls.
void TPatternDialog::done(int result)
{
    PatternDialogClosed(dialog_);
    QDialog::done(result);
}

// Only the first show of a showing prepares and loads. Later show events while Prepared stays set,
// such as a restore from minimized, keep the controls as they are.
void TPatternDialog::showEvent(QShowEvent* event)
{
    if (!dialog_.Prepared) {
        PrepareOpening(dialog_, ctx_.state);
        LoadControls();
    }
    QDialog::showEvent(event);
}

// This filter has two jobs. While PickTime runs, it retitles any TUserClock window as it shows. A
// mouse release on either time field opens the picker for that field and is consumed.
bool TPatternDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !pickerTitle_.isEmpty()) {
        // The check against titledPicker_ stops a second Show of the same picker from saving the
        // borrowed title as the picker's own.
        if (auto* clock = qobject_cast<TUserClock*>(watched); clock && clock != titledPicker_) {
            titledPicker_ = clock;
            pickerOwnTitle_ = clock->windowTitle();
            clock->setWindowTitle(pickerTitle_);
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && (watched == StrtTime || watched == EndTime)) {
        PickTime(watched == StrtTime);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hs
