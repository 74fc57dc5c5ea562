/*
 * Shows the custom repeat pattern editor as a Qt dialog whose widgets only mirror the
 * RepeatPatternEditor held in editor_; all the rules live in the hs editor functions. The first
 * showing opens the editor and copies the struct into the controls. Each button then pulls the
 * edits' texts into the struct, calls one editor function, and shows the struct's letters, carets
 * and list again. Messages go through ShowFirstPrompter, so the window is brought up to date
 * before any box appears. Every close ends in done, which calls EditorClosed.
 */
#include "repeat_pattern_window.h"

#include "common_schedules.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/text_codec.h"

#include <functional>

namespace hs {

namespace {

// Passes every message on, after letting the window show what the logic has written so far.
class ShowFirstPrompter final : public Prompter
{
public:
    // Holds a reference to the inner prompter, so the wrapper must not outlive it; the click
    // handlers build it on the stack for one call.
    ShowFirstPrompter(Prompter& inner, std::function<void()> before)
        : inner_(inner), before_(std::move(before))
    {}
    // Runs before_ first, so a message about bad letters is on screen while the carets under those
    // letters are already showing.
    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override
    {
        before_();
        return inner_.Ask(kind, text, buttons);
    }
    PromptButton AskQuestionBox(std::string_view line1, std::string_view line2) override
    {
        before_();
        return inner_.AskQuestionBox(line1, line2);
    }

private:
    Prompter& inner_;
    std::function<void()> before_;
};

} // namespace

// Only builds the widgets and connects them; the list is loaded in showEvent. Every widget has
// this dialog or one of its children as parent, so Qt deletes them with it.
TMakeRepeatPattern::TMakeRepeatPattern(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Add/Modify a Custom Repeat Pattern"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(
        QStringLiteral("Add/Modify a Custom Repeat Pattern of  Overnight Stays  or Day Visits "), this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.2);
    heading->setFont(hf);
    outer->addWidget(heading);

    auto* body = new QHBoxLayout;
    outer->addLayout(body);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* instructions =
        new QLabel(QStringLiteral("To build a pattern enter a \"D\" for a Day Visit, an \"O\" for "
                                  "an Overnight Stay, and an \"N\" for neither a Day Visit or "
                                  "Overnight Stay."),
                   panel);
    instructions->setObjectName(QStringLiteral("Instructions"));
    instructions->setWordWrap(true);
    instructions->setFixedWidth(420);
    panelLayout->addWidget(instructions);
    panelLayout->addSpacing(8);
    panelLayout->addWidget(new QLabel(QStringLiteral("Enter a Name for this Pattern:"), panel));
    PatternName = new QLineEdit(panel);
    PatternName->setObjectName(QStringLiteral("PatternName"));
    // The edit stops typing at kMaxPatternName, which is tcl::kMaxName, the length at which the
    // name check gives its "Stop!" notice.
    PatternName->setMaxLength(static_cast<int>(kMaxPatternName));
    panelLayout->addWidget(PatternName);
    panelLayout->addWidget(new QLabel(QStringLiteral("Enter Your Repeat Pattern:"), panel));
    // One fixed-width font, so each caret of the error line stands under its letter.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    UserPattrn = new QLineEdit(panel);
    UserPattrn->setObjectName(QStringLiteral("UserPattrn"));
    // kMaxPatternLetters (255) caps the letters the edit accepts.
    UserPattrn->setMaxLength(static_cast<int>(kMaxPatternLetters));
    UserPattrn->setFont(fixed);
    panelLayout->addWidget(UserPattrn);
    ErrorLbl = new QLabel(panel);
    ErrorLbl->setObjectName(QStringLiteral("ErrorLbl"));
    ErrorLbl->setFont(fixed);
    ErrorLbl->setTextFormat(Qt::PlainText);
    ErrorLbl->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Line the carets up with the letters inside the edit's frame.
    ErrorLbl->setContentsMargins(UserPattrn->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2, 0, 0, 0);
    // Keeps one text row reserved, so the layout does not move when the error line is empty.
    ErrorLbl->setMinimumHeight(ErrorLbl->fontMetrics().height());
    panelLayout->addWidget(ErrorLbl);
    panelLayout->addWidget(
        new QLabel(QStringLiteral("Example:  Two Overnights, followed by no visit, followed by "
                                  "three day visits would be"),
                   panel));
    panelLayout->addWidget(new QLabel(QStringLiteral("entered as OONDDD"), panel));
    panelLayout->addSpacing(8);
    AcceptBtn = new QPushButton(QStringLiteral("&Accept and Add to Custom Pattern List"), panel);
    AcceptBtn->setObjectName(QStringLiteral("AcceptBtn"));
    // Accept is the default, so Enter in either edit accepts; every other button has
    // setAutoDefault(false), so focus on it does not take Enter away from Accept.
    AcceptBtn->setDefault(true);
    panelLayout->addWidget(AcceptBtn);
    // A common schedule copied into the edits is the start of a variant of the user's own.
    panelLayout->addSpacing(8);
    panelLayout->addWidget(new QLabel(QStringLiteral("Or start from a common schedule:"), panel));
    auto* copyRow = new QHBoxLayout;
    CommonScheduleBox = new QComboBox(panel);
    CommonScheduleBox->setObjectName(QStringLiteral("CommonScheduleBox"));
    // Entries are added in kCommonSchedules order, so the combo's current index is the index
    // CopyCommonSchedule expects.
    for (const CommonSchedule& schedule : kCommonSchedules)
        CommonScheduleBox->addItem(ToQt(schedule.name) + QStringLiteral("  (") +
                                   ToQt(NightShareText(schedule.letters)) + QStringLiteral(" nights)"));
    copyRow->addWidget(CommonScheduleBox, 1);
    CopyScheduleBtn = new QPushButton(QStringLiteral("Co&py into the Fields"), panel);
    CopyScheduleBtn->setObjectName(QStringLiteral("CopyScheduleBtn"));
    CopyScheduleBtn->setAutoDefault(false);
    CopyScheduleBtn->setToolTip(
        QStringLiteral("Put the schedule's name and letters into the fields above, to change and add"));
    copyRow->addWidget(CopyScheduleBtn);
    panelLayout->addLayout(copyRow);
    panelLayout->addStretch();
    body->addWidget(panel);

    auto* listGroup = new QGroupBox(QStringLiteral("Custom Pattern List"), this);
    listGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto* listLayout = new QVBoxLayout(listGroup);
    PatsList = new QListWidget(listGroup);
    PatsList->setObjectName(QStringLiteral("PatsList"));
    PatsList->setSelectionMode(QAbstractItemView::SingleSelection);
    PatsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PatsList->setMinimumWidth(260);
    listLayout->addWidget(PatsList);
    auto* listButtons = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("&Modify"), listGroup);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn5 = new QPushButton(QStringLiteral("&Delete"), listGroup);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    // Modify and Delete never become default when they get focus, so Enter still means Accept.
    for (QPushButton* b : {BitBtn3, BitBtn5}) {
        b->setAutoDefault(false);
        listButtons->addWidget(b);
    }
    listLayout->addLayout(listButtons);
    body->addWidget(listGroup, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    SaveAndClose = new QPushButton(QStringLiteral("&Save/Close"), this);
    SaveAndClose->setObjectName(QStringLiteral("SaveAndClose"));
    BitBtn4 = new QPushButton(QStringLiteral("&Cancel"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    for (QPushButton* b : {SaveAndClose, BitBtn4}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    // Only the name is checked as it is typed; the letters are checked when Accept or Save/Close
    // runs.
    connect(PatternName, &QLineEdit::textChanged, this, &TMakeRepeatPattern::PatternNameChange);
    connect(AcceptBtn, &QPushButton::clicked, this, &TMakeRepeatPattern::AcceptBtnClick);
    connect(CopyScheduleBtn, &QPushButton::clicked, this, &TMakeRepeatPattern::CopyScheduleBtnClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TMakeRepeatPattern::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TMakeRepeatPattern::BitBtn5Click);
    connect(SaveAndClose, &QPushButton::clicked, this, &TMakeRepeatPattern::SaveAndCloseClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TMakeRepeatPattern::BitBtn4Click);
}

TMakeRepeatPattern::~TMakeRepeatPattern() = default;

void TMakeRepeatPattern::showEvent(QShowEvent* event)
{
    // The editor is opened only while Prepared is false, so showing the dialog again keeps the
    // edits and list it already holds.
    if (!editor_.Prepared) {
        const bool opened = OpenRepeatPatternEditor(editor_, ctx_.ClientFolder, ctx_.prompter);
        LoadControls();
        if (!opened)
            QTimer::singleShot(0, this, [this] { done(Rejected); });
    }
    QDialog::showEvent(event);
}

void TMakeRepeatPattern::LoadControls()
{
    // With loading_ set, PatternNameChange ignores the text set here, so a stored name does not
    // raise the name notices again; only the name edit is guarded because only it is connected to
    // textChanged.
    loading_ = true;
    PatternName->setText(ToQt(editor_.PatternName));
    loading_ = false;
    UserPattrn->setText(ToQt(editor_.UserPattrn));
    ErrorLbl->setText(ToQt(editor_.ErrorLbl));
    LoadList();
}

void TMakeRepeatPattern::LoadList()
{
    PatsList->clear();
    for (const std::string& line : editor_.PatsList)
        PatsList->addItem(ToQt(line));
}

void TMakeRepeatPattern::Focus(EditorFocus focus)
{
    if (focus == EditorFocus::PatternName)
        PatternName->setFocus();
    else if (focus == EditorFocus::UserPattrn)
        UserPattrn->setFocus();
}

// Returns -1 when nothing is selected, and the lowest row if several are, so Modify and Delete
// always receive one index.
int TMakeRepeatPattern::SelectedRow() const
{
    int row = -1;
    for (const QListWidgetItem* item : PatsList->selectedItems()) {
        const int r = PatsList->row(item);
        if (row < 0 || r < row)
            row = r;
    }
    return row;
}

void TMakeRepeatPattern::PatternNameChange(const QString& text)
{
    // Text put in by LoadControls is skipped.
    if (loading_)
        return;
    const std::string typed = FromQt(text);
    editor_.PatternName = CheckPatternNameText(typed, ctx_.prompter);
    // When the check cut the text, setting it fires textChanged again, so this slot runs once more
    // on the cut text.
    if (editor_.PatternName != typed) {
        // Setting the cut text checks it again, as typing it would.
        PatternName->setText(ToQt(editor_.PatternName));
    }
}

// Must run before an operation that reads the edits, since the struct holds no other copy of what
// was typed since the last operation.
void TMakeRepeatPattern::TakeEdits()
{
    editor_.PatternName = FromQt(PatternName->text());
    editor_.UserPattrn = FromQt(UserPattrn->text());
}

void TMakeRepeatPattern::ShowLetters()
{
    UserPattrn->setText(ToQt(editor_.UserPattrn));
    ErrorLbl->setText(ToQt(editor_.ErrorLbl));
}

// Accept may rewrite the letters and the caret line, so they are shown after it; the list is
// reloaded only when a pattern was appended, which keeps the selection otherwise.
void TMakeRepeatPattern::AcceptBtnClick()
{
    TakeEdits();
    const std::size_t before = editor_.PatsList.size();
    ShowFirstPrompter prompter(ctx_.prompter, [this] { ShowLetters(); });
    const EditorFocus focus = AcceptRepeatPattern(editor_, prompter);
    ShowLetters();
    if (editor_.PatsList.size() != before)
        LoadList();
    Focus(focus);
}

// Copies the chosen schedule into the struct, then puts its name in through setText, so
// PatternNameChange checks it, and leaves the name selected for renaming.
void TMakeRepeatPattern::CopyScheduleBtnClick()
{
    CopyCommonSchedule(editor_, CommonScheduleBox->currentIndex());
    // The name goes in as if typed, so its rules apply to it.
    PatternName->setText(ToQt(editor_.PatternName));
    ShowLetters();
    PatternName->setFocus();
    PatternName->selectAll();
}

// A None result leaves every control as it was. Otherwise the pattern has moved from the list into
// the edits, so both edits are filled and the list is reloaded.
void TMakeRepeatPattern::BitBtn3Click()
{
    const EditorFocus focus = ModifyRepeatPattern(editor_, SelectedRow(), ctx_.prompter);
    if (focus == EditorFocus::None)
        return;
    // The name goes in as if typed, so its rules apply to it.
    PatternName->setText(ToQt(editor_.PatternName));
    UserPattrn->setText(ToQt(editor_.UserPattrn));
    LoadList();
    Focus(focus);
}

// DeleteRepeatPattern writes the file itself; the list widget is rebuilt only when a line was
// really removed.
void TMakeRepeatPattern::BitBtn5Click()
{
    const std::size_t before = editor_.PatsList.size();
    DeleteRepeatPattern(editor_, SelectedRow(), ctx_.ClientFolder, ctx_.prompter);
    if (editor_.PatsList.size() != before)
        LoadList();
}

// The wrapper here also reloads the list, because the logic may add a pattern taken out by Modify
// back before it asks its question. When the editor stays open, the state is shown and the focus
// goes where the logic points.
void TMakeRepeatPattern::SaveAndCloseClick()
{
    // A pattern out for Modify may be accepted from the edits on the way.
    TakeEdits();
    ShowFirstPrompter prompter(ctx_.prompter, [this] {
        ShowLetters();
        LoadList();
    });
    EditorFocus focus = EditorFocus::None;
    if (SaveAndCloseEditor(editor_, ctx_.ClientFolder, prompter, &focus)) {
        accept();
        return;
    }
    ShowLetters();
    LoadList();
    Focus(focus);
}

// Calls QDialog::reject directly, past this class's reject override, so EditorCloseQuery is not
// asked a second time after CancelEditor has agreed.
void TMakeRepeatPattern::BitBtn4Click()
{
    if (CancelEditor(editor_, ctx_.prompter))
        QDialog::reject();
}

// Escape and the close box end here; the dialog closes only when EditorCloseQuery allows it.
void TMakeRepeatPattern::reject()
{
    if (EditorCloseQuery(editor_, ctx_.prompter))
        QDialog::reject();
}

// accept, QDialog::reject and the queued done(Rejected) all pass through here, so EditorClosed
// runs before the result is set on every close.
void TMakeRepeatPattern::done(int result)
{
    EditorClosed(editor_);
    QDialog::done(result);
}

// A new dialog, and with it a new editor_, is made for each call; exec blocks until it closes and
// the dialog is destroyed on return.
void ShowRepeatPatternEditor(AppContext& ctx, QWidget* parent)
{
    TMakeRepeatPattern editor(ctx, parent);
    editor.exec();
}

} // namespace hs
