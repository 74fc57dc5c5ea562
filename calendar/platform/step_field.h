#pragma once

#include <functional>
#include <memory>

class QLineEdit;

namespace hs {

// What a two-digit hour or minute box needs to behave like a spin box.
struct StepFieldRules
{
    // Whether the box may hold this value, given the other boxes of its time (typed digits that would make
    // it anything else are refused as they are typed).
    std::function<bool(int value)> accepts;
    // One step up or down, as the box's arrow buttons do it.
    std::function<void(bool up)> step;
    // After typed digits changed the value.
    std::function<void(int value)> typed;
};

// Held as a member by the window whose members the rules read; the rules run only while it lives. The
// window's base destructor hides the window, the focus leaves the box, and the box would ask its rules
// again after the window's own part is gone.
class StepFieldGuard
{
public:
    StepFieldGuard() = default;
    ~StepFieldGuard() { *alive_ = false; }
    StepFieldGuard(const StepFieldGuard&) = delete;
    StepFieldGuard& operator=(const StepFieldGuard&) = delete;

private:
    friend void MakeStepField(QLineEdit* box, const StepFieldGuard& guard, StepFieldRules rules);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Makes `box` take typed digits, Up and Down (and the mouse wheel) like a spin box, refusing values out of
// range as they are typed. The box keeps showing two digits: an emptied box is "00" again when left. Once
// `guard` is gone the box takes any two digits and calls none of the rules.
void MakeStepField(QLineEdit* box, const StepFieldGuard& guard, StepFieldRules rules);

} // namespace hs
