/*
 * Reads TEXT, MTEXT and ATTRIB records into laid-out text areas, writes text out as MTEXT, and
 * checks content, fonts, place, rotation, stretch and ink. Import tests build a small drawing with
 * importedTexts or load a fixture, then look at records through textAt and at graphics through
 * textAreas. Export tests run exportedMText with a table from namedStyleTable. Where a box cannot
 * prove where the letters stand, drawnOnWhite paints the graphic and its dark pixels are counted
 * or located. DXF's y grows upward and the drawing's downward, so rotations come back as a full
 * turn minus the DXF angle.
 */
#include "exchange/dxf/model/DXFMTextEntity.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/GraphicClasses.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFAttribEntity.h"
#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFFontConversions.h"
#include "exchange/dxf/model/DXFFontStyleRecord.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "exchange/dxf/model/DXFMTextParser.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTestPairs.h"
#include "exchange/dxf/output/VLDTextAreaDXF.h"
#include "model/GraphicFakes.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaStretch.h"

#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/FontManager.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

using platform::Ref;

namespace {

// The TABLES section is written even when tables is empty, ahead of the entities. The drawing
// comes back crosslinked, so layers and text areas can be looked at straight away.
Ref<DXFDrawing> importedTexts(const std::string& entities, const std::string& tables = "") {
    return crosslinkedDXFDrawing("0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                                 entities + "0\nENDSEC\n0\nEOF\n");
}

// index counts the records of the file, also those that make no graphic, so it can differ from the
// place in textAreas. A wrong index or a record that is no text throws and fails the test at once.
DXFTextEntity& textAt(const DXFDrawing& drawing, std::size_t index) {
    return dynamic_cast<DXFTextEntity&>(*drawing.dxfEntities()->dxfEntities().at(index));
}

// The pointers belong to the drawing and are good only while the caller holds it. They come layer
// by layer, which is file order only where the texts share a layer.
std::vector<VLDTextArea*> textAreas(const DXFDrawing& drawing) {
    std::vector<VLDTextArea*> areas;
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()))
                areas.push_back(area);
    return areas;
}

// An MTEXT record made for export from text, written, and its pairs from the marker on.
struct Written {
    Ref<DXFMTextEntity> entity;
    std::string text;
};

Written exportedMText(const std::u16string& text, DXFStyleTable& styles, double angle = 0,
                      Ref<const platform::Color> mask = nullptr, std::int32_t revision = kDXFRevision2010) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    // The area is left blank on purpose: the written text comes from mtext, and the place, width
    // 30 and height 2.5 from the arguments below.
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName,
                   platform::FontManager::fontWithFamily("DejaVu Sans", 0, 5, 12));
    const Ref<DXFAttributedString> mtext =
        platform::make<DXFAttributedString>(platform::AttributedString(text, attributes), nullptr, styles);
    const Ref<DXFMTextEntity> entity =
        platform::make<DXFMTextEntity>(*area, 1, 2, 30, angle, mtext, std::move(mask), 2.5, registry);
    // The revision decides how characters outside ASCII are written, so it has to be set before
    // the pairs are made. Setting it afterwards would leave pairs in the form of another revision.
    entity->setDXFExportRevision(revision);
    entity->loadEntityLinePairs();
    return {entity, dxfWrittenPairs(entity->linePairsBase())};
}

Ref<DXFStyleTable> namedStyleTable(const char* standardName) {
    const DXFLinePairList pairs = dxfPairs(std::string("0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\n") +
                                           standardName + "\n0\nSTYLE\n2\nOther\n0\nENDTAB\n");
    std::size_t mark = 0;
    const Ref<DXFStyleTable> styles = platform::make<DXFStyleTable>(pairs, &mark);
    dynamic_cast<DXFFontStyleRecord&>(*styles->styleRecords()[0]).setFromNSAttributes(nullptr, nullptr);
    return styles;
}

// Keeps only the text pieces of a record, in their order, each as its code and its length in
// bytes. That is enough to see where a long text was cut.
std::vector<std::pair<std::int64_t, std::size_t>> textPairs(const DXFLinePairList& pairs) {
    std::vector<std::pair<std::int64_t, std::size_t>> found;
    for (const Ref<DXFLinePair>& pair : pairs)
        if (pair->codeLinePair() == 1 || pair->codeLinePair() == 3)
            found.emplace_back(pair->codeLinePair(), pair->stringLinePair().size());
    return found;
}

// Codes are matched in lower case only, so %%P and %%D stay as they are, and so does an unfinished
// %% at the end. %%u and %%o switch a line on and off. Ranges count characters of the decoded
// text: in a%%obc the overline starts at 1 and, not being switched off, runs 2 characters to the
// end. A range with nothing in it is left out.
TEST(DXFTextEntity, SpecialCharactersDecodeAndSwitchLines) {
    const struct {
        const char* text;
        const char* decoded;
        std::vector<platform::Range> underlines, overlines;
    } rows[] = {
        {"Area %%c12 %%d%%p", "Area \u230012 \u00B0\u00B1", {}, {}},
        {"100%%%", "100%", {}, {}},
        {"%%P %%D %%x", "%%P %%D %%x", {}, {}},
        {"%%uword%%u rest", "word rest", {platform::makeRange(0, 4)}, {}},
        {"a%%obc", "abc", {}, {platform::makeRange(1, 2)}},
        {"%%u%%u%%o", "", {}, {}},
        {"end%%", "end%%", {}, {}},
    };
    for (const auto& row : rows) {
        std::vector<platform::Range> underlines, overlines;
        const std::u16string decoded = DXFTextEntity::decodeSpecialCharacters(
            platform::utf16FromUtf8(row.text), &underlines, &overlines);
        EXPECT_EQ(platform::utf8FromUtf16(decoded), row.decoded) << row.text;
        EXPECT_EQ(underlines, row.underlines) << row.text;
        EXPECT_EQ(overlines, row.overlines) << row.text;
    }
}

TEST(DXFTextEntity, TextsBecomeTextGraphicsOnTheirLayers) {
    const Ref<DXFDrawing> drawing = importedTexts(
        "0\nTEXT\n8\nNotes\n62\n1\n10\n0\n20\n0\n40\n2.5\n1\n%%uArea%%u %%c12\n"
        "0\nMTEXT\n8\nNotes\n10\n0\n20\n10\n40\n2.5\n41\n40\n71\n1\n3\n{\\C3;Gre\n1\nen}\\Pnext\n"
        "0\nTEXT\n8\nNotes\n10\n0\n20\n0\n40\n2.5\n1\n\n");
    ASSERT_TRUE(drawing);
    const std::vector<VLDTextArea*> areas = textAreas(*drawing);
    ASSERT_EQ(areas.size(), 2u) << "an empty text makes no graphic";
    EXPECT_EQ(areas[0]->vldContents()->utf8String(), "Area \u230012");
    // %%u encloses the four letters of Area, so index 0 is underlined and the space at index 4 is
    // not.
    EXPECT_EQ(areas[0]->vldContents()->attributesAtIndex(0).number(platform::kUnderlineStyleAttributeName),
              1);
    EXPECT_EQ(areas[0]->vldContents()->attributesAtIndex(4).number(platform::kUnderlineStyleAttributeName),
              0);
    const Ref<const platform::Color> red =
        areas[0]->vldContents()->attributesAtIndex(0).color(platform::kForegroundColorAttributeName);
    ASSERT_TRUE(red) << "a TEXT's colour is its characters' colour";
    EXPECT_GT(red->redComponent(), 0.9);
    // The record's colour goes to the characters, and the box of the text area must not be
    // outlined.
    EXPECT_FALSE(areas[0]->graphicStyle()->drawsLine());
    // The pieces join to {\C3;Green}\Pnext before any code is decoded. Decoded one at a time, the
    // group opened in the first piece would not be closed until the second.
    EXPECT_EQ(areas[1]->vldContents()->utf8String(), "Green\nnext") << "code 3 pieces come first";
    for (VLDTextArea* area : areas) {
        ASSERT_TRUE(area->graphicLayer()) << "placed on a layer";
        EXPECT_FALSE(area->typingWatch().typingWatchArmed()) << "read, not typed";
    }
}

TEST(DXFTextEntity, JustificationAndRotationPlaceTheText) {
    const Ref<DXFDrawing> drawing =
        importedTexts("0\nTEXT\n10\n0\n20\n0\n40\n2\n1\nRight\n72\n2\n11\n50\n21\n0\n"
                      "0\nTEXT\n10\n10\n20\n0\n40\n2\n1\nPlain\n11\n50\n21\n0\n"
                      "0\nTEXT\n10\n0\n20\n0\n40\n2\n1\nUp\n50\n90\n"
                      "0\nTEXT\n10\n0\n20\n0\n40\n2\n1\nFlat\n50\n0\n"
                      "0\nMTEXT\n10\n0\n20\n0\n40\n2\n1\nUp too\n11\n0\n21\n1\n"
                      "0\nMTEXT\n10\n0\n20\n0\n40\n2\n1\nLast wins\n11\n0\n21\n1\n50\n0\n");
    ASSERT_TRUE(drawing);
    const DXFHeaderSection& header = *drawing->dxfHeader();
    const DXFTextEntity& right = textAt(*drawing, 0);
    // The first record has 72 = 2 and so uses its point in 11 and 21. The second has such a point
    // too but no justification, and must stay at its insertion point in 10 and 20.
    ASSERT_TRUE(right.useSecondAlignmentPoint());
    EXPECT_NEAR(right.vldTextRect().origin.x + right.vldTextRect().size.width,
                header.vldPointWithDXFX(50, 0).x, 1e-9)
        << "right-justified text ends at its second point";
    const DXFTextEntity& plain = textAt(*drawing, 1);
    EXPECT_FALSE(plain.useSecondAlignmentPoint());
    // The box starts kLeftMargin to the left of the insertion point, so that the first letter
    // inside it stands on the point.
    EXPECT_NEAR(plain.vldTextRect().origin.x + DXFTextEntity::kLeftMargin, plain.positionPt().x, 1e-9);
    // 90 degrees up in DXF is three quarters of a turn here, because y is mirrored.
    EXPECT_NEAR(textAt(*drawing, 2).rotationTextEntityAngle(), 3 * std::numbers::pi / 2, 1e-12);
    // No rotation must stay exactly 0. Taking it from a full turn like the other angles would give
    // 2 pi, the same direction but a different number.
    EXPECT_EQ(textAt(*drawing, 3).rotationTextEntityAngle(), 0);
    // An MTEXT can give its direction as a vector. (0, 1) in 11 and 21 points up, the same as 90
    // degrees in 50. In the last record a 50 of 0 follows the vector and wins.
    EXPECT_NEAR(textAt(*drawing, 4).rotationTextEntityAngle(), 3 * std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(textAt(*drawing, 5).rotationTextEntityAngle(), 0);
    const std::vector<VLDTextArea*> areas = textAreas(*drawing);
    ASSERT_EQ(areas.size(), 6u);
    EXPECT_NEAR(areas[2]->rotationRadians(), 3 * std::numbers::pi / 2, 1e-12);
    // The box alone would not show a wrong padding or ascender, so the origin of the first
    // laid-out glyph is compared with the insertion point.
    const platform::Point baseline = VLDTextAreaGlyphMeasures(*areas[1]).glyphOrigin();
    EXPECT_NEAR(baseline.x, plain.positionPt().x, 1e-6) << "the first glyph starts at the insertion point";
    EXPECT_NEAR(baseline.y, plain.positionPt().y, 1e-6) << "on its baseline";
    EXPECT_NEAR(VLDTextAreaGlyphMeasures(*areas[0]).glyphOrigin().y, header.vldPointWithDXFX(50, 0).y, 1e-6);
}

TEST(DXFTextEntity, TextsMeasuredAsTheirLayersConvertThemMatchTextsMeasuredAtOnce) {
    // Recording font conversions measures every text in one pass before the layers are built; otherwise
    // the drawing's own texts are measured as each is converted. Both must make the same graphics.
    const std::string entities = "0\nTEXT\n8\nNotes\n10\n0\n20\n0\n40\n2\n1\nRight\n72\n2\n11\n50\n21\n0\n"
                                 "0\nTEXT\n8\nNotes\n10\n0\n20\n0\n40\n2\n1\nFitted\n72\n5\n11\n40\n21\n0\n"
                                 "0\nTEXT\n8\nOther\n10\n5\n20\n5\n40\n3\n1\nTurned\n50\n30\n"
                                 "0\nTEXT\n8\nOther\n10\n5\n20\n5\n40\n3\n1\nBack\n71\n2\n"
                                 "0\nMTEXT\n8\nNotes\n10\n0\n20\n10\n40\n2.5\n41\n40\n71\n5\n1\nTwo\\Plines\n"
                                 "0\nATTRIB\n8\nNotes\n10\n0\n20\n20\n40\n2\n1\nHidden\n70\n1\n"
                                 "0\nATTRIB\n8\nNotes\n10\n0\n20\n20\n40\n2\n1\nShown\n70\n0\n";
    const std::string tables = "0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nNotes\n70\n0\n62\n7\n0\nENDTAB\n";
    const Ref<DXFDrawing> converted = importedTexts(entities, tables);
    Ref<DXFDrawing> atOnce;
    {
        // The object records from its construction to the closing brace, so it needs a name and
        // has to outlive the import. The drawing itself is kept outside the block.
        const DXFFontConversions recording;
        atOnce = importedTexts(entities, tables);
    }
    ASSERT_TRUE(converted && atOnce);
    const std::vector<VLDTextArea*> areas = textAreas(*converted);
    const std::vector<VLDTextArea*> expected = textAreas(*atOnce);
    ASSERT_EQ(areas.size(), expected.size());
    // Seven records are read. The attribute with 70 = 1 is hidden, and the text with 71 = 2 sits
    // inside another graphic that mirrors it, so textAreas does not meet it as a text area.
    ASSERT_EQ(areas.size(), 5u) << "every text but the hidden attribute and the backward one in its mirror";
    for (std::size_t i = 0; i < areas.size(); ++i) {
        SCOPED_TRACE(areas[i]->vldContents()->utf8String());
        EXPECT_EQ(areas[i]->vldContents()->utf8String(), expected[i]->vldContents()->utf8String());
        // Boxes, angles and origins are compared exactly, without a tolerance: both ways of
        // measuring have to do the same arithmetic, not just come close.
        EXPECT_EQ(areas[i]->hiddenBounds(), expected[i]->hiddenBounds());
        EXPECT_EQ(areas[i]->rotationRadians(), expected[i]->rotationRadians());
        EXPECT_EQ(VLDTextAreaGlyphMeasures(*areas[i]).glyphOrigin(),
                  VLDTextAreaGlyphMeasures(*expected[i]).glyphOrigin());
    }
    // Goes over the records rather than the graphics, so the rectangles of the hidden and the
    // backward text are compared as well.
    for (std::size_t i = 0; i < converted->dxfEntities()->dxfEntities().size(); ++i)
        EXPECT_EQ(textAt(*converted, i).vldTextRect(), textAt(*atOnce, i).vldTextRect()) << i;
    // Takes the bounds of each graphic of any class, which brings in the mirrored text that
    // textAreas leaves out. makeBoundsValid comes first so that the bounds read are up to date.
    const auto shownBounds = [](const DXFDrawing& drawing) {
        std::vector<platform::Rect> bounds;
        for (const Ref<VLDLayer>& layer : drawing.vldLayers())
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
                graphic->makeBoundsValid();
                bounds.push_back(graphic->visibleBounds());
            }
        return bounds;
    };
    EXPECT_EQ(shownBounds(*converted), shownBounds(*atOnce)) << "the mirrored text too";
}

TEST(DXFTextEntity, ExtentsHoldTurnedAndHangingTexts) {
    // Backward and upside-down texts, and a text in a plane seen from below (backward at x = -10), reach
    // the other way from their insertion points.
    const Ref<DXFDrawing> drawing = importedTexts("0\nTEXT\n10\n10\n20\n20\n40\n2\n1\nabcde\n"
                                                  "0\nTEXT\n10\n10\n20\n20\n40\n2\n1\nabcde\n50\n90\n"
                                                  "0\nMTEXT\n10\n10\n20\n20\n40\n2\n41\n30\n71\n1\n1\nx\n"
                                                  "0\nMTEXT\n10\n10\n20\n20\n40\n2\n41\n30\n71\n9\n1\nx\n"
                                                  "0\nTEXT\n10\n10\n20\n20\n40\n2\n1\nabcde\n71\n2\n"
                                                  "0\nTEXT\n10\n10\n20\n20\n40\n2\n1\nabcde\n71\n4\n"
                                                  "0\nTEXT\n10\n10\n20\n20\n40\n2\n1\nabcde\n230\n-1\n");
    ASSERT_TRUE(drawing);
    // Five letters of height 2 are counted as 6 wide. Turned by 90 degrees about (10, 20), that
    // box runs from x = 8 to 10 and y = 20 to 26. An MTEXT uses its width of 30 instead:
    // attachment 1 hangs it down to y = 18, attachment 9 puts it left of the point, 10 - 30 = -20.
    // Backward text starts at 10 - 6 = 4, and the plane seen from below turns x = 10 into -10 and
    // then runs 6 further left, to -16.
    const struct {
        double x, y, width, height;
    } expected[] = {{10, 20, 6, 2}, {8, 20, 2, 6},  {10, 18, 30, 2}, {-20, 20, 30, 2},
                    {4, 20, 6, 2},  {10, 18, 6, 2}, {-16, 20, 6, 2}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const platform::Rect bounds = textAt(*drawing, i).dxfBounds();
        EXPECT_NEAR(bounds.origin.x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(bounds.origin.y, expected[i].y, 1e-9) << i;
        EXPECT_NEAR(bounds.size.width, expected[i].width, 1e-9) << i;
        EXPECT_NEAR(bounds.size.height, expected[i].height, 1e-9) << i;
    }
}

TEST(DXFTextEntity, TurnedTextsTurnAboutTheirInsertionPoint) {
    const Ref<DXFDrawing> drawing = importedTexts(
        "0\nTEXT\n10\n0\n20\n0\n40\n1\n1\nx\n0\nTEXT\n10\n100\n20\n0\n40\n20\n1\nUpward\n50\n90\n");
    ASSERT_TRUE(drawing);
    // The turn must leave this point where it is. A turn about the middle of the box would carry
    // the text away from it.
    const platform::Point pivot = textAt(*drawing, 1).positionPt();
    const std::vector<VLDTextArea*> areas = textAreas(*drawing);
    ASSERT_EQ(areas.size(), 2u);
    // Read upward, the text starts at the insertion point and its glyphs' tops point left of it.
    const platform::Rect shown = areas[1]->visibleBounds();
    // The margins are given in parts of the font size, as side bearings and descent grow with it.
    // Half a size tells the right place from one that is off by a whole letter.
    const double fontSize = areas[1]->vldContents()->attributesAtIndex(0).font()->pointSize();
    EXPECT_NEAR(shown.origin.y + shown.size.height, pivot.y, 0.5 * fontSize)
        << "its first letter at the point";
    EXPECT_LT(shown.origin.x, pivot.x - 0.5 * fontSize) << "its letters' tops left of the point";
    EXPECT_NEAR(shown.origin.x + shown.size.width, pivot.x, 0.5 * fontSize)
        << "its baseline through the point";
}

TEST(DXFTextEntity, TheGlyphOriginIsTheFirstFontsAscender) {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<platform::AttributedString>(std::u16string()));
    // Without characters there is no font to ask, and the origin falls back to (0, 0).
    EXPECT_EQ(dxfGlyphOrigin(*area), (platform::Point{0, 0}));
    const Ref<const platform::Font> font = platform::FontManager::fontWithFamily("DejaVu Serif", 0, 5, 20);
    platform::MutableAttributedString text("A", {{std::string(platform::kFontAttributeName), font}});
    // The second letter is twice as large, so a line measured by its tallest font would put the
    // origin lower than the 20-point font alone does. The expected value is the ascender of the
    // first font.
    text.appendAttributedString(
        platform::AttributedString("b", {{std::string(platform::kFontAttributeName), font->withSize(40)}}));
    area->setVLDContents(text.mutableCopy());
    EXPECT_EQ(dxfGlyphOrigin(*area), (platform::Point{0, font->ascender()}));
}

TEST(DXFTextEntity, MTextAttachmentMovesTheLaidOutBox) {
    const Ref<DXFDrawing> drawing = importedTexts("0\nMTEXT\n10\n5\n20\n5\n40\n2\n41\n30\n71\n1\n1\nBox\n"
                                                  "0\nMTEXT\n10\n5\n20\n5\n40\n2\n41\n30\n71\n5\n1\nBox\n");
    ASSERT_TRUE(drawing);
    const std::vector<VLDTextArea*> areas = textAreas(*drawing);
    ASSERT_EQ(areas.size(), 2u);
    const platform::Rect topLeft = areas[0]->hiddenBounds();
    const platform::Rect centred = areas[1]->hiddenBounds();
    // Attachment 1 has the insertion point at the box's top left and attachment 5 at its centre,
    // so the second box lies half a width further left and also higher.
    EXPECT_NEAR(centred.origin.x, topLeft.origin.x - topLeft.size.width / 2, 1e-9);
    // Where the rows put the capitals is drawn below (AttachmentRowsPlaceCapitalsAndBaselines).
    EXPECT_LT(centred.origin.y, topLeft.origin.y);
    // The box may be wider than the 30 units of the record because of its padding, but not
    // narrower, or lines that fitted would wrap.
    EXPECT_GE(topLeft.size.width, 30 * drawing->dxfHeader()->autocadUnitScale() - 1e-9);
}

// The builder for a caller that places the text itself: the record's box as laid out (a padding to the
// left, a descent down), not moved by the attachment point, in the given document; a text record lays
// no annotation.
TEST(DXFMTextEntity, TheDocumentBuilderKeepsTheBoxWhereTheRecordPutsIt) {
    const Ref<DXFDrawing> drawing = importedTexts("0\nMTEXT\n10\n5\n20\n5\n40\n2\n41\n30\n71\n5\n1\nBox\n");
    ASSERT_TRUE(drawing);
    auto& entity = dynamic_cast<DXFMTextEntity&>(textAt(*drawing, 0));
    // The area keeps this document's address. document is declared before area, so it is still
    // there when the area is released at the end of the test.
    FakeDocument document;
    const Ref<VLDTextArea> area = entity.vldTextAreaWithZone(&document);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->graphicDocument(), &document);
    const platform::Rect box = entity.vldTextRect();
    // Centring on the insertion point would move the box by half its width, 15 drawing units.
    EXPECT_NEAR(area->hiddenBounds().origin.x, box.origin.x, 6);
    EXPECT_NEAR(area->hiddenBounds().origin.y, box.origin.y, 4);
    EXPECT_GE(area->hiddenBounds().size.width, box.size.width - 1e-9);
    EXPECT_EQ(area->vldContents()->string(), u"Box");
    EXPECT_FALSE(entity.vldAnnotationWithZone(&document));
}

// \P becomes a line end and \~ a no-break space, while escaped braces and backslashes become
// themselves. Other codes lose only their backslash, so \L leaves an L and small \p a p. A single
// backslash at the end has nothing to escape and stays.
TEST(DXFAttributedString, CleanedEscapesLeavePlainText) {
    const struct Case {
        std::u16string text, expected;
    } cases[] = {
        {u"A\\PB", u"A\nB"},         {u"A\\{B\\}", u"A{B}"}, {u"A\\\\B", u"A\\B"}, {u"\\LUnder", u"LUnder"},
        {u"end\\", u"end\\"},        {u"\\p", u"p"},         {u"plain", u"plain"}, {u"", u""},
        {u"10\\~mm", u"10\u00A0mm"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(DXFAttributedString::cleanEscapesWithTextString(row.text), row.expected)
            << platform::utf8FromUtf16(row.text);
}

TEST(DXFTextEntity, StylesGiveFontsHeightsAndWidths) {
    const Ref<DXFDrawing> drawing = importedTexts(
        "0\nTEXT\n10\n0\n20\n0\n40\n0\n7\nnarrow\n1\nStyled\n0\nTEXT\n10\n0\n20\n0\n40\n3\n7\nNone\n1\nX\n",
        "0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nNarrow\n40\n4\n41\n0.8\n3\nserif.ttf\n1001\nACAD\n"
        "1000\nDejaVu Serif\n1071\n33554432\n0\nENDTAB\n");
    ASSERT_TRUE(drawing);
    const DXFTextEntity& styled = textAt(*drawing, 0);
    // The record asks for narrow and the table has Narrow, so style names are matched without
    // regard to case. The factor 0.8 comes from the style's 41, as the record has none.
    EXPECT_EQ(styled.xStretchFactor(), 0.8);
    const Ref<const platform::Font> font =
        styled.dxfAttributedString()->attributedString()->attributesAtIndex(0).font();
    ASSERT_TRUE(font);
    // The family is the one named in the style's ACAD data, not a name made from the file
    // serif.ttf.
    EXPECT_EQ(font->familyName(), "DejaVu Serif");
    EXPECT_TRUE(font->traits() & platform::kBoldFontMask);
    EXPECT_EQ(textAt(*drawing, 1).xStretchFactor(), 1) << "an unknown style gives no width factor";
    ASSERT_EQ(textAreas(*drawing).size(), 2u);
    // The factor has to reach the graphic too, since a right value in the record alone would still
    // draw the text at its normal width.
    EXPECT_EQ(VLDTextAreaStretch(*textAreas(*drawing)[0]).xStretch(), 0.8);
}

TEST(DXFMTextEntity, LongTextsArePiecedAndReadBackWhole) {
    const Ref<DXFStyleTable> styles = namedStyleTable("Standard");
    // All pieces but the last have code 3 and the last has code 1: 600 characters give 250, 250
    // and 100. Exactly 250 fit into one piece without an empty one after it, and an empty text
    // still writes its code 1 pair.
    const struct {
        std::size_t length;
        std::vector<std::pair<std::int64_t, std::size_t>> pieces;
    } rows[] = {
        {600, {{3, 250}, {3, 250}, {1, 100}}},
        {250, {{1, 250}}},
        {251, {{3, 250}, {1, 1}}},
        {0, {{1, 0}}},
    };
    for (const auto& row : rows) {
        std::u16string text;
        // The letters repeat every 26 characters and a piece holds 250, which is no multiple of
        // 26. The second piece thus starts with q instead of a, and pieces joined in the wrong
        // order would not match.
        for (std::size_t i = 0; i < row.length; ++i)
            text += static_cast<char16_t>(u'a' + i % 26);
        const Written out = exportedMText(text, *styles);
        EXPECT_EQ(textPairs(out.entity->linePairsBase()), row.pieces) << row.length;
        const DXFLinePairList pairs = dxfPairs(out.text);
        std::size_t mark = 0;
        const Ref<DXFMTextEntity> back = platform::make<DXFMTextEntity>(pairs, &mark);
        EXPECT_EQ(back->textTextEntity(), text) << row.length;
    }
    // ab and the 7 characters of the font code make 9, one more than the 8 allowed, so the cut is
    // moved in front of the code. The next piece then takes the code and one letter.
    EXPECT_EQ(DXFMTextEntity::mtextPieces("ab\\fX|b1;cd", 8),
              (std::vector<std::string>{"ab", "\\fX|b1;c", "d"}));
    EXPECT_EQ(DXFMTextEntity::mtextPieces("ab\\fX|b1;cd", 4),
              (std::vector<std::string>{"ab", "\\fX|", "b1;c", "d"}))
        << "a code longer than a piece is cut all the same";
    // The limit counts bytes of UTF-8. The accented letter has two, so it does not fit behind the
    // a and must not be split between pieces either.
    EXPECT_EQ(DXFMTextEntity::mtextPieces("a\u00E9b", 2), (std::vector<std::string>{"a", "\u00E9", "b"}));
    EXPECT_EQ(DXFMTextEntity::mtextPieces("x\\U+00B0y", 7), (std::vector<std::string>{"x", "\\U+00B0", "y"}));
    // The text is four backslashes, two escaped ones. A piece of 3 would separate the second pair
    // and change its meaning, so each piece stops at 2.
    EXPECT_EQ(DXFMTextEntity::mtextPieces("\\\\\\\\", 3), (std::vector<std::string>{"\\\\", "\\\\"}));
}

TEST(DXFMTextEntity, TheStandardStyleIsNeverNamed) {
    for (const char* name : {"Standard", "STANDARD", "standard", "Other"}) {
        const Ref<DXFStyleTable> styles = namedStyleTable(name);
        const Written out = exportedMText(u"Hello", *styles);
        // Looks for a line holding only 7, the code of the style name. The name Standard is left
        // out in whatever case it is written, while Other has to be named.
        const bool named = out.text.find("\n7\n") != std::string::npos;
        EXPECT_EQ(named, std::string(name) == "Other") << name << "\n" << out.text;
    }
    const Ref<DXFStyleTable> styles = namedStyleTable("Standard");
    const Written turned = exportedMText(u"Up", *styles, std::numbers::pi / 2);
    // The angle is written as the direction (0, 1) in 11 and 21. In doubles the cosine of pi / 2
    // is about 6e-17, so the expected plain 0 also shows that such a remainder is not written out.
    EXPECT_NE(turned.text.find("71\n1\n72\n5\n1\nUp\n11\n0\n21\n1\n"), std::string::npos) << turned.text;
    EXPECT_NE(turned.text.find("40\n2.5\n41\n30\n"), std::string::npos) << turned.text;
}

VLDTextArea* areaWithText(const std::vector<VLDTextArea*>& areas, const std::string& start) {
    for (VLDTextArea* area : areas)
        if (area->vldContents()->utf8String().rfind(start, 0) == 0)
            return area;
    // The failure is noted here, where the text looked for is known. The null result still has to
    // be stopped by an ASSERT in the caller.
    ADD_FAILURE() << "no text starting " << start;
    return nullptr;
}

Ref<DXFDrawing> peerTextDrawing() {
    // The file is opened in binary mode so that its line ends reach the reader as they are stored.
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/exchange/dxf/ezdxf-r2010-texts-two-styles.dxf",
                     std::ios::binary);
    return crosslinkedDXFDrawing(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The size of the bitmap, shared by drawing and by the loops that search it. One pixel is one
// drawing point, so ink further out than half of it is cut off when the point of interest is in
// the middle.
constexpr int kDrawnWidth = 600, kDrawnHeight = 300;

// A graphic drawn on white, moved by shift.
Ref<platform::BitmapImageRep> drawnOnWhite(const VLDGraphic& graphic, platform::Point shift) {
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        kDrawnWidth, kDrawnHeight, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
    // darkAt takes a pixel of zeros for ink, so the ground has to be white before anything is
    // drawn.
    context->fillRect(platform::makeRect(0, 0, kDrawnWidth, kDrawnHeight), *platform::Color::white());
    context->concatenate(platform::AffineTransform::translation(shift.x, shift.y));
    // The rectangle reaches 10000 points to each side of the origin, so it leaves out nothing of
    // the small drawings used here.
    graphic.drawWithRect(*context, platform::makeRect(-1e4, -1e4, 2e4, 2e4),
                         VLDColorModification::noColorMod(), true);
    // Drawing has to be finished before the caller reads pixels from the bitmap.
    context->flushGraphics();
    return bitmap;
}

bool darkAt(const platform::BitmapImageRep& bitmap, int x, int y) {
    unsigned samples[4] = {};
    bitmap.getPixel(x, y, samples);
    // The three colour samples add up to 765 for white, so 400 is a little over half. Letters in
    // pure red at 255 count as dark, and so do the darker pixels of smoothed edges. The alpha
    // sample is left out.
    return samples[0] + samples[1] + samples[2] < 400;
}

// The dark pixels of a graphic drawn on white with its box's origin at (20, 20).
int darkPixels(const VLDGraphic& graphic) {
    // The box decides the shift, so a text can be counted wherever it lay in the drawing. A box
    // that is far from its letters would move them off the bitmap and give a low count.
    const platform::Rect box = graphic.hiddenBounds();
    const Ref<platform::BitmapImageRep> bitmap =
        drawnOnWhite(graphic, {20 - box.origin.x, 20 - box.origin.y});
    int dark = 0;
    for (int y = 0; y < kDrawnHeight; ++y)
        for (int x = 0; x < kDrawnWidth; ++x)
            dark += darkAt(*bitmap, x, y);
    return dark;
}

// The text with each character's family, size, traits, colour and underline, as drawing shows them.
std::string shownStyle(const platform::AttributedString& text) {
    std::string out = text.utf8String();
    // Colours are compared in steps of 1/255, so that small differences from storing a component
    // as text do not count as another colour.
    const auto byte = [](double c) { return std::to_string(std::lround(c * 255)); };
    for (std::size_t i = 0; i < text.length(); ++i) {
        const platform::TextAttributes& attributes = text.attributesAtIndex(i);
        const Ref<const platform::Font> font = attributes.font();
        const Ref<const platform::Color> colour = attributes.color(platform::kForegroundColorAttributeName);
        // A character without a font gives a dash, so a font lost on the way shows up as a
        // difference rather than a crash.
        out += "|" + (font ? font->familyName() + " " + std::to_string(font->pointSize()) + " " +
                                 std::to_string(font->traits() &
                                                (platform::kBoldFontMask | platform::kItalicFontMask))
                           : std::string("-"));
        out += colour ? " " + byte(colour->redComponent()) + "," + byte(colour->greenComponent()) + "," +
                            byte(colour->blueComponent())
                      : std::string(" none");
        out += " u" + std::to_string(attributes.number(platform::kUnderlineStyleAttributeName));
    }
    return out;
}

// Opening a drawing stores its layers and reads them back; a box that only just held its lines lost
// them to the stored digits and drew nothing but the empty-text mark.
TEST(DXFTextEntity, ImportedTextsStillDrawOnceStoredAndReadAgain) {
    // The classes have to be registered before a property list can be turned back into a graphic
    // of its class.
    registerGraphicClasses();
    const Ref<DXFDrawing> drawing = peerTextDrawing();
    ASSERT_TRUE(drawing);
    for (VLDTextArea* area : textAreas(*drawing)) {
        const Ref<VLDGraphic> stored =
            VLDGraphic::graphicWithPropertyListRepresentation(area->propertyListRepresentation(), nullptr);
        const auto* again = dynamic_cast<VLDTextArea*>(stored.get());
        ASSERT_TRUE(again);
        const std::string text = area->vldContents()->utf8String();
        // The pixels are counted on the graphic read back, not on the one imported. More than 100
        // means that letters were drawn and not only the mark.
        EXPECT_GT(darkPixels(*stored), 100) << text;
        EXPECT_EQ(shownStyle(*again->vldContents()), shownStyle(*area->vldContents())) << text;
        EXPECT_NEAR(again->rotationRadians(), area->rotationRadians(), 1e-9) << text;
        EXPECT_NEAR(VLDTextAreaStretch(*again).xStretch(), VLDTextAreaStretch(*area).xStretch(), 1e-9)
            << text;
    }
}

// A drawing ezdxf, an independent DXF library, wrote with two text styles, TEXT and MTEXT entities.
TEST(DXFTextEntity, APeerDrawingShowsItsTextsFontsAndRotations) {
    const Ref<DXFDrawing> drawing = peerTextDrawing();
    ASSERT_TRUE(drawing);
    const std::vector<VLDTextArea*> areas = textAreas(*drawing);
    ASSERT_EQ(areas.size(), 4u);
    const auto familyAt = [](VLDTextArea* area, std::size_t index) {
        return area->vldContents()->attributesAtIndex(index).font()->familyName();
    };

    VLDTextArea* serif = areaWithText(areas, "Area");
    ASSERT_TRUE(serif);
    EXPECT_EQ(serif->vldContents()->utf8String(), "Area \u230012 \u00B0\u00B1");
    EXPECT_EQ(familyAt(serif, 0), "DejaVu Serif");
    // The text stands at 30 degrees in the file, which the mirrored y turns into 330.
    EXPECT_NEAR(serif->rotationRadians(), 2 * std::numbers::pi - std::numbers::pi / 6, 1e-9);
    EXPECT_NEAR(VLDTextAreaStretch(*serif).xStretch(), 0.9, 1e-12);
    EXPECT_EQ(dynamic_cast<VLDLayer*>(serif->graphicLayer())->layerName(), "Notes");

    VLDTextArea* mono = areaWithText(areas, "Underlined");
    ASSERT_TRUE(mono);
    EXPECT_EQ(familyAt(mono, 0), "DejaVu Sans Mono");
    EXPECT_TRUE(mono->vldContents()->attributesAtIndex(0).font()->traits() & platform::kBoldFontMask);
    // Underlined has ten letters, so index 9 is its last one and index 10 the first character
    // after the underline was switched off.
    EXPECT_EQ(mono->vldContents()->attributesAtIndex(9).number(platform::kUnderlineStyleAttributeName), 1);
    EXPECT_EQ(mono->vldContents()->attributesAtIndex(10).number(platform::kUnderlineStyleAttributeName), 0);

    VLDTextArea* formatted = areaWithText(areas, "Red");
    ASSERT_TRUE(formatted);
    const Ref<const platform::AttributedString> contents = formatted->vldContents();
    EXPECT_EQ(contents->utf8String(), "Red and green\nBold mono\nBig 1 2 end")
        << "a stacked text shows on its line";
    const auto colourAt = [&](std::size_t index) {
        return contents->attributesAtIndex(index).color(platform::kForegroundColorAttributeName);
    };
    ASSERT_TRUE(colourAt(0) && colourAt(8));
    EXPECT_GT(colourAt(0)->redComponent(), 0.9);
    // Index 8 is the g of green. Its red is checked as well, because white or yellow would also
    // have a high green part.
    EXPECT_GT(colourAt(8)->greenComponent(), 0.9);
    EXPECT_LT(colourAt(8)->redComponent(), 0.1);
    // The first line has 13 characters and the line end is number 13, so index 14 is the B of
    // Bold.
    EXPECT_EQ(familyAt(formatted, 14), "DejaVu Sans Mono");
    // find answers a byte offset, which serves as a character index here only because the text is
    // plain ASCII.
    const std::size_t big = contents->utf8String().find("Big");
    EXPECT_NEAR(contents->attributesAtIndex(big).font()->pointSize(),
                2 * contents->attributesAtIndex(0).font()->pointSize(), 1e-9);
    EXPECT_EQ(dynamic_cast<VLDLayer*>(formatted->graphicLayer())->layerName(), "Titles");

    VLDTextArea* turned = areaWithText(areas, "Turned");
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->rotationRadians(), 3 * std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(familyAt(turned, 0), "DejaVu Serif");
}

TEST(DXFMTextEntity, MasksAndCharactersFollowTheExport) {
    const Ref<DXFStyleTable> styles = namedStyleTable("Standard");
    const Written masked = exportedMText(u"On white", *styles, 0, platform::Color::calibratedRGB(1, 1, 1));
    // The mask's pairs come directly after the text. The unmasked export below has no 90 pair at
    // all.
    EXPECT_NE(masked.text.find("1\nOn white\n90\n1\n63\n250\n45\n1.15\n"), std::string::npos) << masked.text;
    EXPECT_EQ(exportedMText(u"Plain", *styles).text.find("\n90\n"), std::string::npos);
    // The same degree sign is written as \U+00B0 for revision 2004 and as UTF-8 for 2007. The
    // search begins with the line end before the code, so a piece that merely ends in this text
    // would not match.
    EXPECT_NE(
        exportedMText(u"90\u00B0", *styles, 0, nullptr, kDXFRevision2004).text.find("\n1\n90\\U+00B0\n"),
        std::string::npos);
    EXPECT_NE(exportedMText(u"90\u00B0", *styles, 0, nullptr, kDXFRevision2007).text.find("\n1\n90\u00B0\n"),
              std::string::npos);
}

TEST(DXFTextEntity, RecordsMissingOrHostileValuesStillShowText) {
    registerGraphicClasses();
    // The first record has neither text nor height and makes no graphic. The others each lack or
    // spoil something: a height of -5, codes that break off with an attachment of 42 and a huge
    // negative width, and a height of 1e8. They must still show.
    const Ref<DXFDrawing> drawing =
        importedTexts("0\nTEXT\n10\n0\n20\n0\n0\nTEXT\n1\nno place\n40\n-5\n"
                      "0\nMTEXT\n10\n0\n20\n0\n1\n\\H;{\\f;\\C;\\U+;\n71\n42\n41\n-1e9\n"
                      "0\nTEXT\n10\n0\n20\n0\n40\n1e8\n1\nHuge\n");
    ASSERT_TRUE(drawing);
    const std::vector<VLDTextArea*> areas = textAreas(*drawing);
    ASSERT_EQ(areas.size(), 3u);
    for (VLDTextArea* area : areas) {
        ASSERT_TRUE(area->vldContents());
        // The cap holds for whatever height the file asks for, so 1e8 does not reach the font.
        EXPECT_LE(area->vldContents()->attributesAtIndex(0).font()->pointSize(),
                  DXFMTextParser::kMostFontSize);
    }
    // A height beyond any font still lays out its letters rather than an empty box.
    EXPECT_GT(areas[2]->hiddenBounds().size.width, DXFMTextParser::kMostFontSize);
}

} // namespace

namespace {

// Where a graphic leaves ink left and right of a point (drawing points), drawn with that point at the
// middle of a white bitmap.
struct InkSpan {
    // Both are distances from the point, so left is negative when ink starts to the left of it.
    double left = 0;
    double right = 0;
};

InkSpan inkAround(const VLDGraphic& graphic, platform::Point point) {
    const Ref<platform::BitmapImageRep> bitmap =
        drawnOnWhite(graphic, {kDrawnWidth / 2 - point.x, kDrawnHeight / 2 - point.y});
    // Starting values that no pixel can have. If nothing is dark they give left = 300 and right =
    // -300, a span turned inside out that misses the expected places.
    int first = kDrawnWidth, last = -1;
    for (int y = 0; y < kDrawnHeight; ++y)
        for (int x = 0; x < kDrawnWidth; ++x)
            if (darkAt(*bitmap, x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // Column last covers the stretch up to last + 1, so 1 is added to get the right edge of the
    // ink instead of the left edge of its final pixel.
    return {static_cast<double>(first - kDrawnWidth / 2), static_cast<double>(last + 1 - kDrawnWidth / 2)};
}

} // namespace

// ezdxf-text-alignments.dxf (make-ezdxf-text-alignments.py), laid out as ezdxf's drawing add-on lays it.
TEST(DXFTextEntity, AlignedFittedWideAndBackwardTextsTakeTheirPlaces) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-text-alignments.dxf"));
    ASSERT_TRUE(drawing);
    const DXFHeaderSection& header = *drawing->dxfHeader();
    const double k = header.autocadUnitScale();
    // Glyphs stand a little inside their advances, stretched with them: ink may fall short of the two
    // points by this much.
    const double bearing = 2 * k;
    // Each row gives the entity's index in the file and the ink expected around its insertion
    // point. Fitted and aligned texts fill the 40 units between their two points, and the backward
    // one ends at its point.
    const struct Case {
        std::size_t entity;
        const char* text;
        double x, y;        // insertion point, DXF units
        double left, right; // where the ink runs, DXF units from the insertion point
    } spans[] = {{0, "Fitted", 0, 0, 0, 40}, {1, "Aligned", 0, 20, 0, 40}, {4, "Backward", 140, 20, -25, 0}};
    for (const Case& c : spans) {
        SCOPED_TRACE(c.text);
        const DXFTextEntity& entity = textAt(*drawing, c.entity);
        ASSERT_TRUE(entity.vldGraphic());
        // The graphic is taken as its base class, since a backward text is wrapped in a mirroring
        // graphic and is no text area itself.
        const InkSpan ink = inkAround(*entity.vldGraphic(), header.vldPointWithDXFX(c.x, c.y));
        EXPECT_NEAR(ink.right, c.right * k, bearing);
        // The width of the backward text is not fixed by a second point, so only its least reach
        // of 25 units is checked, and the exact end is left open.
        if (c.left < 0)
            EXPECT_LT(ink.left, c.left * k) << "backward text runs left of its insertion point";
        else
            EXPECT_NEAR(ink.left, c.left * k, bearing);
    }
    auto* fitted = dynamic_cast<VLDTextArea*>(textAt(*drawing, 0).vldGraphic());
    auto* aligned = dynamic_cast<VLDTextArea*>(textAt(*drawing, 1).vldGraphic());
    ASSERT_TRUE(fitted && aligned);
    EXPECT_NE(VLDTextAreaStretch(*fitted).xStretch(), 1) << "fitted text stretches, its height kept";
    EXPECT_EQ(VLDTextAreaStretch(*aligned).xStretch(), 1) << "aligned text grows whole";
    // Both texts have 40 units to fill. Fitting stretches the letters sideways at their own
    // height, while aligning enlarges the font itself until the text is wide enough.
    EXPECT_GT(aligned->vldContents()->attributesAtIndex(0).font()->pointSize(),
              fitted->vldContents()->attributesAtIndex(0).font()->pointSize());
    // The second point is 30 to the right of and 30 above the first, 45 degrees in DXF and 2 pi -
    // pi / 4 after mirroring.
    EXPECT_NEAR(textAt(*drawing, 2).rotationTextEntityAngle(), 2 * std::numbers::pi - std::atan2(30, 30),
                1e-9)
        << "aligned text turns from its first point to its second";
    auto* wide = dynamic_cast<VLDTextArea*>(textAt(*drawing, 3).vldGraphic());
    ASSERT_TRUE(wide);
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*wide).xStretch(), 2) << "the entity's width factor";
}

// ezdxf-attribute-valign.dxf (make-ezdxf-attribute-valign.py): an attribute keeps its vertical alignment
// in 74, its 73 being the field length, so the one hung from its top lies a text height below the one on
// its baseline, and the field length moves nothing.
TEST(DXFAttribEntity, VerticalAlignmentIsCode74) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-attribute-valign.dxf"));
    ASSERT_TRUE(drawing);
    std::vector<DXFAttribEntity*> attributes;
    for (const Ref<DXFEntity>& entity : drawing->dxfEntities()->dxfEntities())
        if (auto* attribute = dynamic_cast<DXFAttribEntity*>(entity.get()))
            attributes.push_back(attribute);
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0]->verticalJustifyTextEntry(), DXFTextVerticalBaseline) << "73 is a field length";
    EXPECT_EQ(attributes[1]->verticalJustifyTextEntry(), DXFTextVerticalTop);
    ASSERT_TRUE(attributes[0]->vldGraphic() && attributes[1]->vldGraphic());
    const double k = drawing->dxfHeader()->autocadUnitScale();
    // y grows downward here, so a positive difference means that the second text is lower.
    const double drop = attributes[1]->vldGraphic()->hiddenBounds().origin.y -
                        attributes[0]->vldGraphic()->hiddenBounds().origin.y;
    // A drop of one text height would be 5 units. Between 3 and 6 are allowed, because the boxes
    // also hold the font's ascent and descent, which are not exactly the height of the capitals.
    EXPECT_GT(drop, 0.6 * 5 * k) << "the top-aligned one hangs below its point";
    EXPECT_LT(drop, 1.2 * 5 * k);
}

// As CAD programs and ezdxf draw MTEXT, the top row hangs the first line's capitals from the insertion
// point, their baseline a text height below it; the middle row centres them on it and the bottom row stands
// the last baseline on it.
TEST(DXFMTextEntity, AttachmentRowsPlaceCapitalsAndBaselines) {
    const struct Case {
        int attachment;
        double baselineBelow; // text heights below the insertion point
    } cases[] = {{1, 1}, {4, 0.5}, {7, 0}, {3, 1}};
    // 1, 4 and 7 are the top, middle and bottom rows at the left. 3 is the top row at the right,
    // and its equal value shows that the column does not change the height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment);
        const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(
            "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
            "0\nLINE\n10\n0\n20\n0\n11\n100\n21\n40\n0\nMTEXT\n10\n50\n20\n20\n40\n8\n71\n" +
            std::to_string(c.attachment) + "\n1\nHEX\n0\nENDSEC\n0\nEOF\n");
        ASSERT_TRUE(drawing);
        const std::vector<VLDTextArea*> areas = textAreas(*drawing);
        ASSERT_EQ(areas.size(), 1u);
        const DXFHeaderSection& header = *drawing->dxfHeader();
        const platform::Point at = header.vldPointWithDXFX(50, 20);
        const Ref<platform::BitmapImageRep> bitmap =
            drawnOnWhite(*areas[0], {kDrawnWidth / 2 - at.x, kDrawnHeight / 2 - at.y});
        // Rows are searched from the top down and each dark one overwrites the last, so the lowest
        // remains. The letters H, E and X have nothing below the baseline, which makes the lowest
        // dark row the baseline itself.
        int last = -1;
        for (int y = 0; y < kDrawnHeight; ++y)
            for (int x = 0; x < kDrawnWidth; ++x)
                if (darkAt(*bitmap, x, y))
                    last = y;
        ASSERT_GE(last, 0);
        const double height = 8 * header.autocadUnitScale();
        // With attachment 4 and a height of 8 units the baseline should lie 4 units below the
        // insertion point, scaled to drawing points. A tenth of the height is allowed for
        // smoothing and whole pixels.
        EXPECT_NEAR(last + 1 - kDrawnHeight / 2, c.baselineBelow * height, 0.1 * height)
            << "the capitals' baseline";
    }
}

TEST(DXFTextEntity, RecordedFontConversionsFollowTheTextsWhileAScopeRecords) {
    const std::string entities = "0\nTEXT\n10\n0\n20\n0\n40\n3\n7\nSerif\n1\nInstalled\n"
                                 "0\nTEXT\n10\n0\n20\n10\n40\n3\n7\nGone\n1\nMissing\n"
                                 "0\nMTEXT\n10\n0\n20\n20\n40\n3\n1\n{\\fNoSuchFace|b0;Coded}\n";
    const std::string tables =
        "0\nTABLE\n2\nSTYLE\n70\n2\n0\nSTYLE\n2\nSerif\n40\n0\n3\nserif.ttf\n1001\nACAD\n"
        "1000\nDejaVu Serif\n0\nSTYLE\n2\nGone\n40\n0\n3\ngone.ttf\n1001\nACAD\n"
        "1000\nNoSuchDXFFace\n0\nENDTAB\n";
    {
        // This import runs in its own block before the recorder exists, so the same records that
        // are noted further down must leave no record here.
        const Ref<DXFDrawing> unrecorded = importedTexts(entities, tables);
        ASSERT_TRUE(unrecorded);
        for (const VLDTextArea* area : textAreas(*unrecorded))
            EXPECT_FALSE(area->fontConversionRecord()) << "no records outside a recording scope";
    }
    // Stays alive to the end of the test, as the list of records looked at last belongs to it.
    DXFFontConversions recording;
    const Ref<DXFDrawing> drawing = importedTexts(entities, tables);
    ASSERT_TRUE(drawing);
    const std::vector<VLDTextArea*> areas = textAreas(*drawing);
    ASSERT_EQ(areas.size(), 3u);
    ASSERT_TRUE(areas[0]->fontConversionRecord());
    // The record keeps the name the file asked for. For the second text that is NoSuchDXFFace,
    // although another font had to be used, so the lost name can still be told to the user.
    EXPECT_EQ(areas[0]->fontConversionRecord()->externalFontFamilyName(), "DejaVu Serif");
    EXPECT_EQ(areas[0]->fontConversionRecord()->fontConversionBits(),
              VLDFontConversionRecord::kSystemFontMatch);
    ASSERT_TRUE(areas[1]->fontConversionRecord());
    EXPECT_EQ(areas[1]->fontConversionRecord()->externalFontFamilyName(), "NoSuchDXFFace");
    // Two bits are expected together: no font of that name was found, and the default font took
    // its place. An installed font has only the bit for a match.
    EXPECT_EQ(areas[1]->fontConversionRecord()->fontConversionBits(),
              VLDFontConversionRecord::kNoSystemFontMatch | VLDFontConversionRecord::kDefaultFontUsed);
    // A font code of MTEXT is noted too.
    const auto& records = recording.records();
    // NoSuchFace comes from the \f code inside the text and not from a style, so it is looked for
    // in the recorder's whole list, in whatever place it was noted.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const Ref<VLDFontConversionRecord>& r) {
        return r->externalFontFamilyName() == "NoSuchFace";
    }));
}
