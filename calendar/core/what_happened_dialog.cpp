/*
 * Two modal dialogs over a day's actual record, plus the long date text they both show.
 * TWhatHappened::Run reads the plan of the overnight or day visit at a list position. It offers
 * Missed and Changed only for planned time and Extra only for unplanned time, and it loads an
 * existing record when FitsPlan accepts it. ChoiceChanged enables the cause, time and note
 * controls to match the checked choice. accept turns the choice into an ActualRequest for
 * RecordActual, or removes the record for "As planned". TWhoCaused asks only for the cause, preset
 * to the current one.
 */
#include "what_happened_dialog.h"

#include "calendar_state.h"
#include "month_page.h"
#include "platform/text_codec.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <chrono>

namespace hs {

namespace {

// The combo box lists causes in this order, so in Run and accept combo index i stands for
// kCauses[i].
const ActualBy kCauses[] = {ActualBy::Custodial, ActualBy::NonCustodial, ActualBy::Agreed};

// Agreed, and any other value, gives "By agreement"; the other two causes use the party names from
// the preferences.
QString CauseText(const Preferences& prefs, ActualBy by)
{
    switch (by) {
    case ActualBy::Custodial:
        return ToQt(prefs.CUSTODIALNAME + ": time withheld");
    case ActualBy::NonCustodial:
        return ToQt(prefs.NONCUSTODIALNAME + ": time not used");
    default:
        return QStringLiteral("By agreement");
    }
}

QPushButton* DialogButton(QDialog* dialog, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, dialog);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// Month must be 1 to 12, since it indexes MonthNames at Month - 1. c_encoding counts 0 for Sunday
// to 6 for Saturday, so WeekdayNames starts at Sunday; for example, 2026-01-04 gives 0 and
// "Sunday, January 4, 2026".
std::string LongDateText(const ActualDate& d)
{
    using namespace std::chrono;
    const year_month_day ymd{year(d.Year), month(static_cast<unsigned>(d.Month)),
                             day(static_cast<unsigned>(d.Day))};
    const unsigned weekday = std::chrono::weekday(sys_days(ymd)).c_encoding();
    return std::string(WeekdayNames[weekday]) + ", " +
           std::string(MonthNames[static_cast<std::size_t>(d.Month - 1)]) + " " + std::to_string(d.Day) +
           ", " + std::to_string(d.Year);
}

TWhatHappened::TWhatHappened(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("WhatHappened"));
    setWindowTitle(QStringLiteral("What Happened"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    DayLabel = new QLabel(this);
    DayLabel->setObjectName(QStringLiteral("DayLabel"));
    QFont bold = DayLabel->font();
    bold.setBold(true);
    DayLabel->setFont(bold);
    PlanLabel = new QLabel(this);
    PlanLabel->setObjectName(QStringLiteral("PlanLabel"));

    auto radio = [this](const QString& text, const char* name) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(QLatin1String(name));
        // Each toggle, checking or unchecking, refreshes which controls are enabled.
        connect(r, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
        return r;
    };
    AsPlannedBtn = radio(QStringLiteral("&As planned"), "AsPlannedBtn");
    MissedBtn = radio(QStringLiteral("&Missed"), "MissedBtn");
    ChangedBtn = radio(QStringLiteral("&Changed times"), "ChangedBtn");
    ExtraBtn = radio(QStringLiteral("E&xtra time (not planned)"), "ExtraBtn");

    CausedByBox = new QComboBox(this);
    CausedByBox->setObjectName(QStringLiteral("CausedByBox"));
    auto timeBox = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(static_cast<int>(kMaxTime));
        e->setPlaceholderText(QStringLiteral("hh:mmAM"));
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00PMWWW")) + 8);
        return e;
    };
    ActualPickup = timeBox("ActualPickup");
    ActualDropoff = timeBox("ActualDropoff");
    ActualNote = new QLineEdit(this);
    ActualNote->setObjectName(QStringLiteral("ActualNote"));
    ActualNote->setMaxLength(static_cast<int>(kMaxActualNote));
    ActualNote->setMinimumWidth(360);

    auto* form = new QFormLayout;
    auto buddy = [&](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    buddy(QStringLiteral("Caused &by:"), CausedByBox);
    // The Pickup row carries both time edits, and each label's buddy lets its accelerator focus
    // its own edit.
    auto* times = new QHBoxLayout;
    times->addWidget(ActualPickup);
    auto* dropoffLabel = new QLabel(QStringLiteral("&Drop-off:"), this);
    dropoffLabel->setBuddy(ActualDropoff);
    times->addSpacing(12);
    times->addWidget(dropoffLabel);
    times->addWidget(ActualDropoff);
    times->addStretch();
    auto* pickupLabel = new QLabel(QStringLiteral("&Pickup:"), this);
    pickupLabel->setBuddy(ActualPickup);
    form->addRow(pickupLabel, times);
    buddy(QStringLiteral("&Note:"), ActualNote);
    auto* hint = new QLabel(
        QStringLiteral("Times as hh:mmAM or hh:mmPM; an empty time of a change keeps the planned one."),
        this);
    hint->setWordWrap(true);

    OKBtn = DialogButton(this, QStringLiteral("OK"), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = DialogButton(this, QStringLiteral("Cancel"), "CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, &TWhatHappened::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TWhatHappened::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DayLabel);
    layout->addWidget(PlanLabel);
    for (QRadioButton* r : {AsPlannedBtn, MissedBtn, ChangedBtn, ExtraBtn})
        layout->addWidget(r);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addLayout(buttons);
}

bool TWhatHappened::Run(std::size_t position, bool overnight)
{
    const CalendarState& s = ctx_.state;
    // An out-of-range position shows nothing and reports no change.
    if (position >= s.DayEntryList.size())
        return false;
    date_ = DateOfPosition(s, position);
    overnight_ = overnight;
    // Cleared on each run, so only this run's accept can report a change.
    changed_ = false;
    const TDayEntry& day = s.DayEntryList[position];
    // planned picks the offered choices. When the day's flag is set but not counted as planned,
    // the label adds that a remark is not planned time.
    const bool planned = overnight ? PlannedOvernight(day) : PlannedVisit(day);
    const std::string mark = overnight ? "overnight" : "day visit";
    DayLabel->setText(ToQt("What happened to the " + mark + " of " + LongDateText(date_)));
    PlanLabel->setText(ToQt(
        planned
            ? "Planned: " + (overnight ? OvernightTimesText(day) : DayVisitTimesText(day))
            : "No " + mark + " is planned on this day" +
                  ((overnight ? day.Overnight : day.DayVisit) ? " (a remark is not planned time)." : ".")));
    // When a plan has an empty times text, the label ends in ": ", so "Planned: " becomes
    // "Planned: no times".
    if (PlanLabel->text().endsWith(QStringLiteral(": ")))
        PlanLabel->setText(PlanLabel->text() + QStringLiteral("no times"));
    MissedBtn->setVisible(planned);
    ChangedBtn->setVisible(planned);
    ExtraBtn->setVisible(!planned);
    // Refilled on each run, so the cause names follow the current preferences.
    CausedByBox->clear();
    for (const ActualBy by : kCauses)
        CausedByBox->addItem(CauseText(s.Prefs, by));

    const ActualEntry* e = s.Actual.Find(date_, overnight);
    // A record that no longer fits the plan is shown as planned: saving replaces or removes it.
    if (!e || !FitsPlan(s, *e)) {
        AsPlannedBtn->setChecked(true);
        ActualPickup->clear();
        ActualDropoff->clear();
        // The note of a stale record is still offered, so choosing Missed, Changed or Extra saves
        // it with the new record.
        ActualNote->setText(e ? ToQt(e->Note) : QString());
    } else {
        (IsMissed(e->What) ? MissedBtn : IsChanged(e->What) ? ChangedBtn : ExtraBtn)->setChecked(true);
        // The record's What picks the choice, and a What that is neither missed nor changed shows
        // as Extra. The combo then shows the record's cause; a cause not in kCauses leaves index
        // 0, which the first addItem selected.
        for (int i = 0; i < 3; ++i)
            if (kCauses[i] == e->By)
                CausedByBox->setCurrentIndex(i);
        ActualPickup->setText(ToQt(e->Pickup));
        ActualDropoff->setText(ToQt(e->Dropoff));
        ActualNote->setText(ToQt(e->Note));
    }
    // Called directly, because setChecked on a button already checked from an earlier run emits no
    // toggled.
    ChoiceChanged();
    adjustSize();
    (AsPlannedBtn->isChecked() ? AsPlannedBtn
     : MissedBtn->isChecked()  ? MissedBtn
     : ChangedBtn->isChecked() ? ChangedBtn
                               : ExtraBtn)
        ->setFocus(Qt::OtherFocusReason);
    // The exec result is not used; changed_ is set only by an accept that completes.
    exec();
    return changed_;
}

void TWhatHappened::ChoiceChanged()
{
    // A cause applies only to Missed, times only to Changed or Extra, and a note to every choice
    // except As planned.
    CausedByBox->setEnabled(MissedBtn->isChecked());
    const bool times = ChangedBtn->isChecked() || ExtraBtn->isChecked();
    ActualPickup->setEnabled(times);
    ActualDropoff->setEnabled(times);
    ActualNote->setEnabled(!AsPlannedBtn->isChecked());
}

void TWhatHappened::accept()
{
    ActualRequest r;
    r.Date = date_;
    if (MissedBtn->isChecked()) {
        r.What = overnight_ ? ActualWhat::MissedOvernight : ActualWhat::MissedVisit;
        // max guards against the -1 that an empty combo reports.
        r.By = kCauses[std::max(0, CausedByBox->currentIndex())];
    } else if (ChangedBtn->isChecked()) {
        r.What = overnight_ ? ActualWhat::ChangedOvernight : ActualWhat::ChangedVisit;
    } else if (ExtraBtn->isChecked()) {
        r.What = overnight_ ? ActualWhat::ExtraOvernight : ActualWhat::ExtraVisit;
    }
    // An empty What means As planned was checked.
    if (r.What) {
        // A missed record carries no times, whatever the disabled edits still hold.
        if (!IsMissed(*r.What)) {
            r.Pickup = FromQt(ActualPickup->text());
            r.Dropoff = FromQt(ActualDropoff->text());
        }
        r.Note = FromQt(ActualNote->text());
        const std::string refusal = RecordActual(ctx_.state, r, ctx_.Now());
        // A non-empty refusal keeps the dialog open and leaves changed_ as it was.
        if (!refusal.empty()) {
            ctx_.prompter.Show(PromptKind::Error, refusal);
            return;
        }
    } else if (ctx_.state.Actual.Remove(date_, overnight_)) {
        // As planned: only this overnight or visit; the day's other record stays.
        ctx_.state.FileChanged = true;
    }
    // Reached for every accepted choice, including As planned when there was no record to remove.
    changed_ = true;
    QDialog::accept();
}

TWhoCaused::TWhoCaused(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("WhoCaused"));
    setWindowTitle(QStringLiteral("Missed Time"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The question and button texts are filled in on each call to Ask, so they follow the date and
    // the current names.
    Question = new QLabel(this);
    Question->setObjectName(QStringLiteral("Question"));
    CustodialBtn = new QRadioButton(this);
    CustodialBtn->setObjectName(QStringLiteral("CustodialBtn"));
    NonCustodialBtn = new QRadioButton(this);
    NonCustodialBtn->setObjectName(QStringLiteral("NonCustodialBtn"));
    AgreedBtn = new QRadioButton(this);
    AgreedBtn->setObjectName(QStringLiteral("AgreedBtn"));
    OKBtn = DialogButton(this, QStringLiteral("OK"), "OKBtn");
    OKBtn->setDefault(true);
    auto* cancel = DialogButton(this, QStringLiteral("Cancel"), "CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Question);
    layout->addWidget(CustodialBtn);
    layout->addWidget(NonCustodialBtn);
    layout->addWidget(AgreedBtn);
    layout->addLayout(buttons);
}

// The radio texts carry &1 to &3 accelerators and are rebuilt on each call. Any current value
// other than NonCustodial or Agreed preselects Custodial. Cancel or closing gives nullopt;
// otherwise the checked button gives the cause, and Custodial when neither of the others is
// checked.
std::optional<ActualBy> TWhoCaused::Ask(const ActualDate& date, bool overnight, ActualBy current)
{
    const Preferences& prefs = ctx_.state.Prefs;
    Question->setText(ToQt("Who caused the missed " + std::string(overnight ? "overnight" : "day visit") +
                           " of " + LongDateText(date) + "?"));
    CustodialBtn->setText(QStringLiteral("&1  ") + CauseText(prefs, ActualBy::Custodial));
    NonCustodialBtn->setText(QStringLiteral("&2  ") + CauseText(prefs, ActualBy::NonCustodial));
    AgreedBtn->setText(QStringLiteral("&3  ") + CauseText(prefs, ActualBy::Agreed));
    QRadioButton* chosen = current == ActualBy::NonCustodial ? NonCustodialBtn
                           : current == ActualBy::Agreed     ? AgreedBtn
                                                             : CustodialBtn;
    chosen->setChecked(true);
    chosen->setFocus(Qt::OtherFocusReason);
    adjustSize();
    if (exec() != Accepted)
        return std::nullopt;
    return NonCustodialBtn->isChecked() ? ActualBy::NonCustodial
           : AgreedBtn->isChecked()     ? ActualBy::Agreed
                                        : ActualBy::Custodial;
}

} // namespace hs
