/*
 * Builds and runs the "Add/Remove a Custom List" dialog over a CustomListDialogState that outlives
 * each dialog object, because the registry passes the same static state to every one it makes. On
 * the first show it prepares the state and loads the controls, then lets the user choose a file
 * from the event loop. A single-shot timer then asks CustomListCloseCheck whether the dialog must
 * close again with Cancel. Apply, Remove and Preview pass the selected rows, as indices into the
 * state's CustomDates, to the functions of custom_list.h. Undo, Save/Close, Cancel and the close
 * box go to the shared pattern-dialog handlers. The four time edits open a picker, which an
 * application-wide event filter places over its group.
 */
#include "custom_list_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/bulk_dialogs.h"
#include "core/preview_hook.h"
#include "core/user_clock_dialog.h"
#include "platform/text_codec.h"

namespace hs {

TACustomList::TACustomList(AppContext& ctx, CustomListDialogState& dialog, FileChooser& files,
                           QWidget* parent)
    : QDialog(parent), ctx_(ctx), dialog_(dialog), files_(files)
{
    setObjectName(QStringLiteral("TACustomList"));
    setWindowTitle(QStringLiteral("Add/Remove a Custom List"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Custom List"), this);
    group->setObjectName(QStringLiteral("CustomListGroup"));
    group->setToolTip(QStringLiteral("Add or remove holidays from a custom list."));
    auto* g = new QVBoxLayout(group);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Reason List File Name:"), group));
    CustomReason = new QLineEdit(group);
    CustomReason->setObjectName(QStringLiteral("CustomReason"));
    CustomReason->setReadOnly(true);
    nameRow->addWidget(CustomReason, 1);
    g->addLayout(nameRow);
    CreationLbl = new QLabel(QStringLiteral("Created For Year:"), group);
    CreationLbl->setObjectName(QStringLiteral("CreationLbl"));
    CreationLbl->setTextFormat(Qt::PlainText);
    CreationLbl->setWordWrap(true);
    g->addWidget(CreationLbl);
    CustomDates = new QListWidget(group);
    CustomDates->setObjectName(QStringLiteral("CustomDates"));
    // ExtendedSelection lets Shift and Ctrl select several lines, and Selected returns all of
    // them.
    CustomDates->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CustomDates->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CustomDates->setToolTip(
        QStringLiteral("Select Day Visits (DV) or Overnight Stays (ON) to mark on your calendar"));
    CustomDates->setMinimumSize(460, 260);
    g->addWidget(CustomDates, 1);
    outer->addWidget(group, 1);

    ApplyCustomBtn = new QPushButton(QStringLiteral("&Apply"), this);
    // The button's own mnemonic is Alt+A; the instruction only shows it underlined, as a second shortcut on
    // the same letter would make both ambiguous.
    auto* instruction = new QLabel(
        QStringLiteral("Select a day (or days), adjust times if needed, then click <u>A</u>pply to mark them on your "
                       "Calendar"),
        this);
    instruction->setTextFormat(Qt::RichText);
    outer->addWidget(instruction);

    auto* times = new QHBoxLayout;
    static constexpr std::array<const char*, 4> editNames = {"OverNiteStrtTime", "OverNiteEndTime",
                                                             "DayVisitStrtTime", "DayVisitEndTime"};
    // kind 0 is the overnight group and kind 1 the day visit group, and row 0 is pickup. So kind *
    // 2 + row runs 0 to 3 in CustomListTime order; for example, the day visit dropoff is 1 * 2 + 1
    // = 3, DayVisitEnd.
    for (int kind = 0; kind < 2; ++kind) {
        auto* box = new QGroupBox(
            kind == 0 ? QStringLiteral("Overnight Stay Times") : QStringLiteral("Day Visit Times"), this);
        box->setObjectName(kind == 0 ? QStringLiteral("OvernightTimesGroup")
                                     : QStringLiteral("DayVisitTimesGroup"));
        box->setToolTip(
            kind == 0
                ? QStringLiteral("If you'd like, modify the template overnight stay start and stop times.")
                : QStringLiteral("If you'd like, modify the template day visit start and stop times."));
        auto* grid = new QGridLayout(box);
        for (int row = 0; row < 2; ++row) {
            const auto index = static_cast<std::size_t>(kind * 2 + row);
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QString::fromLatin1(editNames[index]));
            // Read-only so the time changes only through the picker; the event filter below turns
            // a click on the edit into the same PickTime as its "..." button.
            edit->setReadOnly(true);
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00PM")) * 2);
            edit->setCursor(Qt::PointingHandCursor);
            edit->installEventFilter(this);
            auto* button = new QToolButton(box);
            button->setObjectName(QString::fromLatin1(editNames[index]) + QStringLiteral("Btn"));
            button->setText(QStringLiteral("..."));
            grid->addWidget(
                new QLabel(row == 0 ? QStringLiteral("Pickup:") : QStringLiteral("Dropoff:"), box), row, 0);
            grid->addWidget(edit, row, 1);
            grid->addWidget(button, row, 2);
            timeEdits_[index] = edit;
            timeButtons_[index] = button;
            connect(button, &QToolButton::clicked, this,
                    [this, index] { PickTime(static_cast<CustomListTime>(index)); });
        }
        times->addWidget(box);
    }
    outer->addLayout(times);

    auto* buttons = new QHBoxLayout;
    auto setUp = [this, buttons](QPushButton* b, const char* name, const QString& hint) {
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // With autoDefault off, Enter does not press a button just because it has focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    setUp(ApplyCustomBtn, "ApplyCustomBtn",
          QStringLiteral("Click to mark the selected Overnights (ON) and Day Visits (DV) on your calendar."));
    RemoveCustomBtn = new QPushButton(QStringLiteral("&Remove"), this);
    setUp(RemoveCustomBtn, "RemoveCustomBtn",
          QStringLiteral(
              "Click to remove the selected Overnight Stays (ON) and Day Visits (DV) from your calendar."));
    PreviewBtn = new QPushButton(QStringLiteral("&Preview"), this);
    setUp(PreviewBtn, "PreviewBtn", QStringLiteral("Preview the results of your changes."));
    // Preview is enabled only when a PreviewHook is installed when the dialog is built;
    // PreviewBtnClick still checks both hooks before calling them.
    PreviewBtn->setEnabled(static_cast<bool>(PreviewHook()));
    connect(PreviewBtn, &QPushButton::clicked, this, &TACustomList::PreviewBtnClick);
    UndoBtn = new QPushButton(QStringLiteral("&Undo"), this);
    setUp(UndoBtn, "UndoBtn", QStringLiteral("Undo any chages you have made."));
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("&Save/Close"), this);
    setUp(BitBtn1, "BitBtn1", QStringLiteral("Exit and save all your changes."));
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    setUp(CancelBtn, "CancelBtn", QStringLiteral("Close the form and discard ALL changes you have made."));
    outer->addLayout(buttons);

    connect(ApplyCustomBtn, &QPushButton::clicked, this, &TACustomList::ApplyCustomBtnClick);
    connect(RemoveCustomBtn, &QPushButton::clicked, this, &TACustomList::RemoveCustomBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TACustomList::UndoBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TACustomList::BitBtn1Click);
    connect(CancelBtn, &QPushButton::clicked, this, &TACustomList::CancelBtnClick);

    // Started at the end of ChooseFile, so the close check runs 250 ms after the file step is
    // over, and only once per start.
    ChkClose = new QTimer(this);
    ChkClose->setObjectName(QStringLiteral("ChkClose"));
    ChkClose->setSingleShot(true);
    ChkClose->setInterval(250);
    connect(ChkClose, &QTimer::timeout, this, &TACustomList::ChkCloseTimer);
}

TACustomList::~TACustomList()
{
    // done also calls PatternDialogClosed; this covers a dialog that is destroyed while its state
    // is still marked Prepared.
    if (dialog_.Prepared)
        PatternDialogClosed(dialog_);
}

void TACustomList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event that finds the state already Prepared leaves the state and the controls as they
    // are.
    if (dialog_.Prepared)
        return;
    // A close check still pending must not fire while the state is being prepared afresh.
    ChkClose->stop();
    PrepareCustomListOpening(dialog_);
    LoadControls();
    // The file dialog opens over the shown dialog.
    QTimer::singleShot(0, this, &TACustomList::ChooseFile);
}

void TACustomList::ChooseFile()
{
    // The result is not needed here: the controls are loaded from the state either way, and the
    // close check decides from FileAccepted whether the dialog stays.
    ChooseCustomListFile(dialog_, ctx_, files_);
    LoadControls();
    ChkClose->start();
}

void TACustomList::ChkCloseTimer()
{
    ChkClose->stop();
    // Calls QDialog::reject rather than the override, so closing after no file was accepted asks
    // no close-box question.
    if (CustomListCloseCheck(dialog_, ctx_.prompter))
        QDialog::reject();
}

void TACustomList::LoadControls()
{
    CustomReason->setText(ToQt(dialog_.CustomReason));
    // An empty header keeps the label's current text, which at first is "Created For Year:".
    if (!dialog_.CreationLbl.empty())
        CreationLbl->setText(ToQt(dialog_.CreationLbl));
    // Cleared and refilled in state order, so row i always shows CustomDates[i] and the row
    // numbers from Selected can index that vector.
    CustomDates->clear();
    for (const std::string& line : dialog_.CustomDates)
        CustomDates->addItem(ToQt(line));
    for (std::size_t i = 0; i < 4; ++i)
        timeEdits_[i]->setText(ToQt(CustomListTimeField(dialog_, static_cast<CustomListTime>(i))));
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

std::vector<std::size_t> TACustomList::Selected() const
{
    // Rows are collected in ascending order.
    std::vector<std::size_t> rows;
    for (int i = 0; i < CustomDates->count(); ++i) {
        if (CustomDates->item(i)->isSelected())
            rows.push_back(static_cast<std::size_t>(i));
    }
    return rows;
}

void TACustomList::PickTime(CustomListTime which)
{
    const auto index = static_cast<std::size_t>(which);
    // The picker opens centred over the times group, just above it; it is placed once its size is known.
    pickerGroup_ = timeEdits_[index]->parentWidget();
    // Installed on the whole application for the length of the pick, so the picker's Show event
    // reaches eventFilter, which places it; removed right after, so no further application events
    // pass through this dialog.
    qApp->installEventFilter(this);
    const bool picked = PickCustomListTime(dialog_, ctx_, which);
    qApp->removeEventFilter(this);
    pickerGroup_ = nullptr;
    // When the picker is cancelled, the edit keeps its old text.
    if (picked)
        timeEdits_[index]->setText(ToQt(CustomListTimeField(dialog_, which)));
}

void TACustomList::PlacePicker(QWidget* picker)
{
    // For example, with a group 300 wide and a picker of 200 by 120, the local point is (50,
    // -120), so the picker's bottom edge meets the group's top edge, centred.
    const QSize size = picker->frameGeometry().size();
    QPoint at = pickerGroup_->mapToGlobal(QPoint((pickerGroup_->width() - size.width()) / 2, -size.height()));
    if (const QScreen* screen = pickerGroup_->screen()) {
        const QRect area = screen->availableGeometry();
        // std::max keeps the upper bound no lower than the lower one, as std::clamp requires; a
        // picker wider or taller than the area is pinned to its left or top edge. A group near the
        // top of the screen pushes y down to area.top, and the picker then covers the group.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    }
    picker->move(at);
}

void TACustomList::ApplyCustomBtnClick()
{
    // The result is not used here; only the Undo button follows the state's flag.
    ApplyCustomList(dialog_, ctx_, Selected());
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

void TACustomList::PreviewBtnClick()
{
    const std::vector<std::size_t> selected = Selected();
    // Without a selected line there is nothing to lay on: the calendar as it is.
    if (selected.empty() || !PreviewTrialHook()) {
        if (PreviewHook())
            PreviewHook()();
        return;
    }
    if (const auto trial = CustomListTrial(dialog_, ctx_, selected))
        PreviewTrialHook()(*trial);
}

void TACustomList::RemoveCustomBtnClick()
{
    RemoveCustomList(dialog_, ctx_, Selected());
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

void TACustomList::UndoBtnClick()
{
    UndoPattern(dialog_, ctx_);
    UndoBtn->setEnabled(dialog_.UndoEnabled);
}

void TACustomList::BitBtn1Click()
{
    SaveClosePattern(dialog_);
    accept();
}

void TACustomList::CancelBtnClick()
{
    // CancelPattern decides whether to close; QDialog::reject skips the override, so no second
    // close question follows.
    if (CancelPattern(dialog_, ctx_))
        QDialog::reject();
}

void TACustomList::reject()
{
    // Escape and the close box both come here; CloseBoxQuery decides whether the dialog really
    // closes.
    if (CloseBoxQuery(dialog_, ctx_))
        QDialog::reject();
}

void TACustomList::done(int result)
{
    // Accept and every reject end here. Stopping the timer keeps a pending close check from
    // running on a closed dialog.
    ChkClose->stop();
    PatternDialogClosed(dialog_);
    QDialog::done(result);
}

bool TACustomList::eventFilter(QObject* watched, QEvent* event)
{
    // Only a TUserClock shown during a pick is placed, at Show, when its frame size is known.
    if (event->type() == QEvent::Show && pickerGroup_) {
        if (auto* clock = qobject_cast<TUserClock*>(watched))
            PlacePicker(clock);
    }
    // A release on a time edit opens its picker and is consumed, so the edit itself sees no click.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t i = 0; i < timeEdits_.size(); ++i) {
            if (watched == timeEdits_[i]) {
                PickTime(static_cast<CustomListTime>(i));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterCustomListDialog(FileChooser& files)
{
    // One state for the whole run of the program, shared by every dialog the registry makes.
    // `files` is captured by reference and must outlive the registry entry. The bool argument is
    // ignored.
    static CustomListDialogState state;
    RegisterBulkDialog(BulkDialog::CustomList, [&files](AppContext& ctx, bool, QWidget* parent) {
        return std::unique_ptr<QDialog>(new TACustomList(ctx, state, files, parent));
    });
}

} // namespace hs
