#pragma once

#include <functional>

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

// Makes `box` take typed digits, Up and Down (and the mouse wheel) like a spin box, refusing values out of
// range as they are typed. The box keeps showing two digits: an emptied box is "00" again when left.
void MakeStepField(QLineEdit* box, StepFieldRules rules);

} // namespace hs
