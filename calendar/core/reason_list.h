#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hs {

// A sorted reason box list. Sorting ignores letter case, as the platform's sorted combo boxes did.
class ReasonList
{
public:
    const std::vector<std::string>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

    bool ContainsExact(std::string_view text) const;
    bool ContainsNoCase(std::string_view text) const;
    // Inserts in sorted position; duplicates are the caller's decision.
    void Insert(std::string text);
    // Adds unless an upper-cased equal text is present.
    void AddNoCase(std::string text);
    // Adds unless exactly the same text is present (AddReasonToList).
    void AddExact(std::string text);

private:
    std::vector<std::string> items_;
};

} // namespace hs
