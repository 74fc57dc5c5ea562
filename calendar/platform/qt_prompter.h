#pragma once

#include "core/prompter.h"

#include <QPointer>
#include <QWidget>

namespace hs {

// Message boxes of the four kinds with their fixed buttons; the question box is TMessageBox.
class QtPrompter final : public Prompter
{
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override;
    PromptButton AskQuestionBox(std::string_view line1, std::string_view line2) override;
    void ShowList(PromptKind kind, std::string_view text, const std::vector<std::string>& items) override;
    void Beep() override;

private:
    QWidget* Parent() const;
    QPointer<QWidget> parent_;
};

// "\n\r" (and a lone "\r") of the system's texts becomes one line break.
QString MessageText(std::string_view text);

} // namespace hs
