#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hs {

// The paper sizes a printout or PDF is made on. Every printout of a run uses one of them: the default
// printer's where there is one, else the locale's, unless the user (or --paper) chooses another.
enum class Paper
{
    Letter,
    A4,
    Legal
};

// "letter", "a4" or "legal", in any case.
std::optional<Paper> PaperByName(std::string_view name);
std::string_view PaperName(Paper paper);

// The paper of a locale name such as "en_US.UTF-8": Letter in the United States and Canada, A4 elsewhere
// (also for "C", "POSIX" and an empty name).
Paper PaperOfLocale(std::string_view locale);

// The locale that decides the paper, as the C library decides LC_PAPER: LC_ALL, else LC_PAPER, else LANG.
std::string PaperLocaleName();

} // namespace hs
