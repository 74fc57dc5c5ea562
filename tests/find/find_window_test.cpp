/*
 * Runs the Find Text String dialog and the extended-overnight scan in a ToolsWindow, clicking
 * child widgets found by object name. Each test registers a WhenModal callback before triggering
 * the menu action, because the action opens a modal dialog; the callback does the clicking and
 * stores what it saw in locals that the test checks once trigger() has returned. Searches advance
 * over ticks, so waits poll Walk().Searching with QTRY_VERIFY_WITH_TIMEOUT. Answers to questions
 * are queued on w.prompter before the click that asks them.
 */
#include "core/find_dialog.h"
#include "prefs/info_windows.h"
#include "support/report_window_support.h"
#include "support/tools_window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace hs;

class FindWindowTest : public QObject
{
    Q_OBJECT

private:
    template <typename T> static T* In(QWidget* w, const char* name)
    {
        // A missing name ends the whole run through qFatal rather than failing a single check.
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    static QString Text(QWidget* w, const char* name) { return In<QLabel>(w, name)->text(); }
    // Closes the dialog when a check inside its modal loop fails and returns early.
    struct Closer
    {
        QDialog* d;
        // Each callback declares a Closer first, so it also runs on a normal return, when the
        // dialog is already hidden and nothing more is done.
        ~Closer()
        {
            if (d->isVisible())
                d->done(QDialog::Rejected);
        }
    };

private slots:
    // Runs after each test slot and closes modal dialogs that a failed test left open.
    void cleanup() { CloseLeftoverModals(); }

    void findsWithMatchCaseAndWalksToTheEnd()
    {
        ToolsWindow w;
        w.Overnight(2024, 3, 5, "Weekend");
        w.Overnight(2025, 2, 1, "weekend");
        TFindThings* f = w.tools->Find();
        QStringList steps;
        WhenModal<TFindThings>([&](TFindThings* d) {
            Closer closer{d};
            QCOMPARE(d->windowTitle(), QStringLiteral("Find Text String"));
            QVERIFY(In<QRadioButton>(d, "FindBoth")->isChecked());
            QVERIFY(!In<QWidget>(d, "ResultArea")->isVisible());
            auto* button = In<QPushButton>(d, "FindNowBtn");
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("WEEK"));
            In<QCheckBox>(d, "MatchBox")->click();
            button->click();
            // Up to 731 days are walked tick by tick, hence the long timeout.
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            // "WEEK" with Match Case finds neither reason.
            QCOMPARE(w.prompter.LastText(), std::string("String \"WEEK\" not found."));
            QCOMPARE(Text(d, "FoundNotFound"), QStringLiteral("String Not Found"));

            // Without Match Case: the first year's match, then the second year's.
            In<QCheckBox>(d, "MatchBox")->click();
            // Only Match Case changed, not the text, so after the not-found end the next click
            // asks whether to search again; Yes is queued for that question.
            w.prompter.QueueAnswer(BtnYes); // search again from the start
            button->click();
            QTRY_VERIFY_WITH_TIMEOUT(In<QWidget>(d, "ResultArea")->isVisible() && !d->Walk().Searching,
                                     60000);
            QCOMPARE(w.prompter.LastText(),
                     std::string("Encountered the end of the Calendar.\n\rSearch Calendar again?"));
            QCOMPARE(Text(d, "FoundNotFound"), QStringLiteral("Found in Overnight:"));
            QCOMPARE(Text(d, "MonthTextual"), QStringLiteral("March 5, 2024"));
            // 5 March 2024 was a Tuesday.
            QCOMPARE(Text(d, "DayText"), QStringLiteral("TUESDAY"));
            QCOMPARE(Text(d, "ONReasonText"), QStringLiteral("Weekend"));
            // The match was in the overnight reason only, so the day-visit reason stays hidden.
            QVERIFY(!In<QLabel>(d, "DVReasonText")->isVisible());
            QCOMPARE(button->text(), QStringLiteral("Find Next"));
            // The moving Browser label is hidden once the search ends.
            QVERIFY(!In<QLabel>(d, "Browser")->isVisible());
            steps << w.MonthCaption();

            button->click();
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            QCOMPARE(Text(d, "MonthTextual"), QStringLiteral("February 1, 2025"));
            steps << w.MonthCaption();

            // Typing starts over with "Search Now".
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("end"));
            // Typing a new text renames the button back to "Search Now".
            QCOMPARE(button->text(), QStringLiteral("Search Now"));
            In<QPushButton>(d, "ExitFindBtn")->click();
        });
        w.Action(QStringLiteral("Find"))->trigger();
        // The exit click closed the dialog, which ended the modal call and let trigger() return.
        QVERIFY(!f->isVisible());
        QCOMPARE(steps.size(), 2);
        QVERIFY2(steps[0].contains(QStringLiteral("March")), qPrintable(steps[0]));
        QVERIFY2(steps[1].contains(QStringLiteral("February")) && steps[1].contains(QStringLiteral("2025")),
                 qPrintable(steps[1]));
    }

    void exitDuringASearchOnlyStopsIt()
    {
        ToolsWindow w;
        w.Overnight(2024, 1, 2, "Weekend");
        TFindThings* f = w.tools->Find();
        bool stoppedOpen = false;
        WhenModal<TFindThings>([&](TFindThings* d) {
            Closer closer{d};
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("nowhere"));
            In<QPushButton>(d, "FindNowBtn")->click();
            // Searching is already true right after the click, because the walk goes on over later
            // ticks.
            QVERIFY(d->Walk().Searching);
            // Waits until the Browser label has moved from its home position, which shows that
            // ticks are running.
            QTRY_VERIFY(In<QLabel>(d, "Browser")->pos() != d->BrowserHome());
            In<QPushButton>(d, "ExitFindBtn")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            // The first Exit only stops the search: the dialog is still open and EndReached is not
            // set.
            stoppedOpen = d->isVisible() && !d->Walk().EndReached;
            QVERIFY(!In<QLabel>(d, "Browser")->isVisible());
            QVERIFY(w.prompter.records.empty()); // stopped, not "not found"
            // A second Exit, with no search running, closes the dialog.
            In<QPushButton>(d, "ExitFindBtn")->click();
        });
        w.Action(QStringLiteral("Find"))->trigger();
        QVERIFY(stoppedOpen);
        QVERIFY(!f->isVisible());
    }

    // A search that ends without a find leaves the page and the month list on the month shown before it;
    // a new text then starts a fresh search without the end-of-calendar question.
    void aSearchWithoutAFindKeepsTheShownMonth()
    {
        ToolsWindow w;
        w.Overnight(2024, 1, 2, "Weekend");
        // Shows March 2024 before the search, the month a failed search must return to.
        w.window->ShowMonth(3);
        QString caption;
        std::vector<int> highlighted;
        bool firstYear = false;
        WhenModal<TFindThings>([&](TFindThings* d) {
            Closer closer{d};
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("nowhere"));
            In<QPushButton>(d, "FindNowBtn")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            QCOMPARE(w.prompter.LastText(), std::string("String \"nowhere\" not found."));
            caption = w.MonthCaption();
            highlighted = w.HighlightedMonths();
            firstYear = w.state.ShowingFirstYear;

            In<QLineEdit>(d, "FindThis")->clear();
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("Weekend"));
            // The number of recorded questions before the click, to prove that the new text asks
            // none.
            const std::size_t asked = w.prompter.records.size();
            In<QPushButton>(d, "FindNowBtn")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            QCOMPARE(w.prompter.records.size(), asked); // no question
            QCOMPARE(Text(d, "MonthTextual"), QStringLiteral("January 2, 2024"));
            In<QPushButton>(d, "ExitFindBtn")->click();
        });
        w.Action(QStringLiteral("Find"))->trigger();
        QVERIFY2(caption.contains(QStringLiteral("March")) && caption.contains(QStringLiteral("2024")),
                 qPrintable(caption));
        QCOMPARE(highlighted, std::vector<int>{3});
        QVERIFY(firstYear);
    }

    // After Find or the scan shows a month, the month list marks that month and no other.
    void theMonthListFollowsFindAndScan()
    {
        ToolsWindow w;
        w.Overnight(2025, 2, 1, "Weekend");
        // A timed pair on 31 May and 1 June 2024 for the scan.
        w.Overnight(2024, 5, 31, "Camp", "07:00PM", "08:00AM");
        w.Overnight(2024, 6, 1, "Camp", "08:00AM", "07:00PM");
        std::vector<int> afterFind;
        WhenModal<TFindThings>([&](TFindThings* d) {
            Closer closer{d};
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("Weekend"));
            In<QPushButton>(d, "FindNowBtn")->click();
            QTRY_VERIFY_WITH_TIMEOUT(In<QWidget>(d, "ResultArea")->isVisible() && !d->Walk().Searching,
                                     60000);
            afterFind = w.HighlightedMonths();
            In<QPushButton>(d, "ExitFindBtn")->click();
        });
        w.Action(QStringLiteral("Find"))->trigger();
        QCOMPARE(afterFind, std::vector<int>{14});
        QCOMPARE(w.HighlightedMonths(), std::vector<int>{14});

        std::vector<int> whileAsked;
        WhenModal<TExtendedMessageBox>([&](TExtendedMessageBox* box) {
            Closer closer{box};
            whileAsked = w.HighlightedMonths();
            // Button object names are "Btn" followed by the PromptButton value; No leaves the
            // pair's times as they are.
            box->findChild<QPushButton*>(QStringLiteral("Btn%1").arg(unsigned(BtnNo)))->click();
        });
        w.Action(QStringLiteral("Scan for Possible Extended Overnights"))->trigger();
        QCOMPARE(whileAsked, std::vector<int>{5});
        QVERIFY2(w.MonthCaption().contains(QStringLiteral("May")), qPrintable(w.MonthCaption()));
        QCOMPARE(w.HighlightedMonths(), std::vector<int>{5});
    }

    // The window has the fixed size of the design (or more where its contents need it) and shows every
    // control whole, also with a long reason in the result.
    void fixedSizeWithEveryControlWhole()
    {
        ToolsWindow w;
        w.Overnight(2024, 1, 2, "Weekend at the grandparents' farm with the cousins, back on Sunday");
        QSize opened, afterFind;
        bool resizable = true;
        QStringList cut;
        WhenModal<TFindThings>([&](TFindThings* d) {
            Closer closer{d};
            opened = d->size();
            // The window cannot be resized when its minimum and maximum sizes are equal.
            resizable = d->minimumSize() != d->maximumSize();
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("cousins"));
            In<QPushButton>(d, "FindNowBtn")->click();
            QTRY_VERIFY_WITH_TIMEOUT(In<QWidget>(d, "ResultArea")->isVisible() && !d->Walk().Searching,
                                     60000);
            afterFind = d->size();
            for (QWidget* c : d->findChildren<QWidget*>()) {
                if (!c->isVisible())
                    continue;
                const QRect inDialog(c->mapTo(d, QPoint(0, 0)), c->size());
                const auto* button = qobject_cast<QAbstractButton*>(c);
                const auto* label = qobject_cast<QLabel*>(c);
                // Buttons and non-wrapping labels must be at least as wide as their size hint;
                // word-wrapped labels may be narrower.
                const bool narrow = (button != nullptr || (label != nullptr && !label->wordWrap())) &&
                                    c->width() < c->sizeHint().width();
                // Every visible child must also lie wholly inside the dialog's rectangle.
                if (narrow || !d->rect().contains(inDialog))
                    cut << c->objectName() + QLatin1Char(' ') +
                               (button  ? button->text()
                                : label ? label->text()
                                        : QString());
            }
            Grab(d, "find_result");
            In<QPushButton>(d, "ExitFindBtn")->click();
        });
        w.Action(QStringLiteral("Find"))->trigger();
        QVERIFY(!resizable);
        QVERIFY(opened.width() >= 487 && opened.height() >= 270);
        // A long found reason must not grow the dialog.
        QCOMPARE(afterFind, opened);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    void scanJoinsPairsThroughTheQuestionBox()
    {
        ToolsWindow w;
        w.Overnight(2024, 5, 31, "Weekend", "07:00PM", "08:00AM");
        w.Overnight(2024, 6, 1, "Weekend", "08:00AM", "07:00PM");
        // Cleared after setup so the final check shows that the scan itself set it.
        w.state.FileChanged = false;
        QString shownWhileAsked;
        QStringList lines;
        WhenModal<TExtendedMessageBox>([&](TExtendedMessageBox* box) {
            Closer closer{box};
            shownWhileAsked = w.MonthCaption();
            for (QLabel* l : box->findChildren<QLabel*>())
                lines << l->text();
            box->findChild<QPushButton*>(QStringLiteral("Btn%1").arg(unsigned(BtnYes)))->click();
        });
        w.Action(QStringLiteral("Scan for Possible Extended Overnights"))->trigger();
        QVERIFY2(shownWhileAsked.contains(QStringLiteral("May")), qPrintable(shownWhileAsked));
        QVERIFY(lines.contains(QStringLiteral("May 31, Reason:  Weekend")));
        QVERIFY(lines.contains(QStringLiteral("June 1, Reason:  Weekend")));
        QCOMPARE(
            w.prompter.LastText(),
            std::string("1 Possible Extended Overnights were\n\rConverted to Definite Extended Overnights."));
        // Yes cleared the inner times of the pair: the end of 31 May and the start of 1 June.
        QCOMPARE(w.Day(2024, 5, 31).OvernightEnd, std::string("<None>"));
        QCOMPARE(w.Day(2024, 6, 1).OvernightStart, std::string("<None>"));
        QVERIFY(w.state.FileChanged);
    }
};

QTEST_MAIN(FindWindowTest)
#include "find_window_test.moc"
