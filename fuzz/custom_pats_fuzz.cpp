// CustomPats.txt reader: any bytes give a list of lines that split into name and letters, and the list we
// write reads back the same; a name the editor accepts is stored apart from its letters.
#include "patterns/custom_pats.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "CustomPats.txt: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = hs::ParseCustomPats(bytes);
    for (const std::string& line : lines) {
        if (line.empty() || line.find('\n') != std::string::npos)
            Fail("a line is empty or holds a line feed");
        const hs::RepeatPattern pattern = hs::SplitPatternLine(line);
        if (pattern.name.find(hs::kPatternSeparator) != std::string::npos)
            Fail("the name holds the separator");
        if (line.find(hs::kPatternSeparator) != std::string::npos &&
            hs::PatternLineText(pattern.name, pattern.letters) != line)
            Fail("name and letters do not make the line again");
    }
    if (hs::ParseCustomPats(hs::CustomPatsText(lines)) != lines)
        Fail("the written list reads back otherwise");
    // A name the editor accepts keeps its letters apart when stored.
    const std::string_view name = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (hs::StorablePatternName(name) &&
        hs::SplitPatternLine(hs::PatternLineText(name, "OND")).letters != "OND")
        Fail("an accepted name runs into the letters");
    return 0;
}
