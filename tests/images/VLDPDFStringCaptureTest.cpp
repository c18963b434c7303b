/*
 * Checks how text pieces captured from a PDF page are joined into one string and placed. A pushed
 * position or spacing applies to the text appended after it, so it is recorded with the string's
 * length at that moment. buildSubstringBoxesWithAttributedString then measures the text of each
 * position, and captureStringPrepBuild uses those boxes to put line feeds or spaces between the
 * pieces; the boxes must therefore be built first.
 */
#include "images/pdf/VLDPDFStringCapture.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using platform::Size;

namespace {

// Added by the fake measure and also given to the capture, which subtracts it; the two must agree
// for the expected boxes to hold.
constexpr double kPadding = 5;

// Six points a character and 12 high, plus the padding the capture takes off again.
Size fakeMeasure(const AttributedString& string) {
    // "AB" measures 17 by 17, which becomes a box of 12 by 12.
    return {6.0 * static_cast<double>(string.length()) + kPadding, 12 + kPadding};
}

// "AB" shown at (0, 0) and "CD" at second.
struct TwoPieces {
    VLDPDFStringCapture capture{fakeMeasure, kPadding};

    // Each position is pushed before its text. The boxes are built at scale 1 from a copy, so the
    // captured string itself still reads "ABCD" when a test begins.
    explicit TwoPieces(platform::Point second, const char* first = "AB") {
        capture.pushTextCharPosition({0, 0});
        const auto a = platform::make<AttributedString>(std::string_view(first));
        capture.appendAttributedString(a.get());
        capture.pushTextCharPosition(second);
        const auto b = platform::make<AttributedString>(std::string_view("CD"));
        capture.appendAttributedString(b.get());
        capture.buildSubstringBoxesWithAttributedString(*capture.captureString().mutableCopy(), 1.0);
    }
};

} // namespace

TEST(VLDPDFStringCapture, prepBuildInsertsLineFeedsOrASpaceBetweenBoxes) {
    struct Case {
        double secondY;
        const char* expected;
    };
    const Case cases[] = {
        {12, "AB\nCD"}, {14, "AB\nCD"}, {36, "AB\n\n\nCD"}, {0, "AB CD"}, {-30, "AB CD"},
    };
    for (const Case& c : cases) {
        TwoPieces run({0, c.secondY});
        run.capture.captureStringPrepBuild();
        EXPECT_EQ(run.capture.captureString().utf8String(), c.expected) << c.secondY;
    }
    TwoPieces run({20, 0});
    const Size size = run.capture.captureStringPrepBuild();
    // The second box starts at 20 and is 12 wide, so the whole reaches 32.
    EXPECT_DOUBLE_EQ(size.width, 32);
    EXPECT_DOUBLE_EQ(size.height, 12);

    // Boxes standing on the page: one line feed, whatever the step, and the step kept for the line.
    for (const double y : {12.0, 36.0}) {
        TwoPieces placed({0, y});
        // Builds the boxes again, replacing those of the constructor, this time with a function
        // that places each point; here it returns the point unchanged.
        placed.capture.buildSubstringBoxesWithAttributedString(*placed.capture.captureString().mutableCopy(),
                                                               [](platform::Point p) { return p; });
        placed.capture.captureStringPrepBuild();
        EXPECT_EQ(placed.capture.captureString().utf8String(), "AB\nCD") << y;
        ASSERT_EQ(placed.capture.lineStarts().size(), 1u) << y;
        // The second line starts at C, behind "AB" and the inserted line feed.
        EXPECT_EQ(placed.capture.lineStarts()[0].index, 3u) << y;
        EXPECT_DOUBLE_EQ(placed.capture.lineStarts()[0].advance, y);
    }
}

TEST(VLDPDFStringCapture, boxesAreMeasuredPerPositionWithFloorsTheLastToTheEnd) {
    TwoPieces run({20, 0});
    EXPECT_EQ(run.capture.captureStringBoxAtIndex(0), platform::makeRect(0, 0, 12, 12));
    // The last position's text is measured too: its line is never wrapped for want of width.
    EXPECT_EQ(run.capture.captureStringBoxAtIndex(1), platform::makeRect(20, 0, 12, 12));
    // An index behind the last box gives an empty rectangle.
    EXPECT_EQ(run.capture.captureStringBoxAtIndex(2), platform::Rect{});

    // A substring narrower and lower than the padding allows gets the minimum box.
    VLDPDFStringCapture tiny(
        [](const AttributedString&) {
            return Size{kPadding + 1, kPadding + 1};
        },
        kPadding);
    tiny.pushTextCharPosition({0, 0});
    const auto text = platform::make<AttributedString>(std::string_view("ABC"));
    tiny.appendAttributedString(text.get());
    tiny.pushTextCharPosition({3, 0});
    tiny.appendAttributedString(text.get());
    tiny.buildSubstringBoxesWithAttributedString(*tiny.captureString().mutableCopy(), 2.0);
    // The measure of 6 by 6 less the padding of 5 leaves just 1 by 1, yet the box comes out 2 by
    // 4.
    EXPECT_EQ(tiny.captureStringBoxAtIndex(0), platform::makeRect(0, 0, 2, 4));
    // The scale of 2 applies to positions, so 3 becomes 6.
    EXPECT_EQ(tiny.captureStringBoxAtIndex(1).origin, (platform::Point{6, 0}));

    // One position builds nothing.
    VLDPDFStringCapture single(fakeMeasure, kPadding);
    single.pushTextCharPosition({4, 4});
    single.buildSubstringBoxesWithAttributedString(*text, 1.0);
    EXPECT_EQ(single.captureStringBoxAtIndex(0), platform::Rect{});
}

TEST(VLDPDFStringCapture, individualPlacementWhenPositionsStepBackOrJumpFar) {
    struct Case {
        platform::Point second;
        bool required;
    };
    // Steps are counted from the first piece at (0, 0). A step back on either axis is enough,
    // however small, and so is 25 forward on one axis; 24 on both together is still accepted.
    const Case cases[] = {
        {{-1, 0}, true},  {{5, -1}, true},  {{25, 0}, true},   {{0, 25}, true},
        {{20, 0}, false}, {{0, 12}, false}, {{24, 24}, false},
    };
    for (const Case& c : cases) {
        TwoPieces run(c.second);
        EXPECT_EQ(run.capture.individualPlacementRequired(), c.required) << c.second.x << "," << c.second.y;
    }
    // Without positions there is nothing to compare, and the answer is no.
    EXPECT_FALSE(VLDPDFStringCapture(fakeMeasure).individualPlacementRequired());
}

TEST(VLDPDFStringCapture, insertMovesOnlyLaterPositions) {
    VLDPDFStringCapture capture(fakeMeasure, kPadding);
    capture.insert('x', 0); // empty: nothing
    EXPECT_EQ(capture.captureString().length(), 0u);
    const auto text = platform::make<AttributedString>(std::string_view("ABCDEFGH"));
    capture.pushTextCharPosition({0, 0});
    capture.appendAttributedString(text.get());
    // Shortens the captured string directly to "ABCDE", so the next position is recorded at 5 and
    // not at 8.
    capture.captureString().deleteCharactersInRange({5, 3});
    capture.pushTextCharPosition({1, 0});
    capture.appendAttributedString(platform::make<AttributedString>(std::string_view("F")).get());
    capture.pushTextCharPosition({2, 0});
    ASSERT_EQ(capture.charCountForTextCharPosition(1), 5u);
    ASSERT_EQ(capture.charCountForTextCharPosition(2), 6u);
    // Position 1 stands exactly at the insertion point and stays, so the space becomes the start
    // of its text. Position 2 lies behind it and moves from 6 to 7.
    capture.insert(' ', 5);
    EXPECT_EQ(capture.charCountForTextCharPosition(1), 5u);
    EXPECT_EQ(capture.charCountForTextCharPosition(2), 7u);
    EXPECT_EQ(capture.captureString().utf8String(), "ABCDE F");
    // An index with no position gives kNotFound as a count and the zero point as a place.
    EXPECT_EQ(capture.charCountForTextCharPosition(3), platform::kNotFound);
    EXPECT_EQ(capture.positionTextCharPosition(9), (platform::Point{}));
}

TEST(VLDPDFStringCapture, spacingLookupGivesConsecutiveRuns) {
    VLDPDFStringCapture capture(fakeMeasure, kPadding);
    Range range;
    EXPECT_EQ(capture.charSpacingAtIndex(0, &range), 0);
    // With no spacing pushed the range is empty, which tells this zero from a spacing that covers
    // characters.
    EXPECT_EQ(range.length, 0u);

    const auto four = platform::make<AttributedString>(std::string_view("ABCD"));
    // Each spacing runs from the string's length when pushed to the next push: 1.5 covers 0 to 3,
    // 2.0 covers 4 to 7, and 0.5 starts at 8.
    capture.pushCharacterSpace(1.5);
    capture.appendAttributedString(four.get());
    capture.pushCharacterSpace(2.0);
    capture.appendAttributedString(four.get());
    capture.pushCharacterSpace(0.5);
    struct Case {
        std::size_t index;
        double spacing;
        Range range;
    };
    // The range starts at the index asked for, not at the start of the run: index 2 gives the two
    // characters left of the first four. The last run has no end, so its range reaches up to
    // kNotFound.
    const Case cases[] = {
        {0, 1.5, {0, 4}},
        {2, 1.5, {2, 2}},
        {4, 2.0, {4, 4}},
        {8, 0.5, {8, platform::kNotFound - 8}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(static_cast<float>(capture.charSpacingAtIndex(c.index, &range)),
                        static_cast<float>(c.spacing));
        EXPECT_EQ(range, c.range) << c.index;
    }

    // A first spacing that is not positive gives no kerning at all.
    VLDPDFStringCapture negative(fakeMeasure, kPadding);
    negative.pushCharacterSpace(-1);
    // A later positive spacing does not bring kerning back once the first was negative.
    negative.pushCharacterSpace(3);
    EXPECT_EQ(negative.charSpacingAtIndex(0, &range), 0);
    EXPECT_EQ(range.length, 0u);
}
