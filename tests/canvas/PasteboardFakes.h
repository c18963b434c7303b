#pragma once

#include "canvas/CanvasFakes.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "document/LayerShape.h"
#include "preferences/VLDCopyPastePref.h"

#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"

#include <string>
#include <vector>

// The application's copy settings at their defaults, installed for their lifetime.
class FakeCopySettings : public CanvasCopySettings {
public:
    FakeCopySettings() { installCanvasCopySettings(this); }
    ~FakeCopySettings() override { installCanvasCopySettings(nullptr); }
    platform::Ref<VLDCopyPastePref> copyPastePref(bool, bool) const override { return preferences; }
    const VLDCopyPastePref& copyPastePref() const override { return *preferences; }
    bool opaqueCopy() const override { return opaque; }

    platform::Ref<VLDCopyPastePref> preferences = platform::make<VLDCopyPastePref>();
    bool opaque = false;
};

// A fresh general pasteboard of this process for each test.
inline platform::Ref<platform::Pasteboard> freshGeneralPasteboard() {
    platform::Ref<platform::Pasteboard> pasteboard =
        platform::make<platform::MemoryPasteboard>(std::string(platform::kGeneralPasteboardName));
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, pasteboard);
    return pasteboard;
}

// A drawing of one active layer shown in a window whose clip view shows the canvas from its origin, with
// a half handle width of 4, the copy settings and a fresh general pasteboard.
struct PasteFixture : CanvasFixture {
    FakeZoomWindow zoom;
    FakeCopySettings settings;
    platform::Ref<platform::Pasteboard> pasteboard = freshGeneralPasteboard();

    PasteFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive)}) {
        LayerShape::registerClass();
        window->zoom = &zoom;
        window->halfHandleWidth = 4;
        zoom.screenCenter = {200, 150};
        edit();
    }

    VLDLayer& layer() const { return *document->activeLayer(); }
    // A shape of the active layer with a tag from the document's services.
    platform::Ref<LayerShape> addShape(const platform::Rect& rect) {
        platform::Ref<LayerShape> shape = layerShape(rect);
        std::uint32_t tag = 0;
        shape->setGraphicTagString(services.buildGraphicTagStringSettingTag(&tag));
        shape->setGraphicTag(tag);
        document->addGraphic(shape);
        return shape;
    }
    // count such shapes in a row, 20 wide and 30 apart.
    std::vector<platform::Ref<VLDGraphic>> addShapesInRow(int count) {
        std::vector<platform::Ref<VLDGraphic>> shapes;
        for (int i = 0; i < count; ++i)
            shapes.push_back(addShape(platform::makeRect(10 + 30 * i, 10, 20, 20)));
        return shapes;
    }
    // Runs a command as one undo step, as the event loop groups it.
    template <typename Command> void step(Command command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        command();
        undo.endUndoGrouping();
    }
    void paste() {
        step([this] { PasteCommands(*view).paste(); });
    }
    platform::Point originOf(const VLDGraphic& graphic) const { return graphic.hiddenBounds().origin; }
    platform::Point lastOrigin() const { return originOf(*layer().layerGraphics().back()); }
};
