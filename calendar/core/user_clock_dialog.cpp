/*
 * A modal picker for one time of day, shown as hours, minutes and AM/PM fields or as a "<None>"
 * panel. Pick stores the starting text, and showEvent parses it into value_, writes the fields and
 * activates Hours. The field being edited is active_. Activate reads the three field texts into
 * value_ and derives spin_, which Spin uses through SpinClick for the arrow buttons and the
 * Up/Down keys. Leaving a field validates it through the prompter, and accept checks all three
 * again before it writes ClockTime_, the three text copies and the file's changed flag.
 */
#include "user_clock_dialog.h"

#include "platform/text_codec.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hs {

TUserClock::TUserClock(CalendarState* state, Prompter& prompter, QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter)
{
    setObjectName(QStringLiteral("UserClock"));
    setWindowTitle(QStringLiteral("Enter Time"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ClockLabel = new QLabel(QStringLiteral("Set Time"), this);
    ClockLabel->setObjectName(QStringLiteral("ClockLabel"));
    QFont bold = ClockLabel->font();
    bold.setBold(true);
    ClockLabel->setFont(bold);

    StrtTimePanel = new QWidget(this);
    StrtTimePanel->setObjectName(QStringLiteral("StrtTimePanel"));
    auto makeField = [&](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, StrtTimePanel);
        e->setObjectName(QLatin1String(name));
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 8);
        e->setFont(bold);
        // The dialog filters each field's key and focus events: Up/Down spin, entering activates
        // the field, and leaving validates it.
        e->installEventFilter(this);
        // textEdited fires only on user typing, not on setText, so the cut never loops; typing or
        // pasting "123" leaves "12".
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            if (t.size() > 2)
                e->setText(t.left(2));
        });
        return e;
    };
    TimeHrs = makeField("TimeHrs", QStringLiteral("00"));
    TimeMins = makeField("TimeMins", QStringLiteral("00"));
    TimeAMPM = makeField("TimeAMPM", QStringLiteral("AM"));
    auto* colon = new QLabel(QStringLiteral(":"), StrtTimePanel);
    colon->setFont(bold);
    auto* fields = new QHBoxLayout(StrtTimePanel);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(2);
    fields->addWidget(TimeHrs);
    fields->addWidget(colon);
    fields->addWidget(TimeMins);
    fields->addSpacing(4);
    fields->addWidget(TimeAMPM);
    fields->addStretch();

    NonePanel = new QLabel(QStringLiteral("<None>"), this);
    NonePanel->setObjectName(QStringLiteral("NonePanel"));
    NonePanel->setTextFormat(Qt::PlainText);
    NonePanel->setAlignment(Qt::AlignCenter);
    NonePanel->setFrameShape(QFrame::Panel);
    NonePanel->setFrameShadow(QFrame::Sunken);
    NonePanel->setFont(bold);
    // A mouse press on the panel leaves the None state.
    NonePanel->installEventFilter(this);

    stack_ = new QStackedWidget(this);
    stack_->addWidget(StrtTimePanel);
    stack_->addWidget(NonePanel);
    // Both panels share this fixed height, so switching between the fields and "<None>" does not
    // resize the dialog.
    stack_->setFixedHeight(TimeHrs->sizeHint().height() + 4);

    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("TimeSpin"));
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    auto makeArrow = [&](const char* name, Qt::ArrowType arrow, int step) {
        auto* b = new QToolButton(spin);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        // With no focus, a click on an arrow leaves the field focused, so active_ stays the field
        // being edited and no leave check runs; autorepeat makes a held button spin repeatedly.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(20, TimeHrs->sizeHint().height() / 2 + 2);
        connect(b, &QToolButton::clicked, this, [this, step] { Spin(step); });
        spinLayout->addWidget(b);
        return b;
    };
    spinUp_ = makeArrow("TimeSpinUp", Qt::UpArrow, +1);
    spinDown_ = makeArrow("TimeSpinDown", Qt::DownArrow, -1);

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(stack_, 1);
    timeRow->addWidget(spin);

    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    noneBtn_ = new QPushButton(QStringLiteral("&Set <None>"), this);
    noneBtn_->setObjectName(QStringLiteral("SetNoneBtn"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(okBtn_, &QPushButton::clicked, this, &TUserClock::accept);
    connect(noneBtn_, &QPushButton::clicked, this, &TUserClock::SetNone);
    connect(cancel, &QPushButton::clicked, this, &TUserClock::reject);
    // A click gives the buttons no focus, so it never fires a field's leave check before its own; Tab
    // reaches them.
    for (QPushButton* b : {okBtn_, noneBtn_, cancel}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    // OK is the default button, so Enter in a field goes to accept.
    okBtn_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okBtn_);
    buttons->addWidget(noneBtn_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ClockLabel);
    layout->addLayout(timeRow);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(289);
}

// Any value other than Hours and Minutes, AmPm included, falls through to TimeAMPM.
QLineEdit* TUserClock::FieldEdit(ClockField field) const
{
    switch (field) {
    case ClockField::Hours:
        return TimeHrs;
    case ClockField::Minutes:
        return TimeMins;
    case ClockField::AmPm:
        break;
    }
    return TimeAMPM;
}

// Runs the dialog modally. ClockTime_ is replaced only in accept, so an accepted run returns the
// new text; Cancel or closing returns nullopt and keeps the starting text in ClockTime_.
std::optional<std::string> TUserClock::Pick(const std::string& clockTime, const QString& label,
                                            std::optional<QPoint> topLeft)
{
    SetClockTime(clockTime);
    ClockLabel->setText(label);
    adjustSize();
    if (topLeft)
        move(*topLeft);
    if (exec() != Accepted)
        return std::nullopt;
    return ClockTime_;
}

void TUserClock::showEvent(QShowEvent* event)
{
    // value_ is parsed afresh at each showing, so reopening starts from ClockTime_ and not from
    // the last edit; ShowValue must come before Activate, which reads the fields back.
    QDialog::showEvent(event);
    value_ = ClockFromText(ClockTime_);
    ShowValue();
    Activate(ClockField::Hours);
    // While None is shown, the fields' panel is not the current page, so the focus goes to OK
    // instead.
    if (!value_.None)
        TimeHrs->setFocus(Qt::OtherFocusReason);
    else
        okBtn_->setFocus(Qt::OtherFocusReason);
}

// The fields are written even in the None state, so they already hold value_'s texts when the
// panel switches back.
void TUserClock::ShowValue()
{
    TimeHrs->setText(ToQt(value_.Hours));
    TimeMins->setText(ToQt(value_.Minutes));
    TimeAMPM->setText(ToQt(value_.AmPm));
    stack_->setCurrentWidget(value_.None ? static_cast<QWidget*>(NonePanel) : StrtTimePanel);
}

// Reads the typed texts into value_ first so that SpinFor sees what is on screen; the active field
// gets a grey base and the other two white.
void TUserClock::Activate(ClockField field)
{
    active_ = field;
    value_.Hours = FromQt(TimeHrs->text());
    value_.Minutes = FromQt(TimeMins->text());
    value_.AmPm = FromQt(TimeAMPM->text());
    spin_ = SpinFor(field, value_);
    for (ClockField f : {ClockField::Hours, ClockField::Minutes, ClockField::AmPm}) {
        QPalette p = FieldEdit(f)->palette();
        p.setColor(QPalette::Base, f == field ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
        FieldEdit(f)->setPalette(p);
    }
}

void TUserClock::Spin(int step)
{
    // In the None state the fields are not read; SpinClick works on value_ as held, and then Hours
    // becomes active and focused.
    if (value_.None) {
        SpinClick(value_, active_, spin_, step);
        ShowValue();
        Activate(ClockField::Hours);
        TimeHrs->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reading the fields first makes a spin continue from typed text: after typing "07", Up spins
    // from "07" and not from the last spun value.
    value_.Hours = FromQt(TimeHrs->text());
    value_.Minutes = FromQt(TimeMins->text());
    value_.AmPm = FromQt(TimeAMPM->text());
    SpinClick(value_, active_, spin_, step);
    ShowValue();
    // Selecting the field lets the next keystrokes replace the spun value.
    FieldEdit(active_)->selectAll();
}

// Leaving None later shows "00:00 AM" from these texts. FileChanged is set here at once, before OK
// or Cancel.
void TUserClock::SetNone()
{
    value_.None = true;
    value_.Hours = "00";
    value_.Minutes = "00";
    value_.AmPm = "AM";
    ShowValue();
    if (state_)
        state_->FileChanged = true;
}

// Whatever CheckClockField leaves in text is written back even when it reports a failure, so the
// field shows the checked form.
bool TUserClock::CheckField(ClockField field)
{
    QLineEdit* edit = FieldEdit(field);
    std::string text = FromQt(edit->text());
    const bool ok = CheckClockField(field, text, prompter_);
    edit->setText(ToQt(text));
    if (!ok) {
        // Re-activating restores the grey mark and spin_ for the failing field. The focus is set
        // from the event loop, once the message box has returned it.
        Activate(field);
        // After the message box has handed the focus back.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    }
    return ok;
}

bool TUserClock::eventFilter(QObject* watched, QEvent* event)
{
    // The press is consumed; the fields come back with their current texts and Hours focused.
    if (watched == NonePanel && event->type() == QEvent::MouseButtonPress) {
        value_.None = false;
        ShowValue();
        Activate(ClockField::Hours);
        TimeHrs->setFocus(Qt::MouseFocusReason);
        return true;
    }
    for (ClockField f : {ClockField::Hours, ClockField::Minutes, ClockField::AmPm}) {
        if (watched != FieldEdit(f))
            continue;
        if (event->type() == QEvent::KeyPress) {
            // The arrow keys work the up-down control of the active field.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                Spin(key == Qt::Key_Up ? +1 : -1);
                // Consumed, so the line edit does not also handle the arrow key.
                return true;
            }
        }
        if (event->type() == QEvent::FocusIn) {
            Activate(f);
            // Typing replaces the field's two characters, however the field was reached (a click places
            // the cursor after this, hence the delay).
            QTimer::singleShot(0, FieldEdit(f), [edit = FieldEdit(f)] { edit->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost because another window became active or a popup opened skips the check,
            // and so does a focus loss while None is shown or the dialog is hidden. Every event,
            // handled here or not, still passes on to QDialog::eventFilter.
            if (!value_.None && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                isVisible())
                CheckField(f);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TUserClock::accept()
{
    // Fields are checked in the order Hours, Minutes, AM/PM. The first failure keeps the dialog
    // open and leaves the later fields unchecked, and the texts are read only after the checks may
    // have rewritten them.
    if (!value_.None) {
        for (ClockField f : {ClockField::Hours, ClockField::Minutes, ClockField::AmPm}) {
            if (!CheckField(f))
                return;
        }
        value_.Hours = FromQt(TimeHrs->text());
        value_.Minutes = FromQt(TimeMins->text());
        value_.AmPm = FromQt(TimeAMPM->text());
    }
    if (state_)
        state_->FileChanged = true;
    // ClockTime_ and the copies read by Hours(), Minutes() and AMPM() all come from value_, in the
    // None state as well.
    ClockTime_ = ClockToText(value_);
    hours_ = ToQt(value_.Hours);
    minutes_ = ToQt(value_.Minutes);
    ampm_ = ToQt(value_.AmPm);
    QDialog::accept();
}

} // namespace hs
