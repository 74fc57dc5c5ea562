#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class PromptKind { Error, Warning, Information, Confirmation };

// Buttons of a message box; a set is a bitwise or of them.
enum PromptButton : unsigned {
    BtnNone = 0,
    BtnOk = 1u << 0,
    BtnCancel = 1u << 1,
    BtnYes = 1u << 2,
    BtnNo = 1u << 3,
    BtnAbort = 1u << 4,
    BtnRetry = 1u << 5,
    BtnIgnore = 1u << 6,
    BtnYesToAll = 1u << 7, // "&Yes to All" of the question box
};

// Every message and question of the program goes through here, so logic can be driven by tests.
class Prompter
{
public:
    virtual ~Prompter() = default;
    // "\n\r" in `text` is one line break.
    virtual PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) = 0;
    // The question box with Yes, "Yes to All", No and Cancel, and two lines of text.
    virtual PromptButton AskQuestionBox(std::string_view line1, std::string_view line2) = 0;
    virtual void Beep() {}

    void Show(PromptKind kind, std::string_view text, unsigned button = BtnOk) { Ask(kind, text, button); }
    // A message with OK and a list that may be too long for a box's text (shown scrollable; no list: a
    // plain box). By default one text with the items on lines of their own after it.
    virtual void ShowList(PromptKind kind, std::string_view text, const std::vector<std::string>& items);
};

// Records every text and answers from a queue; with an empty queue it takes the first button of the set
// in the order Ok, Yes, Abort, Retry, Cancel, No.
class ScriptedPrompter final : public Prompter
{
public:
    struct Record
    {
        PromptKind kind;
        std::string text;
        unsigned buttons;
    };

    void QueueAnswer(PromptButton answer) { answers_.push_back(answer); }
    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override;
    PromptButton AskQuestionBox(std::string_view line1, std::string_view line2) override;
    void Beep() override { ++beeps; }

    std::vector<Record> records;
    int beeps = 0;
    std::vector<std::string> Texts() const;
    std::string LastText() const { return records.empty() ? std::string() : records.back().text; }

private:
    std::deque<PromptButton> answers_;
};

// Picking one time of day; nullopt when the picker was cancelled. The result is a time text or "<None>".
class TimeChooser
{
public:
    virtual ~TimeChooser() = default;
    virtual std::optional<std::string> PickTime(std::string_view current, std::string_view label) = 0;
};

class ScriptedTimeChooser final : public TimeChooser
{
public:
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> labels;
    std::optional<std::string> PickTime(std::string_view current, std::string_view label) override;
};

} // namespace hs
