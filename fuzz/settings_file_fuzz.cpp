// Calendar.ini reader: any bytes give settings, and the settings we write read back the same.
#include "core/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "Calendar.ini: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const hs::ProgramSettings first = hs::ParseSettings(bytes);
    const int checked = first.Recent.Checked;
    if (checked < -1 || checked >= static_cast<int>(hs::RecentFiles::kCount) ||
        (checked >= 0 && first.Recent.Paths[static_cast<std::size_t>(checked)].empty()))
        Fail("the tick is on no entry");
    // Entries fill from the top, as the menu shows them.
    bool gap = false;
    for (const std::string& path : first.Recent.Paths) {
        if (path.empty())
            gap = true;
        else if (gap)
            Fail("an empty entry above a file");
    }

    // Without a CLIENTDIR line the program writes its own client folder.
    const std::string clientDir = first.ClientDir.value_or("/home/user/ClientFiles/");
    const std::string text = hs::SettingsText(clientDir, first.Wizard, first.Recent);
    const hs::ProgramSettings second = hs::ParseSettings(text);
    if (second.ClientDir != clientDir)
        Fail("the client folder changed");
    if (second.Wizard != first.Wizard)
        Fail("the wizard option changed");
    if (second.Recent.Paths != first.Recent.Paths)
        Fail("a recent file changed");
    if (second.Recent.Checked != first.Recent.Checked)
        Fail("the tick moved");
    return 0;
}
