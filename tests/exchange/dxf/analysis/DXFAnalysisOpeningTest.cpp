#include "document/DocumentOpeningFixtures.h"
#include "document/GraphicClasses.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "exchange/dxf/analysis/AnalysisFixtures.h"
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"
#include "exchange/dxf/analysis/DXFAnalysisView.h"
#include "exchange/dxf/analysis/VLDBoundsAnalysis.h"
#include "foundation/VLDScale.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaStretch.h"

#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr std::string_view kTwoLines = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
                                       "0\nSECTION\n2\nENTITIES\n"
                                       "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n300\n21\n100\n"
                                       "0\nLINE\n8\nWalls\n10\n0\n20\n100\n11\n300\n21\n0\n"
                                       "0\nENDSEC\n0\nEOF\n";

class DXFAnalysisOpeningTest : public DocumentOpeningTest {
protected:
    FakeAnalysisHooks hooks;
};

TEST_F(DXFAnalysisOpeningTest, AnOpenedDXFShowsTheSheetWithTheAnalysisOfAllLayers) {
    writeFile(scratch / "Plan.dxf", kTwoLines);
    const platform::Ref<VLDDocument> document = open(scratch / "Plan.dxf", kDocumentTypeDXF);
    ASSERT_TRUE(document);
    loadFully(*document);
    advance(*document, 0.1);
    ASSERT_EQ(hooks.events, (std::vector<std::string>{"begin"}));
    ASSERT_TRUE(hooks.lastPanel);
    DXFAnalysisPanel& panel = *hooks.lastPanel;
    EXPECT_EQ(panel.graphicDocument(), document.get());
    // 300 × 100 mm: 45 × 15 cells, each line counting along its diagonal.
    EXPECT_EQ(panel.boundsAnalysis()->binsAcross(), 45u);
    EXPECT_EQ(panel.boundsAnalysis()->binsDown(), 15u);
    EXPECT_EQ(panel.panelState().unitTitle, *VLDUnits::unitNameFromIndex(VLDUnits::kMillimeters, true));
    panel.dxfAcceptAction();
    EXPECT_EQ(hooks.events.back(), "end");
}

// Texts a millimetre drawing holds: a single line, one narrowed by its width factor, and an MTEXT whose
// words are joined by non-breaking spaces (\~) in a box narrower than they are.
constexpr std::string_view kTexts =
    "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n3.5\n1\nA single line of text stays one\n"
    "0\nTEXT\n8\n0\n10\n0\n20\n10\n40\n3.5\n41\n0.7\n1\nNarrowed single line\n"
    "0\nMTEXT\n8\n0\n10\n0\n20\n20\n40\n3.5\n41\n10\n71\n1\n"
    "1\nOverall\\~length\\~1200\\~mm\n"
    "0\nENDSEC\n0\nEOF\n";

std::vector<VLDTextArea*> textAreasOf(const VLDDocument& document) {
    std::vector<VLDTextArea*> areas;
    for (const platform::Ref<VLDLayer>& layer : document.layers())
        for (const platform::Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()))
                areas.push_back(area);
    return areas;
}

// Whether the text lays out on more than one line in its box: a line is well under twice its font's size.
bool wraps(const VLDTextArea& area) {
    constexpr double kOneLine = 1.8;
    return VLDTextAreaGlyphMeasures(area).importDetermineHeight() >
           kOneLine * area.vldContents()->attributesAtIndex(0).font()->pointSize();
}

// Adjusting by 4 shrinks the drawing to a quarter, by 1/4 (the ratio 4 : 1 typed the other way) grows it
// four times; the texts' fonts and boxes follow.
TEST_F(DXFAnalysisOpeningTest, TextsKeepTheirLinesAsReadAndAfterAdjustingTheScale) {
    registerGraphicClasses();
    writeFile(scratch / "Texts.dxf", kTexts);
    for (const double factor : {4.0, 0.25}) {
        SCOPED_TRACE(factor);
        hooks.lastPanel = nullptr;
        const platform::Ref<VLDDocument> document = open(scratch / "Texts.dxf", kDocumentTypeDXF);
        ASSERT_TRUE(document);
        loadFully(*document);
        advance(*document, 0.1);
        ASSERT_TRUE(hooks.lastPanel);
        std::vector<VLDTextArea*> areas = textAreasOf(*document);
        ASSERT_EQ(areas.size(), 3u);
        EXPECT_EQ(areas[2]->vldContents()->string(), u"Overall\u00A0length\u00A01200\u00A0mm");
        for (VLDTextArea* area : areas)
            EXPECT_FALSE(wraps(*area)) << area->vldContents()->utf8String() << " as read";
        const double narrowed = VLDTextAreaStretch(*areas[1]).xStretch();
        EXPECT_DOUBLE_EQ(narrowed, 0.7);
        hooks.lastPanel->scaleBeforeDXFAnalysisAction(1);
        hooks.lastPanel->scaleAfterDXFAnalysisAction(factor);
        hooks.lastPanel->dxfAdjustAction();
        areas = textAreasOf(*document);
        ASSERT_EQ(areas.size(), 3u);
        for (VLDTextArea* area : areas) {
            EXPECT_FALSE(wraps(*area)) << area->vldContents()->utf8String() << " adjusted";
            EXPECT_GE(area->hiddenBounds().size.height,
                      VLDTextAreaGlyphMeasures(*area).importDetermineHeight())
                << area->vldContents()->utf8String() << ": the box holds its line";
        }
        EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*areas[1]).xStretch(), narrowed) << "the width factor stays";
    }
}

// Whether every graphic shows inside the drawing's pages.
bool wholeOnPages(const VLDDocument& document) {
    // A stroke's half may stand over the pages' edge.
    constexpr double kStrokeSlack = 1;
    const platform::Rect pages =
        platform::insetRect(document.boundsOfDrawing(), -kStrokeSlack, -kStrokeSlack);
    for (const platform::Ref<VLDGraphic>& graphic :
         document.layerGraphics().graphicsForAllLayersIncludeGuides(false))
        if (!platform::containsRect(pages, graphic->visibleBounds()))
            return false;
    return true;
}

// ezdxf-a3-frame.dxf and ezdxf-far-from-origin.dxf (make-ezdxf-placed-drawings.py): an A3 frame larger
// than the letter page a new drawing opens on, and graphics 1,500 in from the origin where the file's
// extent starts, land whole on the drawing's pages, accepted as read or adjusted.
TEST_F(DXFAnalysisOpeningTest, DrawingsLandWholeOnTheirPages) {
    registerGraphicClasses();
    const struct Case {
        const char* file;
        std::size_t graphics;
        bool adjust;
        double factor;
    } cases[] = {{"ezdxf-a3-frame.dxf", 2, false, 1},       {"ezdxf-a3-frame.dxf", 2, true, 1},
                 {"ezdxf-a3-frame.dxf", 2, true, 0.5},      {"ezdxf-far-from-origin.dxf", 3, false, 1},
                 {"ezdxf-far-from-origin.dxf", 3, true, 4}, {"ezdxf-far-from-origin.dxf", 3, true, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) +
                     (c.adjust ? " adjusted by " + std::to_string(c.factor) : " accepted"));
        hooks.lastPanel = nullptr;
        const platform::Ref<VLDDocument> document = open(
            std::filesystem::path(VELONMAR_FIXTURES_DIR) / "exchange" / "dxf" / c.file, kDocumentTypeDXF);
        ASSERT_TRUE(document);
        loadFully(*document);
        advance(*document, 0.1);
        ASSERT_TRUE(hooks.lastPanel);
        EXPECT_EQ(document->layerGraphics().graphicsForAllLayersIncludeGuides(false).size(), c.graphics);
        // The sheet shows the drawing where it now lies.
        const platform::Rect analysed = hooks.lastPanel->boundsAnalysis()->fullEnclosingBounds();
        EXPECT_LT(analysed.origin.x, document->pageSize().width);
        EXPECT_LT(analysed.origin.y, document->pageSize().height);
        // Where the outline stands from the file's origin, which the export writes coordinates from.
        const auto fromOrigin = [&document] {
            for (const platform::Ref<VLDLayer>& layer : document->layers())
                for (const platform::Ref<VLDGraphic>& graphic : layer->layerGraphics())
                    if (graphic->className() != "VLDTextArea" && layer->vldScale()) {
                        const platform::Point at = graphic->hiddenBounds().origin;
                        const platform::Point origin = layer->vldScale()->origin();
                        return platform::Point{at.x - origin.x, at.y - origin.y};
                    }
            return platform::Point{};
        };
        const platform::Point read = fromOrigin();
        if (std::string(c.file) == "ezdxf-far-from-origin.dxf") {
            // Even once moved onto the pages: the outline's top left corner is the file's (1500, 1505) in.
            EXPECT_NEAR(read.x, 1500 * 72, 1);
            EXPECT_NEAR(read.y, -1505 * 72, 1);
        }
        if (c.adjust) {
            hooks.lastPanel->scaleBeforeDXFAnalysisAction(1);
            hooks.lastPanel->scaleAfterDXFAnalysisAction(c.factor);
            hooks.lastPanel->dxfAdjustAction();
        } else {
            hooks.lastPanel->dxfAcceptAction();
        }
        EXPECT_TRUE(wholeOnPages(*document));
        const platform::Point kept = fromOrigin();
        EXPECT_NEAR(kept.x * c.factor, read.x, 1e-6) << "the file's coordinates are kept at the new scale";
        EXPECT_NEAR(kept.y * c.factor, read.y, 1e-6);
        EXPECT_LT(document->pagesSpec()->pagesAcross() * document->pagesSpec()->pagesDown(), 20)
            << "pages for the drawing, not for the way to it";
    }
}

} // namespace
