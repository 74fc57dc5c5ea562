/*
 * Drives the small modal dialogs through Qt Test: the time picker, the one-day mark dialog, the
 * question box, QtPrompter's message boxes, the activities-left-off list, and the Windows-1252
 * text conversion. Each test queues a callback with WhenModal before making the call that opens a
 * dialog. The callback finds widgets by object name, clicks or types into them, and closes the
 * dialog, so the blocking call returns an answer to check. ScriptedPrompter and
 * ScriptedTimeChooser record what they were asked, and the chooser hands back queued answers.
 * After each test, cleanup closes any modal still open.
 */
#include "core/message_box_dialog.h"
#include "core/set_aon_day_dialog.h"
#include "core/user_clock_dialog.h"
#include "reports/pie_pages.h"
#include "support/modal_helper.h"
#include "platform/qt_prompter.h"
#include "platform/text_codec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace hs;

namespace {
// Screenshots are written only when HS_GRAB_DIR is set and non-empty, so a normal run writes no
// files.
void Grab(QWidget* w, const char* file)
{
    const QByteArray dir = qgetenv("HS_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(file)));
}
// findChild returns nullptr when no child has that object name. The names used here must therefore
// match those set in the dialogs.
template <typename T> T* Child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}
} // namespace

// Qt Test runs each private slot as a test function, with cleanup after every one.
class SmallDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // A dialog left open by a failed check would block the next test's call, so leftovers are
    // closed here.
    void cleanup() { CloseLeftoverModals(); }

    // Opened on "<None>", the picker shows its NonePanel, and OK returns "<None>" unchanged. The
    // test still expects FileChanged to be set on the state it was given.
    void pickerReturnsNoneUntouched()
    {
        CalendarState state;
        ScriptedPrompter prompter;
        TUserClock clock(&state, prompter);
        bool noneShown = false;
        WhenModal<TUserClock>([&](TUserClock* c) {
            Grab(c, "user_clock_none.png");
            noneShown = Child<QLabel>(c, "NonePanel")->isVisible();
            Child<QPushButton>(c, "OKBtn")->click();
        });
        QCOMPARE(clock.Pick("<None>", QStringLiteral("Set Today's Pickup Time")),
                 std::optional<std::string>("<None>"));
        QVERIFY(noneShown);
        QVERIFY(state.FileChanged);
        QVERIFY(clock.NoneShown());
    }

    // A null state is allowed here. The spin buttons act on the focused field: from "<None>" the
    // first up-click shows hour 00, two more give 02, and with the AM/PM field focused a
    // down-click turns AM into PM, giving "02:00PM".
    void pickerSpinsAndToggles()
    {
        ScriptedPrompter prompter;
        TUserClock clock(nullptr, prompter);
        QString afterOneClick;
        WhenModal<TUserClock>([&](TUserClock* c) {
            // One spin click on "<None>" shows midnight.
            Child<QToolButton>(c, "TimeSpinUp")->click();
            // If the time panel stayed hidden after the click, afterOneClick stays empty and the
            // later comparison with "00" fails.
            afterOneClick = Child<QWidget>(c, "StrtTimePanel")->isVisible()
                                ? Child<QLineEdit>(c, "TimeHrs")->text()
                                : QString();
            Child<QToolButton>(c, "TimeSpinUp")->click();
            Child<QToolButton>(c, "TimeSpinUp")->click();
            Child<QLineEdit>(c, "TimeAMPM")->setFocus();
            Child<QToolButton>(c, "TimeSpinDown")->click();
            Grab(c, "user_clock_time.png");
            Child<QPushButton>(c, "OKBtn")->click();
        });
        QCOMPARE(clock.Pick("<None>", QStringLiteral("Set Time")), std::optional<std::string>("02:00PM"));
        QCOMPARE(afterOneClick, QStringLiteral("00"));
        QCOMPARE(clock.Hours(), QStringLiteral("02"));
        QCOMPARE(clock.AMPM(), QStringLiteral("PM"));

        WhenModal<TUserClock>([](TUserClock* c) {
            Child<QLineEdit>(c, "TimeAMPM")->setFocus();
            Child<QToolButton>(c, "TimeSpinUp")->click();
            Child<QPushButton>(c, "OKBtn")->click();
        });
        // Spinning the AM/PM field up from 12:00PM gives 12:00AM, so the toggle works in either
        // direction.
        QCOMPARE(clock.Pick("12:00PM", QStringLiteral("Set Time")), std::optional<std::string>("12:00AM"));
    }

    // Hour 13 is out of the 0 to 12 range. OK then shows the prompter's message and leaves the
    // dialog open. SetNone followed by OK yields "<None>", and Cancel yields nullopt.
    void pickerRefusesABadHourAndSetsNone()
    {
        CalendarState state;
        ScriptedPrompter prompter;
        TUserClock clock(&state, prompter);
        bool stayedOpen = false;
        WhenModal<TUserClock>([&](TUserClock* c) {
            auto* hours = Child<QLineEdit>(c, "TimeHrs");
            hours->setText(QStringLiteral("13"));
            Child<QPushButton>(c, "OKBtn")->click();
            stayedOpen = c->isVisible();
            Child<QPushButton>(c, "SetNoneBtn")->click();
            Child<QPushButton>(c, "OKBtn")->click();
        });
        QCOMPARE(clock.Pick("07:30PM", QStringLiteral("Set Time")), std::optional<std::string>("<None>"));
        QVERIFY(stayedOpen);
        QCOMPARE(QString::fromStdString(prompter.LastText()),
                 QStringLiteral("Invalid hour.  Must be a value from 0 to 12"));

        WhenModal<TUserClock>([](TUserClock* c) { Child<QPushButton>(c, "CancelBtn")->click(); });
        QCOMPARE(clock.Pick("07:30PM", QStringLiteral("Set Time")), std::nullopt);
    }

    // A day visit with a start but no end is refused on the first OK with an error through the
    // prompter. Help passes its topic to ShowHelp. Clicking EndTime asks the time chooser,
    // labelled as today's drop-off, which returns the queued 03:00PM. The second OK then succeeds.
    void oneDayDialogChecksDayVisitTimes()
    {
        CalendarState state;
        state.BuildCalendar(2025, 0);
        ScriptedPrompter prompter;
        ScriptedTimeChooser times;
        // ShowHelp is set after construction so the lambda can capture helpTopic.
        AppContext ctx{
            .state = state, .prompter = prompter, .times = times, .ProgramFolder = {}, .ClientFolder = {}};
        std::string helpTopic;
        ctx.ShowHelp = [&](std::string_view t) { helpTopic = t; };
        TSetAONDay dialog(ctx);

        OneDayRequest request;
        request.Kind = MarkKind::DayVisit;
        request.Caption = "Entering a Day Visit.";
        request.ReasonLbl = "Setting Day Visit for Sunday, JANUARY 5";
        request.Reason = "Lunch";
        request.Start = "01:00PM";
        request.End = "<None>";
        request.ReasonItems = {"Dinner", "Lunch"};
        // DayCursor 4 is January 5 in a calendar built from January 2025, matching ReasonLbl.
        request.DayCursor = 4;

        // This queued answer is taken by the click on EndTime.
        times.answers.push_back(std::string("03:00PM"));
        bool refusedFirst = false;
        QString title, noNapText;
        WhenModal<TSetAONDay>([&](TSetAONDay* d) {
            title = d->windowTitle();
            noNapText = Child<QCheckBox>(d, "ONNoNap")->text();
            Grab(d, "set_aon_day.png");
            Child<QPushButton>(d, "OKBtn")->click();
            refusedFirst = d->isVisible();
            Child<QPushButton>(d, "HelpBtn")->click();
            QTest::mouseClick(Child<QLineEdit>(d, "EndTime"), Qt::LeftButton);
            Child<QPushButton>(d, "OKBtn")->click();
        });
        // Clearing the flag first shows that Run itself set it.
        state.HourlyReportStale = false;
        const auto answer = dialog.Run(request);
        QVERIFY(refusedFirst);
        QCOMPARE(title, QStringLiteral("Entering a Day Visit."));
        QCOMPARE(noNapText,
                 QStringLiteral("(Check if child will NOT be taking a nap during this Day Visit)"));
        QCOMPARE(
            QString::fromStdString(prompter.records.at(0).text),
            QStringLiteral("Error!  If you enter a Pickup (Dropoff) time for a \n\rday visit, you must also "
                           "enter a Dropoff (Pickup) time.\n\rPlease try again."));
        QCOMPARE(times.labels.back(), std::string("Set Today's Dropoff Time"));
        QCOMPARE(helpTopic, std::string("html/cale8hx0.htm"));
        QVERIFY(answer);
        QCOMPARE(answer->End, std::string("03:00PM"));
        QCOMPARE(answer->Reason, std::string("Lunch"));
        QVERIFY(state.HourlyReportStale);

        // Cancel returns nothing.
        WhenModal<TSetAONDay>([](TSetAONDay* d) { Child<QPushButton>(d, "CancelBtn")->click(); });
        QVERIFY(!dialog.Run(request));
    }

    // Enter in the reason box takes the text as typed, never a list entry, and answers the dialog as OK does.
    void oneDayDialogEnterKeepsTheTypedReason()
    {
        CalendarState state;
        state.BuildCalendar(2025, 0);
        ScriptedPrompter prompter;
        ScriptedTimeChooser times;
        AppContext ctx{
            .state = state, .prompter = prompter, .times = times, .ProgramFolder = {}, .ClientFolder = {}};
        TSetAONDay dialog(ctx);
        OneDayRequest request;
        request.Kind = MarkKind::Overnight;
        request.Caption = "Entering an Overnight Stay.";
        request.ReasonLbl = "Setting Overnight Stay for Sunday, JANUARY 5";
        request.Start = "<None>";
        request.End = "<None>";
        request.ReasonItems = {"2-2-5-5", "Dentist", "Weekend"};
        request.DayCursor = 4;
        // Each typed text is close to a list entry: it extends "Dentist", differs from it in case,
        // or is a prefix of "2-2-5-5". Starting texts "Weekend" and "2-2-5-5" show that the typed
        // text, not the prior one, becomes the answer.
        const struct
        {
            const char* before;
            const char* typed;
        } cases[] = {{"", "Dentist swap"}, {"Weekend", "Dentist swap"}, {"", "dentist"}, {"2-2-5-5", "2-2"}};
        for (const auto& c : cases) {
            request.Reason = c.before;
            QString shownAfterEnter;
            WhenModal<TSetAONDay>([&](TSetAONDay* d) {
                auto* reason = Child<QComboBox>(d, "EditReason");
                QTest::keyClicks(reason->lineEdit(), QString::fromLatin1(c.typed));
                QTest::keyClick(reason->lineEdit(), Qt::Key_Return);
                // If Enter closed the dialog within 500 ms, Run returns its answer. Otherwise the
                // shown text is recorded and the dialog rejected, so Run returns nullopt and
                // QVERIFY2 reports what was showing.
                if (QTest::qWaitFor([d] { return !d->isVisible(); }, 500))
                    return;
                shownAfterEnter = reason->currentText();
                d->reject();
            });
            const auto answer = dialog.Run(request);
            QVERIFY2(answer, qPrintable(QStringLiteral("still open, showing ") + shownAfterEnter));
            QCOMPARE(QString::fromStdString(answer->Reason), QString::fromLatin1(c.typed));
        }
    }

    // Typing into a time field replaces its digits; the overnight's drop-off picker names the next day.
    void timeFieldsTakeTypedDigits()
    {
        ScriptedPrompter prompter;
        TUserClock clock(nullptr, prompter);
        QString selectedOnOpen, selectedAfterTab;
        WhenModal<TUserClock>([&](TUserClock* c) {
            auto* hours = Child<QLineEdit>(c, "TimeHrs");
            // On open, the hours field takes focus with its digits selected, so typing "7"
            // replaces "09" with "07".
            QTRY_VERIFY(hours->hasFocus());
            QTRY_VERIFY(hours->hasSelectedText());
            selectedOnOpen = hours->selectedText();
            QTest::keyClicks(hours, QStringLiteral("7"));
            // Tab moves to minutes and selects "30", so "45" replaces it.
            QTest::keyClick(hours, Qt::Key_Tab);
            auto* minutes = Child<QLineEdit>(c, "TimeMins");
            QTRY_VERIFY(minutes->hasSelectedText());
            selectedAfterTab = minutes->selectedText();
            QTest::keyClicks(minutes, QStringLiteral("45"));
            // A click into a field selects its digits too.
            QTest::mouseClick(hours, Qt::LeftButton);
            QTRY_COMPARE(hours->selectedText(), QStringLiteral("07"));
            QTest::keyClicks(hours, QStringLiteral("8"));
            Child<QPushButton>(c, "OKBtn")->click();
        });
        // The hour and minutes typed in the dialog ("08", "45") replace 09:30, and the PM half is
        // kept.
        QCOMPARE(clock.Pick("09:30PM", QStringLiteral("Set Time")), std::optional<std::string>("08:45PM"));
        QCOMPARE(selectedOnOpen, QStringLiteral("09"));
        QCOMPARE(selectedAfterTab, QStringLiteral("30"));

        CalendarState state;
        state.BuildCalendar(2025, 0);
        ScriptedTimeChooser times;
        AppContext ctx{
            .state = state, .prompter = prompter, .times = times, .ProgramFolder = {}, .ClientFolder = {}};
        TSetAONDay dialog(ctx);
        OneDayRequest request;
        request.Start = "<None>";
        request.End = "<None>";
        request.DayCursor = 4;
        // The same dialog is reused for both kinds. StrtTimeBtn always asks for today's pickup,
        // while EndTimeBtn asks for the next day's drop-off only for an overnight.
        for (const MarkKind kind : {MarkKind::Overnight, MarkKind::DayVisit}) {
            request.Kind = kind;
            WhenModal<TSetAONDay>([](TSetAONDay* d) {
                Child<QToolButton>(d, "StrtTimeBtn")->click();
                Child<QToolButton>(d, "EndTimeBtn")->click();
                d->reject();
            });
            dialog.Run(request);
            QCOMPARE(times.labels.at(times.labels.size() - 2), std::string("Set Today's Pickup Time"));
            QCOMPARE(times.labels.back(), std::string(kind == MarkKind::Overnight ? "Set Next Day's Dropoff Time"
                                                                                  : "Set Today's Dropoff Time"));
        }
    }

    // The activities a quality page leaves off: one box, its list scrolling when long.
    void activitiesLeftOffAreListedInOneScrollingBox()
    {
        QtPrompter prompter;
        std::vector<std::string> names;
        // Eighty names are more than the list box shows at once, so its scroll bar gets a positive
        // range.
        for (int i = 0; i < 80; ++i)
            names.push_back("Lesson " + std::to_string(i));
        int boxes = 0;
        QString message, items;
        int scrollRange = 0;
        WhenModal<QDialog>([&](QDialog* box) {
            ++boxes;
            QCOMPARE(box->objectName(), QStringLiteral("ListMessage"));
            message = Child<QLabel>(box, "Message")->text();
            auto* list = Child<QPlainTextEdit>(box, "Items");
            items = list->toPlainText();
            scrollRange = list->verticalScrollBar()->maximum();
            Grab(box, "activities_left_off.png");
            box->accept();
        });
        ShowActivitiesLeftOff(prompter, names);
        QTRY_COMPARE(boxes, 1);
        // The pause after the first box gives a second box time to appear before boxes is counted
        // again.
        QTest::qWait(100);
        QCOMPARE(boxes, 1);
        QVERIFY(message.startsWith(QStringLiteral("There are too many away activities to print them\nall.")));
        QVERIFY(message.endsWith(QStringLiteral("Left off the page (80):")));
        // The list holds one name per line, with no trailing newline, so splitting gives exactly
        // 80 parts.
        QCOMPARE(items.split(QLatin1Char('\n')).size(), 80);
        QVERIFY(items.endsWith(QStringLiteral("Lesson 79")));
        QVERIFY(scrollRange > 0);
        ShowActivitiesLeftOff(prompter, {}); // nothing left off: no box
    }

    // YesToAllBtn answers BtnYesToAll, and closing the window answers BtnCancel.
    void questionBoxAnswers()
    {
        QtPrompter prompter;
        QString message1;
        WhenModal<TMessageBox>([&](TMessageBox* box) {
            message1 = Child<QLabel>(box, "Message1")->text();
            Grab(box, "message_box.png");
            Child<QPushButton>(box, "YesToAllBtn")->click();
        });
        QCOMPARE(
            prompter.AskQuestionBox("Possible Extended Overnight found at:", "January 5, Reason:  Weekend"),
            BtnYesToAll);
        QCOMPARE(message1, QStringLiteral("Possible Extended Overnight found at:"));
        WhenModal<TMessageBox>([](TMessageBox* box) { box->close(); });
        QCOMPARE(prompter.AskQuestionBox("a", "b"), BtnCancel);

        // The keyboard: Alt+Y is "Yes to All", Enter is Yes.
        auto pressKey = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            WhenModal<TMessageBox>([key, modifiers](TMessageBox* box) {
                box->activateWindow(); // shortcuts reach the active window only
                (void)QTest::qWaitForWindowActive(box, 1000);
                QTest::keyClick(box, key, modifiers);
                // A mnemonic clicks its button after a short animation.
                if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 1000))
                    box->reject(); // the key answered nothing
            });
        };
        pressKey(Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(prompter.AskQuestionBox("a", "b"), BtnYesToAll);
        pressKey(Qt::Key_Return, Qt::NoModifier);
        // Return answers BtnYes, so Yes is the box's default button.
        QCOMPARE(prompter.AskQuestionBox("a", "b"), BtnYes);
    }

    // A reason that looks like markup is shown as typed, in both kinds of box.
    void reasonsInMessagesAreNotMarkup()
    {
        // Rendered as rich text, the tags would vanish and "&amp;" would shrink to "&", leaving
        // the label narrower than the raw string. A width at least as great as its full advance
        // therefore means it is shown as plain text.
        const QString reason = QStringLiteral("<b>Dad</b>  &amp; Mom");
        auto showsAsTyped = [&reason](QLabel* label) {
            if (!label)
                return false;
            label->setWordWrap(false); // measure the one line as drawn
            return label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(reason);
        };
        QtPrompter prompter;
        bool plainInBox = false;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            // qt_msgbox_label is the object name Qt gives QMessageBox's text label.
            plainInBox = showsAsTyped(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            box->button(QMessageBox::Ok)->click();
        });
        prompter.Show(PromptKind::Information, FromQt(reason));
        QVERIFY(plainInBox);

        bool plainInQuestion = false;
        WhenModal<TMessageBox>([&](TMessageBox* box) {
            plainInQuestion = showsAsTyped(Child<QLabel>(box, "Message1")) &&
                              showsAsTyped(Child<QLabel>(box, "Message2"));
            Child<QPushButton>(box, "NoBtn")->click();
        });
        QCOMPARE(prompter.AskQuestionBox(FromQt(reason), FromQt(reason)), BtnNo);
        QVERIFY(plainInQuestion);
    }

    void windows1252Boundary()
    {
        // In Windows-1252, 0xE9 is é, 0x80 is €, and 0x93/0x94 are curly double quotes. The round
        // trip must give back the same bytes.
        const std::string bytes = "Caf\xE9 \x80 \x93x\x94";
        const QString text = ToQt(bytes);
        QCOMPARE(text, QString::fromUtf8("Caf\u00e9 \u20ac \u201cx\u201d"));
        QCOMPARE(FromQt(text), bytes);
        // Bytes without a Windows-1252 character survive an edit unchanged.
        const std::string undefinedBytes = "a\x81\x8D\x8F\x90\x9D";
        QCOMPARE(FromQt(ToQt(undefinedBytes)), undefinedBytes);
        // Ł and ź have no Windows-1252 byte and become '?', while ó becomes 0xF3. The literal is
        // split because "\xF3d" would read as one hex escape.
        QCOMPARE(FromQt(QString::fromUtf8("\u0141\u00f3d\u017a")), std::string("?\xF3"
                                                                               "d?"));
    }

    void messageBoxesKeepKindAndButtons()
    {
        QtPrompter prompter;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::No)->click();
        });
        // Confirmation maps to the Question icon, BtnYes | BtnNo to the standard Yes and No
        // buttons, and "\n\r" is shown as a single newline.
        QCOMPARE(prompter.Ask(PromptKind::Confirmation, "Save Pending\n\rChanges?", BtnYes | BtnNo), BtnNo);
        QCOMPARE(text, QStringLiteral("Save Pending\nChanges?"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Retry)->click(); });
        QCOMPARE(prompter.Ask(PromptKind::Error, "A Client Name is a required entry.", BtnRetry), BtnRetry);
    }
};

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SmallDialogsTest)
#include "small_dialogs_test.moc"
