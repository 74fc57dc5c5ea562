#include "paper.h"

#include "core/day_entry.h"

#include <cstdlib>

namespace hs {

std::optional<Paper> PaperByName(std::string_view name)
{
    for (const Paper p : {Paper::Letter, Paper::A4, Paper::Legal}) {
        if (SameText(name, PaperName(p)))
            return p;
    }
    return std::nullopt;
}

std::string_view PaperName(Paper paper)
{
    switch (paper) {
    case Paper::Letter:
        return "letter";
    case Paper::A4:
        return "a4";
    case Paper::Legal:
        return "legal";
    }
    return "a4";
}

Paper PaperOfLocale(std::string_view locale)
{
    // language[_TERRITORY][.codeset][@modifier]
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos || locale.size() < underscore + 3)
        return Paper::A4;
    const std::string_view territory = locale.substr(underscore + 1, 2);
    const bool follows = locale.size() == underscore + 3 || locale[underscore + 3] == '.' ||
                         locale[underscore + 3] == '@';
    return follows && (territory == "US" || territory == "CA") ? Paper::Letter : Paper::A4;
}

std::string PaperLocaleName()
{
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

} // namespace hs
