/*
 * Builds a modal editor for one day's overnight or day-visit mark. The constructor lays out the
 * reason box, the two read-only time boxes, the no-nap box and the buttons once, and Run refills
 * them from a OneDayRequest on every showing. Times change only through PickTime, which is reached
 * by the tool buttons or by a mouse press that eventFilter catches. Any change of a time box, or a
 * click on the no-nap box, sets TimesTouched. OK goes through accept, which hands the values to
 * OneDayOkChecks and closes only when they pass; Run then reads the boxes into a OneDayAnswer.
 */
#include "set_aon_day_dialog.h"

#include "day_dialog_checks.h"
#include "what_happened_dialog.h"
#include "platform/text_codec.h"
#include "platform/typed_reason_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hs {

TSetAONDay::TSetAONDay(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("SetAONDay"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ReasonLbl1 = new QLabel(this);
    ReasonLbl1->setObjectName(QStringLiteral("ReasonLbl1"));
    QFont bold = ReasonLbl1->font();
    bold.setBold(true);
    ReasonLbl1->setFont(bold);

    EditReason = new QComboBox(this);
    EditReason->setObjectName(QStringLiteral("EditReason"));
    EditReason->setEditable(true);
    // Typed text stays in the edit field only; NoInsert keeps it out of the list of offered
    // reasons.
    EditReason->setInsertPolicy(QComboBox::NoInsert);
    EditReason->lineEdit()->setMaxLength(static_cast<int>(kMaxEditorReason));
    KeepTypedReason(EditReason);
    EditReason->setMinimumWidth(300);
    // textEdited fires only for the user's typing, so the setEditText calls in ReasonEdited, Run
    // and accept do not loop back here.
    connect(EditReason->lineEdit(), &QLineEdit::textEdited, this, &TSetAONDay::ReasonEdited);

    auto timeBox = [&](const char* name) {
        auto* e = new QLineEdit(QStringLiteral("<None>"), this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        // Wide enough for a sample time text in the current font, plus 6 pixels for the frame.
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00PMWW")) + 6);
        // The boxes are read-only; eventFilter turns a mouse press on either of them into the time
        // picker.
        e->installEventFilter(this);
        // Fires on every setText, including Run's own filling, which is why Run clears
        // TimesTouched only after it sets the times.
        connect(e, &QLineEdit::textChanged, this, [this] { TimesTouched = true; });
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name) + QStringLiteral("Btn"));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Pick a time"));
        connect(b, &QToolButton::clicked, this, [this, e] { PickTime(e); });
        return std::pair{e, b};
    };
    auto [strt, strtBtn] = timeBox("StrtTime");
    auto [end, endBtn] = timeBox("EndTime");
    StrtTime = strt;
    EndTime = end;

    ONNoNap = new QCheckBox(this);
    ONNoNap->setObjectName(QStringLiteral("ONNoNap"));
    connect(ONNoNap, &QCheckBox::clicked, this, [this] { TimesTouched = true; });

    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("&Reason:"), EditReason), 0, 0);
    grid->addWidget(EditReason, 0, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("&Pickup Time:"), StrtTime), 1, 0);
    grid->addWidget(StrtTime, 1, 1);
    grid->addWidget(strtBtn, 1, 2);
    grid->addItem(new QSpacerItem(16, 1), 1, 3);
    grid->addWidget(label(QStringLiteral("&Dropoff Time:"), EndTime), 1, 4);
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(EndTime);
    endRow->addWidget(endBtn);
    endRow->addStretch();
    grid->addLayout(endRow, 1, 5);
    grid->setColumnStretch(5, 1);

    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(okBtn_, &QPushButton::clicked, this, &TSetAONDay::accept);
    connect(cancel, &QPushButton::clicked, this, &TSetAONDay::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        // The help page follows the kind of the request last passed to Run.
        ctx_.ShowHelp(request_.Kind == MarkKind::Overnight ? "html/cale896c.htm" : "html/cale8hx0.htm");
    });
    // What really happened on the day, beside the plan this dialog edits; recorded at once.
    whatHappenedBtn_ = new QPushButton(QStringLiteral("&What happened..."), this);
    whatHappenedBtn_->setObjectName(QStringLiteral("WhatHappenedBtn"));
    // Not auto-default, so Enter still presses OK even while this button has focus.
    whatHappenedBtn_->setAutoDefault(false);
    connect(whatHappenedBtn_, &QPushButton::clicked, this, [this] { WhatHappenedClick(); });
    actualLbl_ = new QLabel(this);
    actualLbl_->setObjectName(QStringLiteral("ActualLbl"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(whatHappenedBtn_);
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    // Tab follows the rows and then the buttons from the left.
    const std::initializer_list<QWidget*> order = {EditReason, StrtTime, strtBtn, EndTime, endBtn, ONNoNap,
                                                   whatHappenedBtn_, okBtn_, cancel, help};
    // Chains each widget to the next one: the ten widgets give nine setTabOrder calls.
    for (auto it = order.begin(); it + 1 != order.end(); ++it)
        setTabOrder(*it, *(it + 1));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ReasonLbl1);
    layout->addLayout(grid);
    layout->addWidget(ONNoNap);
    layout->addWidget(actualLbl_);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    setMinimumWidth(411);
}

std::optional<OneDayAnswer> TSetAONDay::Run(const OneDayRequest& request,
                                            const std::function<QPoint(QSize)>& place)
{
    // Kept for accept, PickTime, the help page and the actual-day label, which all read it while
    // exec runs.
    request_ = request;
    const bool overnight = request.Kind == MarkKind::Overnight;
    setWindowTitle(ToQt(request.Caption));
    ReasonLbl1->setText(ToQt(request.ReasonLbl));
    EditReason->clear();
    for (const auto& item : request.ReasonItems)
        EditReason->addItem(ToQt(item));
    EditReason->setEditText(ToQt(request.Reason));
    ONNoNap->setChecked(request.NoNap);
    ONNoNap->setText(overnight
                         ? QStringLiteral("(Check if child will NOT be taking a nap during this overnight)")
                         : QStringLiteral("(Check if child will NOT be taking a nap during this Day Visit)"));
    // An empty Start or End is replaced with the state's OverNiteStrtTime or OverNiteEndTime.
    StrtTime->setText(ToQt(request.Start.empty() ? ctx_.state.OverNiteStrtTime : request.Start));
    EndTime->setText(ToQt(request.End.empty() ? ctx_.state.OverNiteEndTime : request.End));
    // An empty reason is remembered as a single space, the same form the answer below gives an
    // empty reason.
    rememberedReason_ = request.Reason.empty() ? std::string(" ") : request.Reason;
    // Cleared only after the times are set, because the setText calls above fired textChanged and
    // marked the times as touched.
    TimesTouched = false;
    ShowActual();

    // Sized before placing, so that `place` receives the dialog's laid-out size.
    adjustSize();
    if (place)
        move(place(size()));
    EditReason->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, typing replaces the offered reason.
    EditReason->lineEdit()->selectAll();
    // Any result but OK, including closing the window, gives nullopt.
    if (exec() != Accepted)
        return std::nullopt;
    OneDayAnswer answer;
    // Reads the reason as accept last wrote it back after the checks.
    answer.Reason = FromQt(EditReason->currentText());
    if (answer.Reason.empty())
        answer.Reason.assign(1, ' ');
    answer.NoNap = ONNoNap->isChecked();
    answer.Start = FromQt(StrtTime->text());
    answer.End = FromQt(EndTime->text());
    return answer;
}

// A cursor at or past the end of DayEntryList finds no record and shows "as planned". With a
// record, the text is built in parts, for example "What happened: <what>, <by> (<note>)"; the by
// part and the note are left out when they are empty.
void TSetAONDay::ShowActual()
{
    const CalendarState& s = ctx_.state;
    const bool overnight = request_.Kind == MarkKind::Overnight;
    const ActualEntry* e = request_.DayCursor < s.DayEntryList.size()
                               ? s.Actual.Find(DateOfPosition(s, request_.DayCursor), overnight)
                               : nullptr;
    std::string text = "What happened: as planned";
    if (e) {
        text = "What happened: " + ActualWhatText(e->What);
        const std::string by = ActualByText(e->By, s.Prefs.CUSTODIALNAME, s.Prefs.NONCUSTODIALNAME);
        if (!by.empty())
            text += ", " + by;
        if (!e->Note.empty())
            text += " (" + e->Note + ")";
    }
    actualLbl_->setText(ToQt(text));
}

void TSetAONDay::WhatHappenedClick()
{
    TWhatHappened dialog(ctx_, this);
    // The label is rebuilt only when the other dialog's Run returns true.
    if (dialog.Run(request_.DayCursor, request_.Kind == MarkKind::Overnight))
        ShowActual();
}

void TSetAONDay::ReasonEdited(const QString& text)
{
    const std::string bytes = FromQt(text);
    // CheckReasonBoxText is given the prompter and may alter the typed bytes; the box is rewritten
    // only when it did.
    const std::string kept = CheckReasonBoxText(bytes, ctx_.prompter);
    if (kept != bytes)
        EditReason->setEditText(ToQt(kept));
}

void TSetAONDay::PickTime(QLineEdit* box)
{
    // An overnight ends on the morning after the day it is entered on.
    const char* label = box == StrtTime                              ? "Set Today's Pickup Time"
                        : request_.Kind == MarkKind::Overnight ? "Set Next Day's Dropoff Time"
                                                               : "Set Today's Dropoff Time";
    // The report no longer matches once a time is being picked, also when the picker is cancelled.
    ctx_.state.HourlyReportStale = true;
    // The picker starts from the box's current text. A cancelled pick leaves the box, and
    // therefore TimesTouched, as they were.
    if (auto picked = ctx_.times.PickTime(FromQt(box->text()), label))
        box->setText(ToQt(*picked));
}

bool TSetAONDay::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the two time boxes are consumed; returning true keeps the read-only box from
    // handling the click itself. Every other event goes on to QDialog.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == StrtTime || watched == EndTime) {
            PickTime(static_cast<QLineEdit*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSetAONDay::accept()
{
    // Collects the current values for OneDayOkChecks, together with the reason shown at Run and
    // whether any time or the no-nap box was touched.
    OneDayOkInput in;
    in.OvernightMode = request_.Kind == MarkKind::Overnight;
    in.Reason = FromQt(EditReason->currentText());
    in.RememberedReason = rememberedReason_;
    in.Start = FromQt(StrtTime->text());
    in.End = FromQt(EndTime->text());
    in.NoNap = ONNoNap->isChecked();
    in.TimesTouched = TimesTouched;
    in.DayCursor = request_.DayCursor;
    // A failed check returns without closing, so the user can correct the values in the still-open
    // dialog.
    if (!OneDayOkChecks(ctx_.state, in, ctx_.prompter))
        return;
    // Whatever the checks leave in in.Reason is written back to the box, so the answer in Run
    // reads that text.
    EditReason->setEditText(ToQt(in.Reason));
    QDialog::accept();
}

} // namespace hs
