/*
 * Gives the base prompter its list-joining default and implements the scripted test doubles. The
 * scripted prompter logs every question and replays queued answers; the scripted time chooser logs
 * labels and replays queued times.
 */
#include "prompter.h"

namespace hs {

void Prompter::ShowList(PromptKind kind, std::string_view text, const std::vector<std::string>& items)
{
    std::string all(text);
    // Each item follows a "\n\r" pair, which Ask treats as one line break; with no items the text
    // is shown unchanged.
    for (const std::string& item : items)
        all += "\n\r" + item;
    Show(kind, all);
}

PromptButton ScriptedPrompter::Ask(PromptKind kind, std::string_view text, unsigned buttons)
{
    records.push_back({kind, std::string(text), buttons});
    if (!answers_.empty()) {
        const PromptButton a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // With no queued answer, e.g. buttons Yes|No gives Yes; a set holding none of these six, such
    // as Ignore alone, falls through to Ok.
    for (PromptButton b : {BtnOk, BtnYes, BtnAbort, BtnRetry, BtnCancel, BtnNo}) {
        if (buttons & b)
            return b;
    }
    return BtnOk;
}

PromptButton ScriptedPrompter::AskQuestionBox(std::string_view line1, std::string_view line2)
{
    std::string text(line1);
    text += "\n";
    text += line2;
    return Ask(PromptKind::Confirmation, text, BtnYes | BtnYesToAll | BtnNo | BtnCancel);
}

std::vector<std::string> ScriptedPrompter::Texts() const
{
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r.text);
    return out;
}

std::optional<std::string> ScriptedTimeChooser::PickTime(std::string_view current, std::string_view label)
{
    labels.emplace_back(label);
    // With no queued answer the current time comes back, as if the picker were confirmed
    // unchanged.
    if (answers.empty())
        return std::string(current);
    auto a = answers.front();
    answers.pop_front();
    return a;
}

} // namespace hs
