/*
 * Checks the 32-bit tags that identify graphics: their eight-digit text, the sum that makes a tag
 * from counter, day and time, and the counter's life in the defaults. The static conversions are
 * tested alone. The fixture launches a delegate, which takes its counter from the stored panel
 * states, moves it on with each new tag and writes it back after a delay.
 */
#include "PlistText.h"
#include "ShellFixture.h"

#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include <gtest/gtest.h>

namespace {

TEST(VLDGraphicTagTexts, TextsAndNumbers) {
    // The text is hexadecimal with the lowest digit first: 43981 is 0x0000ABCD, which reads
    // DCBA0000.
    EXPECT_EQ(VLDAppDelegate::tagString(43981), "DCBA0000");
    EXPECT_EQ(VLDAppDelegate::tagString(0xF0000001u), "1000000F");
    struct Case {
        const char* text;
        std::uint32_t tag;
    };
    // Reading takes either letter case but needs exactly eight hexadecimal digits. The malformed
    // texts give 0, the same result as the text of tag 0.
    const Case cases[] = {
        {"DCBA0000", 43981}, {"dcba0000", 43981}, {"FFFFFFFF", 4294967295u}, {"00000000", 0}, {"DCBA000", 0},
        {"DCBA00000", 0},    {"DCBA000G", 0},     {"DCBA 000", 0},           {"", 0},         {"-CBA0000", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDAppDelegate::tagFromString(c.text), c.tag) << c.text;
}

TEST(VLDGraphicTagTexts, TheTagMixesTheDayTheTimeAndTheCounter) {
    struct Case {
        std::uint32_t counter;
        double seconds;
        std::uint32_t tag;
    };
    // floor(frac(t / 86400) × 4294967295) + floor(t / 86400) + counter, modulo 2^32.
    const Case cases[] = {
        {5, 0, 5},
        {0, 43200, 2147483647u},
        {7, 10 * 86400 + 21600, 1073741823u + 10 + 7},
        {4294967295u, 43200, 2147483646u},
        {1, 86400 * 9000, 9001},
    };
    // At 43200 s half a day has passed, and 0.5 × 4294967295 floors to 2147483647. With counter
    // 4294967295 the sum wraps to one less.
    for (const Case& c : cases)
        EXPECT_EQ(VLDAppDelegate::graphicTagFor(c.counter, c.seconds), c.tag)
            << c.counter << " at " << c.seconds;
}

class VLDGraphicTagsTest : public ShellFixture {
protected:
    VLDAppDelegate& launch() {
        VLDAppDelegate& app = makeDelegate();
        app.applicationDidFinishLaunching();
        return app;
    }
};

TEST_F(VLDGraphicTagsTest, TheCounterWrapsAndEveryTagReadsBack) {
    // The counter is stored before launch, so that the delegate starts from it.
    defaults->setObject(platform::PlistValue::dictionary({{"NextGraphicID", str("4294967295")}}),
                        kPanelStatesKey);
    VLDAppDelegate& app = launch();
    EXPECT_EQ(app.nextGraphicTag(), 4294967295u);
    std::uint32_t tag = 0;
    const std::string text = app.buildGraphicTagStringSettingTag(&tag);
    EXPECT_EQ(app.nextGraphicTag(), 0u);
    EXPECT_EQ(VLDAppDelegate::tagFromString(text), tag);
    // A null pointer is accepted, and the counter still moves on.
    app.buildGraphicTagStringSettingTag(nullptr);
    EXPECT_EQ(app.nextGraphicTag(), 1u);
}

TEST_F(VLDGraphicTagsTest, GraphicsGetATagOnceAndTheCounterIsStoredSoonAfter) {
    VLDAppDelegate& app = launch();
    loop.advance(1);
    EXPECT_EQ(storedPanelStates().value("NextGraphicID"), str("1129811713"));

    platform::Ref<VLDGraphic> graphic = VLDBezier::defaultGraphicWithBounds(platform::makeRect(0, 0, 10, 10));
    ASSERT_TRUE(graphic);
    EXPECT_TRUE(app.createTagForGraphic(*graphic));
    const std::string first = graphic->graphicTagString();
    EXPECT_EQ(VLDAppDelegate::tagFromString(first), graphic->graphicTag());
    EXPECT_TRUE(app.createTagForGraphic(*graphic));
    EXPECT_EQ(graphic->graphicTagString(), first) << "a graphic with a tag keeps it";
    EXPECT_EQ(app.nextGraphicTag(), 1129811714u);

    // The two advances end 0.01 s before and after the delay, so the write is shown to be
    // postponed, not lost.
    loop.advance(VLDAppDelegate::kTagRecordDelay - 0.01);
    EXPECT_EQ(storedPanelStates().value("NextGraphicID"), str("1129811713"));
    loop.advance(0.02);
    EXPECT_EQ(storedPanelStates().value("NextGraphicID"), str("1129811714"));
    EXPECT_EQ(storedPanelStates().value("NLaunches"), str("1"));
}

} // namespace
