// Template custom list (.tcl) reader: any bytes give a list whose items read without fault, and the list we
// write reads back the same.
#include "patterns/template_list.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "template list: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using namespace hs::tcl;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TemplateList list = ParseTemplateList(bytes);
    if (list.header.empty() && !list.lines.empty())
        Fail("lines without a header");
    for (const std::string& line : list.lines) {
        if (line.empty() || line.find('\n') != std::string::npos)
            Fail("an empty line or a line break inside a line");
        const auto item = ReadItem(line);
        if (!item)
            continue;
        if (item->month.size() > 25 || item->day.size() > 6 || item->year.size() > 6 ||
            item->reason.size() > kMaxReason)
            Fail("an item field beyond its limit");
        // A real date written back as an item names the same day.
        if (const auto date = DateOf(*item)) {
            const auto again = ReadItem(ItemLine(item->kind, *date, item->reason));
            const auto back = again ? DateOf(*again) : std::nullopt;
            if (!back || back->year != date->year || back->month != date->month || back->day != date->day)
                Fail("an item line does not read back as its date");
        }
    }
    (void)HeaderBeginning(list.header);
    (void)NameMonth(bytes);
    (void)NameYear(bytes);

    const TemplateList back = ParseTemplateList(TemplateListText(list));
    if (back.header != list.header || back.lines != list.lines)
        Fail("the written list does not read back the same");
    std::vector<std::string> sorted = list.lines;
    SortItems(sorted);
    if (sorted.size() != list.lines.size())
        Fail("ordering lost or added lines");
    return 0;
}
