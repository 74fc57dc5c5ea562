// Speed of the day list operations on a calendar with a mark on every day.
#include "core/client_file.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

hs::CalendarState FullyMarked()
{
    hs::CalendarState s;
    s.ClientName = "Bench Client";
    s.BuildCalendar(2024, 0);
    for (std::size_t i = 0; i < s.DayEntryList.size(); ++i) {
        auto& e = s.DayEntryList[i];
        e.Overnight = true;
        e.OvernightReason = i % 2 ? "Even Weekend" : "NN-Holiday";
        e.OvernightStart = "07:00PM";
        e.OvernightEnd = "08:00AM";
        e.DayVisit = true;
        e.DayVisitReason = "Lunch";
        e.DayVisitStart = "11:00AM";
        e.DayVisitEnd = "01:00PM";
    }
    return s;
}

fs::path BenchFile(const char* name)
{
    return fs::temp_directory_path() / (std::string("hs_bench_") + std::to_string(::getpid()) + name);
}

void BM_ReadClientFile(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    hs::ScriptedPrompter prompter;
    const fs::path file = BenchFile("_read.cdb");
    hs::WriteClientFile(s, file, prompter);
    for (auto _ : st) {
        hs::CalendarState r;
        benchmark::DoNotOptimize(hs::ReadClientFile(r, file, prompter));
    }
    fs::remove(file);
}
BENCHMARK(BM_ReadClientFile);

// The whole write: the text, a new file beside the old one flushed to disk, and the rename over it.
void BM_WriteClientFile(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    hs::ScriptedPrompter prompter;
    const fs::path file = BenchFile("_write.cdb");
    for (auto _ : st)
        benchmark::DoNotOptimize(hs::WriteClientFile(s, file, prompter));
    fs::remove(file);
}
BENCHMARK(BM_WriteClientFile);

// The write without the disk: building the file's text.
void BM_ClientFileText(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    for (auto _ : st)
        benchmark::DoNotOptimize(hs::ClientFileText(s));
}
BENCHMARK(BM_ClientFileText);

void BM_RecountTotals(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    for (auto _ : st) {
        s.RecountTotals();
        benchmark::DoNotOptimize(s.Counters);
    }
}
BENCHMARK(BM_RecountTotals);

void BM_TakeUndoSnapshot(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    for (auto _ : st) {
        s.TakeUndoSnapshot();
        benchmark::DoNotOptimize(s.UndoSnapshot.data());
    }
}
BENCHMARK(BM_TakeUndoSnapshot);

void BM_RestoreUndoSnapshot(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    s.TakeUndoSnapshot();
    for (auto _ : st) {
        s.RestoreUndoSnapshot();
        benchmark::DoNotOptimize(s.DayEntryList.data());
    }
}
BENCHMARK(BM_RestoreUndoSnapshot);

} // namespace

BENCHMARK_MAIN();
