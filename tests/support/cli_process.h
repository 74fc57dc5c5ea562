#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace hs::test {

inline std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ProcessResult
{
    int status = -1; // the exit status, -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Runs a program of the build with the arguments as they are (no shell between), its standard output and
// error kept in the files "out" and "err" of `scratch`.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& scratch)
{
    const std::string outFile = (scratch / "out").string();
    const std::string errFile = (scratch / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    ProcessResult r;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return r;
    int raw = 0;
    waitpid(pid, &raw, 0);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    return r;
}

// A test of the command-line programs: a scratch folder of its own, emptied before and removed after each
// test, in which the programs run.
class CliFixture : public testing::Test
{
protected:
    explicit CliFixture(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid())))
    {
    }
    void SetUp() override
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    ProcessResult Run(const std::string& program, const std::vector<std::string>& args) const
    {
        return RunProgram(program, args, dir_);
    }
    int Run(const std::string& program, const std::vector<std::string>& args, std::string& out,
            std::string& err) const
    {
        ProcessResult r = RunProgram(program, args, dir_);
        out = std::move(r.out);
        err = std::move(r.err);
        return r.status;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    const std::filesystem::path dir_;
};

} // namespace hs::test
