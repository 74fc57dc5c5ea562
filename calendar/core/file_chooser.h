#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hs {

// One open or save file dialog: where it starts and what it offers. Texts are Windows-1252, as in logic.
struct FileChoice
{
    std::string Title;
    std::filesystem::path Folder;
    std::string FileName;
    std::string Filter;           // "Client Data Base Files (*.cdb)|*.cdb"
    std::string DefaultExtension; // "cdb", without the dot
    bool ConfirmOverwrite = false;
};

// The file dialogs; nullopt when the user cancelled.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::filesystem::path> ChooseOpenFile(const FileChoice& choice) = 0;
    virtual std::optional<std::filesystem::path> ChooseSaveFile(const FileChoice& choice) = 0;
};

// Answers from a queue (nullopt = cancel; an empty queue cancels) and records every request.
class ScriptedFileChooser final : public FileChooser
{
public:
    struct Request
    {
        bool save;
        FileChoice choice;
    };

    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<Request> requests;

    std::optional<std::filesystem::path> ChooseOpenFile(const FileChoice& choice) override
    {
        return Next(false, choice);
    }
    std::optional<std::filesystem::path> ChooseSaveFile(const FileChoice& choice) override
    {
        return Next(true, choice);
    }

private:
    std::optional<std::filesystem::path> Next(bool save, const FileChoice& choice)
    {
        requests.push_back({save, choice});
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace hs
