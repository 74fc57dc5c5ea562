// Speed of the day list operations on a calendar with a mark on every day.
#include "core/client_file.h"
#include "core/recovery.h"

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

// The read without the disk: parsing the file's bytes into a fresh calendar.
void BM_ParseClientFile(benchmark::State& st)
{
    const std::string bytes = hs::ClientFileText(FullyMarked());
    for (auto _ : st) {
        hs::CalendarState r;
        benchmark::DoNotOptimize(hs::ParseClientFile(r, bytes, "bench.cdb"));
    }
}
BENCHMARK(BM_ParseClientFile);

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

// The copy of unsaved changes as its writing thread writes it: the side file and the calendar, each
// through the atomic writer (written beside, flushed to disk, renamed), into a recovery folder. Most of it
// is the wait for the disk; run with TMPDIR on a memory file system to see the rest.
void BM_WriteRecoveryCopy(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    const fs::path folder = BenchFile("_recovery");
    hs::RecoveryKeeper keeper(folder, "bench");
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    for (auto _ : st)
        benchmark::DoNotOptimize(keeper.Write(s, "/home/user/ClientFiles/Bench Client.cdb", now).ok);
    fs::remove_all(folder);
}
BENCHMARK(BM_WriteRecoveryCopy)->Unit(benchmark::kMillisecond);

// What the window pays for a copy: the tick that sees a change and the tick two seconds later that takes
// the text and hands it to the writing thread.
void BM_RecoveryCopyFromTheWindow(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    s.FileChanged = true;
    const fs::path folder = BenchFile("_recovery_window");
    hs::RecoveryKeeper keeper(folder, "bench");
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    auto t = hs::RecoveryKeeper::Clock::now();
    bool odd = false;
    for (auto _ : st) {
        s.DayEntryList[100].OvernightReason = (odd = !odd) ? "Odd Weekend" : "Even Weekend";
        keeper.Tick(s, {}, t, now);
        t += hs::RecoveryKeeper::kQuiet;
        keeper.Tick(s, {}, t, now);
    }
    keeper.Flush();
    fs::remove_all(folder);
}
BENCHMARK(BM_RecoveryCopyFromTheWindow)->Unit(benchmark::kMillisecond);

// One tick of the timer while nothing changed since the copy: what a pause in the work costs.
void BM_RecoveryTickWithoutChange(benchmark::State& st)
{
    hs::CalendarState s = FullyMarked();
    s.FileChanged = true;
    const fs::path folder = BenchFile("_recovery_tick");
    hs::RecoveryKeeper keeper(folder, "bench");
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    auto t = hs::RecoveryKeeper::Clock::now();
    keeper.Tick(s, {}, t, now);
    keeper.Tick(s, {}, t + hs::RecoveryKeeper::kQuiet, now);
    keeper.Flush();
    for (auto _ : st)
        keeper.Tick(s, {}, t + hs::RecoveryKeeper::kQuiet * 2, now);
    fs::remove_all(folder);
}
BENCHMARK(BM_RecoveryTickWithoutChange);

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
