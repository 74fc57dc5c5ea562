#pragma once

#include "pattern_frame.h"

#include <QObject>

#include <array>

class QComboBox;
class QGridLayout;
class QWidget;

namespace hs {

// The six range combos (`FirstMonth` .. `LastYear`) of a dialog, kept in step with a PatternRange: typed
// texts go to the range, and a changed month or year refills that side's days.
class RangeControls final : public QObject
{
    Q_OBJECT
public:
    // Adds a heading row and a "Month: Day: Year:" row per side to `grid`, from row `row` on.
    RangeControls(PatternRange& range, QWidget* parent, QGridLayout* grid, int row,
                  const QString& firstHeading, const QString& lastHeading);

    // Shows the range's items and texts.
    void Load();
    // Takes the combos' texts into the range.
    void Store();
    // Focuses combo 1..6 (the numbering of the range checks).
    void Focus(int field);
    QComboBox* Combo(int field) const;

private:
    void LoadFields(int first, int last);
    void SideEdited(bool firstSide);

    PatternRange& range_;
    std::array<QComboBox*, 6> combos_{};
    bool loading_ = false;
};

} // namespace hs
