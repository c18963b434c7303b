/*
 * Reads small SVG drawings and checks the text that comes out of them, from the matching of single
 * glyphs up to text laid out in rows, along paths and through regions. Many tests wrap a body with
 * svg(), read it with svgread::readSVG, collect the text areas from the layers and ask
 * VLDTextAreaGlyphMeasures where the glyphs stand. The collecting helpers return bare pointers
 * into the Read object, which therefore has to stay alive while they are used. Other tests drive
 * VLDSVGEmbeddedFont, VLDSVGFont and VLDSVGImportText directly, with FakeFontSource in place of
 * the installed fonts. Expected widths are largely measured at run time in the same DejaVu face,
 * so the tests need that family installed but no fixed advances.
 */
#include "SVGReadFixture.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGradientFill.h"
#include "document/GraphicClasses.h"
#include "document/LayerFakes.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"
#include "exchange/svg/reader/VLDSVGFont.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDFreeTransformInteractive.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaChain.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"

#include "text/VLDTextAreaStretch.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

using platform::Point;
using platform::Ref;

namespace {

// Wraps a body in a root of 400 by 400. That size is the base of the percentages used further
// down: a letter-spacing of 0.5% is 2, and a textLength of 50% is 200. Changing it changes those
// expectations.
std::string svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)" + body + "</svg>";
}

// Lists the graphics layer by layer in their stored order, without opening groups. The pointers
// own nothing; the layers inside read hold the graphics.
std::vector<VLDGraphic*> mutableTopGraphics(const svgread::Read& read) {
    std::vector<VLDGraphic*> all;
    for (const auto& layer : read.layers)
        for (const auto& graphic : layer->layerGraphics())
            all.push_back(graphic.get());
    return all;
}

// Finds text areas that stand directly in a layer and skips those inside a group. A text that was
// split into runs of one group therefore yields nothing here, and tests of such texts use
// textAreasAndRuns.
std::vector<VLDTextArea*> textAreas(const svgread::Read& read) {
    std::vector<VLDTextArea*> areas;
    for (VLDGraphic* graphic : mutableTopGraphics(read))
        if (auto* area = dynamic_cast<VLDTextArea*>(graphic))
            areas.push_back(area);
    return areas;
}

// The text areas of the drawing's top level, a group's members in its place (null for one that is none).
std::vector<VLDTextArea*> textAreasAndRuns(const svgread::Read& read) {
    // Opens one level of groups. A member that is no text area, a nested group included, leaves a
    // null entry, so it shows up in the count and fails the ASSERT_TRUE on that entry. A graphic
    // at the top level that is neither a group nor a text area adds nothing, which lets a test put
    // a rect beside its text.
    std::vector<VLDTextArea*> areas;
    for (VLDGraphic* graphic : mutableTopGraphics(read))
        if (const auto* group = dynamic_cast<VLDGroup*>(graphic))
            for (const auto& member : group->groupArray())
                areas.push_back(dynamic_cast<VLDTextArea*>(member.get()));
        else if (auto* area = dynamic_cast<VLDTextArea*>(graphic))
            areas.push_back(area);
    return areas;
}

// Where a text area draws its first glyph: a turned area turns about its centre.
Point drawnGlyphOrigin(const VLDTextArea& area) {
    // The glyph measures describe the area before its turn, so the point is turned about the
    // centre here. With a turn of 90 degrees a glyph 10 to the right of the centre has cos 0 and
    // sin 1 and ends 10 below it, as y grows downwards.
    const Point g = VLDTextAreaGlyphMeasures(area).glyphOrigin();
    const Point c = VLDTextAreaTurn(area).centerTextArea();
    const double a = area.rotationRadians();
    return {c.x + (g.x - c.x) * std::cos(a) - (g.y - c.y) * std::sin(a),
            c.y + (g.x - c.x) * std::sin(a) + (g.y - c.y) * std::cos(a)};
}

// The text areas of the drawing, group members included.
std::size_t textAreasIn(const svgread::Read& read) {
    std::size_t count = 0;
    // The lambda receives itself as an argument because it has no name to call inside its own
    // body, and the return type is written out because it could not be deduced before the
    // recursive call. Groups are followed to any depth; the inside of a text area is not searched.
    const auto walk = [&](const auto& self, const VLDGraphic& graphic) -> void {
        if (dynamic_cast<const VLDTextArea*>(&graphic))
            ++count;
        else if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
            for (const auto& member : group->groupArray())
                self(self, *member);
    };
    for (const VLDGraphic* graphic : mutableTopGraphics(read))
        walk(walk, *graphic);
    return count;
}

// A font list of a few names standing for installed families.
class FakeFontSource : public VLDSVGFontSource {
public:
    // Names that a file may ask for, each with the DejaVu family that answers for it. Serif, sans
    // and mono stand for different families, so a test can tell from the family which kind of name
    // was resolved.
    std::map<std::string, std::string, std::less<>> installed{{"Times", "DejaVu Serif"},
                                                              {"Helvetica", "DejaVu Sans"},
                                                              {"Courier", "DejaVu Sans Mono"},
                                                              {"Installed", "DejaVu Serif"}};
    // Empty unless a test fills it, so that mappedFont finds nothing and the other steps of the
    // resolution are exercised first.
    std::map<std::string, std::string, std::less<>> mapped;
    // A name that is not in the list gives null, which is how a caller learns that the family is
    // not installed. The transparent std::less lets the string_view be looked up without building
    // a string.
    Ref<const platform::Font> installedFont(std::string_view name, double size) const override {
        const auto found = installed.find(name);
        return found == installed.end() ? nullptr : platform::Font::withFamily(found->second, size);
    }
    // Answers from the same list as installedFont. A name found here would have been found there,
    // so the two steps differ in when they are asked and not in what they know.
    Ref<const platform::Font> fallbackFont(std::string_view name, double size) const override {
        return installedFont(name, size);
    }
    // Monospaced on purpose of comparison: a test that expects "DejaVu Sans Mono" for an unknown
    // name sees that the default was reached and not a serif or sans guess.
    Ref<const platform::Font> defaultFont(double size) const override {
        return platform::Font::withFamily("DejaVu Sans Mono", size);
    }
    // Looks in mapped alone. The bold request is ignored and the flag behind the last pointer is
    // left as the caller set it.
    Ref<const platform::Font> mappedFont(std::string_view name, bool, double size, bool*) const override {
        const auto found = mapped.find(name);
        return found == mapped.end() ? nullptr : platform::Font::withFamily(found->second, size);
    }
    std::optional<std::string> characterMapName(std::string_view) const override { return std::nullopt; }
};

// Makes a glyph whose outline is one line from (0, 0) to (100, 700) in font units, so the placed
// bounds are easy to work out: at 1000 units per em and a size of 20 they are 2 wide and 14 high.
// An advance of 0 stands for none given.
Ref<VLDSVGGlyph> glyph(std::u16string codes, int form = VLDSVGGlyph::kArabicNone, std::uint64_t advance = 0) {
    auto g = platform::make<VLDSVGGlyph>();
    g->setUnicodes(codes);
    g->setArabicForm(form);
    g->setHorizAdvX(advance);
    auto path = platform::BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({100, 700});
    g->setBPathGlyph(path);
    return g;
}

} // namespace

// ---- SVG fonts

TEST(SVGEmbeddedFont, MatchingTakesTheFirstGlyphInOrderAndTheLongestRunOnlyByOrder) {
    // The ligature is added before its first letter. Matching goes through the glyphs in the order
    // they were added, so with "f" in front the pair would be taken as a single f.
    VLDSVGEmbeddedFont font;
    font.addGlyph(glyph(u"fi"));
    font.addGlyph(glyph(u"f"));
    font.addGlyph(glyph(u"")); // no characters: never matched
    const std::u16string fit = u"fit";
    // On the way in this is the number of characters that may be read, on the way out the number
    // that were drawn. For "fit" the ligature takes two, no glyph fits the t, and the call
    // succeeds with 2.
    std::size_t count = 3;
    platform::BezierPath path;
    Point pen;
    ASSERT_TRUE(font.scaledPathWithChars(fit.data(), {}, &count, path, &pen, nullptr));
    EXPECT_EQ(count, 2u);
    // With one character allowed "fi" cannot match, and the search goes on to "f". The limit has
    // to be kept even though the characters behind it can still be reached through the pointer.
    count = 1;
    ASSERT_TRUE(font.scaledPathWithChars(fit.data(), {}, &count, path, &pen, nullptr));
    EXPECT_EQ(count, 1u);
    const std::u16string t = u"t";
    count = 1;
    // When not even the first character has a glyph the call returns false, which tells the caller
    // to draw the text in some other way.
    EXPECT_FALSE(font.scaledPathWithChars(t.data(), {}, &count, path, &pen, nullptr));
}

// The three glyphs carry the same letter and differ in their form alone, so the place of a letter
// within the run decides which one fits. The terminal form was added first and would be taken for
// the first letter if the forms were not told apart.
TEST(SVGEmbeddedFont, TerminalFormNeedsThreeEqualLetters) {
    VLDSVGEmbeddedFont font;
    font.addGlyph(glyph(u"\u0628", VLDSVGGlyph::kArabicTerminal));
    font.addGlyph(glyph(u"\u0628", VLDSVGGlyph::kArabicMedial));
    font.addGlyph(glyph(u"\u0628", VLDSVGGlyph::kArabicInitial));
    EXPECT_TRUE(font.anyArabic());
    const std::u16string three = u"\u0628\u0628\u0628";
    platform::BezierPath path;
    Point pen;
    std::size_t count = 3;
    ASSERT_TRUE(font.scaledPathWithChars(three.data(), {}, &count, path, &pen, nullptr));
    EXPECT_EQ(count, 3u);
    // The font has had no size set, and its em is then 12.
    EXPECT_DOUBLE_EQ(pen.x, 3 * 12.0); // three glyphs, one em each
    // The same characters with a limit of two: the run is now too short for the forms offered and
    // nothing is drawn.
    count = 2;
    EXPECT_FALSE(font.scaledPathWithChars(three.data(), {}, &count, path, &pen, nullptr));
}

// A glyph's own advance comes first, the font's next, and one em when both are 0. The rows give
// 1024 / 2048 * 10 = 5, then a whole em of 20, then 500 / 1000 * 20 = 10.
TEST(SVGEmbeddedFont, AdvancesAndPlacementScaleFontUnitsToPoints) {
    struct Case {
        std::uint64_t upm, fontAdvance, glyphAdvance;
        double size, expectedAdvance;
    };
    for (const Case& c : {Case{2048, 0, 1024, 10, 5}, Case{1000, 0, 0, 20, 20}, Case{1000, 500, 0, 20, 10}}) {
        // A new font for each row, since the face, the advance and the size would otherwise carry
        // over.
        VLDSVGEmbeddedFont font;
        auto face = platform::make<VLDSVGFontFace>();
        face->setUnitsPerEm(c.upm);
        font.setFontFace(face);
        font.setHorizAdvX(c.fontAdvance);
        font.setPointSize(c.size);
        Point pen;
        platform::BezierPath path;
        font.scaledGlyphPath(*glyph(u"a", 0, c.glyphAdvance), {}, &pen, path);
        EXPECT_DOUBLE_EQ(pen.x, c.expectedAdvance) << c.upm << " " << c.size;
    }
    // No face is set here, and the font then counts 1000 units to the em.
    VLDSVGEmbeddedFont font;
    font.setPointSize(20);
    // The pen is the glyph's origin on the baseline. At 20 points a unit is 0.02, so the outline's
    // right edge is 50 + 100 * 0.02 = 52. Font units grow upwards and the drawing's y downwards,
    // so the top is 30 - 700 * 0.02 = 16.
    Point pen{50, 30};
    platform::BezierPath path;
    font.scaledGlyphPath(*glyph(u"a"), {}, &pen, path);
    const platform::Rect placed = path.bounds();
    EXPECT_NEAR(placed.origin.x + placed.size.width, 52, 1e-9);
    EXPECT_NEAR(placed.origin.y, 16, 1e-9);
}

// Advances and origins are stored unsigned. A negative value has to be cut to 0 before it is
// stored, as a plain conversion of -40 would wrap round to a huge advance.
TEST(SVGEmbeddedFont, NegativeAdvancesBecomeZeroAndTooManyCharactersOrGlyphsAreRefused) {
    VLDSVGEmbeddedFont font;
    font.loadFromAttributes({{"id", "F"}, {"horiz-adv-x", "-40"}, {"horiz-origin-y", "-3"}});
    EXPECT_EQ(font.horizAdvX(), 0u);
    EXPECT_EQ(font.horizOrigY(), 0u);
    VLDSVGGlyph g;
    Ref<const platform::ErrorInfo> error;
    // Six characters are more than a glyph takes. The refusal leaves the error empty, so a caller
    // can tell a glyph to be left out from a file that cannot be read.
    EXPECT_FALSE(g.loadFromAttributes({{"unicode", "abcdef"}}, &error));
    EXPECT_FALSE(error);
    const Ref<VLDSVGGlyph> one = glyph(u"a");
    // The same glyph is added again and again: the limit counts entries, not different glyphs. The
    // refused one must leave the list at its full length.
    for (std::size_t i = 0; i < VLDSVGEmbeddedFont::kMaxGlyphs; ++i)
        ASSERT_TRUE(font.addGlyph(one));
    EXPECT_FALSE(font.addGlyph(one));
    EXPECT_EQ(font.fontGlyphs().size(), VLDSVGEmbeddedFont::kMaxGlyphs);
}

// The a has a glyph of its own and the q has none, so both ways through the font are used in one
// text. Each glyph becomes a path, and the glyph-name becomes the name of its graphic.
TEST(SVGTextImport, TextInAnSVGFontBecomesGroupedGlyphsWithTheMissingGlyphForTheRest) {
    const auto read = svgread::readSVG(
        svg(R"(<defs><font id="F"><font-face units-per-em="1000"/><missing-glyph d="M0 0h500v500z"/>)"
            R"(<glyph unicode="a" glyph-name="A" d="M0 0h300v300z"/></font></defs>)"
            R"(<text x="10" y="50" font-family="F" font-size="20">aq</text>)"),
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto paths = read.paths();
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_TRUE(paths[0]->nameGraphic());
    EXPECT_EQ(*paths[0]->nameGraphic(), "A");
    // Neither the glyph nor the font gives an advance, so the a takes one em, 20, and the second
    // outline starts at 10 + 20 = 30.
    EXPECT_NEAR(paths[0]->bezPath()->bounds().origin.x, 10, 1e-6);
    EXPECT_NEAR(paths[1]->bezPath()->bounds().origin.x, 30, 1e-6); // one em after
    // A gradient runs across the glyphs together: the second starts where the first left off.
    const auto painted = svgread::readSVG(
        svg(R"(<defs><font id="F"><font-face units-per-em="1000"/><missing-glyph d="M0 0h500v500z"/>)"
            R"(<glyph unicode="a" d="M0 0h1000v300z"/></font><linearGradient id="g">)"
            R"(<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient>)"
            "</defs><text x='10' y='50' font-family='F' font-size='20' fill='url(#g)'>aa</text>"),
        1.0);
    ASSERT_EQ(painted.errorCode(), 0);
    const auto glyphs = painted.paths();
    ASSERT_EQ(glyphs.size(), 2u);
    ASSERT_TRUE(glyphs[0]->gradientFillIsOn() && glyphs[1]->gradientFillIsOn());
    // Each glyph is 1000 units wide, which is 20 here, so the two span 40. The second begins at
    // half of that, where red to blue has fallen to about 0.5. Were the gradient fitted to each
    // glyph alone, both would start fully red.
    EXPECT_GT(svgread::rgba(glyphs[0]->gradientFill()->startGradientColor())[0], 0.9);
    EXPECT_NEAR(svgread::rgba(glyphs[1]->gradientFill()->startGradientColor())[0], 0.5, 0.1);
}

// ---- Fonts

TEST(SVGFontFamily, ResolvesThroughGenericsInstalledFontsAndGuesses) {
    FakeFontSource source;
    struct Case {
        const char* family;
        // Compared along with the family because different routes can end in the same family:
        // "Missing Face, serif" and "Installed" both give DejaVu Serif, under different codes.
        std::int32_t code;
        const char* resolvedFamily;
    };
    // A generic word is also found inside a longer name whatever its case, as in
    // "myOpenSANSthing". A blank between "serif" and its comma does not hide the word. An unknown
    // name with no such word in it ends at the source's default font.
    for (const Case& c :
         {Case{"Missing Face, serif", 0x12a, "DejaVu Serif"}, Case{"myOpenSANSthing", 0x180, "DejaVu Sans"},
          Case{"Unheard Of", 0x101, "DejaVu Sans Mono"},
          Case{"'Installed, really', Times", 0x102, "DejaVu Serif"}, Case{"Installed", 0x102, "DejaVu Serif"},
          Case{"serif , Unknown", 0x180, "DejaVu Serif"}}) {
        VLDSVGFontResolution found;
        Ref<const platform::ErrorInfo> error;
        ASSERT_TRUE(fontForSVGFontFamily(c.family, 10, {}, source, &found, &error)) << c.family;
        EXPECT_EQ(found.code, c.code) << c.family;
        ASSERT_TRUE(found.font) << c.family;
        EXPECT_EQ(found.font->familyName(), c.resolvedFamily) << c.family;
    }
    // The same fake source with a mapping for serif now answers with the sans family, so the
    // changed family proves that mappedFont was used. The error pointer is null here: a caller
    // that does not want the error may leave it out.
    source.mapped["serif"] = "DejaVu Sans";
    VLDSVGFontResolution found;
    ASSERT_TRUE(fontForSVGFontFamily("Nope, serif", 10, {}, source, &found, nullptr));
    EXPECT_EQ(found.code, 0x118);
    // The quotes protect the comma and are then taken off. A blank after a comma is dropped while
    // one before it stays, so "C " keeps its space, and whoever compares these names has to allow
    // for that.
    EXPECT_EQ(svgFontFamilyNames("'A, B', C ,D"), (std::vector<std::string>{"A, B", "C ", "D"}));
}

// The name "Installed" is known to the fake source as well as to the embedded fonts, so the
// preference has something to decide between.
TEST(SVGFontFamily, EmbeddedFontWinsWithThePreferenceAndFacesFollowTheStyle) {
    FakeFontSource source;
    source.preferEmbeddedGlyphs = true;
    // Both fonts have one name and differ in the face's style alone: the name finds the pair and
    // the style has to pick from it.
    const auto face = [](int style) {
        auto font = platform::make<VLDSVGEmbeddedFont>();
        font->setName("Installed");
        auto f = platform::make<VLDSVGFontFace>();
        f->setFontStyle(style);
        font->setFontFace(f);
        return font;
    };
    const std::vector<Ref<VLDSVGEmbeddedFont>> fonts{face(1), face(2)};
    VLDSVGFont state;
    ASSERT_TRUE(state.processWithAttributes({{"font-family", "Installed"}, {"font-size", "10"}}, fonts,
                                            source, 1.0, nullptr));
    ASSERT_TRUE(state.embeddedFont);
    // The size is kept by the state also when the glyphs come from an embedded font and no
    // platform font is needed.
    EXPECT_DOUBLE_EQ(state.pointSize(), 10);
    // The second call works on the state that the first one left. It changes the style and so has
    // to choose again among the faces, rather than keep the one found before.
    ASSERT_TRUE(state.processWithAttributes({{"font-family", "Installed"}, {"font-style", "italic"}}, fonts,
                                            source, 1.0, nullptr));
    EXPECT_EQ(state.embeddedFont->fontFace()->fontStyle(), 2);
}

// The default font is looked up only when asked for: the sizes and scales given before then must land on it
// as they would on a font looked up at once, and a weight looks it up to convert it.
TEST(SVGFontState, DefaultFontTakesSizesGivenBeforeItIsLookedUp) {
    FakeFontSource source;
    const Ref<const platform::Font> platformDefault = platform::Font::defaultFont();
    ASSERT_TRUE(platformDefault);
    VLDSVGFont state;
    EXPECT_DOUBLE_EQ(state.pointSize(), VLDSVGFont::kDefaultFontSize);
    // An em refers to the size in force, here the default one of 12: 2em makes 24, and the scale
    // of 1.5 makes 36. No font has been looked up yet, so the size must be kept in the state.
    ASSERT_TRUE(state.processWithAttributes({{"font-size", "2em"}}, {}, source, 1.0, nullptr));
    state.scaleFontSize(1.5);
    EXPECT_DOUBLE_EQ(state.pointSize(), 36);
    EXPECT_DOUBLE_EQ(state.scaledByFactor, 1.5);
    // Asking for the native font is what looks it up. The name shows that it is the platform's
    // default and the size that the earlier 36 was carried over to it.
    ASSERT_TRUE(state.nativeFont());
    EXPECT_EQ(state.nativeFont()->fontName(), platformDefault->fontName());
    EXPECT_DOUBLE_EQ(state.nativeFont()->pointSize(), 36);

    // The weight can be applied to a real font alone, so it forces the lookup in the middle of
    // processing. The size given in the same call must not be lost through that.
    VLDSVGFont bold;
    ASSERT_TRUE(
        bold.processWithAttributes({{"font-size", "20"}, {"font-weight", "bold"}}, {}, source, 1.0, nullptr));
    ASSERT_TRUE(bold.nativeFont());
    EXPECT_TRUE(bold.nativeFont()->traits() & platform::kBoldFontMask);
    EXPECT_DOUBLE_EQ(bold.nativeFont()->pointSize(), 20);
}

// Relative sizes start from the font already in the state, 10 points here: 120% gives 12 and 2em
// gives 20. Keywords are read whatever their case.
TEST(SVGFontState, SizesWeightsAndAnchors) {
    FakeFontSource source;
    struct Case {
        const char* size;
        double expected;
    };
    for (const Case& c :
         {Case{"larger", 14}, Case{"LARGE", 14}, Case{"120%", 12}, Case{"2em", 20}, Case{"x-small", 9}}) {
        VLDSVGFont state;
        state.setNativeFont(platform::Font::withFamily("DejaVu Sans", 10));
        ASSERT_TRUE(state.processWithAttributes({{"font-size", c.size}}, {}, source, 1.0, nullptr)) << c.size;
        EXPECT_NEAR(state.pointSize(), c.expected, 1e-9) << c.size;
    }
    // The state begins with a bold face, so the missing bold trait after the call shows that the
    // number was applied and that a weight can take bold away as well as add it. The anchor value
    // "left" reads as 0, the same as a start.
    VLDSVGFont state;
    state.setNativeFont(platform::Font::withFamilyAndFace("DejaVu Sans", "Bold", 10));
    ASSERT_TRUE(state.nativeFont());
    ASSERT_TRUE(state.processWithAttributes({{"font-weight", "600"}, {"text-anchor", "left"}}, {}, source,
                                            1.0, nullptr));
    EXPECT_FALSE(state.nativeFont()->traits() & platform::kBoldFontMask);
    EXPECT_EQ(state.svgTextAnchor, 0);
    ASSERT_TRUE(state.processWithAttributes({{"text-anchor", "middle"}}, {}, source, 1.0, nullptr));
    EXPECT_EQ(state.svgTextAnchor, 1);
    Ref<const platform::ErrorInfo> error;
    // "bolder" is refused, and the whole call fails with code 39; it is not passed over like an
    // unknown name of a family.
    EXPECT_FALSE(state.processWithAttributes({{"font-weight", "bolder"}}, {}, source, 1.0, &error));
    EXPECT_EQ(svgread::codeOf(error), 39);
}

// ---- Text elements

TEST(SVGImportText, CharacterDataFollowsTheWhiteSpaceRules) {
    struct Case {
        // One element's character data can arrive in several pieces, split anywhere. Runs of white
        // space have to be recognised across the splits, so the element keeps track between calls.
        std::vector<std::string> pieces;
        bool preserve;
        std::string expected;
    };
    // Collapsing turns any run of blanks and line breaks into one space and drops those at the two
    // ends. "Hello " followed by " world" still gives one space. With preserve a line break
    // becomes one space and nothing is removed, so a break and three blanks make four.
    for (const Case& c : {Case{{"  Hello\n   world  "}, false, "Hello world"},
                          Case{{"  Hello\n   world  "}, true, "  Hello    world  "},
                          Case{{"  Hel", "lo\n   wor", "ld  "}, false, "Hello world"},
                          Case{{"Hello ", " world"}, false, "Hello world"},
                          Case{{"Grüße ", "\xE2\x80\x94 ok"}, true, "Grüße \xE2\x80\x94 ok"}}) {
        VLDSVGImportText element(VLDSVGImportText::Kind::text, false);
        // The attributes have to be loaded before the text arrives: a piece is processed when it
        // is accepted, under the rule in force at that time.
        if (c.preserve) {
            ASSERT_TRUE(element.loadFromAttributes({{"xml:space", "preserve"}}, {100, 100}, 1, nullptr));
        }
        for (const std::string& piece : c.pieces)
            ASSERT_TRUE(element.acceptRawText(piece, false, false, nullptr));
        ASSERT_TRUE(element.text);
        EXPECT_EQ(*element.text, c.expected);
    }
    // White space alone, in an element that has children, leaves the text unset and not empty, so
    // that the indentation between child elements does not count as text.
    VLDSVGImportText withChildren(VLDSVGImportText::Kind::text, false);
    ASSERT_TRUE(withChildren.acceptRawText("   \n ", true, false, nullptr));
    EXPECT_FALSE(withChildren.text);
}

TEST(SVGImportText, ManyPiecesOfCharacterDataTakeLinearTime) {
    // Each piece is processed once: a quadratic reader would process about 5e9 characters here.
    VLDSVGImportText element(VLDSVGImportText::Kind::text, false);
    const std::string piece(10, 'a');
    for (int i = 0; i < 100000; ++i)
        ASSERT_TRUE(element.acceptRawText(piece, false, false, nullptr));
    EXPECT_EQ(element.text->size(), 1000000u);
    Ref<const platform::ErrorInfo> error;
    // The limit is for the whole element. This piece is as long as the limit by itself and comes
    // on top of the million characters already held, so the sum is too long and the piece is
    // refused with code 38.
    EXPECT_FALSE(
        element.acceptRawText(std::string(VLDSVGImportText::kMaxCharacters, 'b'), false, false, &error));
    EXPECT_EQ(svgread::codeOf(error), 38);
}

TEST(SVGImportText, DecorationsAndBaselineShift) {
    struct Case {
        const char* value;
        bool reads; // every word
        // Overline is 1, underline 2 and line-through 4, added up: underline with line-through
        // gives 6. "blink" reads but sets no bit.
        int bits;
    };
    // Words that do not read are left out and told; the lines named apply.
    for (const Case& c : {Case{"underline,line-through", true, 6}, Case{"none underline", true, 2},
                          Case{"'overline' blink", true, 1}, Case{"underline wavy", false, 2},
                          Case{"underlineoverline", false, 0}, Case{"", false, 0}}) {
        // Commas and blanks both part the words, and quotes around a word are ignored. Two words
        // run together are one unknown word, and an empty value counts as one that does not read.
        VLDSVGImportText element(VLDSVGImportText::Kind::text, false);
        Ref<const platform::ErrorInfo> error;
        std::vector<std::string> leftOut;
        // The load succeeds even when a word is left out. The caller learns of it through leftOut,
        // which names the attribute once and not the word.
        EXPECT_TRUE(
            element.loadFromAttributes({{"text-decoration", c.value}}, {100, 100}, 1, &error, &leftOut))
            << c.value;
        EXPECT_EQ(element.svgTextDecoration, c.bits) << c.value;
        EXPECT_EQ(leftOut, c.reads ? std::vector<std::string>{} : std::vector<std::string>{"text-decoration"})
            << c.value;
    }
    auto text = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::text, false);
    ASSERT_TRUE(text->loadFromAttributes({{"text-decoration", "underline"}}, {100, 100}, 1, nullptr));
    auto raised = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::tspan, false);
    ASSERT_TRUE(raised->loadFromAttributes({{"baseline-shift", "super"}}, {100, 100}, 1, nullptr));
    // The size of a "super" shift comes from the font's own superscript offset, so the span needs
    // a font before its attributes are asked for.
    raised->svgFont.emplace();
    raised->svgFont->setNativeFont(platform::Font::withFamily("DejaVu Sans", 20));
    auto plain = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::tspan, false);
    // The parent is a bare pointer, so text has to outlive both spans. Through it a span finds the
    // decoration of the element around it.
    raised->parent = text.get();
    plain->parent = text.get();
    const auto attributes = raised->textAttributes();
    // A raised span leaves out the underline of its parent, which would otherwise be drawn at the
    // raised height. Its plain sibling, with the same parent, takes the underline over.
    EXPECT_FALSE(attributes.contains(platform::kUnderlineStyleAttributeName));
    EXPECT_NEAR(attributes.number(platform::kBaselineOffsetAttributeName),
                raised->svgFont->nativeFont()->superscriptOffset(), 1e-9);
    EXPECT_TRUE(plain->textAttributes().contains(platform::kUnderlineStyleAttributeName));
}

// The spans are pushed onto the text in order, and a position is then asked of single ones. The x
// and the shifts are chosen so that a sibling left out or counted twice changes the sum.
TEST(SVGImportText, PositionsAddShiftsInEmAndOfEarlierSiblings) {
    auto text = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::text, false);
    ASSERT_TRUE(text->loadFromAttributes({{"x", "100"}, {"y", "50"}}, {400, 400}, 1, nullptr));
    text->svgFont = VLDSVGFont();
    text->svgFont->setNativeFont(platform::Font::withFamily("DejaVu Sans", 20));
    // Builds a span and appends it to the text. The check inside is an EXPECT because the ASSERT
    // macros can be used in functions returning void alone, and this one returns the span.
    const auto span = [&](SVGAttributes attributes) {
        auto s = platform::make<VLDSVGImportText>(VLDSVGImportText::Kind::tspan, false);
        EXPECT_TRUE(s->loadFromAttributes(attributes, {400, 400}, 1, nullptr));
        text->pushTSpan(s);
        return s;
    };
    const auto own = span({{"x", "10"}, {"dx", "1.5em"}});
    span({{"dx", "3"}});
    span({{"dx", "4"}});
    const auto inherited = span({{"dx", "5"}});
    const auto bare = span({{"dx", "1.5em"}});
    // The span's own x replaces the text's 100, and its shift is 1.5 em of the text's 20-point
    // font: 10 + 30 = 40.
    EXPECT_DOUBLE_EQ(own->getTextPosition().x, 10 + 1.5 * 20);
    // Earlier siblings' shifts 1.5 em + 3 + 4 count, own-x siblings too; an em is the font's wherever it
    // stands.
    EXPECT_DOUBLE_EQ(inherited->getTextPosition().x, 100 + 1.5 * 20 + 3 + 4 + 5);
    // The sum is 100 + 30 + 3 + 4 + 5 + 30 = 172: the four spans before this one, then its own
    // shift.
    EXPECT_DOUBLE_EQ(bare->getTextPosition().x, 100 + 1.5 * 20 + 3 + 4 + 5 + 1.5 * 20);
}

// A line of 1 on letters of 20 points is 1 / 20 = 5 per cent. The sign says that the letters are
// filled as well; a positive number would stroke them alone.
TEST(SVGImportText, StrokeAndFillGiveANegativeStrokeWidthPerCentOfTheSize) {
    VLDSVGImportText element(VLDSVGImportText::Kind::text, false);
    element.svgFont = VLDSVGFont();
    element.svgFont->setNativeFont(platform::Font::withFamily("DejaVu Sans", 20));
    auto style = platform::make<VLDSVGGraphicStyle>();
    style->setDrawsLine(true);
    style->setDrawsFill(true);
    style->setLineWidth(1);
    element.textGraphicStyle = style;
    EXPECT_DOUBLE_EQ(element.textAttributes().number(platform::kStrokeWidthAttributeName), -5);
}

// ---- Rows and placement

TEST(SVGTextImport, SpansStackedAtOneLeftEdgeStayOneAreaOfRowsAtTheirDistance) {
    // The rows are written to a property list and loaded back below, so the graphic classes are
    // registered before that.
    registerGraphicClasses();
    const auto font = platform::Font::withFamily("DejaVu Sans", 12);
    const double natural = font->defaultLineHeight();
    struct Case {
        double secondY;
        // The extra room between two lines, on top of the font's own line height. If that height
        // were 14, baselines 20 apart would need 6 and baselines 40 apart 26. The value does not
        // go below 0, so tighter rows have to be kept by other means.
        double spacing;
        // For the row at 25 the distance is 5, less than half a line. It is not kept, and the
        // second row stands one natural line below the first.
        double secondBaseline;
    };
    // Rows near and far apart (beyond 1.9 line heights) keep their distance as line spacing; rows closer
    // than the font's lines keep it too, the second row cut, unless they lie closer than half a line.
    for (const Case& c : {Case{40, 20 - natural, 40}, Case{60, 40 - natural, 60}, Case{30, 0, 30},
                          Case{25, 0, 20 + natural}}) {
        const auto read = svgread::readSVG(
            svg(R"(<text font-family="DejaVu Sans" font-size="12"><tspan x="10" y="20">first</tspan>)"
                R"(<tspan x="10" y=")" +
                std::to_string(c.secondY) + R"(">second</tspan></text>)"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0);
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0]->vldContents()->utf8String(), "first\nsecond");
        const Point g = VLDTextAreaGlyphMeasures(*areas[0]).glyphOrigin();
        EXPECT_NEAR(g.x, 10, 0.5);
        EXPECT_NEAR(g.y, 20, 0.5);
        const auto style = areas[0]->vldContents()->attributesAtIndex(0).paragraphStyle();
        ASSERT_TRUE(style);
        EXPECT_NEAR(style->lineSpacing(), c.spacing, 1e-9) << c.secondY;
        // "first" and its line break take the indices 0 to 5, so character 6 is the s that begins
        // the second row.
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[0]).glyphOriginOfCharacter(6).y, c.secondBaseline, 0.5)
            << c.secondY;
        // Saved and opened again, the rows keep their distance.
        FakeLayerDocument document;
        const Ref<VLDLayer> reopened = platform::make<VLDLayer>();
        reopened->loadLayerPropertyListRepresentation(read.layers[0]->propertyListRepresentation(),
                                                      &document);
        const VLDTextArea* back = nullptr;
        // Takes the first text area of the reopened layer; the condition keeps later ones from
        // replacing it.
        for (const Ref<VLDGraphic>& graphic : reopened->layerGraphics())
            if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()); area && !back)
                back = area;
        ASSERT_TRUE(back);
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*back).glyphOriginOfCharacter(6).y, c.secondBaseline, 0.5)
            << c.secondY;
        // The box must reach down to the second baseline, or the row would not show, yet not be
        // more than about two lines taller than the rows need.
        EXPECT_GE(areas[0]->hiddenBounds().size.height, c.secondBaseline - 20);
        EXPECT_LT(areas[0]->hiddenBounds().size.height, c.secondBaseline - 20 + 2 * natural);
    }
}

// A row's body goes into one text element, and the texts that come back tell which spans were
// joined into an area, where a line break was set and where a new area began.
TEST(SVGTextImport, RowAnalysisSplitsAndJoins) {
    struct Case {
        const char* body;
        std::vector<std::string> texts;
    };
    for (
        const Case& c : {
            // The two x positions are 10 and 200, so the spans share no left edge and cannot be
            // rows of one area. In the next two cases "mid" has no position and continues its row;
            // the white space in front of it decides between "a mid" and "amid".
            Case{R"(<tspan x="10" y="20">a</tspan><tspan x="200" y="40">b</tspan>)", {"a", "b"}},
            Case{R"(<tspan x="10" y="20">a</tspan> <tspan>mid</tspan><tspan x="10" y="40">b</tspan>)",
                 {"a mid\nb"}},
            Case{R"(<tspan x="10" y="20">a</tspan><tspan>mid</tspan><tspan x="10" y="40">b</tspan>)",
                 {"amid\nb"}},
            Case{R"(<tspan x="10" y="20">a</tspan><tspan x="10" y="40" rotate="10">b</tspan>)", {"a", "b"}},
            Case{R"(<tspan x="10" y="20">a</tspan> trail)", {"a trail"}},
            // Rows stack in one area only while they are anchored alike.
            Case{R"(<tspan x="90" y="20" text-anchor="end">a</tspan>)"
                 R"(<tspan x="90" y="40" text-anchor="middle">b</tspan>)"
                 R"(<tspan x="90" y="60" text-anchor="middle">c</tspan>)",
                 {"a", "b\nc"}},
            Case{
                R"(<tspan x="90" y="20" text-anchor="end">a</tspan><tspan x="90" y="40" text-anchor="end">b</tspan>)",
                {"a\nb"}},
            Case{R"(<tspan x="10" y="20">row <tspan font-weight="bold">bold</tspan> and plain</tspan>)",
                 {"row bold and plain"}},
        }) {
        // The font size is left to the default here, as the distances of 20 between rows matter
        // for the joining and not for the numbers checked.
        const auto read = svgread::readSVG(
            svg(std::string(R"(<text font-family="DejaVu Sans">)") + c.body + "</text>"), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.body;
        std::vector<std::string> texts;
        for (VLDTextArea* area : textAreas(read))
            texts.push_back(area->vldContents()->utf8String());
        EXPECT_EQ(texts, c.texts) << c.body;
    }
}

// A chunk placed along a row by an x of its own and centred or ending there stands on its own anchor, as
// an area of its own.
TEST(SVGTextImport, AChunkCentredAlongItsRowStandsOnItsOwnAnchor) {
    // All three pieces lie on one baseline. Joined into one area they could have one alignment at
    // most, while "start" runs from x = 10 and the others are centred on 150 and 190.
    const auto read = svgread::readSVG(
        svg(R"(<text x="10" y="30" font-family="DejaVu Sans" font-size="20">start)"
            R"(<tspan x="150" text-anchor="middle">mid</tspan><tspan x="190" text-anchor="middle">dle</tspan>)"
            R"(</text>)"),
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto areas = textAreas(read);
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0]->vldContents()->utf8String(), "start");
    for (const auto& [area, x, text] :
         {std::tuple{areas[1], 150.0, "mid"}, std::tuple{areas[2], 190.0, "dle"}}) {
        EXPECT_EQ(area->vldContents()->utf8String(), text);
        // Each expected start uses the width of that area's own text, since a piece centred on its
        // x begins half its own width to the left of it.
        const double width = svgMeasureAttributedString(*area->vldContents()).width;
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*area).glyphOrigin().x, x - width / 2, 0.5) << text;
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*area).glyphOrigin().y, 30, 0.5) << text;
    }
}

// The shifts add up down the text: the baselines are at 30, 60 and 90. The second span returns to
// x = 10 and so stacks under the first, while the third stands at another x under another anchor
// and becomes an area of its own.
TEST(SVGTextImport, ASpanMovedDownByDyStartsARowAndAChunkTakesTheAnchorOfItsFirstSpan) {
    const auto font = platform::Font::withFamily("DejaVu Sans", 20);
    const auto read = svgread::readSVG(
        svg(R"(<text x="10" y="30" font-family="DejaVu Sans" font-size="20">First<tspan x="10" dy="30">second)"
            R"(</tspan><tspan x="150" dy="30" text-anchor="middle">mid</tspan></text>)"),
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto areas = textAreas(read);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->vldContents()->utf8String(), "First\nsecond");
    const auto style = areas[0]->vldContents()->attributesAtIndex(0).paragraphStyle();
    ASSERT_TRUE(style);
    // The distance of 30 set by dy, less the font's own line height, is what remains as line
    // spacing.
    EXPECT_NEAR(style->lineSpacing(), 30 - font->defaultLineHeight(), 1e-9);
    EXPECT_EQ(areas[1]->vldContents()->utf8String(), "mid");
    const double width = svgMeasureAttributedString(*areas[1]->vldContents()).width;
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[1]).glyphOrigin().x, 150 - width / 2, 0.5);
    // 30 from the text and 30 from each of the two spans make 90: the shift of the second span
    // still counts for the third.
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[1]).glyphOrigin().y, 90, 0.5);
}

// Spans that each stand where their own x and y put them, as PDF imports write a text's lines, place
// their characters by their own lists; a span without lists is one run, and blank text between them shows
// nothing.
TEST(SVGTextImport, SpansStandingOnTheirOwnPlaceTheirCharactersByTheirLists) {
    // The small rect is a second graphic beside the text. textAreasAndRuns skips it, so it does
    // not disturb the counts.
    const auto read = svgread::readSVG(
        svg(R"(<rect width="1" height="1"/><text font-family="DejaVu Sans" font-size="12">)"
            R"(<tspan x="10 40" y="20">AB</tspan> <tspan x="10" y="40" fill="green">CD</tspan></text>)"),
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const std::vector<VLDTextArea*> areas = textAreasAndRuns(read);
    // The list "10 40" gives A and B an x each and so parts them into two runs. The second span
    // has a single x, and its two characters stay together.
    const std::vector<std::pair<std::string, Point>> runs{{"A", {10, 20}}, {"B", {40, 20}}, {"CD", {10, 40}}};
    ASSERT_EQ(areas.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ASSERT_TRUE(areas[i]);
        EXPECT_EQ(areas[i]->vldContents()->utf8String(), runs[i].first);
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin().x, runs[i].second.x, 0.5) << i;
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin().y, runs[i].second.y, 0.5) << i;
    }
}

// A text's lists run on into its spans, counted through the whole text, and a span's own lists take its
// characters first, counted from its own first character; a turn holds to the end of the element that
// gives it. Each run keeps its span's colour.
TEST(SVGTextImport, ListsOfATextAndItsSpansPlaceEachCharacterInnermostFirst) {
    const platform::TextAttributes attributes{
        {std::string(platform::kFontAttributeName), platform::Font::withFamily("DejaVu Sans", 12)}};
    // Measures in the same family and size as the cases use, so that the expected places follow
    // the installed version of the font.
    const auto width = [&](const char* text) {
        return svgMeasureAttributedString(platform::AttributedString(text, attributes)).width;
    };
    // The space is measured as what it adds between A and B, and not on its own, so any effect on
    // the pair around it is part of the number.
    const double a = width("A"), b = width("B"), c = width("C"), space = width("A B") - width("AB");
    // T's advance kerned with the e after it.
    const double kernedT = width("Te") - width("e");
    const double degree = M_PI / 180;
    struct Run {
        const char* text;
        // Left empty for turned runs whose place is not compared.
        Point origin;
        double turn;
        bool green;
    };
    struct Case {
        const char* name;
        const char* body;
        std::vector<Run> runs;
    };
    // In the first row A takes the first y of 20 and B, the second character of the whole text,
    // takes 30. The x list holds one value, so B goes on at 10 plus the width of A, and C follows
    // B in the same run because no value is left for it. In the white space row the space is the
    // second character and takes x = 60, which puts B at 60 plus a space.
    const Case cases[] = {
        {"the text's list runs on into a span",
         R"(<text x="10" y="20 30" font-family="DejaVu Sans" font-size="12">A<tspan fill="green">BC</tspan></text>)",
         {{"A", {10, 20}, 0, false}, {"BC", {10 + a, 30}, 0, true}}},
        // The text is shaped whole: a span in the same font is kerned with the run before it, one in
        // another size is not.
        {"a run kerns with a span in its font",
         R"(<text x="10" y="20 30" font-family="DejaVu Sans" font-size="12">AT<tspan fill="green">e</tspan></text>)",
         {{"A", {10, 20}, 0, false}, {"T", {10 + a, 30}, 0, false}, {"e", {10 + a + kernedT, 30}, 0, true}}},
        {"a run does not kern with a span in another size",
         R"(<text x="10" y="20 30" font-family="DejaVu Sans" font-size="12">AT<tspan font-size="13">e</tspan></text>)",
         {{"A", {10, 20}, 0, false},
          {"T", {10 + a, 30}, 0, false},
          {"e", {10 + a + width("T"), 30}, 0, false}}},
        {"a span's list comes first, the text's where the span's runs out",
         R"(<text x="10" y="20 30 40" font-family="DejaVu Sans" font-size="12">A<tspan y="50">BC</tspan></text>)",
         {{"A", {10, 20}, 0, false}, {"B", {10 + a, 50}, 0, false}, {"C", {10 + a + b, 40}, 0, false}}},
        {"white space between spans counts as a character",
         R"(<text x="10 60" y="20" font-family="DejaVu Sans" font-size="12"><tspan>A</tspan> <tspan fill="green">B</tspan></text>)",
         {{"A", {10, 20}, 0, false}, {"B", {60 + space, 20}, 0, true}}},
        {"a span's baseline shift raises its runs",
         R"(<text x="10" y="50" font-family="DejaVu Sans" font-size="12">A<tspan baseline-shift="5" dx="0 2">BC</tspan></text>)",
         {{"A", {10, 50}, 0, false}, {"B", {10 + a, 45}, 0, false}, {"C", {10 + a + b + 2, 45}, 0, false}}},
        // A chunk, from an absolute x or y on, is anchored whole; one that goes on without an x goes on
        // from where the chunk before it ends once anchored.
        {"an anchored chunk goes on from the one before it",
         R"(<text x="100" y="20 30" text-anchor="middle" font-family="DejaVu Sans" font-size="12">A<tspan fill="green">BC</tspan></text>)",
         {{"A", {100 - a / 2, 20}, 0, false}, {"BC", {100 + a / 2 - width("BC") / 2, 30}, 0, true}}},
        {"an anchor takes the shifts inside its chunk",
         R"(<text x="100" y="20" text-anchor="end" font-family="DejaVu Sans" font-size="12">A<tspan dx="0 10">BC</tspan></text>)",
         {{"A", {100 - (a + b + 10 + c), 20}, 0, false},
          {"B", {100 - (b + 10 + c), 20}, 0, false},
          {"C", {100 - c, 20}, 0, false}}},
        {"an anchor takes the shifts of a text without spans",
         R"(<text x="100" y="20" dx="0 10" text-anchor="end" font-family="DejaVu Sans" font-size="12">AB</text>)",
         {{"A", {100 - (a + 10 + b), 20}, 0, false}, {"B", {100 - b, 20}, 0, false}}},
        {"a turn holds to the end of its element",
         R"(<text x="10" y="20" rotate="10" font-family="DejaVu Sans" font-size="12">A<tspan rotate="20 30">BCD</tspan>E</text>)",
         {{"A", {10, 20}, 10 * degree, false},
          {"B", {}, 20 * degree, false},
          {"C", {}, 30 * degree, false},
          {"D", {}, 30 * degree, false},
          {"E", {}, 10 * degree, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Within this loop c is the table row and hides the width of C defined above.
        const auto read = svgread::readSVG(svg(std::string(R"(<rect width="1" height="1"/>)") + c.body), 1.0);
        ASSERT_EQ(read.errorCode(), 0);
        const std::vector<VLDTextArea*> areas = textAreasAndRuns(read);
        // The count is checked first, because areas and runs are walked with one index.
        ASSERT_EQ(areas.size(), c.runs.size());
        for (std::size_t i = 0; i < areas.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(areas[i]);
            EXPECT_EQ(areas[i]->vldContents()->utf8String(), c.runs[i].text);
            EXPECT_NEAR(areas[i]->rotationRadians(), c.runs[i].turn, 1e-6);
            const auto color =
                areas[i]->vldContents()->attributesAtIndex(0).color(platform::kForegroundColorAttributeName);
            ASSERT_TRUE(color);
            // The named green is 0 for red and about 0.5 for green; black fails the first half of
            // the test. Comparing with the flag checks both directions: a run outside the span
            // must not be green either.
            EXPECT_EQ(color->greenComponent() > 0.4 && color->redComponent() < 0.1, c.runs[i].green);
            // The glyph measures leave out an area's turn, so the place is compared for upright
            // runs alone.
            if (c.runs[i].turn == 0) {
                EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin().x, c.runs[i].origin.x, 0.5);
                EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin().y, c.runs[i].origin.y, 0.5);
            }
        }
    }
}

TEST(SVGTextImport, CharactersTakeTheirOwnPositionsShiftsAndTurnsFromLists) {
    const platform::TextAttributes attributes{
        {std::string(platform::kFontAttributeName), platform::Font::withFamily("DejaVu Sans", 12)}};
    // The text is made of one letter, so a single measured advance gives all the places: the third
    // character starts at 10 + 2 * a.
    const double a = svgMeasureAttributedString(platform::AttributedString("A", attributes)).width;
    struct Run {
        const char* text;
        Point origin;
        double turn;
    };
    struct Case {
        const char* name;
        const char* attributes;
        std::vector<Run> runs;
    };
    const double degree = M_PI / 180;
    // With x="10 40" the first A stands at 10, the second at 40, and the other two follow it in
    // one run. Turned characters are an area each, since each turns about its own place and not
    // with its neighbours. "0 q" spoils the whole dx list: not even its readable first value
    // counts, and the text stays in one piece.
    const Case cases[] = {
        {"positions, the rest following the last",
         R"(x="10 40" y="20 30")",
         {{"A", {10, 20}, 0}, {"AAA", {40, 30}, 0}}},
        {"shifts from the pen",
         R"(x="10" y="20" dx="0 5" dy="0 7")",
         {{"A", {10, 20}, 0}, {"AAA", {10 + a + 5, 27}, 0}}},
        {"a turn list's last value holds for the rest",
         R"(x="10" y="20" rotate="0,30")",
         {{"A", {10, 20}, 0},
          {"A", {10 + a, 20}, 30 * degree},
          {"A", {10 + 2 * a, 20}, 30 * degree},
          {"A", {10 + 3 * a, 20}, 30 * degree}}},
        {"one turn turns each glyph in place",
         R"(x="10" y="20" rotate="90")",
         {{"A", {10, 20}, 90 * degree},
          {"A", {10 + a, 20}, 90 * degree},
          {"A", {10 + 2 * a, 20}, 90 * degree},
          {"A", {10 + 3 * a, 20}, 90 * degree}}},
        {"a list that does not read is ignored", R"(x="10" y="20" dx="0 q")", {{"AAAA", {10, 20}, 0}}},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(
            svg(std::string(
                    R"(<rect width="1" height="1"/><text font-family="DejaVu Sans" font-size="12" )") +
                c.attributes + ">AAAA</text>"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        // The runs of one text are the text areas of one group.
        const auto graphics = mutableTopGraphics(read);
        // The rect and the text make two, however many runs the text was split into.
        ASSERT_EQ(graphics.size(), 2u) << c.name;
        const std::vector<VLDTextArea*> areas = textAreasAndRuns(read);
        ASSERT_EQ(areas.size(), c.runs.size()) << c.name;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            ASSERT_TRUE(areas[i]) << c.name;
            EXPECT_EQ(areas[i]->vldContents()->utf8String(), c.runs[i].text) << c.name << " run " << i;
            EXPECT_NEAR(areas[i]->rotationRadians(), c.runs[i].turn, 1e-6) << c.name << " run " << i;
            if (c.runs[i].turn == 0) {
                EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin().x, c.runs[i].origin.x, 0.5)
                    << c.name << " run " << i;
                EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin().y, c.runs[i].origin.y, 0.5)
                    << c.name << " run " << i;
            }
        }
    }
}

// Splitting a text into single characters must not change the distances between them, so the e is
// looked for where it would stand in a line laid out whole.
TEST(SVGTextImport, CharactersPlacedOneByOneKeepTheKerningOfTheirChunk) {
    const platform::TextAttributes attributes{
        {std::string(platform::kFontAttributeName), platform::Font::withFamily("DejaVu Sans", 40)}};
    const auto width = [&](const char* text) {
        return svgMeasureAttributedString(platform::AttributedString(text, attributes)).width;
    };
    const double kerned = width("Te") - width("e"), plain = width("T");
    // Without kerning between the two letters the kerned and the plain place would be the same,
    // and the cases could not tell right from wrong.
    if (std::fabs(kerned - plain) < 0.5)
        GTEST_SKIP() << "the font does not kern T and e";
    // A shift keeps the pair's kerning; an absolute y starts a chunk of its own, which does not.
    const struct {
        // The first two rows shift the e and keep it in its chunk, so it stands at the kerned
        // advance, plus 3 where dx says so. In the last row the second y opens a new chunk and the
        // e stands at the plain advance of T.
        const char* attributes;
        double eAt;
    } cases[] = {{R"(x="10" y="50" dy="0 5")", 10 + kerned},
                 {R"(x="10" y="50" dx="0 3")", 13 + kerned},
                 {R"(x="10" y="50 60")", 10 + plain}};
    for (const auto& c : cases) {
        const auto read = svgread::readSVG(
            svg(std::string(
                    R"(<rect width="1" height="1"/><text font-family="DejaVu Sans" font-size="40" )") +
                c.attributes + ">Te</text>"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.attributes;
        const std::vector<VLDTextArea*> areas = textAreasAndRuns(read);
        ASSERT_EQ(areas.size(), 2u) << c.attributes;
        ASSERT_TRUE(areas[1]) << c.attributes;
        // The second area holds the e; T is the first and stays at x = 10.
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[1]).glyphOrigin().x, c.eAt, 0.5) << c.attributes;
    }
}

// The spacings end up as kern attributes on single characters, so the test reads those back
// instead of measuring widths. The spacing belongs to the character before the gap.
TEST(SVGTextImport, SpacingAndKerningSetTheKernsOfTheCharactersOfTheirElements) {
    struct Case {
        const char* body;
        const char* text;
        // The kern after each character; none where it takes none.
        std::vector<std::optional<double>> kerns;
    };
    // In the first row the 4 also lies on the space before the span, as that space belongs to the
    // outer text. In the second, 0.5% of 400 is 2, and the space between A and B gets 2 + 6 = 8,
    // while the one inside the span drops the word spacing and gets 2.
    const Case cases[] = {
        {R"(letter-spacing="4">AB <tspan letter-spacing="normal">CD</tspan>)",
         "AB CD",
         {4, 4, 4, std::nullopt}},
        // A space takes the word spacing on top of the letter spacing; percentages are of the 400-point
        // viewport.
        {R"(letter-spacing="0.5%" word-spacing="6">A B<tspan word-spacing="normal"> C</tspan>)",
         "A B C",
         {2, 8, 2, 2, 2}},
        // Letters of a script that joins are not spaced apart; the spaces between its words are.
        {R"(letter-spacing="4">Aب ب)", "Aب ب", {4, std::nullopt, 4, std::nullopt}},
        // A kern of 0 turns the font's pair kerning off: font-kerning only where style sets it, no
        // presentation attribute.
        {R"(style="font-kerning:none">AV)", "AV", {0, 0}},
        {R"(font-kerning="none">AV)", "AV", {std::nullopt, std::nullopt}},
        {R"(kerning="0">AV<tspan kerning="auto">A</tspan>)", "AVA", {0, 0, std::nullopt}},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(
            svg(std::string(R"(<text x="10" y="20" font-family="DejaVu Sans" )") + c.body + "</text>"), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.body;
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u) << c.body;
        const platform::AttributedString& text = *areas[0]->vldContents();
        ASSERT_EQ(text.utf8String(), c.text);
        // The loop is as long as the row's list, so a row may leave its last characters out: the
        // first row says nothing about D. The index counts UTF-16 units, in which the Arabic
        // letter is one, unlike in the UTF-8 text of the table.
        for (std::size_t i = 0; i < c.kerns.size(); ++i) {
            const platform::AttributeValue* kern =
                text.attributesAtIndex(i).find(platform::kKernAttributeName);
            EXPECT_EQ(kern ? std::optional(kern->number()) : std::nullopt, c.kerns[i])
                << c.body << " at " << i;
        }
        // Spacing goes after a character, so the first glyph must still stand at x = 10.
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[0]).glyphOrigin().x, 10, 0.5) << c.body;
    }
}

TEST(SVGTextImport, ATextLengthSpreadsOrStretchesItsElementsCharactersToIt) {
    // Measures the characters from one index up to, but not including, another, so that a span can
    // be measured inside its text.
    const auto width = [](const platform::AttributedString& text, std::size_t from, std::size_t to) {
        return svgMeasureAttributedString(
                   *text.attributedSubstringFromRange(platform::makeRange(from, to - from)))
            .width;
    };
    // Reads the text without any length set and gives its width. Any other number of areas than
    // one gives 0, which the ASSERT_GT below turns into a failure.
    const auto natural = [&](const char* characters) {
        const auto read = svgread::readSVG(
            svg(std::string(R"(<text x="10" y="50" font-family="DejaVu Sans" font-size="40">)") + characters +
                "</text>"),
            1.0);
        const auto areas = textAreas(read);
        return areas.size() == 1 ? svgMeasureAttributedString(*areas[0]->vldContents()).width : 0.0;
    };
    struct Case {
        const char* body;
        // The characters whose advances textLength sets, and how far they reach; none for a textLength
        // left out.
        std::size_t from, to;
        // Without a value the text is expected to keep its natural width.
        std::optional<double> length;
        bool stretched;
    };
    // Four characters have three gaps between them, so a length of 300 widens each gap by a third
    // of what is missing. With spacingAndGlyphs the letters themselves are stretched. A length of
    // 0, a negative one and one that does not read are all left out and leave no error.
    const Case cases[] = {
        {R"(<text textLength="300">Text</text>)", 0, 4, 300, false},
        {R"(<text textLength="100" lengthAdjust="spacingAndGlyphs">Text</text>)", 0, 4, 100, true},
        // A percentage is of the 400-point viewport; a span's reaches its own characters.
        {R"(<text>AB<tspan textLength="50%">Text</tspan></text>)", 2, 6, 200, false},
        {R"(<text textLength="0">Text</text>)", 0, 4, std::nullopt, false},
        {R"(<text textLength="-40">Text</text>)", 0, 4, std::nullopt, false},
        {R"(<text textLength="wide">Text</text>)", 0, 4, std::nullopt, false},
    };
    const double text = natural("Text");
    ASSERT_GT(text, 0);
    for (const Case& c : cases) {
        std::string body = c.body;
        // Index 5 is the end of "<text", so the common attributes go in as the first ones of the
        // element and the rows can stay short.
        body.insert(5, R"( x="10" y="50" font-family="DejaVu Sans" font-size="40")");
        const auto read = svgread::readSVG(svg(body), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.body;
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u) << c.body;
        const platform::AttributedString& content = *areas[0]->vldContents();
        // The last character takes no spacing after it: its glyph ends where the length does.
        const double reached = width(content, c.from, c.to) -
                               content.attributesAtIndex(c.to - 1).number(platform::kKernAttributeName);
        EXPECT_NEAR(reached, c.length.value_or(text), 0.05) << c.body;
        // The expansion attribute marks stretched letters; spacing alone must not set it.
        EXPECT_EQ(content.attributesAtIndex(c.from).find(platform::kExpansionAttributeName) != nullptr,
                  c.stretched)
            << c.body;
    }
    // A text of spans placed anew is chunks that keep their own lengths: the text's spreads none of them.
    const auto read = svgread::readSVG(
        svg(R"(<text textLength="390" font-family="DejaVu Sans" font-size="40"><tspan x="10" y="50" )"
            R"(textLength="200">Text</tspan><tspan x="10" y="100">Text</tspan></text>)"),
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto areas = textAreas(read);
    ASSERT_FALSE(areas.empty());
    std::u16string rows;
    // Collects the largest kern over all the characters, line breaks left out, along with the text
    // of all areas. Had the outer length of 390 been spread as well, some kern would be larger
    // than the one expected from the span's 200.
    double reached = 0;
    for (const VLDTextArea* area : areas) {
        const platform::AttributedString& content = *area->vldContents();
        for (std::size_t i = 0; i < content.length(); ++i)
            if (content.string()[i] != u'\n' &&
                content.attributesAtIndex(i).find(platform::kKernAttributeName))
                reached =
                    std::max(reached, content.attributesAtIndex(i).number(platform::kKernAttributeName));
        rows += content.string();
    }
    // Makes sure that the first area begins with the first span, whose spacing is the one worked
    // out below.
    EXPECT_EQ(rows.substr(0, 4), u"Text");
    // The first span's own spacing, (200 - the word's width) / 3, and none larger from the text's.
    EXPECT_NEAR(reached, (200 - text) / 3, 0.05);
}

// The letter checked is the B of the inner span, at index 1. Its own fill is red, so a decoration
// that took the colour of the letters it runs under would be red too.
TEST(SVGTextImport, ADecorationTakesThePaintOfTheElementThatSetsIt) {
    const std::vector<double> black{0, 0, 0, 1}, blue{0, 0, 1, 1};
    const struct {
        const char* text;
        std::vector<double> paint;
    } cases[] = {
        {R"(<text x="10" y="20" text-decoration="underline line-through" fill="#000000">)", black},
        // A text painting no fill decorates with its stroke.
        {R"(<text x="10" y="20" text-decoration="underline line-through" fill="none" stroke="#0000ff">)",
         blue},
    };
    for (const auto& c : cases) {
        // The table holds the opening tag of the text; the content and the closing tag are added
        // here and are the same for both rows.
        const auto read =
            svgread::readSVG(svg(std::string(c.text) + R"(A<tspan fill="#ff0000">B</tspan></text>)"), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.text;
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u) << c.text;
        const platform::AttributedString& text = *areas[0]->vldContents();
        ASSERT_EQ(text.utf8String(), "AB");
        // The span's letters, red, draw the text's decoration in the text's paint.
        for (const std::string_view name :
             {platform::kUnderlineColorAttributeName, platform::kStrikethroughColorAttributeName})
            EXPECT_EQ(svgread::rgba(text.attributesAtIndex(1).color(name)), c.paint) << c.text << " " << name;
    }
}

// A text painted stroke first is a copy that strokes only under the text, which fills only: the program's
// texts paint their fill under their stroke.
TEST(SVGTextImport, ATextPaintedStrokeFirstStrokesACopyUnderItsFill) {
    // The stroke of 2 on letters of 40 points is 5 per cent of the size, which is where the 5 and
    // the -5 come from.
    struct Case {
        const char* paint;
        // The stroke widths of the areas, bottom first: negative fills and strokes, 0 fills only.
        std::vector<double> widths;
    };
    // The first row alone needs two areas. With no stroke to paint, in the last row, the order
    // makes no difference and no copy is made.
    const Case cases[] = {
        {R"(fill="#00ff00" stroke="#0000ff" stroke-width="2" paint-order="stroke")", {5, 0}},
        {R"(fill="#00ff00" stroke="#0000ff" stroke-width="2" paint-order="fill stroke")", {-5}},
        {R"(fill="#00ff00" stroke="#0000ff" stroke-width="2" paint-order="normal")", {-5}},
        {R"(fill="#00ff00" paint-order="stroke")", {0}},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(
            svg(std::string(R"(<text x="10" y="50" font-family="DejaVu Sans" font-size="40" )") + c.paint +
                ">Te</text>"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.paint;
        const std::vector<VLDTextArea*> areas = textAreasAndRuns(read);
        ASSERT_EQ(areas.size(), c.widths.size()) << c.paint;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            ASSERT_TRUE(areas[i]) << c.paint;
            const platform::TextAttributes& at = areas[i]->vldContents()->attributesAtIndex(0);
            EXPECT_NEAR(at.number(platform::kStrokeWidthAttributeName), c.widths[i], 1e-9)
                << c.paint << " " << i;
            // The copy and the text stand where the text does.
            EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin().x, 10, 0.5) << c.paint;
        }
        // The upper area is the text itself and has to keep the green fill.
        if (c.widths.size() == 2)
            EXPECT_EQ(svgread::rgba(areas[1]->vldContents()->attributesAtIndex(0).color(
                          platform::kForegroundColorAttributeName)),
                      (std::vector<double>{0, 1, 0, 1}));
    }
}

// Adding a kern to a character can replace the pair kerning of the font, so the spacing has to be
// the sum of the two.
TEST(SVGTextImport, LetterSpacingKeepsThePairKerningOfTheFont) {
    const platform::TextAttributes attributes{
        {std::string(platform::kFontAttributeName), platform::Font::withFamily("DejaVu Sans", 40)}};
    const auto width = [&](const platform::AttributedString& text) {
        return svgMeasureAttributedString(text).width;
    };
    const double kerned = width(platform::AttributedString("Te", attributes));
    // The letters measured apart and added up: the width that the text would have with its kerning
    // lost.
    const double plain = width(platform::AttributedString("T", attributes)) +
                         width(platform::AttributedString("e", attributes));
    if (std::fabs(kerned - plain) < 0.5)
        GTEST_SKIP() << "the font does not kern T and e";
    // Even the smallest spacing is added to the kerned pair, not to the pair set apart.
    for (const double spacing : {0.01, 3.0}) {
        const auto read = svgread::readSVG(
            svg(R"(<text x="10" y="50" font-family="DejaVu Sans" font-size="40" letter-spacing=")" +
                std::to_string(spacing) + R"(">Te</text>)"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0) << spacing;
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u) << spacing;
        // The measured width contains a spacing after each of the two letters, the last included,
        // hence twice. The tolerance of 0.05 is a tenth of the least kerning accepted above, so a
        // lost kern cannot hide in it.
        EXPECT_NEAR(width(*areas[0]->vldContents()), kerned + 2 * spacing, 0.05) << spacing;
    }
}

// White space is collapsed over the whole text and not span by span: a blank at the end of one
// span, between two spans and at the start of the next come out as one, and blanks at the two ends
// of the text go.
TEST(SVGTextImport, WhiteSpaceBetweenSpansIsKeptAsOneSpace) {
    struct Case {
        const char* body;
        const char* text;
        const char* attributes = "";
    };
    // In the row where the span preserves, A's blanks collapse to one, the span adds its own two
    // before and two after B, and the blanks before C are dropped since a space already stands
    // there: three spaces, then two. In the last row the span collapses to B and one space, the
    // text keeps its two before C, and three stand between them.
    for (const Case& c : {
             Case{"<tspan>A</tspan> <tspan>B</tspan>", "A B"},
             Case{"<tspan>A</tspan>\n    <tspan>B</tspan>", "A B"},
             Case{"<tspan>A </tspan><tspan>B</tspan>", "A B"},
             Case{"<tspan>A</tspan><tspan> B</tspan>", "A B"},
             Case{"<tspan>A </tspan> <tspan> B</tspan>", "A B"},
             Case{"A <tspan> B</tspan>", "A B"},
             Case{"<tspan>A</tspan><tspan>B</tspan>", "AB"},
             Case{"\n  <tspan>A</tspan>\n  <tspan>B</tspan>\n", "A B"},
             Case{"<tspan>A</tspan> <tspan>B</tspan> <tspan>C</tspan>", "A B C"},
             Case{"<tspan>A <tspan>B</tspan></tspan> C", "A B C"},
             // A span that keeps its white space keeps all of it; one that does not drops a space that
             // follows a space, kept or not.
             Case{"A  <tspan xml:space='preserve'>  B  </tspan>  C", "A   B  C"},
             Case{"  A  <tspan xml:space='default'>  B  </tspan>  C  ", "  A  B   C  ", "xml:space='preserve'"},
         }) {
        const auto read = svgread::readSVG(svg(std::string(R"(<text x="10" y="20" font-family="DejaVu Sans" )") +
                                               c.attributes + ">" + c.body + "</text>"),
                                           1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.body;
        // The texts of the areas are put together, so the check is about characters and not about
        // how the text was divided.
        std::string texts;
        for (VLDTextArea* area : textAreas(read))
            texts += area->vldContents()->utf8String();
        EXPECT_EQ(texts, c.text) << c.body;
    }
}

// The undisplayed B leaves no trace, so A and C touch. The hidden D keeps its character and both
// spaces around it and is made clear by its colour's alpha.
TEST(SVGTextImport, ASpanThatDoesNotDisplayTakesNoRoomAndAHiddenOneIsInvisibleInItsRoom) {
    const auto hidden = svgread::readSVG(
        svg(R"(<text x="10" y="20" font-family="DejaVu Sans">A<tspan display="none">B</tspan>C)"
            R"( <tspan visibility="hidden">D</tspan> E</text>)"),
        1.0);
    const auto areas = textAreas(hidden);
    ASSERT_EQ(areas.size(), 1u);
    const platform::AttributedString& text = *areas[0]->vldContents();
    ASSERT_EQ(text.utf8String(), "AC D E");
    // Gives -1 where there is no colour, so that a missing colour is not mistaken for an invisible
    // one.
    const auto alphaAt = [&](std::size_t i) {
        const auto color = text.attributesAtIndex(i).color(platform::kForegroundColorAttributeName);
        return color ? color->alphaComponent() : -1.0;
    };
    EXPECT_EQ(alphaAt(0), 1.0);
    // In "AC D E" the indices are A 0, C 1, a space 2, D 3, a space 4 and E 5.
    EXPECT_EQ(alphaAt(3), 0.0);
    EXPECT_EQ(alphaAt(5), 1.0);
}

// Two spans on one baseline are joined, and the distance between them is turned into as many
// spaces as fit it.
TEST(SVGTextImport, GapsOnOneBaselineBecomeSpaces) {
    const platform::TextAttributes attributes{
        {std::string(platform::kFontAttributeName), platform::Font::withFamily("DejaVu Sans", 12)}};
    const double aWidth = svgMeasureAttributedString(platform::AttributedString("a", attributes)).width;
    // The space is what "x x" is wider than "xx", in the same font as the text.
    const double space = svgMeasureAttributedString(platform::AttributedString("x x", attributes)).width -
                         svgMeasureAttributedString(platform::AttributedString("xx", attributes)).width;
    for (const auto& [gap, expected] : {std::pair{2.0, "a  b"}, std::pair{0.5, "ab"}}) {
        // The second span starts where the a ends, plus the gap in widths of a space: a gap of two
        // gives two spaces, and half a space is too little for one.
        const std::string x2 = std::to_string(10 + aWidth + gap * space);
        const auto read = svgread::readSVG(
            svg(R"(<text font-family="DejaVu Sans" font-size="12"><tspan x="10" y="20">a</tspan><tspan x=")" +
                x2 + R"(" y="20">b</tspan></text>)"),
            1.0);
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0]->vldContents()->utf8String(), expected) << gap;
    }
}

TEST(SVGTextImport, FirstGlyphLandsOnThePositionWithAnchorAndRotation) {
    const auto plain =
        svgread::readSVG(svg(R"(<text x="10" y="20" font-family="DejaVu Sans">Hello</text>)"), 1.0);
    ASSERT_EQ(textAreas(plain).size(), 1u);
    // The list returned by textAreas is gone after this line; the area is not, as plain still
    // holds it.
    const Point g = VLDTextAreaGlyphMeasures(*textAreas(plain)[0]).glyphOrigin();
    EXPECT_NEAR(g.x, 10, 0.5);
    EXPECT_NEAR(g.y, 20, 0.5);

    const auto centred = svgread::readSVG(
        svg(R"(<text x="100" y="20" font-family="DejaVu Sans" text-anchor="middle">Hello</text>)"), 1.0);
    ASSERT_EQ(textAreas(centred).size(), 1u);
    const VLDTextArea& area = *textAreas(centred)[0];
    const double width = svgMeasureAttributedString(*area.vldContents()).width;
    // A text centred on 100 starts half its width to the left. The alignment is checked too, so
    // the text stays centred when its words are edited later.
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(area).glyphOrigin().x, 100 - width / 2, 0.5);
    EXPECT_EQ(area.paragraphAlignment(), static_cast<std::int32_t>(platform::TextAlignment::center));

    const auto ended = svgread::readSVG(
        svg(R"(<text x="200" y="70" font-family="serif" font-size="18" text-anchor="end">Right-aligned</text>)"),
        1.0);
    ASSERT_EQ(textAreas(ended).size(), 1u);
    const VLDTextArea& right = *textAreas(ended)[0];
    const double rightWidth = svgMeasureAttributedString(*right.vldContents()).width;
    // Anchored at its end, the text starts its full width to the left of 200.
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(right).glyphOrigin().x, 200 - rightWidth, 0.5);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(right).glyphOrigin().y, 70, 0.5);
    EXPECT_GE(right.hiddenBounds().size.width, rightWidth);
    // Bounds are stored with fewer digits than they are computed with: the row must still fit after.
    EXPECT_GE(right.layoutBounds().size.height,
              right.requiredSize(right.layoutBounds().size.width).height + 0.1);

    // The letter spacing after the last letter moves nothing that shows: the anchor leaves it out.
    for (const auto& [anchor, share] : {std::pair{"end", 1.0}, std::pair{"middle", 0.5}}) {
        const auto spaced =
            svgread::readSVG(svg(std::string(R"(<text x="200" y="70" font-family="DejaVu Sans" )") +
                                 "letter-spacing=\"10\" text-anchor=\"" + anchor + "\">Hello</text>"),
                             1.0);
        ASSERT_EQ(textAreas(spaced).size(), 1u) << anchor;
        const VLDTextArea& spread = *textAreas(spaced)[0];
        // The measured width includes the 10 after the last letter, which is taken off to get what
        // can be seen.
        const double shown = svgMeasureAttributedString(*spread.vldContents()).width - 10;
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(spread).glyphOrigin().x, 200 - share * shown, 0.5) << anchor;
    }

    // The scale applies before the shift: x is 10 * 2 + 5 = 25, y is 20 * 2 = 40, and the size of
    // 10 becomes 20. An even scale is put into the font, so the result is a plain text area.
    const auto scaled = svgread::readSVG(
        svg(R"X(<g transform="translate(5 0) scale(2)"><text x="10" y="20" font-size="10">Hello</text></g>)X"),
        1.0);
    ASSERT_EQ(textAreas(scaled).size(), 1u);
    const VLDTextArea& large = *textAreas(scaled)[0];
    EXPECT_NEAR(large.vldContents()->attributesAtIndex(0).font()->pointSize(), 20, 1e-9);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(large).glyphOrigin().x, 25, 0.5);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(large).glyphOrigin().y, 40, 0.5);

    const auto turned =
        svgread::readSVG(svg(R"X(<text transform="rotate(30)" x="10" y="20">Hello</text>)X"), 1.0);
    ASSERT_EQ(textAreas(turned).size(), 1u);
    EXPECT_NEAR(textAreas(turned)[0]->rotationRadians(), 30 * M_PI / 180, 1e-6);

    // A text area has a turn and a stretch but no skew, so a skewed text is kept inside a group
    // that carries the transform.
    const auto skewed =
        svgread::readSVG(svg(R"X(<text transform="skewX(20)" x="10" y="20">Hello</text>)X"), 1.0);
    const auto graphics = mutableTopGraphics(skewed);
    ASSERT_EQ(graphics.size(), 1u);
    const auto* group = dynamic_cast<VLDFreeTransformInteractive*>(graphics[0]);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 1u);
    EXPECT_TRUE(dynamic_cast<VLDTextArea*>(group->groupArray()[0].get()));
}

// The group around the definition sets 18 and the use sets 40. The expected 40 shows that
// inherited values come from where the text is used and not from where it is written.
TEST(SVGTextImport, ATextDrawnByAUseStandsAtTheUseInItsSizeWithItsBoxLeftBare) {
    // The use's fill is the letters' paint, not the box's: given to the area it drew a solid block. The
    // text's size is the use's unless the text sets its own, whatever the group around the definition says.
    struct Case {
        const char* name;
        const char* text;
        double size;
    };
    const Case cases[] = {
        {"size from the use", R"(<text id="t" font-family="DejaVu Sans">Used</text>)", 40},
        {"its own size", R"(<text id="t" font-family="DejaVu Sans" font-size="10">Used</text>)", 10},
        {"anchored at its middle",
         R"(<text id="t" font-family="DejaVu Sans" text-anchor="middle">Used</text>)", 40},
    };
    for (const Case& c : cases) {
        const auto read =
            svgread::readSVG(svg(std::string(R"(<g font-size="18"><defs>)") + c.text +
                                 R"(</defs></g><use href="#t" x="20" y="150" font-size="40"/>)"),
                             1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        ASSERT_EQ(textAreas(read).size(), 1u) << c.name;
        const VLDTextArea& area = *textAreas(read)[0];
        // The style has to be there and paint nothing, as it belongs to the area's box. The
        // letters have their colours in the text attributes.
        ASSERT_TRUE(area.graphicStyle()) << c.name;
        EXPECT_FALSE(area.graphicStyle()->drawsFill()) << c.name;
        EXPECT_FALSE(area.graphicStyle()->drawsLine()) << c.name;
        EXPECT_NEAR(area.vldContents()->attributesAtIndex(0).font()->pointSize(), c.size, 1e-9) << c.name;
        const double width = svgMeasureAttributedString(*area.vldContents()).width;
        // The row that asks for the middle is recognised by its own text; there the use's x of 20
        // is the centre, in the others the start.
        const double start =
            std::string_view(c.text).find("middle") != std::string_view::npos ? 20 - width / 2 : 20;
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(area).glyphOrigin().x, start, 0.5) << c.name;
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(area).glyphOrigin().y, 150, 0.5) << c.name;
    }
}

TEST(SVGTextImport, ATextDrawnByAUseTakesTheUsesPaintWhereItsElementsSetNone) {
    // Stroke widths are shares of the letters' size, the use's 40, and negative where the letters fill as
    // well.
    struct Case {
        const char* name;
        const char* definition;
        const char* use;
        // Compared for equality with what svgread::rgba gives, so green is written as 128.0 / 255
        // and not as a rounded number.
        std::vector<double> fill; // empty: no fill colour
        std::vector<double> stroke;
        double strokeWidth;
    };
    const std::vector<double> green{0, 128.0 / 255, 0, 1}, blue{0, 0, 1, 1}, red{1, 0, 0, 1}, black{0, 0, 0, 1};
    // A stroke of 2 at the use's size of 40 is 5 per cent, positive since there is no fill. With a
    // stroke but no width given the line is 1, which is 2.5 per cent, and the blue fill makes it
    // negative.
    const Case cases[] = {
        {"the use's fill", R"(<text id="t">Used</text>)", R"(fill="green")", green, {}, 0},
        {"the use's stroke alone",
         R"(<text id="t">Used</text>)",
         R"(fill="none" stroke="red" stroke-width="2")",
         {},
         red,
         5},
        {"a fill of its own and the use's stroke",
         R"(<text id="t" fill="blue">Used</text>)",
         R"(fill="green" stroke="black")",
         blue,
         black,
         -2.5},
        {"a fill set within the placed group", R"(<g id="t" fill="blue"><text>Used</text></g>)",
         R"(fill="green")", blue, {}, 0},
        // A gradient is no colour of the letters: they keep the one they were read with.
        {"the use's gradient",
         R"(<linearGradient id="g"><stop stop-color="red"/></linearGradient><text id="t" fill="blue">Used</text>)",
         R"X(fill="url(#g)" stroke="url(#g)")X", blue, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = svgread::readSVG(svg(std::string(R"(<defs font-family="DejaVu Sans">)") + c.definition +
                                               R"(</defs><use href="#t" x="20" y="150" font-size="40" )" +
                                               c.use + "/>"),
                                           1.0);
        ASSERT_EQ(read.errorCode(), 0);
        ASSERT_EQ(textAreas(read).size(), 1u);
        const platform::TextAttributes& letters = textAreas(read)[0]->vldContents()->attributesAtIndex(0);
        const auto fill = letters.color(platform::kForegroundColorAttributeName);
        // A letter without the attribute is turned into an empty list, so the table can ask for
        // the absence of a colour in the same way as for a colour.
        EXPECT_EQ(fill ? svgread::rgba(fill) : std::vector<double>{}, c.fill);
        const auto stroke = letters.color(platform::kStrokeColorAttributeName);
        EXPECT_EQ(stroke ? svgread::rgba(stroke) : std::vector<double>{}, c.stroke);
        EXPECT_NEAR(letters.number(platform::kStrokeWidthAttributeName), c.strokeWidth, 1e-9);
    }
}

namespace {

// A drawing's graphics over a clear 400 × 200 bitmap at one pixel per point.
Ref<platform::BitmapImageRep> drawnBitmap(const svgread::Read& read) {
    // 400 by 200 pixels with four samples of 8 bits, the last being alpha. Undrawn pixels stay
    // clear, so the callers can tell ink by its alpha.
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(400, 200, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    // Drawn in stored order, the later graphics over the earlier ones, each within its own drawing
    // bounds.
    for (VLDGraphic* graphic : mutableTopGraphics(read))
        graphic->drawWithRect(*context, graphic->drawingBounds(), VLDColorModification::noColorMod(), true);
    // Flushed before the bitmap is handed out, so that the pixels read from it hold all that was
    // drawn.
    context->flushGraphics();
    return bitmap;
}

// The columns the drawing inks, first and one past the last; {0, 0} when nothing shows.
std::pair<int, int> inkedColumns(const svgread::Read& read) {
    const Ref<platform::BitmapImageRep> bitmap = drawnBitmap(read);
    // Both start outside the bitmap on the wrong side, so the first inked column sets them both,
    // and a last that is still -1 means that nothing was drawn.
    int first = 400, last = -1;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 200; ++y) {
            double rgba[4] = {0, 0, 0, 0};
            bitmap->getRGBA(x, y, rgba);
            // Pixels that are less than half covered are the soft edges of glyphs and would widen
            // the result.
            if (rgba[3] > 0.5) {
                first = std::min(first, x);
                last = std::max(last, x);
                // One inked pixel settles a column, and the scan goes on with the next.
                break;
            }
        }
    // One is added so that right minus left is a width: ink in the columns 10 to 12 gives 10 and
    // 13, three columns.
    return last < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

} // namespace

TEST(SVGTextImport, ALineStandsOnItsAnchorWhicheverWayItsScriptRunsAndAtEveryScale) {
    // Every row puts the anchor at x = 200 in the drawing at a size of 30: the line starts there, is
    // centred on it or ends there, as SVG anchors a chunk whose direction is left to right. A right-to-left
    // line's first character stands at its right end, which must not be taken for its start.
    struct Case {
        std::string transform;
        std::string x;
        std::string size;
    };
    // In the drawing, 400 * 0.5, 200 and 100 * 2 are all 200, and the sizes 60, 30 and 15 all
    // become 30. The y is not adjusted, which is harmless as only columns are compared.
    const Case scales[] = {{"", "200", "30"}, {"scale(0.5)", "400", "60"}, {"scale(2)", "100", "15"}};
    const char* const lines[] = {"Hello world", "مرحبا بالعالم"};
    const char* const anchors[] = {"start", "middle", "end"};
    // Ink against advances: the side bearings of the outer glyphs.
    constexpr double kBearing = 4;
    for (const Case& scale : scales)
        for (const char* line : lines)
            for (int anchor = 0; anchor < 3; ++anchor) {
                SCOPED_TRACE(scale.transform + " " + anchors[anchor] + " " + line);
                const auto read =
                    svgread::readSVG(svg("<text transform='" + scale.transform + "' x='" + scale.x +
                                         "' y='100' font-family='DejaVu Sans' font-size='" + scale.size +
                                         "' text-anchor='" + anchors[anchor] + "'>" + line + "</text>"),
                                     1.0);
                ASSERT_EQ(read.errorCode(), 0);
                ASSERT_EQ(textAreas(read).size(), 1u);
                const double width = svgMeasureAttributedString(*textAreas(read)[0]->vldContents()).width;
                const auto [left, right] = inkedColumns(read);
                // More than half the measured width has to be inked. This fails when nothing
                // shows, and when most of the line is cut off, before the edges are compared.
                ASSERT_GT(right - left, width / 2);
                // The anchor's index is also the number of half widths to its left: 0 for start, 1
                // for middle, 2 for end. With a width of 100 the line runs from 200 to 300, from
                // 150 to 250 or from 100 to 200.
                EXPECT_NEAR(left, 200 - width * anchor / 2, kBearing);
                EXPECT_NEAR(right, 200 + width * (2 - anchor) / 2, kBearing);
            }
}

// The flow elements give their text a box from a shape instead of a position, so the box is what
// is compared here.
TEST(SVGTextImport, FlowRootTakesItsRegionAndRecordsAreKeptWhenAsked) {
    const auto flowed = svgread::readSVG(
        svg(R"(<flowRoot><flowRegion><rect x="20" y="30" width="100" height="50"/></flowRegion>)"
            R"(<flowPara>Flowed</flowPara></flowRoot>)"),
        1.0);
    ASSERT_EQ(flowed.errorCode(), 0);
    ASSERT_EQ(textAreas(flowed).size(), 1u);
    const platform::Rect box = textAreas(flowed)[0]->hiddenBounds();
    // The box begins 5 to the left of the region's 20, while its top is the region's own 30.
    EXPECT_NEAR(box.origin.x, 15, 1e-6);
    EXPECT_NEAR(box.origin.y, 30, 1e-6);
    // Paragraphs gathered in a flow division are the root's paragraphs.
    const auto divided = svgread::readSVG(
        svg(R"(<flowRoot><flowRegion><rect x="20" y="30" width="100" height="50"/></flowRegion>)"
            R"(<flowDiv><flowPara>One</flowPara><flowPara>Two</flowPara></flowDiv></flowRoot>)"),
        1.0);
    ASSERT_EQ(divided.errorCode(), 0);
    ASSERT_EQ(textAreas(divided).size(), 1u);
    EXPECT_EQ(textAreas(divided)[0]->vldContents()->utf8String(), "One\nTwo");
    // A division's own text is a paragraph too, its spans within it.
    const auto own = svgread::readSVG(
        svg(R"(<flowRoot><flowRegion><rect x="20" y="30" width="100" height="50"/></flowRegion>)"
            R"(<flowDiv>Own <flowSpan>span</flowSpan> end</flowDiv><flowDiv>Next</flowDiv></flowRoot>)"),
        1.0);
    ASSERT_EQ(own.errorCode(), 0);
    ASSERT_EQ(textAreas(own).size(), 1u);
    EXPECT_EQ(textAreas(own)[0]->vldContents()->utf8String(), "Own span end\nNext");

    VLDSVGReadSettings settings;
    // The record is an extra that a caller asks for through the settings.
    settings.recordFontConversions = true;
    const auto recorded = svgread::readSVG(
        svg(R"(<text x="1" y="20" font-family="No Such Font Here">Hi</text>)"), 1.0, settings);
    ASSERT_EQ(textAreas(recorded).size(), 1u);
    const auto& record = textAreas(recorded)[0]->fontConversionRecord();
    ASSERT_TRUE(record);
    // The same code that fontForSVGFontFamily gives for a family that nothing answers to, as for
    // "Unheard Of" above. The name in the record is the one from the file, so the wish is not lost
    // when another font stands in.
    EXPECT_EQ(record->fontConversionBits(), 0x101);
    EXPECT_EQ(record->externalFontFamilyName(), "No Such Font Here");
}

TEST(SVGTextImport, FlowedTextRunsOnThroughItsRegionsInOrderAndKeepsOutOfExcludedShapes) {
    registerGraphicClasses();
    // Two narrow regions side by side, the first with a hole cut by an excluded shape: the words fill the
    // first region around the hole, then run on into the second.
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen "
                              "fourteen fifteen sixteen seventeen eighteen nineteen twenty";
    struct Case {
        const char* name;
        const char* exclude;
        // The part of the excluded shape that lies in the first region. That region ends at x =
        // 110, so a shape from 80 to 180 leaves a hole from 80 to 110, 30 wide.
        platform::Rect hole;
    };
    const Case cases[] = {
        {"reaching over the region's edge", "<rect x='80' y='30' width='100' height='30'/>",
         platform::makeRect(80, 30, 30, 30)},
        {"wholly inside the region", "<rect x='70' y='30' width='20' height='30'/>",
         platform::makeRect(70, 30, 20, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = svgread::readSVG(
            svg(std::string("<flowRoot font-family='DejaVu Sans' font-size='10'>"
                            "<flowRegion><rect x='10' y='10' width='100' height='80'/></flowRegion>"
                            "<flowRegion><path d='M200 10 H300 V200 H200 Z'/></flowRegion>"
                            "<flowRegionExclude>") +
                c.exclude + "</flowRegionExclude><flowPara>" + words + "</flowPara></flowRoot>"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0);
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 2u);
        // The contents are joined without anything between them, so the blank at the division has
        // to be in exactly one of the two areas.
        std::string joined;
        for (const VLDTextArea* area : areas)
            joined += area->vldContents()->utf8String();
        EXPECT_EQ(joined, words) << "no word is lost or doubled";
        EXPECT_FALSE(areas[0]->vldContents()->utf8String().empty());
        EXPECT_NE(areas[1]->vldContents()->utf8String().find("twenty"), std::string::npos);
        // The area's containing graphic is the region's shape, and its bounds are the rectangle
        // from the file.
        EXPECT_EQ(areas[0]->containingGraphic()->hiddenBounds(), platform::makeRect(10, 10, 100, 80));
        // The regions' shapes are not drawn.
        for (const VLDTextArea* area : areas)
            EXPECT_FALSE(area->containingGraphic()->graphicIsOpaque());
        // The chain lays its text out through one container per area, in the areas' own coordinates; a
        // drawing saved and opened again keeps the hole, whose path is stored without its winding rule.
        FakeLayerDocument document;
        const Ref<VLDLayer> reopened = platform::make<VLDLayer>();
        reopened->loadLayerPropertyListRepresentation(read.layers[0]->propertyListRepresentation(),
                                                      &document);
        VLDTextArea* reopenedHead = nullptr;
        for (const Ref<VLDGraphic>& graphic : reopened->layerGraphics())
            if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()); area && !reopenedHead)
                reopenedHead = area;
        ASSERT_TRUE(reopenedHead);
        ASSERT_TRUE(reopenedHead->containingGraphic());
        // The text is laid out anew before its lines are read, since what was loaded is the text
        // and the shapes and not the lines.
        reopenedHead->textChain().fullReflowText();
        // The same checks run on the chain as it was read and on the one that was saved and
        // loaded.
        for (VLDTextArea* head : {areas[0], reopenedHead}) {
            platform::LayoutManager* flow = head->textChain().flowLayoutManager();
            ASSERT_TRUE(flow);
            std::size_t besideHole = 0;
            for (const platform::LineFragment& line : flow->lineFragments()) {
                // Container 0 is the first region, the one with the hole. Fragments without glyphs
                // draw nothing and cannot run into it.
                if (line.containerIndex != 0 || line.glyphRange.length == 0)
                    continue;
                platform::Rect used = line.usedRect;
                // The fragment is measured from the corner of its container and the hole in the
                // drawing, so the area's origin is added to bring both into one system.
                used.origin = used.origin + head->hiddenBounds().origin;
                // Drawn in by half a unit on each side, so a line that just touches the hole's
                // edge is accepted.
                EXPECT_FALSE(platform::intersectsRect(platform::insetRect(used, 0.5, 0.5), c.hole))
                    << "a line at " << used.origin.x << ", " << used.origin.y << " " << used.size.width
                    << " wide";
                // Counts the lines that share some height with the hole. Without any, the check
                // above would pass for a text that simply stays clear of that height.
                besideHole +=
                    used.origin.y < platform::maxY(c.hole) && platform::maxY(used) > c.hole.origin.y;
            }
            EXPECT_GT(besideHole, 0u) << "lines run beside the hole";
        }
    }
    // Inside a group that stays a group, as at the top: each text once, beside its shape.
    for (const char* wrap : {"", "<g><rect width='5' height='5'/><g>"}) {
        SCOPED_TRACE(wrap);
        const auto grouped = svgread::readSVG(
            svg(std::string(wrap) +
                "<flowRoot font-size='10'><flowRegion><rect x='10' y='10' width='80' "
                "height='40'/></flowRegion>"
                "<flowRegion><rect x='110' y='10' width='80' height='80'/></flowRegion><flowPara>" +
                words + "</flowPara></flowRoot>" + (*wrap ? "</g></g>" : "")),
            1.0);
        ASSERT_EQ(grouped.errorCode(), 0);
        // More than two would mean that a text was put in both beside its shape and again through
        // the chain.
        EXPECT_EQ(textAreasIn(grouped), 2u);
    }
    // The shapes of one flowRegion are filled one after the other, in their order: the first holds the
    // start of the text, whole lines of it, and the second the rest.
    const auto twoShapes = svgread::readSVG(
        svg("<flowRoot font-size='10'><flowRegion><rect x='10' y='10' width='80' height='40'/>"
            "<rect x='110' y='10' width='80' height='80'/></flowRegion><flowPara>" +
            words + "</flowPara></flowRoot>"),
        1.0);
    ASSERT_EQ(textAreas(twoShapes).size(), 2u);
    const std::u16string& first = textAreas(twoShapes)[0]->vldContents()->string();
    const std::u16string& second = textAreas(twoShapes)[1]->vldContents()->string();
    // The UTF-16 units are copied to char one by one, which works because the words are plain
    // ASCII.
    EXPECT_EQ(std::string(first.begin(), first.end()) + std::string(second.begin(), second.end()), words);
    EXPECT_EQ(textAreas(twoShapes)[0]->containingGraphic()->hiddenBounds(),
              platform::makeRect(10, 10, 80, 40));
    EXPECT_FALSE(second.empty());
    // Scaled evenly, the text grows with its regions.
    const auto scaled = svgread::readSVG(
        svg("<flowRoot font-size='10' transform='scale(2)'><flowRegion><rect x='10' y='10' width='80' "
            "height='40'/>"
            "</flowRegion><flowRegion><rect x='100' y='10' width='80' height='80'/></flowRegion><flowPara>" +
            words + "</flowPara></flowRoot>"),
        1.0);
    ASSERT_EQ(textAreas(scaled).size(), 2u);
    // The region from (10, 10) with 80 by 40 is doubled in place and size to (20, 20) with 160 by
    // 80, and the font goes from 10 to 20.
    EXPECT_EQ(textAreas(scaled)[0]->containingGraphic()->hiddenBounds(), platform::makeRect(20, 20, 160, 80));
    EXPECT_NEAR(textAreas(scaled)[0]->vldContents()->attributesAtIndex(0).font()->pointSize(), 20, 1e-9);
    // One region of another shape than a rectangle: the lines keep inside it, not inside its bounds.
    const auto wedge = svgread::readSVG(
        svg("<flowRoot font-family='DejaVu Sans' font-size='10'><flowRegion><path d='M10 10 H210 L10 210 Z'/>"
            "</flowRegion><flowPara>" +
            words + " " + words + "</flowPara></flowRoot>"),
        1.0);
    ASSERT_EQ(textAreas(wedge).size(), 1u);
    ASSERT_TRUE(textAreas(wedge)[0]->containingGraphic());
    const Ref<platform::BitmapImageRep> drawn = drawnBitmap(wedge);
    std::size_t inked = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            double rgba[4] = {0, 0, 0, 0};
            drawn->getRGBA(x, y, rgba);
            // Black glyphs: the mark of text that does not fit is red.
            if (rgba[3] <= 0.5 || rgba[0] > 0.5)
                continue;
            ++inked;
            // Two more than the 220 of the slope, which leaves room for the soft edge of a glyph
            // that stands against it. Lines set to the bounding box would put ink far beyond.
            EXPECT_LE(x + y, 222) << "ink at " << x << ", " << y;
        }
    // With nothing drawn the loop would find no fault, so a fair amount of ink is asked for.
    EXPECT_GT(inked, 500u);
}

// An empty rotate and an unknown xml:space stop the whole reading with an error. A rotate that has
// a value of the wrong kind does not, as the next test shows.
TEST(SVGTextImport, BrokenTextIsRefusedWithTheCatalogueError) {
    for (const char* body : {R"(<text rotate="">x</text>)", R"(<text xml:space="keepall">x</text>)"}) {
        const auto read = svgread::readSVG(svg(body), 1.0);
        EXPECT_NE(read.errorCode(), 0) << body;
    }
}

TEST(SVGTextImport, ATurnThatDoesNotReadIsLeftOutAndTheTextReads) {
    const auto read = svgread::readSVG(svg(R"(<text x="10" y="20" rotate="5mm">x</text>)"), 1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto areas = textAreas(read);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(areas[0]->rotationRadians(), 0, 1e-9);
    // What was left out is told as a warning that begins with the attribute's name, and the text
    // is set unturned.
    const auto warnings = read.delegate->importWarnings();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.starts_with("rotate"); }));
}

// Runs a text area through the writer and the reader and compares places before and after, so the
// two have to agree on baselines, row distance and fonts without either being checked against
// fixed numbers.
TEST(SVGTextImport, OurOwnExportOfStyledRowsReadsBackWhereItWas) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withFamily("DejaVu Sans", 14));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    auto text = platform::make<platform::MutableAttributedString>(std::string_view("First row\nSecond row"),
                                                                  attributes);
    // The first word, five characters, becomes bold. The first row is then written in more than
    // one piece, and the reader has to join the pieces again.
    text->addAttribute(platform::kFontAttributeName,
                       platform::Font::withFamilyAndFace("DejaVu Sans", "Bold", 14),
                       platform::makeRange(0, 5));
    const auto area = platform::make<VLDTextArea>();
    area->setVLDContents(text);
    area->setHiddenBounds(platform::makeRect(30, 40, 200, 60));
    SVGGraphicPaint paint;
    paint.tag = "T";
    SVGWriteContext context;
    // The element is made with the same context that later turns it into text, since the context
    // goes along through both steps.
    const Ref<VLDXMLElement> written = svgRepresentation(*area, paint, context);
    ASSERT_TRUE(written);
    const auto read = svgread::readSVG(svg(written->xmlString(context)), 1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto areas = textAreas(read);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->vldContents()->utf8String(), "First row\nSecond row");
    const auto bold = areas[0]->vldContents()->attributesAtIndex(0).font();
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold->traits() & platform::kBoldFontMask);
    const Point before = VLDTextAreaGlyphMeasures(*area).glyphOrigin();
    const Point after = VLDTextAreaGlyphMeasures(*areas[0]).glyphOrigin();
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
    // The distance from the first glyph down to the last line is compared, not the line's place
    // itself, so a small move of the whole text does not count twice.
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[0]).lastGlyphLineFragment().origin.y - after.y,
                VLDTextAreaGlyphMeasures(*area).lastGlyphLineFragment().origin.y - before.y, 1);
}

// The turn's centre, (70, 55), is the middle of the rectangle: 20 + 100 / 2 and 30 + 50 / 2.
// Turning leaves it in place, so the area has to be centred there and carry the 20 degrees itself.
TEST(SVGTextImport, AFlowRegionOfOneTurnedRectangleGivesItsTurnAndParagraphsTheirLines) {
    const auto read = svgread::readSVG(
        svg(R"X(<flowRoot><flowRegion><rect x="20" y="30" width="100" height="50" transform="rotate(20 70 55)"/>)X"
            R"(</flowRegion><flowPara>Flowed</flowPara><flowPara>on</flowPara></flowRoot>)"),
        1.0);
    ASSERT_EQ(read.errorCode(), 0);
    const auto areas = textAreas(read);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->vldContents()->utf8String(), "Flowed\non");
    EXPECT_NEAR(VLDTextAreaTurn(*areas[0]).centerTextArea().x, 70, 1e-6);
    EXPECT_NEAR(areas[0]->rotationRadians(), 20 * M_PI / 180, 1e-6);
}

TEST(SVGTextImport, BaselineShiftsAndBaselinesMoveTheGlyphsByTheFontsMeasures) {
    const Ref<const platform::Font> font = platform::Font::withFamily("DejaVu Sans", 20);
    ASSERT_TRUE(font);
    struct Case {
        const char* span;
        // Positive is up, the other way round from y. The descender is negative, so taking it with
        // a minus sign raises the text.
        double rise;
    };
    // A percentage is of the font size: -50% of 20 is -10. For "central" the middle between
    // ascender and descender goes onto the baseline: with 19 and -5 that would be a move of -(19 -
    // 5) / 2 = -7.
    const Case cases[] = {
        {"baseline-shift='super'", font->superscriptOffset()},
        {"baseline-shift='sub'", -font->subscriptOffset()},
        {"baseline-shift='5'", 5},
        {"baseline-shift='-50%'", -10},
        {"baseline-shift='baseline'", 0},
        {"alignment-baseline='hanging'", -0.8 * font->ascender()},
        {"alignment-baseline='central'", -(font->ascender() + font->descender()) / 2},
        {"style='alignment-baseline: text-after-edge'", -font->descender()},
        {"alignment-baseline='middle'", -font->xHeight() / 2},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(
            svg(std::string("<text x='10' y='50' font-family='DejaVu Sans' font-size='20'>A<tspan ") +
                c.span + ">B</tspan></text>"),
            1.0);
        ASSERT_EQ(textAreas(read).size(), 1u) << c.span;
        const auto& contents = *textAreas(read)[0]->vldContents();
        ASSERT_EQ(contents.length(), 2u) << c.span;
        EXPECT_NEAR(contents.attributesAtIndex(1).number(platform::kBaselineOffsetAttributeName), c.rise,
                    1e-6)
            << c.span;
        // The letter before the span must stay on the baseline, so the shift belongs to the span's
        // characters and not to the row.
        EXPECT_EQ(contents.attributesAtIndex(0).number(platform::kBaselineOffsetAttributeName), 0) << c.span;
    }
    // Shifts of nested spans add up, each in its own font's size.
    const auto nested = svgread::readSVG(
        svg("<text x='10' y='50' font-family='DejaVu Sans' font-size='20'>A<tspan baseline-shift='4'>"
            "<tspan baseline-shift='super'>B</tspan></tspan></text>"),
        1.0);
    ASSERT_EQ(textAreas(nested).size(), 1u);
    EXPECT_NEAR(textAreas(nested)[0]->vldContents()->attributesAtIndex(1).number(
                    platform::kBaselineOffsetAttributeName),
                4 + font->superscriptOffset(), 1e-6);
}

// A span placed up or down alone (y or dy, no x) goes on along its row, above or below the baseline, and
// what follows stays there until shifted back or placed anew: "E=mc²" is one line, not a 2 at the line's
// start.
TEST(SVGTextImport, ASpanPlacedUpOrDownAloneGoesOnAlongItsRow) {
    struct Case {
        const char* body;
        const char* text;
        // One entry for each character of the text, the inserted spaces and line breaks included.
        // A rise is counted upwards and dy downwards, hence the opposite signs.
        std::vector<double> rises;
    };
    // In the first row dy of -8 lifts the 2 by 8, and dy of 8 brings the last character back to 0.
    // In the third, y of 42 is 8 above the 50 of the text, and 2 more make 10. In the last, an x
    // and a y of its own start a row at 0, while the line break before it still has the rise of
    // the row it ends.
    const Case cases[] = {
        {"E=mc<tspan dy='-8'>2</tspan><tspan dy='8'>!</tspan>", "E=mc2!", {0, 0, 0, 0, 8, 0}},
        {"a<tspan dy='10'>b</tspan>c", "abc", {0, -10, -10}},
        {"a<tspan y='42'>b</tspan><tspan dy='-2'>c</tspan>", "abc", {0, 8, 10}},
        // A shift in em is spaced off the text before it.
        {"a<tspan dy='0.5em'>b</tspan><tspan dy='-5'>c</tspan>", "a bc", {0, 0, -10, -5}},
        // More than a share of an em down starts a row, as before.
        {"a<tspan dy='1.2em'>b</tspan>", "a\nb", {0, 0, 0}},
        {"a<tspan dy='10'>b</tspan><tspan x='10' y='80'>c</tspan>", "ab\nc", {0, -10, -10, 0}},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(
            svg(std::string("<text x='10' y='50' font-family='DejaVu Sans' font-size='20'>") + c.body +
                "</text>"),
            1.0);
        ASSERT_EQ(textAreas(read).size(), 1u) << c.body;
        const auto& contents = *textAreas(read)[0]->vldContents();
        EXPECT_EQ(contents.utf8String(), c.text) << c.body;
        // Stops before the loop when the length is off, because the loop asks for attributes at
        // each index of the expected list.
        ASSERT_EQ(contents.length(), c.rises.size()) << c.body;
        for (std::size_t i = 0; i < c.rises.size(); ++i)
            EXPECT_NEAR(contents.attributesAtIndex(i).number(platform::kBaselineOffsetAttributeName),
                        c.rises[i], 1e-9)
                << c.body << " at " << i;
        // Moving a span up or down must not move the start of the row, which stays at the text's
        // x.
        EXPECT_NEAR(VLDTextAreaGlyphMeasures(*textAreas(read)[0]).glyphOrigin().x, 10, 0.5) << c.body;
    }
}

TEST(SVGTextImport, ADominantBaselineMovesTheWholeTextOffItsPosition) {
    const Ref<const platform::Font> font = platform::Font::withFamily("DejaVu Sans", 20);
    struct Case {
        const char* where;
        // How far the glyphs' baseline moves down from the text's y. The letters' top edge on y =
        // 50 puts the baseline a whole ascender lower; a negative descender moves it up.
        double drop;
    };
    // The last two rows set the baseline on a group, once taken over by an explicit inherit and
    // once without any word on the text itself.
    const Case cases[] = {
        {"<text x='10' y='50' dominant-baseline='text-before-edge'", font->ascender()},
        {"<text x='10' y='50' dominant-baseline='auto'", 0},
        {"<g dominant-baseline='mathematical'><text x='10' y='50' dominant-baseline='inherit'",
         0.5 * font->ascender()},
        {"<g dominant-baseline='ideographic'><text x='10' y='50'", font->descender()},
    };
    for (const Case& c : cases) {
        // A row ends inside the text's opening tag so that the font can be added. Those that begin
        // with a group need its end tag as well.
        const std::string open = c.where;
        const bool grouped = open.starts_with("<g");
        const auto read = svgread::readSVG(
            svg(open + " font-family='DejaVu Sans' font-size='20'>Hello</text>" + (grouped ? "</g>" : "")),
            1.0);
        ASSERT_EQ(textAreas(read).size(), 1u) << c.where;
        const Point g = VLDTextAreaGlyphMeasures(*textAreas(read)[0]).glyphOrigin();
        EXPECT_NEAR(g.x, 10, 0.5) << c.where;
        EXPECT_NEAR(g.y, 50 + c.drop, 0.5) << c.where;
    }
}

TEST(SVGTextImport, TextOnAPathComesInAsThePathsOwnTextAlongItWhereItStandsWhereTheFilePutsIt) {
    struct Case {
        const char* name;
        const char* path;
        const char* textPath;
        // Where along the path the text starts, in per cent. The paths are 360 long, so an offset
        // of 36 is 10.
        double position;
    };
    const Case cases[] = {
        {"across", "M 20 100 L 380 100", "", 0},
        {"down", "M 50 20 L 50 380", "", 0},
        {"offset by a length", "M 20 100 L 380 100", "startOffset='36'", 10},
        {"offset by a share", "M 20 100 L 380 100", "startOffset='50%'", 50},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(
            svg(std::string("<defs><path id='p' d='") + c.path +
                "'/></defs><text font-family='DejaVu Sans' font-size='20'><textPath href='#p' " + c.textPath +
                ">Wave it</textPath></text><path d='M0 0H5V5Z'/>"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.name;
        const auto top = mutableTopGraphics(read);
        ASSERT_EQ(top.size(), 2u) << c.name;
        // The extra path in the drawing is the second graphic; the first is the path that carries
        // the text and was made from the one in the definitions.
        auto* host = dynamic_cast<VLDBezier*>(top[0]);
        ASSERT_TRUE(host) << c.name;
        // The path only carries the text.
        EXPECT_FALSE(host->graphicStyle()->drawsFill()) << c.name;
        EXPECT_FALSE(host->graphicStyle()->drawsLine()) << c.name;
        const auto* annotation = dynamic_cast<VLDAnnotation*>(host->annotation().get());
        ASSERT_TRUE(annotation) << c.name;
        // The text is held as an annotation of the path, in the format that follows its contour,
        // and is not a text area.
        EXPECT_EQ(annotation->annotationFormat(), VLDAnnotation::kFormatContour) << c.name;
        EXPECT_EQ(annotation->annotateText()->string(), u"Wave it") << c.name;
        EXPECT_NEAR(annotation->annotatePosition(), c.position, 1e-6) << c.name;
        // The baseline lies on the path: the glyphs stand over it and only descenders reach past it.
        const platform::Rect bounds = host->annotation()->annotationBoundsForPath(*host);
        const bool across = std::string(c.name) != "down";
        // For the level path the letters stand above y = 100. On the path running down their
        // upward side points to the right, so over is measured from x = 50 towards larger x and
        // under towards smaller.
        const double over = across ? 100 - platform::minY(bounds) : platform::maxX(bounds) - 50;
        const double under = across ? platform::maxY(bounds) - 100 : 50 - platform::minX(bounds);
        // With letters of 20 points the tall ones reach more than 12 over the path, while what
        // hangs below it stays under 7. A text set on the wrong side or centred on the path fails
        // one of the two.
        EXPECT_GT(over, 12) << c.name;
        EXPECT_LT(under, 7) << c.name;
    }
}

TEST(SVGTextImport, TextOnAPathTheProgramsOwnCannotHoldIsSetCharacterByCharacterWithANote) {
    // Tells whether the import left a warning that begins with textPath.
    const auto noted = [](const svgread::Read& read) {
        const auto warnings = read.delegate->importWarnings();
        return std::any_of(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.starts_with("textPath"); });
    };
    // A tight bend: the path's own text would set its characters elsewhere than the file does. Each
    // character is a text area of its own, turned with the path.
    const auto bent = svgread::readSVG(
        svg("<defs><path id='p' d='M 20 100 A 30 30 0 0 1 80 100 A 30 30 0 0 0 140 100'/></defs>"
            "<text font-family='DejaVu Sans' font-size='20'><textPath href='#p'>Wave it</textPath></text>"
            "<path d='M0 0H5V5Z'/>"),
        1.0);
    ASSERT_EQ(bent.errorCode(), 0);
    // "Wave it" has seven characters, and the space makes no area.
    EXPECT_EQ(textAreasIn(bent), 6u);
    EXPECT_TRUE(noted(bent));
    const auto top = mutableTopGraphics(bent);
    ASSERT_EQ(top.size(), 2u);
    const auto* group = dynamic_cast<VLDGroup*>(top[0]);
    ASSERT_TRUE(group);
    // The first character starts at the path's start, turned up the bend with it; those after it turn on.
    std::vector<const VLDTextArea*> areas;
    for (const auto& member : group->groupArray())
        if (const auto* area = dynamic_cast<const VLDTextArea*>(member.get()))
            areas.push_back(area);
    ASSERT_EQ(areas.size(), 6u);
    // The areas are turned, so the place of the glyph is worked out with drawnGlyphOrigin and not
    // read from the measures.
    const Point first = drawnGlyphOrigin(*areas[0]);
    EXPECT_LT(std::hypot(first.x - 20, first.y - 100), 3);
    // The arc climbs at its start, and a turn against the clock is negative here. Further along
    // the bend flattens, so the third character has to be turned less far up than the first.
    EXPECT_LT(areas[0]->rotationRadians(), -0.5);
    EXPECT_GT(areas[2]->rotationRadians(), areas[0]->rotationRadians() + 0.3);
    // Characters beyond the end of the path are not drawn; a path that is not there leaves the text out
    // with a note.
    const auto cut = svgread::readSVG(
        svg("<defs><path id='p' d='M 20 100 L 40 100'/></defs><text font-size='20'><textPath href='#p'>"
            "Much too long</textPath></text><path d='M0 0H5V5Z'/>"),
        1.0);
    ASSERT_EQ(cut.errorCode(), 0);
    // The path is 20 long and the letters are 20 points, so there is room for a few of them at
    // most. The note is given for the characters lost.
    EXPECT_LT(textAreasIn(cut), 4u);
    EXPECT_TRUE(noted(cut));
    const auto missing = svgread::readSVG(
        svg("<text font-size='20'><textPath href='#nothing'>Lost</textPath></text><path d='M0 0H5V5Z'/>"),
        1.0);
    ASSERT_EQ(missing.errorCode(), 0);
    EXPECT_EQ(textAreasIn(missing), 0u);
    EXPECT_TRUE(noted(missing));
    // Characters placed on their own are placed as the file says.
    const auto shifted = svgread::readSVG(
        svg("<defs><path id='p' d='M 20 100 L 380 100'/></defs><text font-size='20'><textPath href='#p'>"
            "Wa<tspan dy='5'>ve</tspan></textPath></text><path d='M0 0H5V5Z'/>"),
        1.0);
    ASSERT_EQ(shifted.errorCode(), 0);
    EXPECT_GT(textAreasIn(shifted), 0u);
}

// The characters of the named element are taken with those of its spans and without their markup;
// content written inside the reference itself, "own" in the first row, is replaced by them. The
// element may stand later in the file and need not be a text, but one outside the SVG elements
// gives nothing, and so does a name that is not found.
TEST(SVGTextImport, ATextReferenceCopiesTheCharactersOfTheSVGElementItNames) {
    struct Case {
        const char* body;
        const char16_t* text;
    };
    const Case cases[] = {
        {"<defs><text id='t'>Named <tspan>words</tspan></text></defs>"
         "<text x='10' y='50'><tref href='#t'>own</tref></text>",
         u"Named words"},
        {"<defs><rect id='t'>Kept</rect></defs><text x='10' y='50'><tref href='#t'/></text>", u"Kept"},
        {"<text x='10' y='50'>A <tref href='#later'/></text><defs><text id='later'>B</text></defs>", u"A B"},
        {"<other id='t'>Foreign</other><text x='10' y='50'>A<tref href='#t'/></text>", u"A"},
        {"<text x='10' y='50'>A<tref href='#missing'/></text>", u"A"},
        // A link inside text is a span of it.
        {"<text x='10' y='50'>A<a href='#x'>B<tspan>C</tspan></a>D</text>", u"ABCD"},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(svg(c.body), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.body;
        // The definitions draw nothing, so the one area is the text that holds the reference.
        ASSERT_EQ(textAreas(read).size(), 1u) << c.body;
        EXPECT_EQ(textAreas(read)[0]->vldContents()->string(), c.text) << c.body;
    }
}

// The three modes differ for several columns, but for one line of letters they come to the same:
// the line is laid out level and turned by 90 degrees.
TEST(SVGTextImport, VerticalTextOfLettersIsItsLineTurnedDownCentredOnItsX) {
    const Ref<const platform::Font> font = platform::Font::withFamily("DejaVu Sans", 20);
    for (const char* mode : {"tb", "vertical-rl", "vertical-lr"}) {
        const auto read = svgread::readSVG(
            svg(std::string("<text x='100' y='30' font-family='DejaVu Sans' font-size='20' writing-mode='") +
                mode + "'>Text</text>"),
            1.0);
        ASSERT_EQ(textAreas(read).size(), 1u) << mode;
        const VLDTextArea& area = *textAreas(read)[0];
        EXPECT_NEAR(area.rotationRadians(), M_PI / 2, 1e-6) << mode;
        // The central baseline runs down the x: the glyphs' own baseline lies half their height to its left.
        const Point g = drawnGlyphOrigin(area);
        EXPECT_NEAR(g.x, 100 - (font->ascender() + font->descender()) / 2, 0.5) << mode;
        EXPECT_NEAR(g.y, 30, 0.5) << mode;
    }
    // Ideographs stand upright in vertical text, so their area has no turn.
    const auto upright = svgread::readSVG(svg("<text x='100' y='30' writing-mode='tb'>日本</text>"), 1.0);
    ASSERT_EQ(textAreas(upright).size(), 1u);
    EXPECT_NEAR(textAreas(upright)[0]->rotationRadians(), 0, 1e-9);
}

// The span around the e has the font of the letters beside it. Widths measured span by span and
// added up would miss the kerning between T and e, and the centred line would be off by half of
// that.
TEST(SVGTextImport, AnAnchoredLineOfSpansIsPlacedByItsWidthLaidOutWhole) {
    const auto read = svgread::readSVG(
        svg("<text x='200' y='50' text-anchor='middle' font-family='DejaVu Sans' font-size='30'>"
            "T<tspan>e</tspan>xt <tspan fill='green'>more</tspan> text</text>"),
        1.0);
    ASSERT_EQ(textAreas(read).size(), 1u);
    const VLDTextArea& area = *textAreas(read)[0];
    const double width = svgMeasureAttributedString(*area.vldContents()).width;
    // The tolerance is half of the usual one, since the error looked for is small.
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(area).glyphOrigin().x, 200 - width / 2, 0.25);
}

TEST(SVGTextImport, TextPaintedWithAGradientOrPatternComesInAsOutlinesHoldingThePaint) {
    const std::string defs =
        "<defs><linearGradient id='g'><stop offset='0' stop-color='#ff0000'/><stop offset='1' "
        "stop-color='#0000ff'/></linearGradient><pattern id='p' width='4' height='4' "
        "patternUnits='userSpaceOnUse'><rect width='2' height='4' fill='#00ff00'/></pattern></defs>";
    // Picks out the paths that are filled with a gradient or a pattern, leaving aside glyph
    // outlines in plain colours.
    const auto painted = [](const svgread::Read& read) {
        std::vector<const VLDBezier*> found;
        for (const VLDBezier* path : read.paths())
            if (path->gradientFillIsOn() || path->patternIsOn())
                found.push_back(path);
        return found;
    };
    // The red part of the colour that a path's gradient starts with. The gradient runs from red to
    // blue, so this tells how far into it the path begins: 1 at its start and 0 at its end.
    const auto redOf = [](const VLDBezier& path) {
        return svgread::rgba(path.gradientFill()->startGradientColor())[0];
    };
    // The whole text: one path of its glyphs, the gradient starting red at the text's left.
    const auto whole = svgread::readSVG(
        svg(defs + "<text x='20' y='100' font-size='40' fill='url(#g)'>Wide text</text>"), 1.0);
    ASSERT_EQ(whole.errorCode(), 0);
    // No text area may be left beside the outlines, or the text would be drawn twice.
    EXPECT_EQ(textAreasIn(whole), 0u);
    ASSERT_EQ(painted(whole).size(), 1u);
    EXPECT_GT(redOf(*painted(whole).front()), 0.9);
    const auto warnings = whole.delegate->importWarnings();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.starts_with("text: text painted"); }));
    // A span takes its text's box: its glyphs at the text's right start well into the gradient, and the
    // glyphs before it keep their colour.
    const auto span = svgread::readSVG(
        svg(defs + "<text x='20' y='100' font-size='40' fill='#000000'>Left <tspan fill='url(#g)'>right"
                   "</tspan></text>"),
        1.0);
    ASSERT_EQ(span.errorCode(), 0);
    ASSERT_EQ(painted(span).size(), 1u);
    // The gradient is stretched over the whole line, and "Left " takes up its first part. A start
    // near 1 would mean that the gradient had been fitted to the span alone.
    EXPECT_LT(redOf(*painted(span).front()), 0.75);
    // The glyphs outside the span are outlines as well, so there are more paths than the one with
    // the gradient.
    EXPECT_GT(span.paths().size(), 1u);
    // A pattern: the glyphs hold the image pattern.
    const auto pattern =
        svgread::readSVG(svg(defs + "<text x='20' y='100' font-size='40' fill='url(#p)'>Tiles</text>"), 1.0);
    ASSERT_EQ(pattern.errorCode(), 0);
    ASSERT_EQ(painted(pattern).size(), 1u);
    EXPECT_TRUE(painted(pattern).front()->patternIsOn());
    // Outlines carry no underline: a text area below them draws it, its glyphs clear.
    const auto lined = svgread::readSVG(
        svg(defs +
            "<text x='20' y='100' font-size='40' fill='url(#g)' text-decoration='underline'>Lined</text>"),
        1.0);
    ASSERT_EQ(lined.errorCode(), 0);
    ASSERT_EQ(painted(lined).size(), 1u);
    // The one area left is there for the underline, which outlines cannot have.
    ASSERT_EQ(textAreasIn(lined), 1u);
    const VLDTextArea* under = nullptr;
    // Goes down through the groups, since it is not given at which depth the area lies. The one
    // area counted above is the one found.
    const auto find = [&](const auto& self, const VLDGraphic& graphic) -> void {
        if (const auto* area = dynamic_cast<const VLDTextArea*>(&graphic))
            under = area;
        else if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
            for (const auto& member : group->groupArray())
                self(self, *member);
    };
    for (const auto& layer : lined.layers)
        for (const auto& graphic : layer->layerGraphics())
            find(find, *graphic);
    ASSERT_TRUE(under);
    const platform::TextAttributes drawn = under->vldContents()->attributesAtIndex(0);
    // An alpha of 0 hides the letters of this area, and the outlines over it show in their place.
    EXPECT_EQ(svgread::rgba(drawn.color(platform::kForegroundColorAttributeName))[3], 0);
    EXPECT_NE(drawn.find(platform::kUnderlineStyleAttributeName), nullptr);
    // The outlines count against the graphics a file may make.
    VLDSVGReadSettings few;
    // The text has more than five letters, so turning them into outlines goes over the limit. The
    // reading then fails as a whole with code 25 and is not cut off after the fifth.
    few.maxGraphics = 5;
    const auto capped = svgread::readSVG(
        svg(defs + "<text x='20' y='100' fill='#000000'>Many glyphs <tspan fill='url(#g)'>x</tspan></text>"),
        1.0, few);
    EXPECT_FALSE(capped.parsed);
    EXPECT_EQ(capped.errorCode(), 25);
    // Plain colours keep the text a text area.
    const auto plain = svgread::readSVG(svg("<text x='20' y='100' fill='#ff0000'>Plain</text>"), 1.0);
    ASSERT_EQ(plain.errorCode(), 0);
    EXPECT_EQ(textAreasIn(plain), 1u);
}

// SVG text never wraps: a row wider than a new text area would be, scaled or not, keeps one row in the box
// the import gives it.
TEST(SVGTextImport, ALongRowKeepsOneRowAtEveryScale) {
    const std::string row = "Tous les êtres humains naissent libres et égaux en dignité et en droits, "
                            "doués de raison et de conscience.";
    for (const char* transform : {"", R"x( transform="scale(0.75)")x", R"x( transform="scale(2)")x"}) {
        SCOPED_TRACE(transform);
        const auto read = svgread::readSVG(
            svg(std::string(R"(<text x="10" y="40" font-size="19.2")") + transform + ">" + row + "</text>"),
            1.0);
        ASSERT_EQ(read.errorCode(), 0);
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u);
        // A text of one word under the same transform shows how tall a single row is, so the long
        // row can be compared without a fixed height.
        const auto shortRead = svgread::readSVG(
            svg(std::string(R"(<text x="10" y="40" font-size="19.2")") + transform + ">Tous</text>"), 1.0);
        ASSERT_EQ(textAreas(shortRead).size(), 1u);
        const double oneRow = textAreas(shortRead)[0]->hiddenBounds().size.height;
        const platform::Rect box = areas[0]->hiddenBounds();
        const platform::Size natural = svgMeasureAttributedString(*areas[0]->vldContents());
        // The width has to hold the text and the padding at both sides. Anything less would wrap
        // the last word onto a second row.
        EXPECT_GE(box.size.width, natural.width + 2 * areas[0]->lineFragmentPadding());
        EXPECT_NEAR(box.size.height, oneRow, 0.5);
    }
}

// Text under a transform that skews or stretches unevenly starts where the file puts its first baseline,
// and a stretched area's box holds the stretched rows, so that none is cut off as not fitting.
TEST(SVGTextImport, SkewedAndStretchedTextStartsWhereTheFilePutsIt) {
    const auto skewed = svgread::readSVG(svg("<text transform='skewX(30)' x='100' y='100' font-size='40' "
                                             "font-family='DejaVu Sans'>Text</text>"),
                                         1.0);
    const auto graphics = mutableTopGraphics(skewed);
    ASSERT_EQ(graphics.size(), 1u);
    const auto* group = dynamic_cast<VLDFreeTransformInteractive*>(graphics[0]);
    // A skew cannot be held by the area itself, so it lies in the group, and the area inside keeps
    // coordinates without it.
    ASSERT_TRUE(group);
    const auto* inside = dynamic_cast<const VLDTextArea*>(group->groupArray().front().get());
    ASSERT_TRUE(inside);
    platform::AffineTransform shown;
    // Gives the transform from the member's coordinates to those in the drawing, which the
    // measured start of the line has to go through before it is compared.
    ASSERT_TRUE(group->shownMemberTransform(&shown));
    const Point start = shown.transformPoint(VLDTextAreaGlyphMeasures(*inside).lineStartOrigin());
    // The skew moves a point by its y times the tangent of the angle: 100 + 100 * 0.577 is about
    // 157.7, and y stays 100.
    EXPECT_NEAR(start.x, 100 + 100 * std::tan(M_PI / 6), 0.5);
    EXPECT_NEAR(start.y, 100, 0.5);
    EXPECT_TRUE(platform::pointInRect(start, group->hiddenBounds()));

    struct Case {
        const char* transform;
        double sx, sy;
    };
    // In each row the two factors differ, so the scale cannot go into the font size alone. The
    // third shrinks the height and widens the rest, which tells the two directions apart.
    for (const Case& c :
         {Case{"scale(1 1.5)", 1, 1.5}, Case{"scale(1.5 1)", 1.5, 1}, Case{"scale(2 0.7)", 2, 0.7}}) {
        const auto read = svgread::readSVG(svg(std::string("<text transform='") + c.transform +
                                               "' x='100' y='100' font-size='40' font-family='DejaVu Sans'>"
                                               "Text<tspan x='100' dy='60'>Two</tspan></text>"),
                                           1.0);
        const auto areas = textAreas(read);
        ASSERT_EQ(areas.size(), 1u) << c.transform;
        const VLDTextArea& area = *areas[0];
        EXPECT_NEAR(VLDTextAreaStretch(area).yStretch(), c.sy, 1e-9) << c.transform;
        // Laid out in the box shrunk by the stretch, both rows fit.
        const platform::Rect layout = area.layoutBounds();
        // Asked for with a width no row can reach, so the size is that of the two rows as they
        // are, without any wrapping.
        const platform::Size needed = area.requiredSize(1e6);
        EXPECT_GE(layout.size.height + 1e-6, needed.height) << c.transform;
        EXPECT_GE(layout.size.width + 1e-6, needed.width - 2) << c.transform;
        const platform::Rect box = area.hiddenBounds();
        const Point line = VLDTextAreaGlyphMeasures(area).lineStartOrigin();
        // The measures are those of the unstretched layout. The area stretches about the corner of
        // its box, so the distance from there is multiplied: under "scale(1 1.5)" the line has to
        // start at x = 100 and y = 150.
        const Point drawn{box.origin.x + (line.x - box.origin.x) * c.sx,
                          box.origin.y + (line.y - box.origin.y) * c.sy};
        EXPECT_NEAR(drawn.x, 100 * c.sx, 0.5) << c.transform;
        EXPECT_NEAR(drawn.y, 100 * c.sy, 0.5) << c.transform;
    }
}

// Shifts place text as they do positions: a text given dx and dy alone starts there, a shift in em is the
// font's em wherever it stands, and spans moved down an em or more, as charting programs write rows, are
// rows of the text.
TEST(SVGTextImport, ShiftsPlaceTextAndEmShiftsStartRows) {
    struct Case {
        const char* body;
        Point start;
    };
    // Without x and y the shifts count from 0, which gives (33, 100). An em is the 10 points of
    // the font: 2em is a y of 20, and in the last row 10 + 15 = 25 and 30 - 10 = 20.
    const Case cases[] = {
        {"<text dx='33' dy='100' font-size='20'>Text</text>", {33, 100}},
        {"<text x='10' dy='2em' font-size='10'>Text</text>", {10, 20}},
        {"<text x='10' y='30' dx='1.5em' dy='-1em' font-size='10'>Text</text>", {25, 20}},
    };
    for (const Case& c : cases) {
        const auto read = svgread::readSVG(svg(c.body), 1.0);
        ASSERT_EQ(read.errorCode(), 0) << c.body;
        ASSERT_EQ(textAreas(read).size(), 1u) << c.body;
        const Point origin = VLDTextAreaGlyphMeasures(*textAreas(read)[0]).glyphOrigin();
        EXPECT_NEAR(origin.x, c.start.x, 0.5) << c.body;
        EXPECT_NEAR(origin.y, c.start.y, 0.5) << c.body;
    }
    const auto rows =
        svgread::readSVG(svg("<text x='20' y='40' font-size='20'>One<tspan x='20' dy='1.2em'>Two</tspan>"
                             "<tspan x='20' dy='1.2em'>Three</tspan></text>"),
                         1.0);
    ASSERT_EQ(textAreas(rows).size(), 1u);
    // A shift of 1.2em is 24 at this size, and each span returns to the x of the text, so the
    // three are rows of one area and not three areas.
    EXPECT_EQ(textAreas(rows)[0]->vldContents()->string(), u"One\nTwo\nThree");
}
