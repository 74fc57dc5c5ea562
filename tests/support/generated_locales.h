#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace hs::test {

// Generates locales ("es_MX" becomes es_MX.UTF-8) from the system's definitions (the `locales` package) into
// `folder`, for LOCPATH: tests of the locales' own data need neither root nor locales installed on the
// machine. False unless every locale was written.
inline bool GenerateLocales(const std::filesystem::path& folder, std::initializer_list<const char*> names)
{
    // An output path without a slash would name a locale of the system's archive instead.
    std::string command;
    for (const char* name : names) {
        const std::filesystem::path output =
            std::filesystem::absolute(folder) / (std::string(name) + ".UTF-8");
        command +=
            std::string("localedef -i ") + name + " -f UTF-8 '" + output.string() + "' >/dev/null 2>&1 & ";
    }
    command += "wait";
    // localedef exits 1 after mere warnings with the locale written: its files tell.
    (void)std::system(command.c_str());
    for (const char* name : names) {
        if (!std::filesystem::exists(folder / (std::string(name) + ".UTF-8") / "LC_PAPER"))
            return false;
    }
    return true;
}

} // namespace hs::test
