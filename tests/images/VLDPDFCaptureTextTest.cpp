/*
 * Feeds small pieces of PDF page content to a text capture and checks the text, fonts, colours and
 * positions that come out. The harness passes operands and operators to one capture, whose state
 * lasts from one piece of content to the next, so a test can stop midway, look at the text state
 * and carry on. Shown text first gathers in a pending string; a far move or the end of the text
 * object turns it into graphics, which later checks measure by glyph origin. Other tests skip the
 * operators and call the placeholder for turned text, the merging of single characters or the
 * trial width directly. Expected widths are measured from the platform's default font where they
 * depend on it, so the limits hold whichever face that is.
 */
#include "images/pdf/VLDPDFCapture.h"
#include "images/pdf/VLDPDFRotatedTextPlaceHolder.h"

#include "attributes/VLDGraphicStyle.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaStretch.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/Color.h"
#include "platform/MutableAttributedString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

using platform::Color;
using platform::Font;
using platform::PdfObject;
using platform::Ref;

namespace {

// Every font name is installed, as the default face.
class AnyFontService : public PDFFontService {
public:
    // A size of zero or less gives the 12 point face, so the service never hands out a font
    // without a usable size.
    Ref<const Font> installedFont(std::string_view, double size) override {
        return Font::defaultFont(size > 0 ? size : 12);
    }
    // This and the remaining lookups come back empty: the only face this service can supply is the
    // default one from installedFont.
    Ref<const Font> mappedFont(std::string_view, bool, double) override { return nullptr; }
    std::optional<std::string> characterMapName(std::string_view) override { return std::nullopt; }
    void setUseEmbeddedGlyphs(std::string_view, bool) override {}
    char32_t unicodeWithCharacterMap(std::string_view, std::uint16_t) override { return 0; }
    Ref<const Font> embeddedFont(const std::vector<std::uint8_t>&, const platform::FontProgramStyle&,
                                 const platform::FontProgramCharacters&, double, std::string*) override {
        return nullptr;
    }
};

// Runs content operator by operator, with one font /F1 in the resources.
struct TextRun {
    AnyFontService fonts;
    // Declared after fonts because members are built in declaration order and destroyed in
    // reverse: the service exists before the capture is given it and outlives it.
    VLDPDFCapture capture{nullptr, VLDPDFCapture::Limits{}, fonts};
    VLDPDFResourceContent resources;

    TextRun() {
        resources.fontDict =
            PdfObject::parse("<< /F1 << /Type /Font /Subtype /TrueType /BaseFont /Sans >> >>");
    }

    // Words are split at white space alone, so a string or array operand must be written without
    // blanks, as in [(A)-50(B)]. A word that parses as a PDF object is pushed as an operand; one
    // that parses to null is taken for an operator and run with what has been pushed so far. The
    // stack is local, so operands left at the end of one call do not reach the next, while the
    // capture's state does.
    void run(const std::string& content) {
        std::istringstream words(content);
        std::string word;
        PDFOperandStack stack;
        while (words >> word) {
            const PdfObject operand = PdfObject::parse(word);
            if (!operand.isNull()) {
                stack.push(operand);
                continue;
            }
            capture.handleOperator(word, stack, resources);
            // Operands the operator did not consume must not be seen by the next one.
            stack.clear();
        }
    }
    // Looked up at each call, since q and Q change which state is on top.
    PDFTextState& text() { return capture.topState().textState(); }
    // The pending text. Tests that read it leave out ET, so the text object is still open.
    std::string collected() { return capture.stringCapture().captureString().utf8String(); }
};

// Measured rather than written as a constant, since the tests' limits depend on the default face's
// own space.
double spaceWidth(double size) {
    const Ref<const Font> font = Font::defaultFont(size);
    return font->advancementForGlyph(font->glyphForCharacter(' ')).width;
}

// Two missing colours are equal, one missing colour differs from a present one. The colour model
// counts too, so a grey black and an RGB black are not the same.
bool sameColor(const Ref<const Color>& a, const Ref<const Color>& b) {
    if (!a || !b)
        return !a && !b;
    return a->components() == b->components() && a->colorSpaceModel() == b->colorSpaceModel();
}

} // namespace

// The number of spaces is the smallest that, with half a space added, reaches the gap. For a space
// 3 wide, a gap of 24 takes 8: seven give 21 + 1.5 = 22.5, too short, and eight give 25.5.
TEST(VLDPDFCaptureText, TJAdjustmentsBecomeSpacesUpToHalfASpaceShort) {
    struct Case {
        const char* adjustment;
        double target;
    };
    // The target is the gap in text space, the adjustment negated and taken as thousandths of the
    // 12 point size: -2000 gives 2 * 12 = 24, and 500 pulls the glyphs together by 6.
    const Case cases[] = {{"-2000", 24}, {"-100", 1.2}, {"-100000000", 1.2e6}, {"500", -6}};
    const double width = spaceWidth(12);
    for (const Case& c : cases) {
        TextRun run;
        run.run(std::string("BT /F1 12 Tf [(A)") + c.adjustment + "(B)] TJ");
        const std::string text = run.collected();
        // Stops here on a short text, since the unsigned size() - 2 below would wrap round to a
        // huge count.
        ASSERT_GE(text.size(), 2u);
        const auto spaces = static_cast<double>(text.size() - 2);
        if (c.target <= width / 2) {
            EXPECT_EQ(text, "AB") << c.adjustment;
        } else if (spaces < 400) {
            // The two bounds together pin the count: one space fewer would fall short, and this
            // many is enough.
            EXPECT_LT((spaces - 1) * width + width / 2, c.target) << c.adjustment;
            EXPECT_GE(spaces * width + width / 2, c.target) << c.adjustment;
        } else {
            // The count is capped at 400, so an absurd adjustment such as the one giving 1.2e6
            // cannot flood the text with spaces.
            EXPECT_EQ(spaces, 400) << c.adjustment;
        }
    }
    // An adjustment with no text before it adds no space, and an empty array is accepted.
    TextRun empty;
    empty.run("BT /F1 12 Tf [-2000] TJ [] TJ");
    EXPECT_EQ(empty.collected(), "");
}

// The limit itself is tested from both sides: at 99 thousandths A and B stay joined, at 101 a
// space parts B from C, and the positive 60 only draws glyphs closer. It scales with the font:
// under the matrix of 40, the 333 is about 13.3 on the page against a limit of 4, the same ratio
// as 0.333 to 0.1 at size 1.
TEST(VLDPDFCaptureText, OnlyGapsWiderThanATenthOfTheFontSizeBreakWords) {
    struct Case {
        const char* content;
        const char* text;
    };
    const Case cases[] = {
        // The font at size 1 under a matrix of 40: kerning of a few thousandths joins, a third of the
        // font size parts words.
        {"BT 40 0 0 40 0 0 Tm /F1 1 Tf [(Vel)-7(onm)-8(ar)-333(User)] TJ", "Velonmar User"},
        {"BT /F1 12 Tf [(AV)60(A)-99(B)-101(C)] TJ", "AVAB C"},
    };
    for (const Case& c : cases) {
        TextRun run;
        run.run(c.content);
        EXPECT_EQ(run.collected(), c.text) << c.content;
    }
}

TEST(VLDPDFCaptureText, GlyphsAdvanceByThePDFsWidthsWhateverFontDrawsThem) {
    TextRun run;
    // FirstChar 65 starts the widths at A, so A, B and C are each 700 thousandths wide, whatever
    // the default face says.
    run.resources.fontDict = PdfObject::parse(
        "<< /F1 << /Type /Font /Subtype /TrueType /BaseFont /Sans /FirstChar 65 /Widths [700 700 700] >> >>");
    run.run("BT 2 0 0 2 10 10 Tm /F1 10 Tf 1 Tc [(A)-50(B)-500(C)] TJ ET");
    ASSERT_EQ(run.capture.graphicsArray().size(), 1u);
    const auto& area = dynamic_cast<const VLDTextArea&>(*run.capture.graphicsArray()[0]);
    const Ref<const platform::AttributedString> text = area.vldContents();
    ASSERT_EQ(text->utf8String(), "AB C");
    // Widths 7 and character spacing 1; the TJ gap of 0.5 kerns, that of 5 is a space of its own. All
    // twice that under the matrix. A word's glyphs are stretched alike to the PDF's widths, and each keeps
    // its spacing and kerning, so B starts where the PDF starts it.
    std::vector<double> drawn, kerns;
    for (std::size_t i = 0; i < text->length(); ++i) {
        const platform::TextAttributes& attributes = text->attributesAtIndex(i);
        // The advance attribute is a working note of the capture and must be gone from the
        // finished text.
        EXPECT_FALSE(attributes.find(kPDFAdvanceAttributeName)) << i;
        // A missing ligature attribute reads as 1 here, so it has to be present and 0. A ligature
        // would draw several characters as one glyph, and they could no longer keep their own
        // spacing and kerning.
        EXPECT_EQ(attributes.number(platform::kLigatureAttributeName, 1), 0) << i;
        const Ref<const Font> font = attributes.font();
        ASSERT_TRUE(font);
        // The font's own advance, before the expansion and kerning that bring it to the PDF's
        // width.
        const double natural = font->advancementForGlyph(font->glyphForCharacter(text->string()[i])).width;
        // The expansion attribute is the logarithm of the stretch, hence exp: 0 leaves a glyph at
        // its natural width. Kerning is added after the stretch and is not scaled by it.
        drawn.push_back(natural * std::exp(attributes.number(platform::kExpansionAttributeName)) +
                        attributes.number(platform::kKernAttributeName));
        kerns.push_back(attributes.number(platform::kKernAttributeName));
    }
    // A takes (7 + 1 + 0.5) * 2 = 17 and B (7 + 1) * 2 = 16. Only the sum is fixed, because both
    // share one stretch although their natural widths may differ.
    EXPECT_NEAR(drawn[0] + drawn[1], 33, 1e-9) << "the word AB";
    EXPECT_NEAR(kerns[0], 3, 1e-9) << "A's spacing and kerning";
    EXPECT_EQ(text->attributesAtIndex(0).number(platform::kExpansionAttributeName),
              text->attributesAtIndex(1).number(platform::kExpansionAttributeName));
    EXPECT_NEAR(drawn[2], 10, 1e-9) << "the space";
    EXPECT_NEAR(drawn[3], 16, 1e-9) << "the word C";
}

// TD sets the leading to the negated vertical move and moves as well; T*, the double quote and the
// single quote then each step down by that leading of 14, which takes y from -14 to -56.
TEST(VLDPDFCaptureText, LineOperatorsMoveByTheLeading) {
    TextRun run;
    run.run("BT /F1 12 Tf 0 -14 TD");
    EXPECT_DOUBLE_EQ(run.text().leading, 14);
    EXPECT_DOUBLE_EQ(run.text().position.y, -14);
    run.run("T*");
    EXPECT_DOUBLE_EQ(run.text().position.y, -28);
    run.run("0 0 (x) \"");
    EXPECT_DOUBLE_EQ(run.text().position.y, -42);
    // The first operand of the double quote operator is the word spacing, here 0.
    EXPECT_DOUBLE_EQ(run.text().wordSpace, 0);
    run.run("(y) '");
    EXPECT_DOUBLE_EQ(run.text().position.y, -56);
    // Only the step between the two shown strings leaves a line break; the moves made before any
    // text leave none.
    EXPECT_EQ(run.collected(), "x\ny");
}

TEST(VLDPDFCaptureText, HorizontalMovesStartNewRunsAndVerticalOnesContinue) {
    TextRun run;
    run.run("BT /F1 12 Tf 10 700 Td (AB) Tj 0 -14 Td (CD) Tj");
    // A purely vertical step between the strings keeps both pending, so no graphic exists yet.
    EXPECT_TRUE(run.capture.graphicsArray().empty());
    run.run("100 -300 Td");
    const std::size_t flushed = run.capture.graphicsArray().size();
    // The pending lines may come out as one graphic or as several, so the count is kept and EF is
    // only required to add exactly one to it.
    EXPECT_GE(flushed, 1u);
    run.run("(EF) Tj ET");
    const PDFGraphics& graphics = run.capture.graphicsArray();
    ASSERT_EQ(graphics.size(), flushed + 1);
    const auto* last = dynamic_cast<const VLDTextArea*>(graphics.back().get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->vldContents()->utf8String(), "EF");

    // Invisible text makes nothing.
    TextRun hidden;
    hidden.run("BT /F1 12 Tf 3 Tr (AB) Tj ET");
    EXPECT_TRUE(hidden.capture.graphicsArray().empty());
}

// Mode 0 fills, 1 strokes, 2 does both and 3 shows nothing. Stroking alone puts the line colour in
// the foreground with a positive width; filling and stroking keeps the fill there, adds a stroke
// colour and makes the width negative. A black fill is left out in mode 0 but written out in mode
// 2.
TEST(VLDPDFCaptureText, RenderingModesPickColoursAndStrokeWidth) {
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    struct Case {
        int mode;
        Ref<const Color> fill, line;
        Ref<const Color> foreground, stroke;
        std::optional<double> width;
    };
    const Case cases[] = {
        {0, red, blue, red, nullptr, std::nullopt},
        {0, Color::black(), blue, nullptr, nullptr, std::nullopt},
        {1, red, blue, blue, nullptr, 3.0},
        {2, Color::black(), blue, Color::black(), blue, -3.0},
        {3, red, blue, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        VLDPDFCaptureState state;
        state.graphicStyleCaptureState()->setFillColor(c.fill);
        state.graphicStyleCaptureState()->setLineColor(c.line);
        state.textState().renderingMode = c.mode;
        const platform::TextAttributes attributes = state.textAttributesCaptureState();
        // A font is there even though no Tf has set one, and also in the invisible mode.
        EXPECT_TRUE(attributes.font()) << c.mode;
        EXPECT_TRUE(sameColor(attributes.color(platform::kForegroundColorAttributeName), c.foreground))
            << c.mode;
        EXPECT_TRUE(sameColor(attributes.color(platform::kStrokeColorAttributeName), c.stroke)) << c.mode;
        // Tests presence apart from the value, so a missing width is not mistaken for a width of
        // 0.
        EXPECT_EQ(attributes.contains(platform::kStrokeWidthAttributeName), c.width.has_value()) << c.mode;
        if (c.width) {
            EXPECT_DOUBLE_EQ(attributes.number(platform::kStrokeWidthAttributeName), *c.width) << c.mode;
        }
    }
}

// The table turns code 0x41, A, into 0x5A, Z. The first string is shown in the state pushed by q
// and the second in the one Q brings back, so a Z from each shows that both hold the table and its
// one byte per code.
TEST(VLDPDFCaptureText, PushedStatesKeepDecodingThroughTheCodeTable) {
    TextRun run;
    run.text().font.cmapTable = constructCMapTableWithEncodingNumberLines({{0x41, 0x5A}});
    run.text().font.bytesPerCMapChar = 1;
    run.run("BT q (A) Tj Q (A) Tj");
    EXPECT_EQ(run.collected(), "ZZ");
}

namespace {

// Takes the numbers in the order of the PDF cm and Tm operators: a point (x, y) goes to (a*x + c*y
// + e, b*x + d*y + f).
platform::AffineTransform matrix(double a, double b, double c, double d, double e, double f) {
    return platform::AffineTransform(platform::AffineTransformStruct{a, b, c, d, e, f});
}

Ref<platform::AttributedString> sans(const char* text) {
    return platform::make<platform::AttributedString>(
        std::string_view(text),
        platform::TextAttributes{{std::string(platform::kFontAttributeName), Font::defaultFont(12)}});
}

} // namespace

TEST(VLDPDFRotatedTextPlaceHolder, RunsJoinOnTheSameOrNextLineUnderTheSameTransforms) {
    const platform::AffineTransform user = matrix(0, 1, -1, 0, 100, 100);
    const Ref<platform::AttributedString> first = sans("Hello");
    // The typeset size of the first run gives the places below their meaning: its width leads to
    // where a continuation starts, its height to the next line.
    const platform::Size size = pdfTypesetSize(*first);
    VLDPDFRotatedTextPlaceHolder holder(user, matrix(1, 0, 0, 1, 10, 20), *first);

    // The user transform has to match closely: a shift of 0.01 is already refused.
    EXPECT_FALSE(holder.acceptAppendWithUserTransform(matrix(0, 1, -1, 0, 100.01, 100),
                                                      matrix(1, 0, 0, 1, 10 + size.width, 20), *sans("x")));
    // Here the place is right but the text matrix has a slight skew of 0.01, which is refused as
    // well.
    EXPECT_FALSE(
        holder.acceptAppendWithUserTransform(user, matrix(1, 0.01, 0, 1, 10 + size.width, 20), *sans("x")));
    // A gap of 6 past the end of the run is too wide, while 4 is accepted below, even one unit off
    // the baseline.
    EXPECT_FALSE(
        holder.acceptAppendWithUserTransform(user, matrix(1, 0, 0, 1, 10 + size.width + 6, 20), *sans("x")));
    // A refused run leaves the holder unchanged, so the same holder can go on to the accepted
    // ones.
    EXPECT_EQ(holder.attributedString().utf8String(), "Hello");

    EXPECT_TRUE(holder.acceptAppendWithUserTransform(user, matrix(1, 0, 0, 1, 10 + size.width + 4, 21),
                                                     *sans(" you")));
    // A next line may start near the first one's left edge, here 12 against 10, and a little off a
    // full line height. The texts are put together as they are, with no space or line break added.
    EXPECT_TRUE(holder.acceptAppendWithUserTransform(user, matrix(1, 0, 0, 1, 12, 20 + size.height + 1),
                                                     *sans("Hi")));
    EXPECT_EQ(holder.attributedString().utf8String(), "Hello youHi");
    const Ref<VLDTextArea> area = holder.closeOutGraphic();
    EXPECT_NEAR(area->rotateRadiansText(), std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(area->vldContents()->utf8String(), "Hello youHi");
}

TEST(VLDPDFRotatedTextPlaceHolder, ClosingOutStretchesAndRotatesAboutTheFirstGlyph) {
    struct Case {
        platform::AffineTransform user;
        double rotation, xStretch, yStretch;
    };
    // The user transform is split into a turn and a stretch per axis. Doubling x gives an xStretch
    // of 2, while a scale of 1.0005 is close enough to count as exactly 1. The quarter turn has
    // zeros in a and d, yet must give stretches of 1 and not 0.
    const Case cases[] = {
        {matrix(2, 0, 0, 1, 50, 60), 0, 2, 1},
        {matrix(1.0005, 0, 0, 1, 50, 60), 0, 1, 1},
        {matrix(0, 1, -1, 0, 50, 60), std::numbers::pi / 2, 1, 1},
    };
    for (const Case& c : cases) {
        VLDPDFRotatedTextPlaceHolder holder(c.user, matrix(1, 0, 0, 1, 0, 0), *sans("Ab"));
        const Ref<VLDTextArea> area = holder.closeOutGraphic();
        EXPECT_NEAR(area->rotateRadiansText(), c.rotation, 1e-9);
        EXPECT_NEAR(VLDTextAreaStretch(*area).xStretch(), c.xStretch, 1e-9);
        EXPECT_NEAR(VLDTextAreaStretch(*area).yStretch(), c.yStretch, 1e-9);
    }
}

TEST(VLDPDFRotatedTextPlaceHolder, TurnedTextKeepsItsFirstGlyphAtTheMappedOrigin) {
    // The text matrix's origin (10, 20) under a quarter turn about (50, 60) lands at (30, 70).
    VLDPDFRotatedTextPlaceHolder holder(matrix(0, 1, -1, 0, 50, 60), matrix(1, 0, 0, 1, 10, 20), *sans("Ab"));
    const Ref<VLDTextArea> area = holder.closeOutGraphic();
    const double angle = area->rotateRadiansText();
    EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-9);
    const platform::Point glyph = VLDTextAreaGlyphMeasures(*area).glyphOrigin();
    // The area is drawn turned about its centre, but glyphOrigin is given before the turn. The
    // sums below turn it by hand; at a quarter turn they come down to x = centre.x - (glyph.y -
    // centre.y) and y = centre.y + (glyph.x - centre.x).
    const platform::Point centre = VLDTextAreaTurn(*area).centerTextArea();
    const double x =
        centre.x + (glyph.x - centre.x) * std::cos(angle) - (glyph.y - centre.y) * std::sin(angle);
    const double y =
        centre.y + (glyph.x - centre.x) * std::sin(angle) + (glyph.y - centre.y) * std::cos(angle);
    EXPECT_NEAR(x, 30, 1e-6);
    EXPECT_NEAR(y, 70, 1e-6);
}

namespace {

// The box is 200 wide whatever the text, so neighbouring areas overlap and their gaps can only be
// found from the text itself.
Ref<VLDTextArea> areaAt(const char* text, double x) {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    // Without this the padding would push the first glyph in from x, and the gaps worked out from
    // glyph widths would be off.
    area->setLineFragmentPadding(0);
    area->setVLDContentsWithMutableAttributedString(*sans(text)->mutableCopy());
    area->setHiddenBounds(platform::makeRect(x, 100, 200, 20));
    return area;
}

// Reads each byte as one character, so the text must be plain ASCII.
double widthOf(const char* text) {
    const Ref<const Font> font = Font::defaultFont(12);
    double width = 0;
    for (const char* c = text; *c; ++c)
        width += font->advancementForGlyph(font->glyphForCharacter(static_cast<char32_t>(*c))).width;
    return width;
}

} // namespace

TEST(VLDPDFCaptureText, SingleCharacterRunsOnABaselineBecomeOneArea) {
    const double space = widthOf(" ");
    struct Case {
        double gapInSpaces;
        const char* expected;
    };
    // The gap before DE is given in spaces: 0.4 adds none, 0.8 one and 2.0 two, which fits the
    // half-a-space rule for TJ gaps.
    const Case cases[] = {{0.4, "ABCDE"}, {0.8, "ABC DE"}, {2.0, "ABC  DE"}};
    for (const Case& c : cases) {
        PDFGraphics graphics{areaAt("A", 10), areaAt("B", 10 + widthOf("A")), areaAt("C", 10 + widthOf("AB")),
                             areaAt("DE", 10 + widthOf("ABC") + c.gapInSpaces * space), areaAt("far", 10)};
        // Far below the others' baseline, this area must stay on its own, hence two graphics after
        // merging. It also lengthens the list, so that A, B and C do not fill the last three
        // places, a case tested further down.
        graphics.back()->setHiddenBounds(platform::makeRect(10, 400, 100, 20));
        const PDFGraphics merged = checkForSingleCharTextRunsWithGraphics(graphics, 0);
        ASSERT_EQ(merged.size(), 2u) << c.gapInSpaces;
        EXPECT_EQ(dynamic_cast<const VLDTextArea&>(*merged[0]).vldContents()->utf8String(), c.expected);
    }
    // Three single characters in the last three places stay apart.
    const PDFGraphics tail{areaAt("X", 0), areaAt("A", 10), areaAt("B", 20), areaAt("C", 30)};
    // X is moved off the baseline so that it cannot join and only puts A, B and C in the last
    // three of four places.
    tail[0]->setHiddenBounds(platform::makeRect(0, 400, 100, 20));
    EXPECT_EQ(checkForSingleCharTextRunsWithGraphics(tail, 0).size(), 4u);
}

TEST(VLDPDFCaptureText, RunsTakeTheFontScaleOfTheTextMatrix) {
    struct Case {
        const char* matrix;
        bool autoCombine;
        double size;
        bool placeholder;
    };
    // With Tf at size 1 the matrix alone sets the scale: 10 and 10.1 give (10 + 10.1) / 2 = 10.05,
    // while 10 and 12 give 10. Without combining, the font stays at size 1 and the run is kept in
    // a placeholder.
    const Case cases[] = {
        // Close scales give their mean, not rounded to whole points; far ones the smaller.
        {"10 0 0 10.1 0 0", true, 10.05, false},
        {"10 0 0 12 0 0", true, 10, false},
        {"10 0 0 10.1 0 0", false, 1, true},
    };
    for (const Case& c : cases) {
        TextRun run;
        // Has to be set before the content runs, since it decides which kind of graphic the text
        // becomes.
        run.capture.setAutoCombineText(c.autoCombine);
        run.run(std::string("BT /F1 1 Tf ") + c.matrix + " Tm (A) Tj ET");
        const PDFGraphics& graphics = run.capture.graphicsArray();
        ASSERT_EQ(graphics.size(), 1u) << c.matrix;
        const auto* holder = dynamic_cast<const VLDPDFRotatedTextPlaceHolder*>(graphics[0].get());
        EXPECT_EQ(holder != nullptr, c.placeholder) << c.matrix;
        // The holder gives a plain reference to its text, so a copy is taken to have both branches
        // yield the same owning type.
        const Ref<const platform::AttributedString> text =
            holder ? Ref<const platform::AttributedString>(holder->attributedString().mutableCopy())
                   : dynamic_cast<const VLDTextArea&>(*graphics[0]).vldContents();
        EXPECT_DOUBLE_EQ(text->attributesAtIndex(0).font()->pointSize(), c.size) << c.matrix;
    }
}

// Lines moved down the page one below the other make one text of lines, also when the text matrix turns
// the text space over (as a page drawn from its top does) and the first line was placed by the matrix
// alone; lines moving up the page place each run whole, where it shows.
TEST(VLDPDFCaptureText, LinesDownThePageMakeOneTextAndOtherStepsPlaceEachRun) {
    // The cast to a reference throws for a graphic that is not a text area, so a leftover
    // placeholder fails the test.
    const auto texts = [](const PDFGraphics& graphics) {
        std::vector<std::string> found;
        for (const Ref<VLDGraphic>& graphic : graphics)
            found.push_back(dynamic_cast<const VLDTextArea&>(*graphic).vldContents()->utf8String());
        return found;
    };
    // The harness has no page: a flip stands for the one that puts a page's top first.
    TextRun down;
    // The flip sends y to 800 - y, so the baselines 760, 740 and 720 become 40, 60 and 80: falling
    // y in the content is growing y in the capture, which is down the page.
    down.run("1 0 0 -1 0 800 cm BT /F1 12 Tf 30 760 Td (AB) Tj 0 -20 Td (C) Tj 0 -20 Td (DE) Tj ET");
    EXPECT_EQ(texts(down.capture.graphicsArray()), (std::vector<std::string>{"AB\nC\nDE"}));

    // No cm flip here: the matrix's -12 turns the step of -1.2 into +14.4, so the second baseline
    // goes from 40 to 54.4, down the page again.
    TextRun turned;
    // Text drawn from the top with the matrix turning its space over, as cairo writes it: the two flips
    // cancel.
    turned.run("BT /F1 1 Tf 12 0 0 -12 30 40 Tm (AB) Tj 0 -1.2 Td (C) Tj ET");
    ASSERT_EQ(texts(turned.capture.graphicsArray()), (std::vector<std::string>{"AB\nC"}));
    const auto& first = dynamic_cast<const VLDTextArea&>(*turned.capture.graphicsArray().front());
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(first).glyphOrigin().x, 30, 0.5);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(first).glyphOrigin().y, 40, 0.5)
        << "the first line stays where the matrix put it";

    // With neither flip, the steps of -20 lower y in the capture as well, which is up the page, so
    // the three runs stay apart.
    TextRun up;
    up.run("BT /F1 12 Tf 0 0 Td (AB) Tj 0 -20 Td (C) Tj 0 -20 Td (DE) Tj ET");
    EXPECT_EQ(texts(up.capture.graphicsArray()), (std::vector<std::string>{"AB", "C", "DE"}));
}

// Baselines stand where the PDF puts them: lines set wider or closer than the font's line height, lines
// ended by line feeds that carry a larger font (the one in force when the run ends), and a piece in a
// taller face joining a line.
TEST(VLDPDFCaptureText, BaselinesStandWhereThePDFPutsThem) {
    // Must come before the text is read back below, where VLDGraphic has to make a text area from
    // a property list.
    registerTextGraphicClasses();
    const auto addSecondFont = [](TextRun& run) {
        run.resources.fontDict =
            PdfObject::parse("<< /F1 << /Type /Font /Subtype /TrueType /BaseFont /Sans >> "
                             "/F2 << /Type /Font /Subtype /TrueType /BaseFont /Sans >> >>");
    };
    TextRun lines;
    addSecondFont(lines);
    // Under the flip the baselines are 800 - 700 = 100, then 114 and 124.5. The switch to 30
    // points comes after the last string and must not move any of them.
    lines.run("1 0 0 -1 0 800 cm BT /F1 10 Tf 30 700 Td (AB) Tj 0 -14 Td (CD) Tj 0 -10.5 Td (EF) Tj "
              "/F2 30 Tf ET");
    ASSERT_EQ(lines.capture.graphicsArray().size(), 1u);
    const auto& text = dynamic_cast<const VLDTextArea&>(*lines.capture.graphicsArray()[0]);
    ASSERT_EQ(text.vldContents()->utf8String(), "AB\nCD\nEF");
    // Line breaks count as characters: A is 0, C is 3 and E is 6, the first of each line.
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(text).glyphOriginOfCharacter(0).y, 100, 0.01);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(text).glyphOriginOfCharacter(3).y, 114, 0.01)
        << "wider than the font's line height";
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(text).glyphOriginOfCharacter(6).y, 124.5, 0.01)
        << "closer than the font's line height";
    const Ref<VLDGraphic> stored =
        VLDGraphic::graphicWithPropertyListRepresentation(text.propertyListRepresentation(), nullptr);
    const auto* back = dynamic_cast<const VLDTextArea*>(stored.get());
    ASSERT_TRUE(back);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(*back).glyphOriginOfCharacter(6).y, 124.5, 0.01)
        << "the closer line kept when saved and opened again";

    TextRun joined;
    addSecondFont(joined);
    // Two text objects share the baseline 800 - 700 = 100, the second in a face one point larger.
    // They must become one area whose first glyph has not moved.
    joined.run("1 0 0 -1 0 800 cm BT /F1 10 Tf 30 700 Td (ab) Tj ET BT /F2 11 Tf 44 700 Td (C) Tj ET");
    ASSERT_EQ(joined.capture.graphicsArray().size(), 1u);
    const auto& line = dynamic_cast<const VLDTextArea&>(*joined.capture.graphicsArray()[0]);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(line).glyphOrigin().x, 30, 0.01);
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(line).glyphOrigin().y, 100, 0.01)
        << "the taller face's ascent grows the box upward";
}

// The width is widest + 2.5 * advanceSum / count. 50 with 20 over 4 moves gives 50 + 2.5 * 5 =
// 62.5; a single move gives 50 + 2.5 * 30 = 125. An average of exactly 3 is still used as it is:
// 50 + 7.5 = 57.5.
TEST(VLDPDFCaptureText, TrialWidthIsTheWidestMovePlusTwoAndAHalfAdvances) {
    struct Case {
        double widest, advanceSum;
        long long count;
        double width;
    };
    // Fewer than two moves, or moves averaging below 3, count as an advance of 30.
    const Case cases[] = {{50, 20, 4, 62.5}, {50, 20, 1, 125}, {50, 8, 4, 125}, {50, 12, 4, 57.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(importTrialTextWidth(c.widest, c.advanceSum, c.count), c.width)
            << c.advanceSum << "/" << c.count;
}

TEST(VLDPDFCaptureText, SmallFontsNarrowTheLineFragmentPadding) {
    struct Case {
        const char* size;
        double padding;
    };
    // Read from a fresh area, so the last case means "left alone" whatever the default padding is.
    const double unchanged = VLDTextArea().lineFragmentPadding();
    // Size 3 gets a padding of 1, sizes 4 and 5 get 3, and 7 is already large enough to keep the
    // default.
    const Case cases[] = {{"3", 1}, {"4", 3}, {"5", 3}, {"7", unchanged}};
    for (const Case& c : cases) {
        TextRun run;
        run.run(std::string("BT /F1 ") + c.size + " Tf 10 10 Td (Ab) Tj ET");
        ASSERT_EQ(run.capture.graphicsArray().size(), 1u) << c.size;
        EXPECT_DOUBLE_EQ(
            dynamic_cast<const VLDTextArea&>(*run.capture.graphicsArray()[0]).lineFragmentPadding(),
            c.padding)
            << c.size;
    }
}
