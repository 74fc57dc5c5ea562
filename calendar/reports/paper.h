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

// A sheet's width and height in whole millimetres, as the C library's locale data gives them.
struct PaperMillimetres
{
    int width = 0;
    int height = 0;
    bool operator==(const PaperMillimetres&) const = default;
};

// The paper of the installed locale named `locale` (such as "es_MX.UTF-8"; "" for the one the environment
// names) from its LC_PAPER data; nothing where the locale is not installed or its data gives no size.
std::optional<PaperMillimetres> LocalePaper(const std::string& locale);

// The paper of a size in the locale data: Letter (216 × 279), A4 (210 × 297) or Legal (216 × 356).
std::optional<Paper> PaperOfSize(PaperMillimetres size);

// The locale that decides the paper, as the C library decides LC_PAPER: LC_ALL, else LC_PAPER, else LANG.
std::string PaperLocaleName();

} // namespace hs
