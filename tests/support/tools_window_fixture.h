/*
 * Builds a test main window over scripted prompts, time and file choosers, attaches the calendar
 * tools, and starts a January 2024 calendar through the window's own fields as a user would. Tests
 * then reach widgets and menu actions by name or text and set a day's overnight fields straight in
 * the shared CalendarState, followed by a refresh. They read back the month caption and which
 * month buttons are highlighted.
 */
#pragma once

#include "app/calendar_tools.h"
#include "core/tbrm_main_calendar.h"
#include "support/modal_helper.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

// The main window with the export, find and scan commands wired as the program wires them, over a
// calendar of January 2024 started through the window.
struct ToolsWindow
{
    hs::CalendarState state;
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    hs::ScriptedFileChooser files;
    // The context is built positionally from the members above, which are declared first so they
    // exist when it binds them; one of its functions always returns the same SimpleDate.
    hs::AppContext ctx{
        state, prompter, times, [] {}, [](std::string_view) {}, [] { return hs::SimpleDate{2024, 3, 1}; },
        {},    {}};
    hs::MainWindowHooks hooks;
    std::unique_ptr<TBRMMainCalendar> window;
    std::unique_ptr<hs::CalendarTools> tools;

    explicit ToolsWindow(const QString& client = QStringLiteral("Smith"))
    {
        window = std::make_unique<TBRMMainCalendar>(ctx, hooks);
        tools = std::make_unique<hs::CalendarTools>(ctx, hooks, files);
        tools->Attach(*window);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        auto* name = Child<QLineEdit>("ClientName");
        name->clear();
        QTest::keyClicks(name, client);
        Child<QComboBox>("UserYear")->setCurrentText(QStringLiteral("2024"));
        Child<QComboBox>("SelUserMonth")->setCurrentText(QStringLiteral("January"));
        QTest::mouseClick(Child<QPushButton>("StartBtn"), Qt::LeftButton);
        // Prompts raised while starting the calendar are dropped, so each test sees only its own.
        prompter.records.clear();
    }
    ~ToolsWindow()
    {
        // Open modals are closed first, then the tools are released before the window they were
        // attached to.
        CloseLeftoverModals();
        tools.reset();
        window.reset();
    }

    template <typename T> T* Child(const char* name)
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QAction* Action(const QString& text)
    {
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->text() == text)
                return a;
        }
        qFatal("no action %s", qPrintable(text));
    }
    hs::TDayEntry& Day(int year, int month, int day)
    {
        // Months are passed 1 to 12, but PositionOf takes them from zero; the day must lie within
        // the calendar, because the position is dereferenced unchecked.
        return state.DayEntryList[*state.PositionOf(year, month - 1, day)];
    }
    void Overnight(int year, int month, int day, const char* reason, const char* start = "<None>",
                   const char* end = "<None>")
    {
        hs::TDayEntry& d = Day(year, month, day);
        d.Overnight = true;
        d.OvernightReason = reason;
        d.OvernightStart = start;
        d.OvernightEnd = end;
        ctx.Refresh();
    }
    QString MonthCaption() { return Child<QLabel>("MonthYearLbl")->text(); }
    // The month buttons drawn in maroon, the highlight of the shown month.
    std::vector<int> HighlightedMonths()
    {
        std::vector<int> months;
        for (int n = 1; n <= 24; ++n) {
            const QString name = QStringLiteral("Mon%1").arg(n, 2, 10, QLatin1Char('0'));
            // A button counts as highlighted only when its text colour is exactly 128,0,0.
            if (Child<QLabel>(qPrintable(name))->palette().color(QPalette::WindowText) == QColor(128, 0, 0))
                months.push_back(n);
        }
        return months;
    }
};
