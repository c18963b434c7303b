/*
 * Takes a mutable copy of the default paragraph style and checks how its setters sort tab stops
 * and turn away unusable numbers.
 */
#include "platform/ParagraphStyle.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace platform;

TEST(ParagraphStyle, DefaultsCopiesAndRejectedValues) {
    const Ref<const ParagraphStyle> base = ParagraphStyle::defaultParagraphStyle();
    EXPECT_EQ(base->alignment(), TextAlignment::natural);
    ASSERT_EQ(base->tabStops().size(), 12u);
    EXPECT_EQ(base->tabStops()[1], TextTab(TextTabType::leftTab, 56));

    Ref<MutableParagraphStyle> style = base->mutableCopy();
    EXPECT_TRUE(style->isEqual(*base));
    style->setTabStops({TextTab(TextTabType::rightTab, 72), TextTab(TextTabType::leftTab, 36),
                        TextTab(TextTabType::leftTab, NAN)});
    style->addTabStop(TextTab(TextTabType::centerTab, 50));
    // The stop at NaN is dropped and the others are kept by location, not by order of adding: 36,
    // 50, 72.
    ASSERT_EQ(style->tabStops().size(), 3u);
    EXPECT_EQ(style->tabStops()[0].location(), 36);
    EXPECT_EQ(style->tabStops()[1].tabStopType(), TextTabType::centerTab);
    style->removeTabStop(TextTab(TextTabType::rightTab, 72));
    EXPECT_EQ(style->tabStops().size(), 2u);
    EXPECT_FALSE(style->isEqual(*base));

    style->setLineSpacing(3);
    style->setLineSpacing(NAN);
    style->setLineSpacing(-1);
    // NaN and the negative value are ignored rather than clamped, so the earlier 3 stands.
    EXPECT_EQ(style->lineSpacing(), 3);
    style->setTailIndent(-20); // counts from the right edge
    EXPECT_EQ(style->tailIndent(), -20);
    style->setHeadIndent(INFINITY);
    // The infinite indent is refused as well and leaves the default of 0.
    EXPECT_EQ(style->headIndent(), 0);
}
