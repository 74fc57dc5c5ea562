#include "paper.h"

#include "core/day_entry.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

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

std::optional<PaperMillimetres> LocalePaper(const std::string& locale)
{
#if defined(__GLIBC__) && defined(LC_PAPER_MASK)
    // A locale object of its own leaves the program's locale alone; LOCPATH is honoured as by setlocale.
    const locale_t data = ::newlocale(LC_PAPER_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
    if (data == static_cast<locale_t>(nullptr))
        return std::nullopt;
    // The sizes are numbers the C library hands back in the pointer's place (a union of the two), read
    // from the pointer's first bytes as its own `locale -k` reads them.
    const auto number = [data](nl_item item) {
        const char* const value = ::nl_langinfo_l(item, data);
        unsigned int word = 0;
        std::memcpy(&word, &value, sizeof word);
        return static_cast<int>(word);
    };
    const PaperMillimetres size{number(_NL_PAPER_WIDTH), number(_NL_PAPER_HEIGHT)};
    ::freelocale(data);
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    return size;
#else
    (void)locale;
    return std::nullopt;
#endif
}

std::optional<Paper> PaperOfSize(PaperMillimetres size)
{
    if (size == PaperMillimetres{216, 279})
        return Paper::Letter;
    if (size == PaperMillimetres{210, 297})
        return Paper::A4;
    if (size == PaperMillimetres{216, 356})
        return Paper::Legal;
    return std::nullopt;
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
