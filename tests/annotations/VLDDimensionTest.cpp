// Dimensions on their host paths: the measured text follows the layer's drawing scale, text commands
// and swaps, settings taken over for new items, colour conversion and the pop-ups' enabling.
#include "annotations/VLDDimension.h"

#include "annotations/AnnotationText.h"
#include "annotations/DimensionPanelSelectionHooks.h"
#include "attributes/VLDArrow.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicFakes.h"
#include "model/GraphicReports.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// A 72 pt (one inch) line in layer A of a drawing, measured in inches to one decimal, maybe in a group.
struct MeasuredLine {
    explicit MeasuredLine(bool grouped) {
        registerGraphicClasses();
        document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
        layer().setVLDScale(scaleIn(VLDUnits::kInches, 1));
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({0, 0});
        path->lineTo({72, 0});
        line->setBezPath(path);
        dimension->setDimensionReport(kReportLength);
        dimension->setDimensionPrecision(1);
        line->setAnnotation(dimension);
        Ref<VLDGraphic> inserted = line;
        if (grouped) {
            const Ref<VLDGroup> group = platform::make<VLDGroup>();
            group->groupAddGraphics({line});
            inserted = group;
        }
        document->insertGraphicIntoLayer(inserted, 0, &layer());
        dimension->rebuildAnnotationForPath(*line, VLDColorModification::noColorMod());
    }
    VLDLayer& layer() const { return *document->layers()[0]; }
    std::string shown() const { return dimension->annotateText()->utf8String(); }
    static Ref<VLDScale> scaleIn(std::int32_t units, double factor) {
        const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
        scale->setUnits(VLDUnits::unitsFromIndex(units));
        scale->setScaleScale(factor);
        return scale;
    }

    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDBezier> line = platform::make<VLDBezier>();
    Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
};

} // namespace

TEST(DimensionHost, ANewDrawingScaleRewritesTheMeasuredTextOfGroupedPathsToo) {
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "on the layer");
        MeasuredLine drawing(grouped);
        EXPECT_EQ(drawing.shown(), "1.0");
        // The graphics keep their size on the drawing: the line now stands for 4 inches.
        const Ref<VLDScale> before = drawing.layer().vldScale();
        drawing.layer().setVLDScale(MeasuredLine::scaleIn(VLDUnits::kInches, 4), *before, false);
        EXPECT_EQ(drawing.shown(), "4.0");
    }
}

namespace {

// A shown dimension "L=0.0 m" (measured part {2, 3}) on a 100 pt path of a fake drawing, so that text
// swaps register Undo and reach the window's attribute bar. Laid out, it reads "L=3.528 m" (centimetres).
struct DimensionOnPath {
    DimensionOnPath() {
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({0, 0});
        path->lineTo({100, 0});
        host->setBezPath(path);
        dimension->setAnnotateText(annotationText("L=0.0 m"));
        dimension->setDimensionRange(platform::makeRange(2, 3));
        host->setAnnotation(dimension);
        host->setGraphicDocument(&doc);
        dimension->buildAnnotationForPath(*host, VLDColorModification::noColorMod());
    }
    FakeDocument doc;
    Ref<VLDBezier> host = platform::make<VLDBezier>();
    Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
};

// Bold is a font trait: the letters whose font turned bold.
std::string boldLetters(const platform::AttributedString& text) {
    std::string letters;
    const std::string utf8 = text.utf8String();
    for (std::size_t i = 0; i < text.length(); ++i) {
        const Ref<const platform::Font> font = text.attributesAtIndex(i).font();
        if (font && (font->traits() & platform::kBoldFontMask))
            letters += utf8[i];
    }
    return letters;
}

} // namespace

TEST(DimensionTextCommands, ChangeThePanelsSelectionWhenThereIsOneElseTheWholeText) {
    struct Case {
        const char* name;
        std::optional<platform::Range> selected;
        const char* bold;
    };
    const Case cases[] = {
        {"no panel selection", std::nullopt, "L=3.528 m"},
        {"the measured part selected", platform::makeRange(2, 5), "3.528"},
        {"an empty selection", platform::makeRange(4, 0), "L=3.528 m"},
        {"a selection past the text", platform::makeRange(7, 40), " m"},
        {"a selection after the text", platform::makeRange(40, 2), "L=3.528 m"},
    };
    struct ShownSelection : DimensionPanelSelectionHooks {
        const VLDDimension* shown = nullptr;
        std::optional<platform::Range> selected;
        std::optional<platform::Range> panelSelection(const VLDDimension& dimension) override {
            return &dimension == shown ? selected : std::nullopt;
        }
    } panel;
    installDimensionPanelSelectionHooks(&panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DimensionOnPath f;
        panel.shown = f.dimension.get();
        panel.selected = c.selected;
        f.dimension->boldTextFont(*f.host);
        EXPECT_EQ(boldLetters(*f.dimension->annotateText()), c.bold);
    }
    installDimensionPanelSelectionHooks(nullptr);
    DimensionOnPath empty;
    empty.dimension->setAnnotateText(platform::make<platform::AttributedString>(""));
    EXPECT_EQ(empty.dimension->analyzeRange().location, platform::kNotFound);
}

TEST(DimensionTextCommands, ASwapIsUndoneWithItsRangeAndShownInTheAttributeBarWhileItIsVisible) {
    DimensionOnPath f;
    ASSERT_EQ(f.dimension->annotateText()->utf8String(), "L=3.528 m");
    const Ref<const platform::AttributedString> before = f.dimension->annotateText();
    // The measured part stays at {2, 5}: the new prefix and suffix are kept, the number measured again.
    const Ref<const platform::AttributedString> after = annotationText("W=1.000 ft");
    f.doc.undo->beginUndoGrouping();
    f.dimension->swapOldTextContents(before, after, *f.host);
    f.doc.undo->endUndoGrouping();
    EXPECT_EQ(f.dimension->annotateText()->utf8String(), "W=3.528 ft");
    EXPECT_EQ(f.doc.controller.attributesBarSyncs, 1);
    f.doc.undo->undo();
    EXPECT_EQ(f.dimension->annotateText()->utf8String(), "L=3.528 m");
    EXPECT_EQ(f.dimension->dimensionRange().length, 5u);
    f.doc.undo->redo();
    EXPECT_EQ(f.dimension->annotateText()->utf8String(), "W=3.528 ft");

    f.doc.controller.attributesBar = false;
    const int synced = f.doc.controller.attributesBarSyncs;
    f.dimension->swapOldTextContents(after, annotationText("L"), *f.host);
    EXPECT_EQ(f.dimension->annotateText()->utf8String(), "L3.528")
        << "a range past a shorter text is cut to it";
    EXPECT_EQ(f.doc.controller.attributesBarSyncs, synced) << "a hidden bar is not synced";
}

TEST(DimensionSettings, TakenOverForNewItemsOnlyTheWitnessGroupsOfTheMask) {
    platform::PlistDictionary stored;
    for (const char* key :
         {"VLDDimensionOverhang", "VLDDimensionStandoff", "VLDDimensionSize", "VLDReportStandoff",
          "VLDReportArmLength", "VLDCenterMarkLength", "VLDFaintLineStandoff"})
        stored.set(key, platform::PlistValue::string("77"));
    stored.set("DimensionForm", platform::PlistValue::string("Fractions"));
    // A reference into some drawing's store, which a default for new items cannot follow.
    stored.set("DimensionLineStyle", platform::PlistValue::string("3"));
    const platform::PlistValue list = platform::PlistValue::dictionary(stored);
    struct Case {
        std::int32_t mask;
        bool full, report, centerMark;
    };
    for (const Case c :
         {Case{VLDDimension::kVariablesFull, true, false, false},
          Case{VLDDimension::kVariablesReport | VLDDimension::kVariablesCenterMark, false, true, true},
          Case{0, false, false, false}}) {
        SCOPED_TRACE(c.mask);
        const Ref<VLDDimension> factory = VLDDimension::initDefaultDefault();
        const Ref<VLDDimension> taken = VLDDimension::initDefaultDefault();
        const Ref<const VLDArrow> arrow = taken->dimensionArrow();
        taken->loadPropertyListRepresentation(list, c.mask);
        const auto expect = [](double value, bool taken, double factoryValue) {
            EXPECT_EQ(value, taken ? 77 : factoryValue);
        };
        expect(taken->dimensionOverhang(), c.full, factory->dimensionOverhang());
        expect(taken->dimensionStandoff(), c.full, factory->dimensionStandoff());
        expect(taken->dimensionSize(), c.full, factory->dimensionSize());
        expect(taken->reportStandoff(), c.report, factory->reportStandoff());
        expect(taken->reportArmLength(), c.report, factory->reportArmLength());
        expect(taken->centerMarkLength(), c.centerMark, factory->centerMarkLength());
        expect(taken->faintLineStandoff(), c.centerMark, factory->faintLineStandoff());
        EXPECT_EQ(taken->dimensionForm(), VLDDimension::kFormFractions);
        EXPECT_EQ(taken->dimensionArrow(), arrow) << "no arrow stored: the arrow stays";
        EXPECT_EQ(taken->dimensionLineStyle(), factory->dimensionLineStyle())
            << "a reference reads as the default";
    }
}

TEST(DimensionSettings, ColourConversionCoversTextBoxAndLineStyle) {
    const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
    platform::TextAttributes red;
    red.set(platform::kForegroundColorAttributeName, platform::Color::calibratedRGB(1, 0, 0));
    dimension->setAnnotateText(platform::make<platform::AttributedString>("12.5", red));
    EXPECT_EQ(dimension->vldColorSpaceName(), "Various") << "red text, black box and lines";

    const VLDDimension::ColorSettings mapped =
        dimension->mappedColorDictionariesWithColorSpaceName(platform::kDeviceCMYKColorSpace);
    ASSERT_TRUE(mapped.text && mapped.boxStyle && mapped.lineStyle);
    EXPECT_EQ(dimension->vldColorSpaceName(), "Various") << "mapping makes copies";
    dimension->mapWithColorDictionaries(mapped);
    EXPECT_EQ(dimension->vldColorSpaceName(), kDeviceCMYKTitle);
    EXPECT_EQ(dimension->annotateText()->utf8String(), "12.5");

    dimension->mapWithColorDictionaries({nullptr, nullptr, nullptr});
    EXPECT_EQ(dimension->vldColorSpaceName(), kDeviceCMYKTitle) << "missing settings change nothing";
    const VLDDimension::ColorSettings unmapped = dimension->unmappedColorDictionaries();
    EXPECT_EQ(unmapped.lineStyle, dimension->dimensionLineStyle());
}

TEST(DimensionSettings, PopupsEnableWhatTheUnitsCanWrite) {
    const auto popup = [](const std::vector<std::string>& titles) {
        const Ref<platform::Menu> menu = platform::make<platform::Menu>();
        for (const std::string& title : titles)
            menu->addItem(platform::make<platform::MenuItem>(title));
        return menu;
    };
    const auto enabled = [](const platform::Menu& menu) {
        std::string on;
        for (const Ref<platform::MenuItem>& item : menu.items())
            on += std::string(on.empty() ? "" : ", ") + (item->isEnabled() ? item->title() : "-");
        return on;
    };
    struct Case {
        std::int32_t units;
        const char* unitsTexts;
        const char* forms;
    };
    const Case cases[] = {
        {VLDUnits::kFeet, "Nothing, Abbreviate, Punctuation, Full Units",
         "Decimal, -(alternate), Fractions, Feet-Inches, Fraction ft-in, Yards-Feet, -, -"},
        {VLDUnits::kMillimeters, "Nothing, Abbreviate, -, Full Units",
         "Decimal, -(alternate), Fractions, -, -, -, -, -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const Ref<VLDUnits> units = VLDUnits::unitsFromIndex(c.units);
        const Ref<platform::Menu> texts = popup(VLDDimension::dimensionUnitsNameStrings());
        VLDDimension::enableDimensionUnitsPopup(*texts, *units);
        EXPECT_EQ(enabled(*texts), c.unitsTexts);
        const Ref<platform::Menu> forms = popup(VLDDimension::dimensionFormNameStrings());
        VLDDimension::enableDimensionFormPopup(*forms, *units);
        EXPECT_EQ(enabled(*forms), c.forms);
    }
    const Ref<platform::Menu> angles = popup(VLDDimension::dimensionFormNameStrings());
    VLDDimension::enableAnglesDimensionFormPopup(*angles);
    EXPECT_EQ(enabled(*angles), "Decimal, -(alternate), Fractions, -, -, -, Deg-Min-Sec, -");
}
