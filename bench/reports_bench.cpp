/*
 * Times the report side of the program on one calendar marked on every day: the hourly
 * distribution run, the counting methods, and the hourly and month pages, each drawn on an image
 * and into a PDF. Each benchmark builds its calendar once, outside the timed loop. The page
 * benchmarks make a new painter on every iteration, so each page is painted in full. The program's
 * own main sets up a Qt GUI application, by default on the offscreen platform, before any
 * benchmark runs, because painting and PDF writing need it.
 */
#include "reports/hourly_distribution.h"
#include "reports/calendar_pages.h"
#include "reports/hourly_page.h"
#include "reports/parenting_methods.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace {

// A calendar with an overnight and a day visit on every day; a few days miss a time, so the report has
// messages and flagged bars as well.
hs::CalendarState MarkedCalendar()
{
    hs::CalendarState s;
    s.BuildCalendar(2024, 0);
    s.ClientName = "Benchmark Client";
    for (std::size_t i = 0; i < s.DayEntryList.size(); ++i) {
        hs::TDayEntry& e = s.DayEntryList[i];
        e.Overnight = true;
        e.OvernightReason = "Weekly";
        // Every seventh day counted from the first (i = 0, 7, 14, …) lacks an overnight start.
        // Every eleventh (i = 0, 11, 22, …) lacks a day visit end, so the first day lacks both.
        e.OvernightStart = i % 7 == 0 ? "<None>" : "07:00PM";
        e.OvernightEnd = "08:00AM";
        e.DayVisit = true;
        e.DayVisitReason = "Lunch";
        e.DayVisitStart = "11:00AM";
        e.DayVisitEnd = i % 11 == 0 ? "<None>" : "01:30PM";
    }
    // Recounting once here makes the counters match the marks before any report reads them.
    s.RecountTotals();
    return s;
}

void BM_HourlyScreenRun(benchmark::State& bench)
{
    hs::CalendarState s = MarkedCalendar();
    // The distribution is built once; only RunScreen repeats. Its error list is passed to
    // DoNotOptimize so the run is kept.
    hs::HourlyDistribution d(s);
    for (auto _ : bench) {
        d.RunScreen();
        benchmark::DoNotOptimize(d.ErrorList.data());
    }
}
BENCHMARK(BM_HourlyScreenRun)->Unit(benchmark::kMicrosecond);

// Every counting method of a full two-year calendar (every day an overnight and a day visit): the blocks,
// the three periods and their thresholds.
void BM_ParentingMethods(benchmark::State& bench)
{
    const hs::CalendarState s = MarkedCalendar();
    for (auto _ : bench) {
        // The first and second year thresholds and the blocks are each passed to DoNotOptimize, so
        // no part of the computation is dropped.
        const hs::ParentingMethods m = hs::ComputeParentingMethods(s, false);
        benchmark::DoNotOptimize(hs::Thresholds(m.Of(hs::CareTimePeriod::FirstYear)).data());
        benchmark::DoNotOptimize(hs::Thresholds(m.Of(hs::CareTimePeriod::SecondYear)).data());
        benchmark::DoNotOptimize(m.Blocks.data());
    }
}
BENCHMARK(BM_ParentingMethods)->Unit(benchmark::kMicrosecond);

void BM_HourlyPrintedPageOnImage(benchmark::State& bench)
{
    hs::CalendarState s = MarkedCalendar();
    hs::HourlyDistribution d(s);
    hs::HourlyPageInput in{s, d, s.ClientName, "Generated 12/14/26  9:30:00 AM"};
    // A 1200 by 1575 RGB image is the page surface. It is reused, so each iteration paints over
    // the last page.
    QImage image(1200, 1575, QImage::Format_RGB32);
    for (auto _ : bench) {
        // The painter is made and destroyed inside the loop, so beginning and ending the painting
        // on the image count in each measured page.
        QPainter p(&image);
        hs::DrawHourlyPrintedPage(p, image.width(), image.height(), 1, in);
    }
}
BENCHMARK(BM_HourlyPrintedPageOnImage)->Unit(benchmark::kMillisecond);

void BM_HourlyBothPagesToPdf(benchmark::State& bench)
{
    hs::CalendarState s = MarkedCalendar();
    hs::HourlyDistribution d(s);
    hs::HourlyPageInput in{s, d, s.ClientName, "Generated 12/14/26  9:30:00 AM"};
    for (auto _ : bench) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PDF is written into an in-memory buffer, so no disk write is timed. The resolution
        // is set before the painter opens the writer.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        QPainter p(&pdf);
        hs::PaintHourlyDocument(p, pdf, in);
        // Ending the painter finishes the PDF, so bytes.size() is the size of the whole document.
        p.end();
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_HourlyBothPagesToPdf)->Unit(benchmark::kMillisecond);

// A month page full of reasons and time pairs, on the surface the images use.
void BM_CalendarMonthPageOnImage(benchmark::State& bench)
{
    hs::CalendarState s = MarkedCalendar();
    hs::CalendarPageInput in{s, s.ClientName, "Generated 12/14/26  9:30:00 AM"};
    QImage image(1200, 1575, QImage::Format_RGB32);
    for (auto _ : bench) {
        QPainter p(&image);
        hs::DrawCalendarPage(p, image.width(), image.height(), hs::CalendarForm::MonthPage, 3, in);
    }
}
BENCHMARK(BM_CalendarMonthPageOnImage)->Unit(benchmark::kMillisecond);

// All 24 month pages into one PDF, as the command line writes it.
void BM_CalendarAllMonthPagesToPdf(benchmark::State& bench)
{
    hs::CalendarState s = MarkedCalendar();
    hs::CalendarPageInput in{s, s.ClientName, "Generated 12/14/26  9:30:00 AM"};
    // Page numbers run from 1 to 24, one per month of the two-year calendar.
    std::vector<int> pages(24);
    for (int i = 0; i < 24; ++i)
        pages[i] = i + 1;
    for (auto _ : bench) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        // The month pages are written at 150 dots per inch, a quarter of the hourly document's
        // 600.
        pdf.setResolution(150);
        QPainter p(&pdf);
        hs::PaintCalendarDocument(p, pdf, hs::CalendarForm::MonthPage, pages, in);
        p.end();
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_CalendarAllMonthPagesToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is chosen only when the environment names none, so a run can still
    // pick its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The GUI application is made before the benchmark library reads the arguments, so Qt removes
    // its own options from argc and argv first.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
