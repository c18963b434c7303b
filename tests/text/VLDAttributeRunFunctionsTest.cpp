// The attribute run functions: each changes one kind of attribute run by run and keeps the rest; the font
// changes keep characters the new font cannot show and warn once; captured text pieces on one line join.

#include "text/VLDAttributeRunFunctions.h"

#include "text/TextCommandHooks.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Font;
using platform::MutableAttributedString;
using platform::Ref;
using platform::TextAttributes;

namespace {

// Builds texts from runs with known attributes, applies one function to a range given as start and
// length, and reads the attributes back at an index inside each run. The second piece starts at
// the length of the first, so in "bold" plus "plain" index 5 is in the plain run. Warnings and
// font notices leave through installed hooks, which the font change test records. The last test
// works on whole text areas and their boxes instead of ranges.
Ref<const Font> sans(double size = 12) {
    return Font::withName("DejaVuSans", size);
}

// Each run also gets a colour besides its font, so a function that rebuilt the attributes instead
// of changing one of them would show.
TextAttributes withFont(const Ref<const Font>& font) {
    TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, font);
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    return attributes;
}

// A text of pieces, each in its own attributes.
Ref<MutableAttributedString>
attributeRunFunctionsRuns(std::initializer_list<std::pair<std::u16string, TextAttributes>> pieces) {
    const Ref<MutableAttributedString> text = platform::make<MutableAttributedString>();
    for (const auto& [piece, attributes] : pieces)
        text->appendAttributedString(platform::AttributedString(piece, attributes));
    return text;
}

Ref<const Font> fontAt(const MutableAttributedString& text, std::size_t index) {
    return text.attributesAtIndex(index).font();
}

// Installs itself for its lifetime and leaves no hooks behind when destroyed. Two must not
// overlap: the end of either would also take away the other's.
struct RecordingHooks : TextCommandHooks {
    std::vector<std::string> titles;
    std::vector<std::string> messages;
    int fontsNotified = 0;
    RecordingHooks() { installTextCommandHooks(this); }
    ~RecordingHooks() override { installTextCommandHooks(nullptr); }
    void simpleWarningWithTitle(const std::string& title, const std::string& message) override {
        titles.push_back(title);
        messages.push_back(message);
    }
    void notifyChangeFont(const Ref<const Font>&) override { ++fontsNotified; }
};

} // namespace

TEST(AttributeRunFunctions, EachChangesItsOwnAttributeRunByRun) {
    const Ref<const Font> bold =
        platform::FontManager::convertFontToHaveTrait(sans(), platform::kBoldFontMask);
    // The toggle below is to take bold off, which needs a first run that really is bold.
    ASSERT_TRUE(bold->traits() & platform::kBoldFontMask);

    // The first run decides a trait for all.
    auto text = attributeRunFunctionsRuns({{u"bold", withFont(bold)}, {u"plain", withFont(sans())}});
    // The first run is bold, so bold is removed over the whole range; deciding run by run would
    // have made "plain" bold.
    toggleFontTraitInRange(platform::kBoldFontMask, 0, text->length(), text.get());
    EXPECT_FALSE(fontAt(*text, 0)->traits() & platform::kBoldFontMask);
    EXPECT_FALSE(fontAt(*text, 5)->traits() & platform::kBoldFontMask);
    EXPECT_TRUE(text->attributesAtIndex(5).color(platform::kForegroundColorAttributeName))
        << "other keys stay";

    // Obliqueness goes run by run.
    TextAttributes slanted = withFont(sans());
    slanted.set(platform::kObliquenessAttributeName, 0.3);
    text = attributeRunFunctionsRuns({{u"slant", slanted}, {u"up", withFont(sans())}});
    // Here each run decides for itself: the slanted one loses its key altogether, and the upright
    // one gets the standard 0.2 and not its neighbour's 0.3.
    toggleObliquenessInRange(0, text->length(), text.get());
    EXPECT_FALSE(text->attributesAtIndex(0).contains(platform::kObliquenessAttributeName));
    EXPECT_DOUBLE_EQ(text->attributesAtIndex(5).number(platform::kObliquenessAttributeName), 0.2);

    // Sizes step from their whole points.
    text = attributeRunFunctionsRuns({{u"size", withFont(sans(12.5))}});
    // The fraction is dropped before stepping: 12.5 counts as 12, and one step up gives 13, not
    // 13.5.
    EXPECT_TRUE(stepFontSizeInRange(1, 0, text->length(), text.get()));
    EXPECT_DOUBLE_EQ(fontAt(*text, 0)->pointSize(), 13);
    EXPECT_FALSE(stepFontSizeInRange(-1, 0, text->length(), text.get()));
    EXPECT_TRUE(scaleFontSizesInRange(0, text->length(), text.get(), true, 1.5));
    // 18 is 12 times 1.5, so the step down before it did take 13 to 12 although it returned false;
    // that result does not mean that the size stayed.
    EXPECT_DOUBLE_EQ(fontAt(*text, 0)->pointSize(), 18);
    EXPECT_TRUE(setFontSizeInRange(0, text->length(), text.get(), 9));
    EXPECT_FALSE(setFontSizeInRange(0, text->length(), text.get(), 9)) << "nothing changed";

    // Underline bits under a mask.
    struct Bits {
        std::int64_t before;
        std::int64_t value;
        std::int64_t mask;
        std::int64_t after; // 0: no attribute
    };
    // Bits inside the mask are replaced and those outside kept: 0x201 with value 0 under 0xFF
    // leaves 0x200, and 0x200 with 0x09 gives 0x209. When nothing remains the attribute itself
    // goes.
    const Bits bits[] = {{0x201, 0, 0xFF, 0x200},
                         {0x01, 0, 0xFF, 0},
                         {0x200, 0x09, 0xFF, 0x209},
                         {0, 0x01, 0xFF, 0x01},
                         {0, 0, 0xFF, 0}};
    for (const Bits& b : bits) {
        TextAttributes attributes = withFont(sans());
        // A row that starts from 0 starts without the attribute, not with one holding zero.
        if (b.before)
            attributes.set(platform::kUnderlineStyleAttributeName, b.before);
        text = attributeRunFunctionsRuns({{u"line", attributes}});
        applyUnderlineOrStrikeInRange(b.value, b.mask, 0, 4, text.get(),
                                      platform::kUnderlineStyleAttributeName);
        const platform::AttributeValue* style =
            text->attributesAtIndex(0).find(platform::kUnderlineStyleAttributeName);
        EXPECT_EQ(style ? style->integer() : 0, b.after) << b.before << " " << b.value;
        // The line above reads a missing attribute as 0, so only this one catches an attribute
        // left behind with the value 0.
        EXPECT_EQ(style != nullptr, b.after != 0) << b.before << " " << b.value;
    }

    // Kerning near zero is no kerning.
    text = attributeRunFunctionsRuns({{u"kern", withFont(sans())}});
    // Small negative kerning is kept; the cut-off goes by closeness to zero, not by sign.
    setKernInRange(0, 4, text.get(), -0.01);
    EXPECT_DOUBLE_EQ(text->attributesAtIndex(0).number(platform::kKernAttributeName), -0.01);
    // The text still has the -0.01 from before, so a value near zero must remove existing kerning
    // and not merely skip setting it.
    setKernInRange(0, 4, text.get(), 0.004);
    EXPECT_FALSE(text->attributesAtIndex(0).contains(platform::kKernAttributeName));

    // Only the range changes, and a zero length changes nothing.
    text = attributeRunFunctionsRuns({{u"abcdef", withFont(sans())}});
    // Start 2 and length 2 cover "cd"; index 4 is the first letter past the range and stays black.
    setTextColorInRange(platform::Color::calibratedRGB(1, 0, 0), 2, 2, text.get());
    EXPECT_TRUE(text->attributesAtIndex(2)
                    .color(platform::kForegroundColorAttributeName)
                    ->isEqual(*platform::Color::calibratedRGB(1, 0, 0)));
    EXPECT_TRUE(text->attributesAtIndex(4)
                    .color(platform::kForegroundColorAttributeName)
                    ->isEqual(*platform::Color::black()));
    // Either call would slant the letters if it took effect: the first has an empty range, the
    // second no text, which must be accepted quietly.
    toggleObliquenessInRange(0, 0, text.get());
    toggleObliquenessInRange(0, 3, nullptr);
    EXPECT_FALSE(text->attributesAtIndex(0).contains(platform::kObliquenessAttributeName));
}

TEST(AttributeRunFunctions, TraitAndStyleInspection) {
    const Ref<const Font> bold =
        platform::FontManager::convertFontToHaveTrait(sans(), platform::kBoldFontMask);
    TextAttributes underlined = withFont(bold);
    underlined.set(platform::kUnderlineStyleAttributeName, std::int64_t{0x09});
    underlined.set(platform::kObliquenessAttributeName, 0.2);
    const auto text = attributeRunFunctionsRuns({{u"one", underlined}, {u"two", withFont(sans())}});
    bool found = false;
    // Starting at -1 shows that the function writes both results, even the 0 for a style that is
    // absent.
    std::int64_t underline = -1, strike = -1;
    underlineAndStrikeStylesInRange(text.get(), 0, 6, &found, &underline, &strike);
    EXPECT_TRUE(found);
    EXPECT_EQ(underline, 0x09);
    EXPECT_EQ(strike, 0);
    // A start of kNotFound means no range: found turns false and the 0x09 left from the call above
    // must be cleared to 0.
    underlineAndStrikeStylesInRange(text.get(), platform::kNotFound, 6, &found, &underline, &strike);
    EXPECT_FALSE(found);
    EXPECT_EQ(underline, 0);

    // isItalic starts as true and the others as false, each the opposite of what is expected, so a
    // result that is never written fails.
    bool canBold = false, canItalic = false, isBold = false, isItalic = true, isOblique = false;
    // The range is mixed: "two" is neither bold nor oblique, yet both are reported because "one"
    // is.
    fontTraitStatesInRange(text.get(), 0, 6, &canBold, &canItalic, &isBold, &isItalic, &isOblique);
    EXPECT_TRUE(canBold);
    EXPECT_TRUE(canItalic);
    EXPECT_TRUE(isBold);
    EXPECT_FALSE(isItalic);
    EXPECT_TRUE(isOblique);
}

TEST(AttributeRunFunctions, FontChangesKeepWhatTheNewFontCannotShowAndWarnOnce) {
    RecordingHooks hooks;
    // A CJK letter no DejaVu face has, between two runs of Latin letters.
    auto text = attributeRunFunctionsRuns({{u"ab\u4E00", withFont(sans())}, {u"cd", withFont(sans(14))}});
    applyFontFamilyInRange("DejaVu Serif", 0, text->length(), text.get());
    EXPECT_EQ(fontAt(*text, 0)->familyName(), "DejaVu Serif");
    EXPECT_EQ(fontAt(*text, 2)->familyName(), "DejaVu Sans") << "kept its font";
    EXPECT_EQ(fontAt(*text, 4)->familyName(), "DejaVu Serif");
    // Only the family changes; the second run keeps its own size of 14.
    EXPECT_DOUBLE_EQ(fontAt(*text, 4)->pointSize(), 14);
    ASSERT_EQ(hooks.titles.size(), 1u);
    EXPECT_EQ(hooks.titles.front(), "Caution: Some Characters Unchanged.");
    EXPECT_NE(hooks.messages.front().find("(DejaVu Serif)"), std::string::npos);
    // One call gives one notice and one warning, however many runs it touches.
    EXPECT_EQ(hooks.fontsNotified, 1);

    // A family that shows everything changes all and says nothing.
    hooks.titles.clear();
    text = attributeRunFunctionsRuns({{u"abc", withFont(sans())}});
    applyFontFamilyInRange("DejaVu Serif", 0, 3, text.get());
    EXPECT_TRUE(hooks.titles.empty());

    // A given symbol font recodes the keys, which counts as a partial change.
    const Ref<const Font> symbol = Font::withName("StandardSymbolsPS", 12);
    // The font has to be installed on the machine; the test stops here if the lookup finds none.
    ASSERT_TRUE(symbol);
    text = attributeRunFunctionsRuns({{u"abc", withFont(sans())}});
    // The characters themselves change, a, b, c becoming α, β, χ, so that the symbol font shows a
    // letter for each key.
    applyFontInRange(symbol, 0, 3, text.get(), true);
    EXPECT_EQ(text->string(), u"αβχ");
    EXPECT_TRUE(fontAt(*text, 1)->isEqual(*symbol));
    ASSERT_EQ(hooks.titles.size(), 1u);
    EXPECT_EQ(hooks.titles.front(), "Caution, Automatic Character Map!");
    // The two are the family changes above; the true passed to applyFontInRange keeps this third
    // change from adding one.
    EXPECT_EQ(hooks.fontsNotified, 2) << "not told while held off";
}

TEST(AttributeRunFunctions, ShadowsScaleWithTheirBlurCapped) {
    TextAttributes shadowed = withFont(sans());
    shadowed.set(platform::kShadowAttributeName,
                 Ref<const platform::Shadow>(platform::Shadow::shadow({2, -3}, 400)));
    const auto text = attributeRunFunctionsRuns({{u"lit", shadowed}, {u"plain", withFont(sans())}});
    EXPECT_TRUE(attributedStringHasShadow(*text));
    EXPECT_FALSE(attributedStringHasShadow(*attributeRunFunctionsRuns({{u"plain", withFont(sans())}})));
    // By a factor of 4 the offset (2, -3) becomes (8, -12), while the blur would reach 1600 and is
    // held at 900. Only the blur has this cap.
    const Ref<const platform::AttributedString> scaled = attributedStringWithScaledShadows(*text, 4);
    ASSERT_EQ(scaled->string(), text->string());
    const Ref<const platform::Shadow> shadow = scaled->attributesAtIndex(0).shadow();
    EXPECT_DOUBLE_EQ(shadow->blurRadius(), 900);
    EXPECT_DOUBLE_EQ(shadow->offset().width, 8);
    EXPECT_DOUBLE_EQ(shadow->offset().height, -12);
    EXPECT_FALSE(scaled->attributesAtIndex(4).shadow());
    // An empty text yields a null reference, not an empty string, so callers have to check the
    // result.
    EXPECT_FALSE(attributedStringWithScaledShadows(platform::AttributedString(), 4));
}

TEST(AttributeRunFunctions, PiecesOnOneLineJoin) {
    const auto piece = [](const std::u16string& text, const platform::Rect& box) {
        const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
        area->setVLDContents(platform::make<platform::AttributedString>(text, withFont(sans())));
        area->setHiddenBounds(box);
        return area;
    };
    struct Case {
        double nextY;
        bool joined;
    };
    // The pieces join when they are less than 1 unit apart in height, in either direction: 0.9
    // joins and exactly 1 does not. Both boxes are 20 high here, so tops and bottoms differ alike;
    // the taller piece below shows that the bottoms count.
    const Case cases[] = {{20.9, true}, {21.0, false}, {19.1, true}, {19.0, false}};
    for (const Case& c : cases) {
        const Ref<VLDTextArea> first = piece(u"Hello", platform::makeRect(10, 20, 40, 20));
        const Ref<VLDTextArea> next = piece(u"world", platform::makeRect(52, c.nextY, 40, 20));
        EXPECT_EQ(appendTextAreaOnSameLine(*first, *next), c.joined) << c.nextY;
        if (!c.joined)
            continue;
        EXPECT_EQ(first->vldContents()->string().substr(0, 5), u"Hello");
        // Looks at the two ends only and leaves open what is put between the words.
        EXPECT_EQ(first->vldContents()->string().substr(first->vldContents()->length() - 5), u"world");
        // The joined box reaches from the first left edge, 10, to the second right edge, 52 + 40 =
        // 92, so the gap between the pieces is included.
        EXPECT_DOUBLE_EQ(first->hiddenBounds().size.width, 82);
        EXPECT_DOUBLE_EQ(first->hiddenBounds().origin.y, 20);
    }
    // A taller piece on the line grows the box upward from the shared bottom, so the line still fits.
    const Ref<VLDTextArea> shorter = piece(u"Hello", platform::makeRect(10, 20, 40, 20));
    // The tops are 5.5 apart but the bottoms, 40 and 40.5, only 0.5, so the pieces join. The
    // bottom stays at 40 and the height becomes the larger 26, which puts the origin at 14.
    ASSERT_TRUE(appendTextAreaOnSameLine(*shorter, *piece(u"world", platform::makeRect(52, 14.5, 40, 26))));
    EXPECT_DOUBLE_EQ(shorter->hiddenBounds().origin.y, 14);
    EXPECT_DOUBLE_EQ(shorter->hiddenBounds().size.height, 26);
    const Ref<VLDTextArea> first = piece(u"Hello", platform::makeRect(10, 20, 40, 20));
    // An empty piece is refused although its box lies exactly on the line.
    EXPECT_FALSE(appendTextAreaOnSameLine(*first, *piece(u"", platform::makeRect(52, 20, 40, 20))));
}
