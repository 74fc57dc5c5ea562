// The paper of a run from the locale's own data. The locales are generated from the system's definitions
// (the `locales` package) into a private folder named by LOCPATH, so the test needs neither root nor locales
// installed on the machine.

#include "reports/paper.h"
#include "reports/paper_printer.h"
#include "support/generated_locales.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <memory>
#include <string>

namespace {

using hs::Paper;
using hs::PaperMillimetres;

class LocalePaper : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir_->isValid());
        const std::string path = dir_->path().toStdString();
        ASSERT_TRUE(hs::test::GenerateLocales(path, {"es_MX", "en_PH", "de_DE", "en_US", "fr_CA"}));
        ::setenv("LOCPATH", path.c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        ::unsetenv("LOCPATH");
        dir_.reset();
    }
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
            ::unsetenv(name);
    }

    static inline std::unique_ptr<QTemporaryDir> dir_;
};

// Mexico and the Philippines use Letter as the United States and Canada do; their data says so.
TEST_F(LocalePaper, FromTheLocaleData)
{
    const struct
    {
        const char* locale;
        std::optional<PaperMillimetres> size;
        QPageSize::PageSizeId page;
    } cases[] = {
        {"es_MX.UTF-8", PaperMillimetres{216, 279}, QPageSize::Letter},
        {"en_PH.UTF-8", PaperMillimetres{216, 279}, QPageSize::Letter},
        {"de_DE.UTF-8", PaperMillimetres{210, 297}, QPageSize::A4},
        {"en_US.UTF-8", PaperMillimetres{216, 279}, QPageSize::Letter},
        {"fr_CA.UTF-8", PaperMillimetres{216, 279}, QPageSize::Letter},
        // No data: a locale that is not installed, or no locale at all, prints on A4.
        {"xx_YY.UTF-8", std::nullopt, QPageSize::A4},
        {"", hs::LocalePaper("C"), QPageSize::A4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The run's paper follows LC_PAPER as the C library reads it ("" reads the environment).
        ::setenv("LC_PAPER", c.locale, 1);
        EXPECT_EQ(hs::LocalePaper(c.locale), c.size);
        EXPECT_EQ(hs::LocalePageSize().id(), c.page);
    }
}

// LC_ALL wins over LC_PAPER, which wins over LANG.
TEST_F(LocalePaper, TheVariableTheCLibraryReads)
{
    ::setenv("LANG", "es_MX.UTF-8", 1);
    EXPECT_EQ(hs::LocalePageSize().id(), QPageSize::Letter);
    ::setenv("LC_PAPER", "de_DE.UTF-8", 1);
    EXPECT_EQ(hs::LocalePageSize().id(), QPageSize::A4);
    ::setenv("LC_ALL", "en_PH.UTF-8", 1);
    EXPECT_EQ(hs::LocalePageSize().id(), QPageSize::Letter);
}

TEST(PaperOfSize, TheThreePapersAndNoOther)
{
    EXPECT_EQ(hs::PaperOfSize({216, 279}), Paper::Letter);
    EXPECT_EQ(hs::PaperOfSize({210, 297}), Paper::A4);
    EXPECT_EQ(hs::PaperOfSize({216, 356}), Paper::Legal);
    EXPECT_EQ(hs::PaperOfSize({279, 216}), std::nullopt);
    EXPECT_EQ(hs::PaperOfSize({250, 353}), std::nullopt);
}

} // namespace
