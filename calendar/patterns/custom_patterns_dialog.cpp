/*
 * Shows the dialog for applying a custom repeat pattern as a Qt window over a CustomPatternsState
 * that outlives it. The constructor builds every widget once. showEvent runs the opening work once
 * per showing and copies the state into the widgets through LoadControls, and the loading_ flag
 * keeps the change signals from writing back during that copy. Clicks on the list, the time fields
 * and the buttons call the state functions in custom_patterns.cpp and then reload the affected
 * widgets. Every closing path goes through done, or through the destructor, so PatternDialogClosed
 * ends the showing.
 */
#include "custom_patterns_dialog.h"

#include "common_schedules.h"
#include "cycle_strip.h"
#include "range_controls.h"
#include "repeat_pattern_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/preview_hook.h"
#include "platform/colour_ref.h"
#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <tuple>

namespace hs {

namespace {

// What a line of the pattern list is: one of the user's patterns, the heading, or a common schedule; and
// where it comes from (index into the user's lines or into kCommonSchedules).
enum ItemRole
{
    // Roles start at Qt::UserRole so they never collide with the roles Qt itself stores on an
    // item.
    KindRole = Qt::UserRole,
    IndexRole,
    ShareRole
};
enum ItemKind
{
    UserItem,
    HeadingItem,
    CommonItem
};

// Draws a common schedule's night share in a column after the names, so the shares stand one under the
// other and scroll with their names when a long pattern of the user's widens the list.
class ShareDelegate final : public QStyledItemDelegate
{
public:
    // shareRight is measured once in the constructor from the list's font.
    ShareDelegate(int shareRight, QObject* parent) : QStyledItemDelegate(parent), shareRight_(shareRight) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The name is drawn first by the base delegate, and the share is drawn over the same row.
        QStyledItemDelegate::paint(painter, option, index);
        const QString share = index.data(ShareRole).toString();
        // Only common schedules carry a share. User lines and the heading draw as plain items.
        if (share.isEmpty())
            return;
        // save and restore keep the changed pen from leaking into later items drawn with the same
        // painter.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The column starts at the item's left edge, so it scrolls with the row. The text is
        // right-aligned against shareRight_ whatever the name's length.
        const QRect column(option.rect.left(), option.rect.top(), shareRight_, option.rect.height());
        painter->drawText(column, Qt::AlignRight | Qt::AlignVCenter, share);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Without this the list would not scroll far enough to show a share past a short name. The
        // extra 6 pixels leave a margin after the text.
        if (!index.data(ShareRole).toString().isEmpty())
            size.setWidth(std::max(size.width(), shareRight_ + 6));
        return size;
    }

private:
    int shareRight_; // the right edge of the share column, from the item's left edge
};

// These names are also the object names of the four time edits. PickTime's findChild and
// eventFilter find the edits by them, so the strings must stay in step.
const char* FieldName(CustomTimeField field)
{
    switch (field) {
    case CustomTimeField::ONStrtTime:
        return "ONStrtTime";
    case CustomTimeField::ONEndTime:
        return "ONEndTime";
    case CustomTimeField::DVStrtTime:
        return "DVStrtTime";
    default:
        return "DVEndTime";
    }
}

} // namespace

TCustomPatterns::TCustomPatterns(AppContext& ctx, CustomPatternsState& dialog, QWidget* parent)
    : QDialog(parent), ctx_(ctx), dialog_(dialog)
{
    setWindowTitle(QStringLiteral("Apply a Custom Pattern"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);

    auto* choice = new QGroupBox(QStringLiteral("Select a Custom Pattern"), this);
    choice->setObjectName(QStringLiteral("GroupBox1"));
    choice->setToolTip(QStringLiteral("Select Pattern and Dates"));
    auto* choiceLayout = new QHBoxLayout(choice);
    auto* rangeGrid = new QGridLayout;
    // RangeControls binds its combos to dialog_.range. Load and Store copy between the two.
    range_ = new RangeControls(dialog_.range, choice, rangeGrid, 0, QStringLiteral("Start &On"),
                               QStringLiteral("&End On"));
    rangeGrid->setRowStretch(4, 1);
    choiceLayout->addLayout(rangeGrid);
    choiceLayout->addSpacing(12);
    auto* listSide = new QGridLayout;
    listSide->addWidget(new QLabel(QStringLiteral("Select a Pattern from the list -->"), choice), 0, 0,
                        Qt::AlignTop);
    PatternList = new QListWidget(choice);
    PatternList->setObjectName(QStringLiteral("PatternList"));
    PatternList->setSelectionMode(QAbstractItemView::SingleSelection);
    {
        // The shares stand in a column after the longest name; the list is wide enough for both and tall
        // enough for the common schedules and a few of the user's own.
        const QFontMetrics metrics = PatternList->fontMetrics();
        int widest = 0;
        for (const CommonSchedule& schedule : kCommonSchedules)
            widest = std::max(widest, metrics.horizontalAdvance(ToQt(schedule.name)));
        // The widest name, a 24-pixel gap, and the width of the longest share text the column can
        // hold.
        const int shareRight = widest + 24 + metrics.horizontalAdvance(QStringLiteral("100.0%"));
        PatternList->setItemDelegate(new ShareDelegate(shareRight, PatternList));
        PatternList->setMinimumWidth(std::max(240, shareRight + 40));
        // 17 lines of text high.
        PatternList->setMinimumHeight(metrics.height() * 17);
    }
    listSide->addWidget(PatternList, 0, 1, 1, 2);
    PatternNameLabel = new QLabel(choice);
    PatternNameLabel->setObjectName(QStringLiteral("PatternNameLabel"));
    PatternLabel = new QLabel(choice);
    PatternLabel->setObjectName(QStringLiteral("PatternLabel"));
    // A long cycle's letters must not widen the dialog past the screen; the strip below scrolls through them.
    PatternLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    int row = 1;
    for (auto [caption, label] : {std::pair{"Selected Pattern Name:", PatternNameLabel},
                                  std::pair{"Selected Pattern:", PatternLabel}}) {
        // Plain text, so letters or names from the user's file are never read as markup.
        label->setTextFormat(Qt::PlainText);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        listSide->addWidget(new QLabel(QString::fromLatin1(caption), choice), row, 0, Qt::AlignRight);
        listSide->addWidget(label, row, 1, 1, 2);
        ++row;
    }
    // The chosen cycle as Apply will lay it down, from the weekday of "Start On".
    strip_ = new CycleStrip;
    auto* stripArea = stripArea_ = new QScrollArea(choice);
    stripArea->setObjectName(QStringLiteral("CycleStripArea"));
    stripArea->setFrameShape(QFrame::NoFrame);
    stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stripArea->setWidget(strip_);
    stripArea->viewport()->setAutoFillBackground(false);
    strip_->setAutoFillBackground(false); // setWidget turned it on
    // A 21-day cycle is set only to measure the width of three weeks. It is then cleared so the
    // empty strip's height can be measured.
    strip_->SetCycle(std::vector<CycleDay>(21));
    stripArea->setMinimumWidth(strip_->sizeHint().width() + 4);
    strip_->SetCycle({});
    stripArea->setFixedHeight(strip_->sizeHint().height());
    listSide->addWidget(new QLabel(QStringLiteral("Days from Start On:"), choice), row, 0,
                        Qt::AlignRight | Qt::AlignTop);
    listSide->addWidget(stripArea, row, 1, 1, 2);
    ++row;
    legend_ = new QLabel(choice);
    legend_->setObjectName(QStringLiteral("CycleLegend"));
    legend_->setTextFormat(Qt::RichText);
    listSide->addWidget(legend_, row, 1, 1, 2);
    ++row;
    auto* hint = new QLabel(QStringLiteral("Each cycle begins on the \"Start On\" day. Weekend schedules "
                                           "begin with a Friday night: choose a Friday under \"Start On\"."),
                            choice);
    hint->setObjectName(QStringLiteral("FridayHint"));
    hint->setWordWrap(true);
    listSide->addWidget(hint, row, 1, 1, 2);
    listSide->setColumnStretch(2, 1);
    choiceLayout->addLayout(listSide, 1);
    outer->addWidget(choice);

    auto* times = new QHBoxLayout;
    struct TimeGroup
    {
        const char* title;
        const char* groupName;
        CustomTimeField start, end;
        // Pointers to the member pointers, so the loop can store each new edit into ONStrtTime,
        // ONEndTime, DVStrtTime or DVEndTime.
        QLineEdit** startEdit;
        QLineEdit** endEdit;
    };
    for (const TimeGroup& g :
         {TimeGroup{"OverNight Pickup/Dropoff Times ", "ONTimeGroup", CustomTimeField::ONStrtTime,
                    CustomTimeField::ONEndTime, &ONStrtTime, &ONEndTime},
          TimeGroup{"Day Visit Pickup/Dropoff Times", "DVTimeGroup", CustomTimeField::DVStrtTime,
                    CustomTimeField::DVEndTime, &DVStrtTime, &DVEndTime}}) {
        auto* group = new QGroupBox(QString::fromLatin1(g.title), this);
        group->setObjectName(QString::fromLatin1(g.groupName));
        auto* grid = new QGridLayout(group);
        int r = 0;
        for (auto [caption, field, edit] : {std::tuple{"Pickup Time:", g.start, g.startEdit},
                                            std::tuple{"Dropoff Time:", g.end, g.endEdit}}) {
            auto* e = new QLineEdit(group);
            e->setObjectName(QString::fromLatin1(FieldName(field)));
            // The edits only display times. A mouse release on one is caught by eventFilter and
            // opens the picker.
            e->setReadOnly(true);
            e->setMaxLength(static_cast<int>(kMaxTime));
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00PM")) * 2);
            e->setCursor(Qt::PointingHandCursor);
            e->installEventFilter(this);
            *edit = e;
            auto* button = new QToolButton(group);
            button->setObjectName(QString::fromLatin1(FieldName(field)) + QStringLiteral("Btn"));
            button->setText(QStringLiteral("..."));
            // chopped(1) drops the caption's trailing colon.
            button->setToolTip(QString::fromLatin1(caption).chopped(1));
            connect(button, &QToolButton::clicked, this, [this, field] { PickTime(field); });
            grid->addWidget(new QLabel(QString::fromLatin1(caption), group), r, 0);
            grid->addWidget(e, r, 1);
            grid->addWidget(button, r, 2);
            ++r;
        }
        grid->setColumnStretch(3, 1);
        times->addWidget(group);
    }
    outer->addLayout(times);

    auto* reasonGroup = new QGroupBox(QStringLiteral("Reason"), this);
    reasonGroup->setObjectName(QStringLiteral("ReasonGroup"));
    auto* reasonLayout = new QVBoxLayout(reasonGroup);
    Alias = new QLineEdit(reasonGroup);
    Alias->setObjectName(QStringLiteral("Alias"));
    // Matches the length CheckPatternNameText is cut to when a pattern is chosen.
    Alias->setMaxLength(static_cast<int>(kMaxEditorReason));
    reasonLayout->addWidget(Alias);
    auto* caution =
        new QLabel(QStringLiteral("Caution:  If you change the reason from the default you may be unable "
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
        // No button becomes the default when it has focus, so Return in the reason box does not
        // press one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    ApplyStandardBtn = makeButton("ApplyStandardBtn", QStringLiteral("&Apply"),
                                  QStringLiteral("Add and Mark day visits to Calendar"));
    RemoveCustPatBtn = makeButton("RemoveCustPatBtn", QStringLiteral("&Remove"),
                                  QStringLiteral("Remove marked days from Calendar"));
    PreviewBtn = makeButton("PreviewBtn", QStringLiteral("&Preview"), QString());
    // Checked once, at construction. A hook installed later does not enable the button.
    PreviewBtn->setEnabled(static_cast<bool>(PreviewHook()));
    connect(PreviewBtn, &QPushButton::clicked, this, &TCustomPatterns::PreviewBtnClick);
    UndoBtn = makeButton("UndoBtn", QStringLiteral("&Undo"),
                         QStringLiteral("Undo your last Apply or Remove Operation"));
    buttons->addStretch();
    BitBtn1 =
        makeButton("BitBtn1", QStringLiteral("&Save/Close"), QStringLiteral("Save your changes and close."));
    CancelBtn =
        makeButton("CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Exit and throw away all changes!"));
    outer->addLayout(buttons);

    // Every click chooses (also on the chosen line, to take its name back into the reason); a selection
    // moved by the keyboard chooses too, one moved by the mouse waits for its click.
    connect(PatternList, &QListWidget::itemClicked, this, &TCustomPatterns::PatternListClick);
    connect(PatternList, &QListWidget::itemSelectionChanged, this, [this] {
        // loading_ keeps LoadControls' clearing and refilling of the list from choosing. The mouse
        // test leaves mouse selections to itemClicked, so they are not chosen twice.
        if (!loading_ && QApplication::mouseButtons() == Qt::NoButton)
            PatternListClick();
    });
    // A change to any of combos 1 to 3 redraws the strip, since the cycle's weekdays come from the
    // range's texts.
    for (int field = 1; field <= 3; ++field)
        connect(range_->Combo(field), &QComboBox::currentTextChanged, this, &TCustomPatterns::ShowCycle);
    connect(Alias, &QLineEdit::textChanged, this, &TCustomPatterns::AliasChange);
    connect(ApplyStandardBtn, &QPushButton::clicked, this, &TCustomPatterns::ApplyStandardBtnClick);
    connect(RemoveCustPatBtn, &QPushButton::clicked, this, &TCustomPatterns::RemoveCustPatBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TCustomPatterns::UndoBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TCustomPatterns::BitBtn1Click);
    connect(CancelBtn, &QPushButton::clicked, this, &TCustomPatterns::CancelBtnClick);
}

TCustomPatterns::~TCustomPatterns()
{
    // A window destroyed while shown still ends its showing.
    if (dialog_.Prepared)
        PatternDialogClosed(dialog_);
}

void TCustomPatterns::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once Prepared is set, a further show event does not reopen the file or reset the choice.
    if (dialog_.Prepared)
        return;
    const bool open = OpenCustomPatterns(dialog_, ctx_);
    LoadControls();
    if (!open) {
        // Nothing to apply: the dialog closes as soon as it has come up.
        QTimer::singleShot(0, this, [this] { done(Rejected); });
        return;
    }
    PatternList->setFocus();
}

void TCustomPatterns::LoadControls()
{
    // Every write to a widget below would otherwise fire a change signal and run a choice or a
    // reason check.
    loading_ = true;
    range_->Load();
    PatternList->clear();
    for (std::size_t i = 0; i < dialog_.PatternList.size(); ++i) {
        auto* item = new QListWidgetItem(ToQt(dialog_.PatternList[i]), PatternList);
        item->setData(KindRole, UserItem);
        // IndexRole holds the position in dialog_.PatternList, which ChooseCustomPattern takes
        // back.
        item->setData(IndexRole, static_cast<int>(i));
    }
    // The built-in schedules follow the user's own, under their heading; the heading cannot be chosen.
    auto* heading = new QListWidgetItem(ToQt(kCommonSchedulesHeading), PatternList);
    heading->setData(KindRole, HeadingItem);
    // Enabled but not selectable, so it can be neither clicked into a choice nor reached by the
    // keyboard as a selection.
    heading->setFlags(Qt::ItemIsEnabled);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setBackground(palette().color(QPalette::Midlight));
    for (std::size_t i = 0; i < kCommonSchedules.size(); ++i) {
        const CommonSchedule& schedule = kCommonSchedules[i];
        auto* item = new QListWidgetItem(ToQt(schedule.name), PatternList);
        item->setData(KindRole, CommonItem);
        // Here IndexRole indexes kCommonSchedules, not the user's lines. KindRole tells
        // PatternListClick which one it is.
        item->setData(IndexRole, static_cast<int>(i));
        item->setData(ShareRole, ToQt(NightShareText(schedule.letters)));
        item->setToolTip(ToQt(schedule.letters) + QStringLiteral(": ") +
                         ToQt(NightShareText(schedule.letters)) + QStringLiteral(" of the nights"));
    }
    ShowChosenPattern();
    // The stored alias is shown as it is and not checked again, because loading_ is still set.
    Alias->setText(ToQt(dialog_.Alias));
    LoadTimes();
    // Stays disabled for the rest of a showing whose patterns file failed to read.
    ApplyStandardBtn->setEnabled(dialog_.ApplyEnabled);
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    loading_ = false;
}

void TCustomPatterns::LoadTimes()
{
    ONStrtTime->setText(ToQt(dialog_.ONStrtTime));
    ONEndTime->setText(ToQt(dialog_.ONEndTime));
    DVStrtTime->setText(ToQt(dialog_.DVStrtTime));
    DVEndTime->setText(ToQt(dialog_.DVEndTime));
}

void TCustomPatterns::PatternListClick()
{
    int row = -1;
    // The list is single-selection, so there is at most one selected row. The lowest row is taken
    // in any case.
    for (const QListWidgetItem* item : PatternList->selectedItems())
        row = row < 0 ? PatternList->row(item) : std::min(row, PatternList->row(item));
    if (row < 0)
        return;
    const QListWidgetItem* item = PatternList->item(row);
    const int index = item->data(IndexRole).toInt();
    switch (item->data(KindRole).toInt()) {
    case UserItem:
        ChooseCustomPattern(dialog_, index, ctx_.prompter);
        break;
    case CommonItem:
        ChooseCommonSchedule(dialog_, index, ctx_.prompter);
        break;
    // The heading, or an item without a kind, changes nothing.
    default:
        return;
    }
    ShowChosenPattern();
    // The alias was already checked in ChoosePattern. The guard keeps AliasChange from checking it
    // a second time.
    loading_ = true;
    Alias->setText(ToQt(dialog_.Alias));
    loading_ = false;
}

void TCustomPatterns::ShowChosenPattern()
{
    PatternNameLabel->setText(ToQt(dialog_.ChosenName));
    PatternLabel->setText(ToQt(dialog_.ChosenLetters));
    ShowCycle();
}

void TCustomPatterns::ShowCycle()
{
    const Preferences& p = ctx_.state.Prefs;
    // Colours are read from the preferences on every redraw, so the strip follows the calendar's
    // current colours.
    strip_->SetColours(p.BACKGRNDCOL, p.OVERNITECOL, p.DAYVISITCOL);
    strip_->SetCycle(ChosenCycle(dialog_));
    // Room for the scroll bar only when a long cycle needs it.
    const bool scrolls = strip_->sizeHint().width() > stripArea_->viewport()->width();
    stripArea_->setFixedHeight(strip_->sizeHint().height() +
                               (scrolls ? stripArea_->horizontalScrollBar()->sizeHint().height() : 0));
    // With no pattern the strip is empty and the legend is cleared.
    if (!dialog_.PatternChosen || dialog_.ChosenLetters.empty()) {
        legend_->clear();
        return;
    }
    // The cycle's length and share, and what the strip's colours stand for.
    auto swatch = [](std::uint32_t bgr, const QString& fill) {
        return QStringLiteral("<span style=\"background-color:%1; color:%1\">%2</span>")
            .arg(FromColourRef(bgr).name(), fill);
    };
    const QString box = QStringLiteral("&#9608;&#9608;");
    const QColor visit = FromColourRef(p.DAYVISITCOL);
    legend_->setText(
        QStringLiteral("%1-day cycle, %2 of the nights &nbsp;&nbsp; %3 overnight &nbsp; "
                       "<span style=\"color:%4\"><b>&#9644;</b></span> day visit &nbsp; %5 neither")
            .arg(dialog_.ChosenLetters.size())
            .arg(ToQt(NightShareText(dialog_.ChosenLetters)), swatch(p.OVERNITECOL, box), visit.name(),
                 swatch(p.BACKGRNDCOL, box)));
}

void TCustomPatterns::AliasChange(const QString& text)
{
    if (loading_)
        return;
    // Each keystroke goes through the same check as a chosen name, and the edit is rewritten when
    // the check changed the text. The textChanged raised by that rewrite runs the check again on
    // the checked text.
    const std::string typed = FromQt(text);
    dialog_.Alias = CheckPatternNameText(typed, ctx_.prompter);
    if (dialog_.Alias != typed)
        Alias->setText(ToQt(dialog_.Alias));
}

void TCustomPatterns::PickTime(CustomTimeField field)
{
    QLineEdit* edit = findChild<QLineEdit*>(QString::fromLatin1(FieldName(field)));
    // The position and title are passed only to the Qt chooser. Any other time service opens with
    // its own defaults.
    if (auto* chooser = dynamic_cast<QtTimeChooser*>(&ctx_.times)) {
        // The picker opens below the field it sets.
        chooser->SetNextPosition(edit->mapToGlobal(QPoint(0, edit->height() * 2)));
        chooser->SetNextTitle(ToQt(CustomPickerTitle(field)));
    }
    // Only a confirmed pick reloads the edits. A cancelled pick leaves them as they were.
    if (PickCustomPatternTime(dialog_, ctx_, field))
        LoadTimes();
}

void TCustomPatterns::AfterOperation(const CustomPatternResult& result)
{
    // The checks may have put typed texts into their items' spelling.
    range_->Load();
    UndoBtn->setEnabled(dialog_.UndoEnabled);
    range_->Focus(result.focus);
}

void TCustomPatterns::ApplyStandardBtnClick()
{
    // Store copies the combos' current texts into dialog_.range before the checks read them.
    range_->Store();
    AfterOperation(ApplyCustomPattern(dialog_, ctx_));
}

void TCustomPatterns::PreviewBtnClick()
{
    range_->Store();
    // Without a chosen pattern there is nothing to lay on: the calendar as it is.
    if (!dialog_.PatternChosen || dialog_.ChosenLetters.empty() || !PreviewTrialHook()) {
        if (PreviewHook())
            PreviewHook()();
        return;
    }
    // No trial is previewed when Apply would refuse on the copy.
    if (const auto trial = CustomPatternTrial(dialog_, ctx_))
        PreviewTrialHook()(*trial);
}

void TCustomPatterns::RemoveCustPatBtnClick()
{
    // Remove reads the same range, so the combos are stored first here too.
    range_->Store();
    AfterOperation(RemoveCustomPattern(dialog_, ctx_));
}

void TCustomPatterns::UndoBtnClick()
{
    UndoPattern(dialog_, ctx_);
    // Only the Undo button is refreshed here; the range combos are not reloaded.
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

void TCustomPatterns::BitBtn1Click()
{
    SaveClosePattern(dialog_);
    accept();
}

void TCustomPatterns::CancelBtnClick()
{
    // The dialog closes only when CancelPattern agrees. Otherwise the showing goes on.
    if (CancelPattern(dialog_, ctx_))
        QDialog::reject();
}

void TCustomPatterns::reject()
{
    // Escape and the window's close box both arrive here, and are passed on only when
    // CloseBoxQuery agrees.
    if (CloseBoxQuery(dialog_, ctx_))
        QDialog::reject();
}

void TCustomPatterns::done(int result)
{
    // accept and every agreed reject end here, so the showing is closed exactly on the way out.
    PatternDialogClosed(dialog_);
    QDialog::done(result);
}

bool TCustomPatterns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (auto field : {CustomTimeField::ONStrtTime, CustomTimeField::ONEndTime,
                           CustomTimeField::DVStrtTime, CustomTimeField::DVEndTime}) {
            // Only the four time edits are matched, by their object names. Returning true consumes
            // the release.
            if (watched->objectName() == QLatin1String(FieldName(field))) {
                PickTime(field);
                return true;
            }
        }
    }
    // All other events, and releases on other watched objects, go on to QDialog.
    return QDialog::eventFilter(watched, event);
}

} // namespace hs
