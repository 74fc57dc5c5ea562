#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// The names the export save dialogs were last given in this run, by dialog. A dialog proposes its last name
// again while the same client is open; for another client it proposes its own default, so that one client's
// export is not offered under another's name.
class RememberedNames
{
public:
    std::string Propose(std::string_view dialog, std::string_view client, std::string fallback) const
    {
        for (const Entry& e : entries_) {
            if (e.dialog == dialog && e.client == client)
                return e.name;
        }
        return fallback;
    }
    void Remember(std::string_view dialog, std::string_view client, std::string name)
    {
        for (Entry& e : entries_) {
            if (e.dialog == dialog) {
                e.client = client;
                e.name = std::move(name);
                return;
            }
        }
        entries_.push_back({std::string(dialog), std::string(client), std::move(name)});
    }

private:
    struct Entry
    {
        std::string dialog, client, name;
    };
    std::vector<Entry> entries_;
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
