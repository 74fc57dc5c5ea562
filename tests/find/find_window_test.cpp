#include "core/find_dialog.h"
#include "prefs/info_windows.h"
#include "support/tools_window_fixture.h"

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
        ~Closer()
        {
            if (d->isVisible())
                d->done(QDialog::Rejected);
        }
    };

private slots:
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
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            // "WEEK" with Match Case finds neither reason.
            QCOMPARE(w.prompter.LastText(), std::string("String \"WEEK\" not found."));
            QCOMPARE(Text(d, "FoundNotFound"), QStringLiteral("String Not Found"));

            // Without Match Case: the first year's match, then the second year's.
            In<QCheckBox>(d, "MatchBox")->click();
            w.prompter.QueueAnswer(BtnYes); // search again from the start
            button->click();
            QTRY_VERIFY_WITH_TIMEOUT(In<QWidget>(d, "ResultArea")->isVisible() && !d->Walk().Searching,
                                     60000);
            QCOMPARE(w.prompter.LastText(),
                     std::string("Encountered the end of the Calendar.\n\rSearch Calendar again?"));
            QCOMPARE(Text(d, "FoundNotFound"), QStringLiteral("Found in Overnight:"));
            QCOMPARE(Text(d, "MonthTextual"), QStringLiteral("March 5, 2024"));
            QCOMPARE(Text(d, "DayText"), QStringLiteral("TUESDAY"));
            QCOMPARE(Text(d, "ONReasonText"), QStringLiteral("Weekend"));
            QVERIFY(!In<QLabel>(d, "DVReasonText")->isVisible());
            QCOMPARE(button->text(), QStringLiteral("Find Next"));
            QVERIFY(!In<QLabel>(d, "Browser")->isVisible());
            steps << w.MonthCaption();

            button->click();
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            QCOMPARE(Text(d, "MonthTextual"), QStringLiteral("February 1, 2025"));
            steps << w.MonthCaption();

            // Typing starts over with "Search Now".
            QTest::keyClicks(In<QLineEdit>(d, "FindThis"), QStringLiteral("end"));
            QCOMPARE(button->text(), QStringLiteral("Search Now"));
            In<QPushButton>(d, "ExitFindBtn")->click();
        });
        w.Action(QStringLiteral("Find"))->trigger();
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
            QVERIFY(d->Walk().Searching);
            QTRY_VERIFY(In<QLabel>(d, "Browser")->pos() != d->BrowserHome());
            In<QPushButton>(d, "ExitFindBtn")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!d->Walk().Searching, 60000);
            stoppedOpen = d->isVisible() && !d->Walk().EndReached;
            QVERIFY(!In<QLabel>(d, "Browser")->isVisible());
            QVERIFY(w.prompter.records.empty()); // stopped, not "not found"
            In<QPushButton>(d, "ExitFindBtn")->click();
        });
        w.Action(QStringLiteral("Find"))->trigger();
        QVERIFY(stoppedOpen);
        QVERIFY(!f->isVisible());
    }

    void scanJoinsPairsThroughTheQuestionBox()
    {
        ToolsWindow w;
        w.Overnight(2024, 5, 31, "Weekend", "07:00PM", "08:00AM");
        w.Overnight(2024, 6, 1, "Weekend", "08:00AM", "07:00PM");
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
        QCOMPARE(w.Day(2024, 5, 31).OvernightEnd, std::string("<None>"));
        QCOMPARE(w.Day(2024, 6, 1).OvernightStart, std::string("<None>"));
        QVERIFY(w.state.FileChanged);
    }
};

QTEST_MAIN(FindWindowTest)
#include "find_window_test.moc"
