#include "pattern_dialog.h"

#include "core/preview_hook.h"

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

#include "core/user_clock_dialog.h"
#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"

namespace hs {

namespace {

QComboBox* MakeRangeCombo(const char* name, int minimumChars, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(12);
    combo->setMinimumContentsLength(minimumChars);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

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
    const bool overnight = dialog_.kind == PatternKind::Overnight;

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // Left: the day choice and the full-week group.
    auto* left = new QVBoxLayout;
    top->addLayout(left, 3);
    auto* dayGroup = new QGroupBox(QStringLiteral("Select Day of Month"), this);
    dayGroup->setObjectName(QStringLiteral("DayOfMonthGroup"));
    auto* dayLayout = new QHBoxLayout(dayGroup);
    choiceLayout_ = new QGridLayout;
    dayLayout->addLayout(choiceLayout_);
    WeekDay = new QListWidget(dayGroup);
    WeekDay->setObjectName(QStringLiteral("WeekDay"));
    WeekDay->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WeekDay->setToolTip(QStringLiteral("Hold down the control key (Ctrl) to make multiple selections."));
    for (std::string_view name : kWeekdayItems)
        WeekDay->addItem(ToQt(name));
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
    auto* weekGroup = new QButtonGroup(this);
    static constexpr std::array<const char*, 7> radioNames = {
        "WeekBeginsMonday", "WeekBeginsTuesday",  "WeekBeginsWednesday", "WeekBeginsThursday",
        "WeekBeginsFriday", "WeekBeginsSaturday", "WeekBeginsSunday"};
    for (int d = 0; d < 7; ++d) {
        auto* radio = new QRadioButton(ToQt(kWeekdayItems[static_cast<std::size_t>(d)]), SelectFullWeekBeginDay);
        radio->setObjectName(QString::fromLatin1(radioNames[static_cast<std::size_t>(d)]));
        weekGroup->addButton(radio, d);
        weekLayout->addWidget(radio, 0, d);
        weekBegins_[static_cast<std::size_t>(d)] = radio;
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
    auto* rangeLayout = new QGridLayout(rangeGroup);
    FirstMonth = MakeRangeCombo("FirstMonth", 9, rangeGroup);
    FirstDay = MakeRangeCombo("FirstDay", 2, rangeGroup);
    FirstYear = MakeRangeCombo("FirstYear", 4, rangeGroup);
    LastMonth = MakeRangeCombo("LastMonth", 9, rangeGroup);
    LastDay = MakeRangeCombo("LastDay", 2, rangeGroup);
    LastYear = MakeRangeCombo("LastYear", 4, rangeGroup);
    int row = 0;
    for (auto [title, month, day, year] : {std::tuple{"Start On or After", FirstMonth, FirstDay, FirstYear},
                                           std::tuple{"End Before or On", LastMonth, LastDay, LastYear}}) {
        auto* heading = new QLabel(QString::fromLatin1(title), rangeGroup);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        rangeLayout->addWidget(heading, row++, 0, 1, 6);
        rangeLayout->addWidget(new QLabel(QStringLiteral("Month:"), rangeGroup), row, 0);
        rangeLayout->addWidget(month, row, 1);
        rangeLayout->addWidget(new QLabel(QStringLiteral("Day:"), rangeGroup), row, 2);
        rangeLayout->addWidget(day, row, 3);
        rangeLayout->addWidget(new QLabel(QStringLiteral("Year:"), rangeGroup), row, 4);
        rangeLayout->addWidget(year, row, 5);
        ++row;
    }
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
    row = 0;
    for (auto [label, edit, button] : {std::tuple{"Pickup Time:", StrtTime, StrtTimeBtn},
                                       std::tuple{"Dropoff Time:", EndTime, EndTimeBtn}}) {
        edit->setReadOnly(true);
        edit->setMaxLength(static_cast<int>(kMaxTime));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00PM")) * 2);
        edit->setCursor(Qt::PointingHandCursor);
        edit->installEventFilter(this);
        button->setText(QStringLiteral("..."));
        button->setToolTip(QString::fromLatin1(label).chopped(1));
        timeLayout->addWidget(new QLabel(QString::fromLatin1(label), timeGroup), row, 0);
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
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    ApplyBtn = makeButton("ApplyBtn", QStringLiteral("Apply List"), QStringLiteral("Add and Mark day visits to Calendar"));
    RemoveBtn = makeButton("RemoveBtn", QStringLiteral("Remove List"), QStringLiteral("Remove marked days from Calendar"));
    BitBtn3 = makeButton("BitBtn3", QStringLiteral("&Preview"), QStringLiteral("Preview your Calendar"));
    BitBtn3->setEnabled(static_cast<bool>(PreviewHook()));
    connect(BitBtn3, &QPushButton::clicked, this, [] {
        if (PreviewHook())
            PreviewHook()();
    });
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

    for (QComboBox* c : {FirstMonth, FirstDay, FirstYear, LastMonth, LastDay, LastYear})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!loading_)
                StoreRange();
        });
    for (QComboBox* c : {FirstMonth, FirstYear})
        connect(c, &QComboBox::currentTextChanged, this, [this] { RangeSideEdited(true); });
    for (QComboBox* c : {LastMonth, LastYear})
        connect(c, &QComboBox::currentTextChanged, this, [this] { RangeSideEdited(false); });
    connect(WeekDay, &QListWidget::itemSelectionChanged, this, &TPatternDialog::WeekDaySelectionChanged);
    connect(NoNapBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            dialog_.NoNap = on;
    });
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

TPatternDialog::~TPatternDialog()
{
    // A window destroyed while shown still ends its showing.
    if (dialog_.Prepared)
        PatternDialogClosed(dialog_);
}

void TPatternDialog::SetPatternChoice(QWidget* choice)
{
    choiceLayout_->addWidget(choice, 0, 0, Qt::AlignTop);
}

void TPatternDialog::ChoiceChanged()
{
    RebuildDefaultReason(dialog_);
    loading_ = true;
    Alias->setText(ToQt(dialog_.Alias));
    loading_ = false;
}

void TPatternDialog::LoadRangeSide(QComboBox* month, QComboBox* day, QComboBox* year, const RangeCombo& m,
                                   const RangeCombo& d, const RangeCombo& y)
{
    for (auto [combo, data] : {std::pair{month, &m}, std::pair{day, &d}, std::pair{year, &y}}) {
        combo->clear();
        for (const std::string& item : data->items)
            combo->addItem(ToQt(item));
        combo->setEditText(ToQt(data->text));
    }
}

void TPatternDialog::LoadControls()
{
    LoadFrameControls();
    LoadPatternChoice();
}

void TPatternDialog::LoadFrameControls()
{
    loading_ = true;
    const PatternRange& r = dialog_.range;
    LoadRangeSide(FirstMonth, FirstDay, FirstYear, r.FirstMonth, r.FirstDay, r.FirstYear);
    LoadRangeSide(LastMonth, LastDay, LastYear, r.LastMonth, r.LastDay, r.LastYear);
    for (int i = 0; i < 7; ++i)
        WeekDay->item(i)->setSelected(dialog_.WeekDay[static_cast<std::size_t>(i)]);
    SelectFullWeekBeginDay->setEnabled(dialog_.FullWeek());
    weekBegins_[static_cast<std::size_t>(dialog_.WeekBegin % 7)]->setChecked(true);
    StrtTime->setText(ToQt(dialog_.StrtTime));
    EndTime->setText(ToQt(dialog_.EndTime));
    NoNapBox->setChecked(dialog_.NoNap);
    Alias->setText(ToQt(dialog_.Alias));
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    loading_ = false;
}

void TPatternDialog::StoreRange()
{
    PatternRange& r = dialog_.range;
    r.FirstMonth.text = FromQt(FirstMonth->currentText());
    r.FirstDay.text = FromQt(FirstDay->currentText());
    r.FirstYear.text = FromQt(FirstYear->currentText());
    r.LastMonth.text = FromQt(LastMonth->currentText());
    r.LastDay.text = FromQt(LastDay->currentText());
    r.LastYear.text = FromQt(LastYear->currentText());
}

void TPatternDialog::RangeSideEdited(bool firstSide)
{
    if (loading_)
        return;
    PatternRange& r = dialog_.range;
    RangeCombo& month = firstSide ? r.FirstMonth : r.LastMonth;
    RangeCombo& day = firstSide ? r.FirstDay : r.LastDay;
    RangeCombo& year = firstSide ? r.FirstYear : r.LastYear;
    const std::vector<std::string> oldDays = day.items;
    const std::string oldMonth = month.text, oldYear = year.text, oldDay = day.text;
    RangeSideChanged(month, day, year);
    if (day.items == oldDays && month.text == oldMonth && year.text == oldYear && day.text == oldDay)
        return;
    loading_ = true;
    if (firstSide)
        LoadRangeSide(FirstMonth, FirstDay, FirstYear, month, day, year);
    else
        LoadRangeSide(LastMonth, LastDay, LastYear, month, day, year);
    loading_ = false;
}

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
    titledPicker_ = nullptr;
    if (picked)
        edit->setText(ToQt(pickup ? dialog_.StrtTime : dialog_.EndTime));
}

void TPatternDialog::AfterOperation(const PatternResult& result)
{
    // The checks may have put typed texts into their items' spelling.
    loading_ = true;
    const PatternRange& r = dialog_.range;
    LoadRangeSide(FirstMonth, FirstDay, FirstYear, r.FirstMonth, r.FirstDay, r.FirstYear);
    LoadRangeSide(LastMonth, LastDay, LastYear, r.LastMonth, r.LastDay, r.LastYear);
    loading_ = false;
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    if (result.focus == kFocusWeekDay) {
        WeekDay->setFocus();
    } else if (result.focus >= 1 && result.focus <= 6) {
        const std::array<QComboBox*, 6> combos = {FirstMonth, FirstDay, FirstYear, LastMonth, LastDay, LastYear};
        combos[static_cast<std::size_t>(result.focus - 1)]->setFocus();
    }
}

void TPatternDialog::ApplyBtnClick()
{
    StoreRange();
    AfterOperation(ApplyPattern(dialog_, ctx_));
}

void TPatternDialog::RemoveBtnClick()
{
    StoreRange();
    AfterOperation(RemovePattern(dialog_, ctx_));
}

void TPatternDialog::UndoBtnClick()
{
    UndoPattern(dialog_, ctx_);
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

void TPatternDialog::CloseBtnClick()
{
    SaveClosePattern(dialog_);
    accept();
}

void TPatternDialog::CancelBtnClick()
{
    if (CancelPattern(dialog_, ctx_))
        QDialog::reject();
}

void TPatternDialog::reject()
{
    if (CloseBoxQuery(dialog_, ctx_))
        QDialog::reject();
}

void TPatternDialog::done(int result)
{
    PatternDialogClosed(dialog_);
    QDialog::done(result);
}

void TPatternDialog::showEvent(QShowEvent* event)
{
    if (!dialog_.Prepared) {
        PrepareOpening(dialog_, ctx_.state);
        LoadControls();
    }
    QDialog::showEvent(event);
}

bool TPatternDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !pickerTitle_.isEmpty()) {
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
