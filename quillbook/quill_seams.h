#pragma once

// The seams between quillbook's logic and its windows: message boxes and file dialogs. Texts are
// Windows-1252 bytes, as in the lists. quillbook shares no code with the calendar but the list format, so it
// keeps its own small copies of these interfaces.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs::quill {

enum class Kind
{
    Error,
    Warning,
    Information,
    Confirmation
};

enum Button : unsigned
{
    Ok = 1u << 0,
    Cancel = 1u << 1,
    Yes = 1u << 2,
    No = 1u << 3,
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    // "\n\r" in `text` is one line break.
    virtual Button Ask(Kind kind, std::string_view text, unsigned buttons) = 0;
    void Show(Kind kind, std::string_view text, unsigned button = Ok) { Ask(kind, text, button); }
};

// Records every text and answers from a queue; with an empty queue it takes Ok, Yes, Cancel or No, in that
// order of preference.
class ScriptedPrompter final : public Prompter
{
public:
    struct Record
    {
        Kind kind;
        std::string text;
        unsigned buttons;
    };
    std::deque<Button> answers;
    std::vector<Record> records;

    Button Ask(Kind kind, std::string_view text, unsigned buttons) override
    {
        records.push_back({kind, std::string(text), buttons});
        if (!answers.empty()) {
            const Button a = answers.front();
            answers.pop_front();
            return a;
        }
        for (Button b : {Ok, Yes, Cancel, No}) {
            if (buttons & b)
                return b;
        }
        return Ok;
    }
    std::string LastText() const { return records.empty() ? std::string() : records.back().text; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const Record& r : records)
            out.push_back(r.text);
        return out;
    }
};

struct FileRequest
{
    std::string Title;
    std::filesystem::path Folder;
    std::string FileName;
    std::string Filter;           // "Template Custom List (.tcl)|*.tcl"
    std::string DefaultExtension; // without the dot
    bool MustExist = false;
    bool ConfirmOverwrite = false;
};

// The open and save dialogs; nothing when the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::filesystem::path> Open(const FileRequest& request) = 0;
    virtual std::optional<std::filesystem::path> Save(const FileRequest& request) = 0;
};

class ScriptedFileDialogs final : public FileDialogs
{
public:
    std::deque<std::optional<std::filesystem::path>> answers; // an empty queue cancels
    std::vector<std::pair<bool, FileRequest>> requests;       // (save, request)

    std::optional<std::filesystem::path> Open(const FileRequest& request) override
    {
        return Next(false, request);
    }
    std::optional<std::filesystem::path> Save(const FileRequest& request) override
    {
        return Next(true, request);
    }

private:
    std::optional<std::filesystem::path> Next(bool save, const FileRequest& request)
    {
        requests.emplace_back(save, request);
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace hs::quill
