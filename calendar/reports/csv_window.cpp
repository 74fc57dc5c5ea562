/*
 * Builds and runs the dialog that picks the .csv export's columns, days and separator. The
 * constructor creates the boxes, lays them out in a grid and wires the two master boxes to
 * SyncEnabling. SyncEnabling enables each kind's three column boxes only while its master box is
 * ticked. ShowCsvConvert resets the separator and the last result, but leaves the ticks alone,
 * before showing the dialog modally. SaveClicked reads the boxes through Columns, passes them with
 * the chosen separator to SaveCalendarCsv, keeps the result for LastResult and closes the dialog.
 */
#include "csv_window.h"

#include "platform/text_codec.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hs {

TCsvConvert::TCsvConvert(AppContext& context, FileChooser& files, QWidget* parent)
    : QDialog(parent), ctx_(context), files_(files)
{
    setObjectName(QStringLiteral("CsvConvert"));
    setWindowTitle(QStringLiteral("Calendar to Comma Separated Values (.csv) File Format"));
    // Clears the flag that puts a help button in the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Each box is parented to the dialog, which owns and deletes it. Caption and hint are Latin-1
    // literals.
    auto box = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromLatin1(hint));
        return b;
    };
    // Year, month and day are always written: shown ticked and disabled.
    QCheckBox* always[] = {
        box("CsvYear", "Year (Always)", "String value of year.  Ex: 2004"),
        box("CsvMonth", "Month (Always)", "String value of month.  Ex: September"),
        box("CsvDay", "Day of Month (Always)", "String value of day of month.  Ex:  23"),
    };
    // Columns never reads these three boxes; they only show the fields that are always written.
    for (QCheckBox* b : always) {
        b->setChecked(true);
        b->setEnabled(false);
    }
    CsvWeekDay = box("CsvWeekDay", "Day of Week", "String value of the day of week.  Ex:  Wednesday");
    CsvOvrNites = box("CsvOvrNites", "Over Night Stays", "Enable or Disable Over Night Stay data.");
    CsvOvrNiteReason = box("CsvOvrNiteReason", "Over Night Stay Reason",
                           "The Over Night Stay Reason, written whole");
    CsvOvrNiteStrtTime = box("CsvOvrNiteStrtTime", "Start Time of Over Night Stay",
                             "The over night stay start time.  Ex:  6:00PM");
    CsvOvrNiteEndTime =
        box("CsvOvrNiteEndTime", "End Time of Over Night Stay", "The over night stay end time.  Ex:  8:30AM");
    CsvDayVisits = box("CsvDayVisits", "Day Visits", "Enable or Disable Day Visit Data.");
    CsvDayVisitReason = box("CsvDayVisitReason", "Day Visit Reason",
                            "The Day Visit Reason, written whole");
    CsvDayVisitStrtTime =
        box("CsvDayVisitStrtTime", "Start Time of Day Visit", "The day visit start time.  Ex:  7:30AM");
    CsvDayVisitEndTime =
        box("CsvDayVisitEndTime", "End Time of Day Visit", "The day visit end time.  Ex:  6:00PM");
    CsvBlankDays = box("CsvBlankDays", "All days (includes days without an overnight stay or a day visit)",
                       "Include blank days (no reason or comments)");
    CsvClockTimes = box("CsvClockTimes", "Times as hh:mm",
                        "Times as 24-hour clock text such as 19:30, and an empty field where there is no time.  "
                        "Otherwise times are numbers such as 1930, and 0 stands for both midnight and no time.");
    // toggled fires on both user and programmatic changes, so enabling follows every change to a
    // master box.
    connect(CsvOvrNites, &QCheckBox::toggled, this, &TCsvConvert::SyncEnabling);
    connect(CsvDayVisits, &QCheckBox::toggled, this, &TCsvConvert::SyncEnabling);

    auto* columns = new QGroupBox(QStringLiteral("Fields written for each day"), this);
    auto* grid = new QGridLayout(columns);
    grid->addWidget(always[0], 0, 0);
    grid->addWidget(always[1], 1, 0);
    grid->addWidget(always[2], 2, 0);
    grid->addWidget(CsvWeekDay, 3, 0);
    grid->addWidget(CsvOvrNites, 0, 1);
    grid->addWidget(CsvOvrNiteReason, 1, 1);
    grid->addWidget(CsvOvrNiteStrtTime, 2, 1);
    grid->addWidget(CsvOvrNiteEndTime, 3, 1);
    grid->addWidget(CsvDayVisits, 0, 2);
    grid->addWidget(CsvDayVisitReason, 1, 2);
    grid->addWidget(CsvDayVisitStrtTime, 2, 2);
    grid->addWidget(CsvDayVisitEndTime, 3, 2);
    // Rows 1 to 3 of grid columns 1 and 2 hold the column boxes placed just above, and the
    // 16-pixel left margin indents them under their master box. itemAtPosition gives null for an
    // empty cell, so these cells must stay filled.
    for (int row = 1; row <= 3; ++row) {
        grid->itemAtPosition(row, 1)->widget()->setContentsMargins(16, 0, 0, 0);
        grid->itemAtPosition(row, 2)->widget()->setContentsMargins(16, 0, 0, 0);
    }
    // The two wide boxes span all three grid columns.
    grid->addWidget(CsvBlankDays, 4, 0, 1, 3);
    grid->addWidget(CsvClockTimes, 5, 0, 1, 3);

    auto* separator = new QGroupBox(QStringLiteral("Select .csv field separator"), this);
    separator->setObjectName(QStringLiteral("SeparatorGroup"));
    RadioComma = new QRadioButton(QStringLiteral(", (comma)"), separator);
    RadioComma->setObjectName(QStringLiteral("RadioComma"));
    RadioComma->setToolTip(QStringLiteral("A comma (,) will be the field separator."));
    RadioSemicolon = new QRadioButton(QStringLiteral("; (semicolon)"), separator);
    RadioSemicolon->setObjectName(QStringLiteral("RadioSemicolon"));
    RadioSemicolon->setToolTip(QStringLiteral("A semicolon (;) will be the field separator."));
    RadioCustom = new QRadioButton(QStringLiteral("Custom"), separator);
    RadioCustom->setObjectName(QStringLiteral("RadioCustom"));
    RadioCustom->setToolTip(QStringLiteral("Enter your character choice for the field separator."));
    RadioEdit = new QLineEdit(separator);
    RadioEdit->setObjectName(QStringLiteral("RadioEdit"));
    // One character at most, which matches CsvSeparator reading only the first character.
    RadioEdit->setMaxLength(1);
    // The field is as wide as two 'W' glyphs plus 12 pixels.
    RadioEdit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    RadioEdit->setToolTip(RadioCustom->toolTip());
    // Typing a character is choosing it.
    connect(RadioEdit, &QLineEdit::textEdited, this, [this] { RadioCustom->setChecked(true); });
    auto* sepRow = new QHBoxLayout(separator);
    sepRow->addWidget(RadioComma);
    sepRow->addWidget(RadioSemicolon);
    sepRow->addWidget(RadioCustom);
    sepRow->addWidget(RadioEdit);
    sepRow->addStretch();

    auto* save = new QPushButton(QStringLiteral("&Save .csv"), this);
    save->setObjectName(QStringLiteral("SaveBtn"));
    // Pressing Enter triggers Save.
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(save, &QPushButton::clicked, this, &TCsvConvert::SaveClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(columns);
    layout->addWidget(separator);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Run once here so the column boxes start out disabled, because both master boxes start
    // unticked.
    SyncEnabling();
}

void TCsvConvert::SyncEnabling()
{
    // Disabling a box leaves its tick as it is.
    for (QCheckBox* b : {CsvOvrNiteReason, CsvOvrNiteStrtTime, CsvOvrNiteEndTime})
        b->setEnabled(CsvOvrNites->isChecked());
    for (QCheckBox* b : {CsvDayVisitReason, CsvDayVisitStrtTime, CsvDayVisitEndTime})
        b->setEnabled(CsvDayVisits->isChecked());
}

// Every box is read, disabled ones too; CalendarCsv drops any column box whose master box is
// unticked.
CsvColumns TCsvConvert::Columns() const
{
    CsvColumns c;
    c.WeekDay = CsvWeekDay->isChecked();
    c.Overnights = CsvOvrNites->isChecked();
    c.OvernightReason = CsvOvrNiteReason->isChecked();
    c.OvernightStart = CsvOvrNiteStrtTime->isChecked();
    c.OvernightEnd = CsvOvrNiteEndTime->isChecked();
    c.DayVisits = CsvDayVisits->isChecked();
    c.DayVisitReason = CsvDayVisitReason->isChecked();
    c.DayVisitStart = CsvDayVisitStrtTime->isChecked();
    c.DayVisitEnd = CsvDayVisitEndTime->isChecked();
    c.AllDays = CsvBlankDays->isChecked();
    c.ClockTimes = CsvClockTimes->isChecked();
    return c;
}

void TCsvConvert::ShowCsvConvert()
{
    // Reset so that a cancelled showing reports nullopt rather than the previous save's result.
    lastResult_.reset();
    SyncEnabling();
    RadioComma->setChecked(true);
    RadioEdit->clear();
    // Focus starts on Day of Week, the first box the user can change.
    CsvWeekDay->setFocus(Qt::OtherFocusReason);
    exec();
}

void TCsvConvert::SaveClicked()
{
    // Semicolon is tested first, then Custom, and Comma is the fallback.
    const CsvSeparatorChoice choice = RadioSemicolon->isChecked() ? CsvSeparatorChoice::Semicolon
                                      : RadioCustom->isChecked()  ? CsvSeparatorChoice::Custom
                                                                  : CsvSeparatorChoice::Comma;
    // The custom text is always passed on; CsvSeparator reads it only when Custom is chosen.
    lastResult_ = SaveCalendarCsv(ctx_, files_, Columns(), choice, FromQt(RadioEdit->text()));
    // The dialog closes after a save in every case, also after an error or a cancelled file choice.
    accept();
}

} // namespace hs
