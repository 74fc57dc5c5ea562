/*
 * Builds the six editable range combos of a pattern dialog and keeps them in step with a
 * PatternRange held by reference. Each text change is copied into the range by Store, except while
 * LoadFields fills the combos; loading_ marks that fill so half-loaded texts are not written back.
 * A changed month or year runs RangeSideChanged on that side's data and reloads that side's three
 * combos only when the call altered its items or texts.
 */
#include "range_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "platform/text_codec.h"

namespace hs {

namespace {

QComboBox* MakeRangeCombo(const char* name, int minimumChars, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // Typed text is never added as an item, so the items stay exactly those the range supplies and
    // a typed value can only match one of them.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(12);
    combo->setMinimumContentsLength(minimumChars);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

} // namespace

RangeControls::RangeControls(PatternRange& range, QWidget* parent, QGridLayout* grid, int row,
                             const QString& firstHeading, const QString& lastHeading)
    : QObject(parent), range_(range)
{
    static constexpr std::array<const char*, 6> names = {"FirstMonth", "FirstDay", "FirstYear",
                                                         "LastMonth",  "LastDay",  "LastYear"};
    // Indexed by i % 3: each month combo shows at least 9 characters, each day 2 and each year 4.
    static constexpr std::array<int, 3> widths = {9, 2, 4};
    for (std::size_t i = 0; i < 6; ++i)
        combos_[i] = MakeRangeCombo(names[i], widths[i % 3], parent);
    for (int side = 0; side < 2; ++side) {
        auto* heading = new QLabel(side == 0 ? firstHeading : lastHeading, parent);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        // A heading's mnemonic goes to the month of its side.
        heading->setBuddy(combos_[static_cast<std::size_t>(side * 3)]);
        // The heading spans all six columns; row++ moves on to the row of captions and combos.
        grid->addWidget(heading, row++, 0, 1, 6);
        static constexpr std::array<const char*, 3> captions = {"Month:", "Day:", "Year:"};
        for (int k = 0; k < 3; ++k) {
            // Captions sit in the even columns 0, 2 and 4, each with its combo in the odd column
            // to its right.
            grid->addWidget(new QLabel(QString::fromLatin1(captions[static_cast<std::size_t>(k)]), parent),
                            row, 2 * k);
            grid->addWidget(combos_[static_cast<std::size_t>(side * 3 + k)], row, 2 * k + 1);
        }
        ++row;
    }
    for (QComboBox* c : combos_)
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!loading_)
                Store();
        });
    // Connected after the Store slots above; Qt calls slots in connection order, so the range
    // already holds the new month or year text when SideEdited runs.
    for (int side = 0; side < 2; ++side) {
        for (int k : {0, 2})
            connect(combos_[static_cast<std::size_t>(side * 3 + k)], &QComboBox::currentTextChanged, this,
                    [this, side] { SideEdited(side == 0); });
    }
}

QComboBox* RangeControls::Combo(int field) const
{
    // Clamped, so a field outside 1..6 maps to the nearest end: 0 gives FirstMonth, 9 gives
    // LastYear.
    return combos_[static_cast<std::size_t>(std::clamp(field, 1, 6) - 1)];
}

void RangeControls::Load()
{
    LoadFields(1, 6);
}

void RangeControls::LoadFields(int first, int last)
{
    loading_ = true;
    for (int field = first; field <= last; ++field) {
        QComboBox* combo = Combo(field);
        const RangeCombo& data = range_.Field(field);
        // clear and setEditText fire currentTextChanged; loading_ keeps those signals from storing
        // texts or refilling days mid-load.
        combo->clear();
        for (const std::string& item : data.items)
            combo->addItem(ToQt(item));
        combo->setEditText(ToQt(data.text));
    }
    loading_ = false;
}

void RangeControls::Store()
{
    for (int field = 1; field <= 6; ++field)
        range_.Field(field).text = FromQt(Combo(field)->currentText());
}

void RangeControls::Focus(int field)
{
    if (field >= 1 && field <= 6)
        Combo(field)->setFocus();
}

void RangeControls::SideEdited(bool firstSide)
{
    // Also blocks the recursion that LoadFields would start, since reloading a month or year combo
    // emits currentTextChanged again.
    if (loading_)
        return;
    RangeCombo& month = firstSide ? range_.FirstMonth : range_.LastMonth;
    RangeCombo& day = firstSide ? range_.FirstDay : range_.LastDay;
    RangeCombo& year = firstSide ? range_.FirstYear : range_.LastYear;
    // Snapshots of the side's items and texts, so the combos are reloaded only when
    // RangeSideChanged really changed something, leaving untouched combos as the user left them.
    const std::vector<std::string> oldDays = day.items;
    const std::string oldMonth = month.text, oldYear = year.text, oldDay = day.text;
    RangeSideChanged(month, day, year);
    if (day.items == oldDays && month.text == oldMonth && year.text == oldYear && day.text == oldDay)
        return;
    if (firstSide)
        LoadFields(1, 3);
    else
        LoadFields(4, 6);
}

} // namespace hs
