/*
 * Drives the away-times dialog TComputeQuality and the quality-time summary TPrintQuality through
 * clicks, typed keys and focus changes. It checks the texts recorded by ScriptedPrompter, the
 * table rows, the stored state.Exclusions and the printed PDF and image files. init rebuilds the
 * two-year 2023/2024 state, the context, the print setup and the services before each test, so the
 * tests do not depend on one another. TextsSince slices off the messages recorded after a saved
 * count, so each check sees only what its own action raised. Each WhenModal handler is registered
 * before the click that opens its modal dialog, and it acts on that dialog.
 */
#include "prefs/help_window.h"
#include "prefs/user_initialize.h"
#include "reports/quality_time_window.h"
#include "reports/report_printing.h"
#include "support/modal_helper.h"
#include "support/report_window_support.h"
#include "support/pdf_print.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace hs;

namespace {

// Puts focus into the field and then moves it away, so the field gets the focus-out on which the
// dialog checks the day fields and the activity name.
void Leave(QWidget* field, QWidget* next)
{
    field->setFocus(Qt::TabFocusReason);
    next->setFocus(Qt::TabFocusReason);
}

} // namespace

class QualityWindowTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    std::unique_ptr<AppContext> ctx;
    PdfPrintSetup print;
    ScriptedFileChooser files;
    ScriptedFormats formats;
    std::unique_ptr<HourlyReportServices> services;
    QTemporaryDir dir;
    // Counts calls to the AskColorPrinter hook set in init, which always answers false.
    int colourQuestions = 0;

    std::filesystem::path Folder() const { return dir.path().toStdString(); }
    // The from argument is a prompter.records.size() taken earlier and must not exceed the current
    // number of texts; the result is every text recorded after that point.
    std::vector<std::string> TextsSince(std::size_t from) const
    {
        const std::vector<std::string> all = prompter.Texts();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }

private slots:
    // 2023 has 365 days, so day index 4 falls in 2023 and index 400 falls in 2024, one overnight
    // in each year.
    void init()
    {
        // One overnight in each year of 2023/2024: 731 days, 729 custodial and 2 non-custodial days.
        state = CalendarState();
        formats.bitmap = false;
        state.BuildCalendar(2023, 0);
        state.ClientName = "ClientA";
        state.Prefs.CUSTODIALNAME = "Mom";
        state.Prefs.NONCUSTODIALNAME = "Dad";
        state.Prefs.SLEEPTIME = "10:00";
        state.Prefs.NAPTIME = "01:00";
        for (int day : {4, 400}) {
            auto& e = state.DayEntryList[day];
            e.Overnight = true;
            e.OvernightReason = "Weekend";
        }
        state.RecountTotals();
        state.QTOTOVRNITES = state.Counters.BothYears.Overnights;
        // Each overnight is counted as a full day: 2 × 1440 = 2880 minutes.
        state.QTOTOVRNITEMINS = 2 * 1440;
        prompter = ScriptedPrompter();
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        print = PdfPrintSetup();
        print.file = dir.filePath(QStringLiteral("quality.pdf"));
        files = ScriptedFileChooser();
        colourQuestions = 0;
        // Rebuilt for each test so the hook and colourQuestions start fresh; the hook captures
        // this, so the counter it bumps is the test's own.
        services = std::make_unique<HourlyReportServices>(
            HourlyReportServices{.print = print, .files = files, .formats = formats});
        services->AskColorPrinter = [this] {
            ++colourQuestions;
            return false;
        };
    }

    void cleanup() { CloseLeftoverModals(); }

    void EntryFieldsFollowTheirRules()
    {
        TComputeQuality w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // The time buttons wrap and refuse as the dialog's rules say.
        struct TimeStep
        {
            UpDownButtons* spin;
            bool up;
            const char* hours;
            const char* minutes;
        };
        // The fields start at 00:00 and each step acts on the previous result: hours down wraps to
        // 24:00; minutes up at 24 is refused; hours up from 24 wraps to 00:00; minutes down from
        // 00 gives 00:59 without touching the hours; hours down is then refused because 24:59 is
        // past the day; hours up gives 01:59.
        const TimeStep steps[] = {{w.AwayHrsSpin, false, "24", "00"}, {w.AwayMinsSpin, true, "24", "00"},
                                  {w.AwayHrsSpin, true, "00", "00"},  {w.AwayMinsSpin, false, "00", "59"},
                                  {w.AwayHrsSpin, false, "00", "59"}, {w.AwayHrsSpin, true, "01", "59"}};
        for (const TimeStep& s : steps) {
            (s.up ? s.spin->UpButton() : s.spin->DownButton())->click();
            QCOMPARE(w.AwayHrs->text() + QLatin1Char(':') + w.AwayMins->text(),
                     QLatin1String(s.hours) + QLatin1Char(':') + QLatin1String(s.minutes));
        }

        // The time fields also take typed digits and the Up and Down keys, refusing what leaves 00:00-24:00.
        const auto type = [](QLineEdit* field, const char* keys) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(keys));
        };
        QVERIFY(!w.AwayHrs->isReadOnly() && !w.AwayMins->isReadOnly());
        // Typing 2 is accepted, but a following 5 would make 25, which is over 24, so the field
        // keeps "2".
        type(w.AwayHrs, "25"); // the 5 is refused
        QCOMPARE(w.AwayHrs->text(), QStringLiteral("2"));
        // 75 is over 59, so the 5 is refused and "7" remains.
        type(w.AwayMins, "75");
        QCOMPARE(w.AwayMins->text(), QStringLiteral("7"));
        type(w.AwayMins, "30");
        QTest::keyClick(w.AwayMins, Qt::Key_Down);
        QCOMPARE(w.AwayMins->text(), QStringLiteral("29"));
        // With the minutes at 29, the 4 would make 24:29, so the field keeps "2"; the Up key then
        // gives 3, which is shown zero-padded as "03".
        type(w.AwayHrs, "24"); // 24:29 is past the end of the day
        QCOMPARE(w.AwayHrs->text(), QStringLiteral("2"));
        QTest::keyClick(w.AwayHrs, Qt::Key_Up);
        QCOMPARE(w.AwayHrs->text() + QLatin1Char(':') + w.AwayMins->text(), QStringLiteral("03:29"));

        // Leaving a day field: digits only; a part of the total sets the other part.
        struct DayCase
        {
            QLineEdit* field;
            const char* text;
            std::string message; // empty: accepted
            QLineEdit* other;
            const char* otherText;
        };
        // A total of 10 is what the custodial and non-custodial parts below are compared against.
        w.AwayDays->setText(QStringLiteral("10"));
        // Traced against the total of 10: "1x" is not a number; an emptied custodial field becomes
        // 0; 12 or 11 days are over 10; custodial 4 sets non-custodial to 6; non-custodial 3 sets
        // custodial to 7.
        const DayCase days[] = {
            {w.AwayDays, "1x", std::string(kIllegalNumberMessage), nullptr, nullptr},
            {w.AwayCustDays, "", "", w.AwayCustDays, "0"}, // an emptied field is 0
            {w.AwayNonCustDays, "12", "Number of Non-Custodial days is greater than total days.", nullptr,
             nullptr},
            {w.AwayCustDays, "11", "Number of Custodial days is greater than total days.", nullptr, nullptr},
            {w.AwayCustDays, "4", "", w.AwayNonCustDays, "6"},
            {w.AwayNonCustDays, "3", "", w.AwayCustDays, "7"},
        };
        for (const DayCase& c : days) {
            const std::size_t before = prompter.records.size();
            const QString kept = c.field->text();
            c.field->setText(QString::fromLatin1(c.text));
            Leave(c.field, w.AddNapTime);
            if (c.message.empty()) {
                QVERIFY(TextsSince(before).empty());
                QCOMPARE(c.other->text(), QLatin1String(c.otherText));
            } else {
                QCOMPARE(TextsSince(before), std::vector<std::string>{c.message});
                QVERIFY(c.field->hasFocus());
                // A refused field is put back to valid text so the next case starts from a valid
                // state.
                c.field->setText(kept.isEmpty() ? QStringLiteral("10") : kept);
            }
        }
        QCOMPARE(w.AwayDays->text(), QStringLiteral("10"));

        // The name: a notice at the length limit, and no commas.
        w.AwayActivity->setFocus();
        // From 49 characters, "b" reaches the 50-character limit and raises the notice, and "c" is
        // then refused, so the length stays 50.
        w.AwayActivity->setText(QString(49, QLatin1Char('a')));
        QTest::keyClicks(w.AwayActivity, QStringLiteral("bc"));
        QCOMPARE(w.AwayActivity->text().size(), 50);
        QCOMPARE(prompter.LastText(), std::string(kActivityNameLengthNotice));
        w.AwayActivity->setText(QStringLiteral("School, PM"));
        Leave(w.AwayActivity, w.AddNapTime);
        QCOMPARE(prompter.LastText(), std::string(kActivityCommaMessage));
        QVERIFY(w.AwayActivity->hasFocus());
        w.AddBtn->click(); // a comma would split the stored line
        QCOMPARE(w.Exclusions->rowCount(), 0);

        // "Add To List": refusals, then an entry that becomes the last row and resets the fields.
        struct AddCase
        {
            const char* hours;
            const char* minutes;
            const char* total;
            const char* custodial;
            const char* nonCustodial;
            std::string message; // empty: added
        };
        // Traced: a daily time of 00:00 is refused; totals of 0 and 366 are outside the allowed
        // day range; 2 + 2 does not equal the total of 5; only the last case, 3 + 2 = 5, is added.
        const AddCase adds[] = {
            {"00", "00", "5", "3", "2", std::string(kZeroDailyHoursMessage)},
            {"06", "30", "0", "0", "0", std::string(kAwayDaysRangeMessage)},
            {"06", "30", "366", "366", "0", std::string(kAwayDaysRangeMessage)},
            {"06", "30", "5", "2", "2", std::string(kAwayDaysSumMessage)},
            {"06", "30", "5", "3", "2", ""},
        };
        for (const AddCase& c : adds) {
            w.AwayActivity->setText(QStringLiteral("School"));
            w.AwayHrs->setText(QLatin1String(c.hours));
            w.AwayMins->setText(QLatin1String(c.minutes));
            w.AwayDays->setText(QLatin1String(c.total));
            w.AwayCustDays->setText(QLatin1String(c.custodial));
            w.AwayNonCustDays->setText(QLatin1String(c.nonCustodial));
            w.AddNapTime->setChecked(true);
            const std::size_t before = prompter.records.size();
            w.AddBtn->click();
            QCOMPARE(TextsSince(before),
                     c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        }
        // Only the last case was added, with the nap box checked, which is stored as True.
        QCOMPARE(w.Entries(), ParseAwayTimeEntries({"School,06:30,5,3,2,True"}));
        // After the add, the activity field is empty and the others read "00", "00" and "0", which
        // concatenate to "00000".
        QCOMPARE(w.AwayActivity->text() + w.AwayHrs->text() + w.AwayMins->text() + w.AwayDays->text(),
                 QStringLiteral("00000"));
        QVERIFY(!w.AddNapTime->isChecked());
        Grab(&w, "away_times");
    }

    void ModifyDeleteAndSaveIntoTheClient()
    {
        // The first entry ends in True, which column 5 shows as "Yes".
        state.Exclusions = {"School,06:30,180,120,60,True", "Daycare,03:00,20,20,0,False"};
        TComputeQuality w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Exclusions->item(0, 5)->text(), QStringLiteral("Yes"));
        std::string topic;
        // The help hook records the requested topic, which is then checked to exist among the
        // initialised help resources.
        ctx->ShowHelp = [&topic](std::string_view t) { topic = t; };
        w.HelpBtn->click();
        InitHelpResources();
        QVERIFY(HelpTopicExists(topic));
        QCOMPARE(topic, std::string("html/cale6bhv.htm"));

        // With no row selected, Delete and Modify only raise a message.
        w.DeleteBtn->click();
        QCOMPARE(prompter.LastText(),
                 std::string("You must click on an entry in the list before you can delete it."));
        w.ModifyBtn->click();
        QCOMPARE(prompter.LastText(),
                 std::string("You must click on an entry in the list before you can modify it."));

        // Modify: the row goes into the fields; "Insert Change" appends it and selects it.
        w.Exclusions->selectRow(0);
        // Modify asks about the selected entry, copies it into the fields and relabels itself
        // "Insert Change"; Add and Delete stay disabled until the change is inserted.
        w.ModifyBtn->click();
        QCOMPARE(prompter.LastText(), AwayEntryQuestion("Modify", ParseAwayTimeEntry(state.Exclusions[0])));
        QCOMPARE(w.ModifyBtn->text(), QStringLiteral("Insert Change"));
        QVERIFY(!w.AddBtn->isEnabled() && !w.DeleteBtn->isEnabled());
        QCOMPARE(w.AwayActivity->text() + w.AwayHrs->text() + w.AwayMins->text(),
                 QStringLiteral("School0630"));
        w.AwayCustDays->setText(QStringLiteral("100"));
        w.AwayNonCustDays->setText(QStringLiteral("80"));
        // The inserted row is appended after Daycare, so School is now row 1 and Daycare is row 0.
        w.ModifyBtn->click();
        QCOMPARE(w.ModifyBtn->text(), QStringLiteral("Modify Selection"));
        QVERIFY(w.AddBtn->isEnabled() && w.DeleteBtn->isEnabled());
        QCOMPARE(w.Exclusions->selectedItems().front()->row(), 1);

        // Delete answered No keeps the row; Yes removes it.
        w.Exclusions->selectRow(0);
        prompter.QueueAnswer(BtnNo);
        w.DeleteBtn->click();
        QCOMPARE(w.Exclusions->rowCount(), 2);
        w.DeleteBtn->click();
        QCOMPARE(prompter.LastText(), AwayEntryQuestion("delete", ParseAwayTimeEntry(state.Exclusions[1])));
        QCOMPARE(w.Exclusions->rowCount(), 1);

        // Closing: No discards, and the next opening shows the stored list again.
        prompter.QueueAnswer(BtnNo);
        w.CloseBtn->click();
        QCOMPARE(prompter.LastText(), std::string("Save Changes?"));
        QCOMPARE(state.Exclusions.size(), std::size_t{2});
        QVERIFY(!state.FileChanged);

        // A new dialog reloads the stored two rows; deleting Daycare and leaving School in the
        // Modify fields still closes with School saved and FileChanged set.
        TComputeQuality again(*ctx, *services);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.Entries(), ParseAwayTimeEntries(state.Exclusions));
        again.Exclusions->selectRow(1);
        again.DeleteBtn->click();
        // An entry still in the fields of "Modify Selection" is not lost by closing.
        again.Exclusions->selectRow(0);
        again.ModifyBtn->click();
        again.CloseBtn->click();
        QCOMPARE(prompter.LastText(), std::string("Save Changes?"));
        QCOMPARE(state.Exclusions, std::vector<std::string>{"School,06:30,180,120,60,True"});
        QVERIFY(state.FileChanged);
    }

    // Closing asks "Save Changes?" only when the list differs from the stored one.
    void ClosingAsksOnlyAboutARealChange()
    {
        const std::vector<std::string> stored{"School,06:30,180,120,60,True", "Daycare,03:00,20,20,0,False"};
        const struct
        {
            const char* what;
            std::function<void(TComputeQuality&)> act;
            bool asks;
        } cases[] = {
            {"modify, then close",
             [](TComputeQuality& w) {
                 w.Exclusions->selectRow(1);
                 w.ModifyBtn->click();
             },
             false},
            {"modify and insert the last row unchanged",
             [](TComputeQuality& w) {
                 w.Exclusions->selectRow(1);
                 w.ModifyBtn->click();
                 w.ModifyBtn->click();
             },
             false},
            {"a time button without adding", [](TComputeQuality& w) { w.AwayHrsSpin->UpButton()->click(); },
             false},
            {"modify and insert with a change",
             [](TComputeQuality& w) {
                 w.Exclusions->selectRow(1);
                 w.ModifyBtn->click();
                 w.AddNapTime->setChecked(true);
                 w.ModifyBtn->click();
             },
             true},
            {"delete",
             [](TComputeQuality& w) {
                 w.Exclusions->selectRow(0);
                 w.DeleteBtn->click();
             },
             true},
        };
        // Each case starts from the same stored list on a fresh dialog and counts "Save Changes?"
        // only among the texts raised by the close.
        for (const auto& c : cases) {
            state.Exclusions = stored;
            state.FileChanged = false;
            TComputeQuality w(*ctx, *services);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Traced: a pending Modify, or one reinserted unchanged, matches the stored list; a
            // time button changes only the fields; checking the nap box changes Daycare from False
            // to True; a delete drops a row.
            c.act(w);
            const std::size_t before = prompter.records.size();
            w.CloseBtn->click();
            const std::vector<std::string> texts = TextsSince(before);
            QVERIFY2(std::count(texts.begin(), texts.end(), std::string("Save Changes?")) == (c.asks ? 1 : 0),
                     c.what);
            QVERIFY2(state.FileChanged == c.asks, c.what);
            if (!c.asks)
                QVERIFY2(state.Exclusions == stored, c.what);
            // The prompter is reset so that nothing left from one case reaches the next.
            prompter = ScriptedPrompter();
        }
    }

    // The menu entry opens the one away times dialog of the run: an image format chosen after the program
    // started stands, and each opening shows the stored list again.
    void OneDialogForTheWholeRun()
    {
        state.Exclusions = {"School,06:30,180,120,60,True"};
        state.HourlyReportStale = false;
        // The dialog is built before BitmapChosen is set and is reused for both openings below.
        TComputeQuality dialog(*ctx, *services);
        state.BitmapChosen = true;
        for (int opening = 0; opening < 2; ++opening) {
            int rows = -1;
            WhenModal<TComputeQuality>([&rows](TComputeQuality* w) {
                rows = w->Exclusions->rowCount();
                w->Exclusions->selectRow(0);
                w->DeleteBtn->click();
                w->reject();
            });
            // Answers are used in order: Yes to the delete question, then No to "Save Changes?"
            // raised by reject.
            prompter.QueueAnswer(BtnYes); // delete
            prompter.QueueAnswer(BtnNo);  // do not save
            ShowQualityTimeReport(*ctx, *services, dialog);
            // Each opening shows the one stored row again, although the previous opening deleted
            // it.
            QCOMPARE(rows, 1);
        }
        QVERIFY(state.BitmapChosen);
    }

    void CheckAwayTimesReportsOrOpensTheSummary()
    {
        struct Case
        {
            const char* what;
            std::vector<std::string> stored;
            bool hourlyErrors;
            std::vector<std::string> messages;
            bool opens; // the summary
            const char* nonCustAway;
        };
        // Traced against 729 custodial and 2 non-custodial days: Camp's 730 exceeds 729, both for
        // the activity and in total; 1 + 2 = 3 non-custodial days exceeds 2; 1 + 1 = 2 is at the
        // bound and passes. The away hours, 1 + 2 × 2 = 5 and 1 + 1 × 2 = 3, fit adding NAPTIME's
        // hour to each day of an entry flagged True.
        const Case cases[] = {
            {"custodial days over the period",
             {"Camp,08:00,730,730,0,False"},
             false,
             {"Error - Activity Camp custodial days exceeds \n\rTotal Custodial Days.  This error must be "
              "corrected.",
              "Error - The total number of custodial activity days exceeds \n\rthe Total of Custodial Days.  "
              "This error must be corrected."},
             false,
             "0 Hrs 0 Mins"},
            {"non-custodial days one over in sum",
             {"A,01:00,1,0,1,False", "B,01:00,2,0,2,True"},
             false,
             {"Error - The total number of non-custodial activity days exceeds \n\rthe Total of "
              "Non-Custodial "
              "Days.  This error must be corrected."},
             false,
             "5 Hrs 0 Mins"},
            {"at the bound",
             {"A,01:00,1,0,1,False", "B,01:00,1,0,1,True"},
             false,
             {"Away Times Check OK"},
             true,
             "3 Hrs 0 Mins"},
            {"hourly report with problems",
             {},
             true,
             {std::string(kAwayCheckOkWithErrorsMessage)},
             true,
             "0 Hrs 0 Mins"},
        };
        for (const Case& c : cases) {
            state.Exclusions = c.stored;
            state.HourlyReportErrors = c.hourlyErrors;
            TComputeQuality w(*ctx, *services);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            const std::size_t before = prompter.records.size();
            bool summaryShown = false;
            if (c.opens)
                WhenModal<TPrintQuality>([&](TPrintQuality* s) {
                    summaryShown = true;
                    QCOMPARE(
                        s->YearLabel->text(),
                        QStringLiteral("For Calendar Year Beginning January 2023 through December 2024"));
                    QCOMPARE(s->CustodialParentNameLbl->text(), QStringLiteral("Mom"));
                    s->close();
                });
            w.CheckBtn->click();
            QVERIFY2(TextsSince(before) == c.messages, c.what);
            QVERIFY2(summaryShown == c.opens, c.what);
            // The non-custodial away figure is shown in the dialog whether or not the check
            // passed.
            QCOMPARE(w.Summary().Value("NonCustAway")->text(), QLatin1String(c.nonCustAway));
            w.close();
        }
    }

    void FirstYearAloneIsNoted()
    {
        // With the 2024 overnight removed, only the first year has an overnight, and opening the
        // dialog shows the first of QualityPeriodNotes.
        state.DayEntryList[400].Overnight = false;
        state.RecountTotals();
        TComputeQuality w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(prompter.LastText(), QualityPeriodNotes(state.Counters).at(0));
        QVERIFY(prompter.LastText().find("within the second year") != std::string::npos);
    }

    void PrintsThePagesOfTheRange()
    {
        // More activities than page 1 holds: one box lists those left off while page 1 is drawn.
        std::vector<AwayTimeEntry> activities;
        // Each of the 100 activities has one hour on one custodial day, more than page 1 holds.
        for (int i = 0; i < 100; ++i)
            activities.push_back(ParseAwayTimeEntry("Lesson " + std::to_string(i) + ",01:00,1,1,0,False"));
        state.Prefs.OVERNITECOL = 0x0000FF;
        TPrintQuality w(*ctx, *services);
        w.SetFigures(CheckAwayTimes(QualityInputsOf(state), activities).Figures, activities);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Grab(&w, "quality_summary");

        struct Range
        {
            int from, to;
            int pages;
            bool page1;
        };
        // Each range gives from, to, the expected page count and whether page 1 is drawn; 0 to 0
        // prints both pages, and the leftover notice appears only when page 1 is drawn.
        const Range ranges[] = {{1, 1, 1, true}, {1, 2, 2, true}, {2, 2, 1, false}, {0, 0, 2, true}};
        for (const Range& r : ranges) {
            QFile::remove(print.file);
            print.from = r.from;
            print.to = r.to;
            const std::size_t before = prompter.records.size();
            w.PrintBtn->click();
            // Whatever range is chosen, the dialog offers pages 1 to 2 as its preset.
            QCOMPARE(print.presetRange, std::make_pair(1, 2));
            QCOMPARE(PdfPages(print.file), r.pages);
            const std::vector<std::string> messages = TextsSince(before);
            QCOMPARE(messages.size(), r.page1 ? 1u : 0u);
            for (const std::string& m : messages) {
                QVERIFY(m.starts_with(kTooManyActivitiesMessage));
                QVERIFY(m.ends_with("\n\rLesson 99"));
            }
            // Only when HS_GRAB_DIR is set, the two-page PDF is copied there.
            if (const QByteArray grabs = qgetenv("HS_GRAB_DIR"); !grabs.isEmpty() && r.pages == 2)
                QFile::copy(print.file,
                            QString::fromLocal8Bit(grabs) + QStringLiteral("/quality_printed.pdf"));
        }
        // One colour question per print of the four ranges; the image-file print below asks none,
        // so the count stays 4.
        QCOMPARE(colourQuestions, 4);
        QCOMPARE(print.requests.back().MaxPage, 2);
        QCOMPARE(print.requests.back().JobTitle, std::string("Calendar ClientA"));

        // Image files: both pages under their names, one message naming both.
        print.target = PrintTarget::ImageFiles;
        // The file chooser returns this placeholder name, and the files are named
        // ClientA_QualTime_1.jpg and ClientA_QualTime_2.jpg in the same folder.
        files.answers.push_back(Folder() / "(Names Auto Generated)");
        w.PrintBtn->click();
        const std::filesystem::path one = Folder() / "ClientA_QualTime_1.jpg";
        const std::filesystem::path two = Folder() / "ClientA_QualTime_2.jpg";
        QVERIFY(std::filesystem::exists(one) && std::filesystem::exists(two));
        QCOMPARE(prompter.LastText(), "Quality Time Report has been saved to file\n\r" + one.string() +
                                          "\n\rAnd \n\r" + two.string());
        QCOMPARE(colourQuestions, 4);

        // "Print Form" asks about the ink first.
        prompter.QueueAnswer(BtnCancel);
        w.PrintFormBtn->click();
        QCOMPARE(prompter.LastText(), std::string("Okay, maybe later"));

        // Preview: page 1, "&Continue", page 2, "Exit".
        WhenModal<TPreviewQuality>([](TPreviewQuality* p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Previewing Quality Time Report Page 1 of 2"));
            Grab(p, "quality_preview_1");
            p->ContinueBtn->click();
            QCOMPARE(p->windowTitle(), QStringLiteral("Previewing Quality Time Report Page 2 of 2"));
            QCOMPARE(p->ContinueBtn->text(), QStringLiteral("Exit"));
            Grab(p, "quality_preview_2");
            p->ContinueBtn->click();
        });
        w.PreviewBtn->click();
        QVERIFY(QApplication::activeModalWidget() == nullptr || QApplication::activeModalWidget() == &w);

        // With no non-custodial name, Preview only raises the parent names message.
        state.Prefs.NONCUSTODIALNAME.clear();
        w.PreviewBtn->click();
        QCOMPARE(prompter.LastText(), std::string(kParentNamesMessage));
    }

    // Every way of drawing page 1 reports the activities it leaves off: the printer, the preview and the
    // image files.
    void EveryOutputReportsActivitiesLeftOff()
    {
        std::vector<AwayTimeEntry> activities;
        for (int i = 0; i < 100; ++i)
            activities.push_back(ParseAwayTimeEntry("Lesson " + std::to_string(i) + ",01:00,1,1,0,False"));
        TPrintQuality w(*ctx, *services);
        w.SetFigures(CheckAwayTimes(QualityInputsOf(state), activities).Figures, activities);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        std::vector<std::vector<std::string>> reported;
        // The printer first, then image files; the image run's final "saved" message is removed so
        // that only the leftover notice is compared.
        for (const PrintTarget target : {PrintTarget::Printer, PrintTarget::ImageFiles}) {
            print.target = target;
            print.from = 1;
            print.to = 2;
            if (target == PrintTarget::ImageFiles)
                files.answers.push_back(Folder() / "(Names Auto Generated)");
            const std::size_t before = prompter.records.size();
            w.PrintBtn->click();
            std::vector<std::string> texts = TextsSince(before);
            if (target == PrintTarget::ImageFiles) {
                QVERIFY(!texts.empty());
                QVERIFY(texts.back().starts_with("Quality Time Report has been saved to file"));
                texts.pop_back();
            }
            reported.push_back(texts);
        }
        // The preview is accepted as soon as it opens; page 1 has been drawn for it by then.
        WhenModal<TPreviewQuality>([](TPreviewQuality* p) { p->accept(); });
        const std::size_t before = prompter.records.size();
        w.PreviewBtn->click();
        reported.push_back(TextsSince(before));

        // Printer, image files, preview: one box each, whose list (how many lines fit depends on the surface)
        // ends with the last activity.
        for (const std::vector<std::string>& texts : reported) {
            QCOMPARE(texts.size(), 1u);
            QVERIFY(texts.front().starts_with(kTooManyActivitiesMessage));
            QVERIFY(texts.front().ends_with("\n\rLesson 99"));
        }
    }
};

// QTEST_MAIN supplies main() and runs every private slot with init and cleanup around each one.
QTEST_MAIN(QualityWindowTest)
#include "quality_window_test.moc"
