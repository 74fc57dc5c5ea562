/*
 * Keeps reason texts in a vector sorted by upper-cased text; each add checks membership, exact or
 * case-blind, then Insert binary-searches the position.
 */
#include "reason_list.h"

#include "day_entry.h"

#include <algorithm>

namespace hs {

bool ReasonList::ContainsExact(std::string_view text) const
{
    return std::find(items_.begin(), items_.end(), text) != items_.end();
}

bool ReasonList::ContainsNoCase(std::string_view text) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const std::string& s) { return SameText(s, text); });
}

void ReasonList::Insert(std::string text)
{
    const std::string key = UpperCase(text);
    // upper_bound places the new text after every item with an equal upper-cased key, so equal
    // keys keep insertion order, e.g. "b" lands after "B". This holds only while every item went
    // in through Insert.
    auto pos = std::upper_bound(items_.begin(), items_.end(), key,
                                [](const std::string& k, const std::string& item) { return k < UpperCase(item); });
    items_.insert(pos, std::move(text));
}

void ReasonList::AddNoCase(std::string text)
{
    if (!ContainsNoCase(text))
        Insert(std::move(text));
}

void ReasonList::AddExact(std::string text)
{
    if (!ContainsExact(text))
        Insert(std::move(text));
}

} // namespace hs
