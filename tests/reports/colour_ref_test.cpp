// Stored colours (0x00BBGGRR) against the colours the pages and windows draw with.
#include "platform/colour_ref.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourRef, StoredColoursKeepBlueInTheHighByteBothWays)
{
    struct Case
    {
        std::uint32_t stored;
        QColor drawn;
    };
    const Case cases[] = {
        {0x000000FF, QColor(255, 0, 0)},        {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},        {0x00C0C0C0, QColor(192, 192, 192)},
        {0x00804020, QColor(0x20, 0x40, 0x80)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hs::FromColourRef(c.stored), c.drawn) << std::hex << c.stored;
        EXPECT_EQ(hs::ToColourRef(c.drawn), c.stored) << std::hex << c.stored;
    }
    // The unused top byte is ignored; a colour's alpha is not stored.
    EXPECT_EQ(hs::FromColourRef(0xFF0000FFu), QColor(255, 0, 0));
    EXPECT_EQ(hs::ToColourRef(QColor(255, 0, 0, 10)), 0x000000FFu);
}

} // namespace
