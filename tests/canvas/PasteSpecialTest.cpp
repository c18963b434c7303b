// Paste special: an attribute value on the pasteboard goes to the selection through its panel as one
// named undo step that Repeat offers, and damaged or missing data applies nothing.

#include "MenuStateFixture.h"
#include "ViewDrawing.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDShadow.h"
#include "canvas/CanvasRepeat.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"

#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// A style panel that sets the style on each selected graphic with one undo registration per graphic,
// and a shadow panel that only counts.
class StylePanels : public TransferPanels {
public:
    void applyGraphicStyle(TransferDrawing& d, const Ref<const VLDGraphicStyle>& value) override {
        for (const Ref<VLDGraphic>& graphic : d.selectedGraphics()) {
            const Ref<const VLDGraphicStyle> before = graphic->graphicStyle();
            graphic->setGraphicStyle(value);
            d.undoManager()->registerUndo(graphic.get(),
                                          [graphic, before] { graphic->setGraphicStyle(before); });
        }
    }
    void applyShadow(TransferDrawing&, const Ref<const VLDShadow>&) override { ++shadows; }
    void applyGradientFill(TransferDrawing&, const Ref<const VLDGradientFill>&) override {}
    void applyPattern(TransferDrawing&, const Ref<const VLDPattern>&) override {}
    void applyGraphicStyleParameter(TransferDrawing&, const TransferStyleParameter&) override {}
    void applyDashPattern(TransferDrawing&, const Ref<const VLDDashPattern>&) override {}
    void applyArrow(TransferDrawing&, const Ref<const VLDArrow>&) override {}
    std::optional<bool> applyCrossOverFromGraphic(TransferDrawing&, const VLDGraphic&) override { return {}; }
    std::optional<bool> applyAnnotationFromGraphic(TransferDrawing&, const VLDGraphic&) override {
        return {};
    }
    std::optional<bool> applyDimensionFromGraphic(TransferDrawing&, const VLDGraphic&) override { return {}; }
    void applyBrushFromGraphic(TransferDrawing&, const VLDGraphic&) override {}
    void resetCrossOver(VLDGraphic&) override {}
    void resetBrush(VLDGraphic&) override {}
    bool answersDimension(const VLDGraphic&) const override { return false; }
    int shadows = 0;
};

class RecordingRepeat : public CanvasRepeat {
public:
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName) override {
        logged.push_back(std::string(action) + " " + std::string(enableQuery) + " " + std::string(menuName));
    }
    std::vector<std::string> logged;
};

struct PasteSpecialFixture {
    CanvasFixture f{{taggedLayer("A", VLDLayer::kLayerStateActive, 3)}};
    ViewDrawing drawing{f};
    StylePanels panels;
    RecordingRepeat repeat;
    TestMainMenu menu{{311000, {311004, 311009, 311015}}};
    Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();

    PasteSpecialFixture() {
        f.window->transfer = &drawing;
        installTransferPanels(&panels);
        installCanvasRepeat(&repeat);
        TestMainMenu::item(311000).setTitle("Paste Special");
        TestMainMenu::item(311004).setTitle("Color & Style");
        pasteboard->clearContents();
    }
    ~PasteSpecialFixture() {
        installCanvasRepeat(nullptr);
        installTransferPanels(nullptr);
        pasteboard->clearContents();
    }
    void put(std::string_view type, const platform::PlistValue& list) {
        platform::PlistData data;
        ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
            list, platform::PropertyListFormat::binary, &data, nullptr));
        pasteboard->setData(data, type);
    }
};

} // namespace

TEST(PasteSpecial, AStyleOnThreeShapesIsOneNamedStepThatRepeatOffers) {
    PasteSpecialFixture x;
    const Ref<VLDMutableGraphicStyle> wide = VLDMutableGraphicStyle::withImmutablePropertyList(
        VLDGraphicStyle::sharedDefaultDefault()->propertyListRepresentation());
    wide->setLineWidth(7);
    x.put(kGraphicStylePasteboardType, wide->propertyListRepresentation());
    selectTags(x.f, {"g0", "g1", "g2"});
    EXPECT_EQ(runAsUndoStep(x.f, [&] { x.f.view->pasteSpecialStyle(); }), "Paste Special : Color & Style");
    for (const char* tag : {"g0", "g1", "g2"})
        EXPECT_EQ(x.f.graphic(tag).graphicStyle()->lineWidth(), 7) << tag;
    EXPECT_EQ(x.repeat.logged,
              std::vector<std::string>{"pasteSpecialStyle: pasteSpecialStyleMenuActionEnabled: "
                                       "Paste Special : Color & Style"});
    x.f.document->undoManager()->undo();
    for (const char* tag : {"g0", "g1", "g2"})
        EXPECT_NE(x.f.graphic(tag).graphicStyle()->lineWidth(), 7) << tag;
}

TEST(PasteSpecial, MissingOrDamagedDataAppliesNothingAndRegistersNoRepeat) {
    PasteSpecialFixture x;
    selectTags(x.f, {"g0"});
    x.f.view->pasteSpecialShadow();
    x.pasteboard->setData({'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'i', 's', 't'}, kShadowPasteboardType);
    x.f.view->pasteSpecialShadow();
    x.pasteboard->setData({0xff, 0x00, 0x62}, kHatchPasteboardType);
    const Ref<const VLDHatch> hatch = x.f.graphic("g0").graphicHatch();
    x.f.view->pasteSpecialHatch();
    EXPECT_EQ(x.panels.shadows, 0);
    EXPECT_EQ(x.f.graphic("g0").graphicHatch(), hatch);
    EXPECT_TRUE(x.repeat.logged.empty());
    EXPECT_FALSE(x.f.document->undoManager()->canUndo());
}
