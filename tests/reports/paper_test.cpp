/*
 * Checks that paper names parse without regard to case and round-trip through `PaperName`. Also
 * checks which environment variable decides the locale whose paper is used. The second test
 * changes the process environment and ends with all three variables unset.
 */
#include "reports/paper.h"

#include <gtest/gtest.h>

namespace {

using hs::Paper;

TEST(Paper, ByName)
{
    EXPECT_EQ(hs::PaperByName("letter"), Paper::Letter);
    EXPECT_EQ(hs::PaperByName("A4"), Paper::A4);
    EXPECT_EQ(hs::PaperByName("Legal"), Paper::Legal);
    EXPECT_EQ(hs::PaperByName("tabloid"), std::nullopt);
    EXPECT_EQ(hs::PaperByName(""), std::nullopt);
    // Every paper's own name parses back to that same paper.
    for (const Paper p : {Paper::Letter, Paper::A4, Paper::Legal})
        EXPECT_EQ(hs::PaperByName(hs::PaperName(p)), p);
}

// LC_ALL wins over LC_PAPER, which wins over LANG; an empty value counts as unset.
TEST(Paper, LocaleNameAsTheCLibraryChoosesIt)
{
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("LC_PAPER", "", 1);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(hs::PaperLocaleName(), "en_US.UTF-8");
    ::setenv("LC_PAPER", "de_DE.UTF-8", 1);
    EXPECT_EQ(hs::PaperLocaleName(), "de_DE.UTF-8");
    ::setenv("LC_ALL", "fr_CA.UTF-8", 1);
    EXPECT_EQ(hs::PaperLocaleName(), "fr_CA.UTF-8");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_PAPER");
    ::unsetenv("LANG");
    // With none of the three set, the name is empty.
    EXPECT_EQ(hs::PaperLocaleName(), "");
}

} // namespace
