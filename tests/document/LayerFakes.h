#pragma once

#include "model/GraphicFakes.h"

#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/LayerHooks.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDNumberStrings.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A document, window and application as a layer sees them, recording what the layer asks of them; and
// a graphic with a rectangle of its own that records what is done to it.

class FakeLayerWindow : public LayerWindow {
public:
    bool anyHoldOffSync() const override { return holdOff; }
    // Whole points, so the redrawn rects show the alignment.
    platform::Rect centerScanRect(const platform::Rect& rect) const override {
        return platform::integralRect(rect);
    }
    bool isRulerOn() const override { return rulerOn; }
    void refreshRulers() override { ++refreshes; }
    void invalidateGraphicRulers() override { ++invalidations; }
    void updateMarkersForGraphic(VLDGraphic& graphic) override { markerUpdates.push_back(&graphic); }

    bool holdOff = false;
    bool rulerOn = true;
    int refreshes = 0;
    int invalidations = 0;
    std::vector<VLDGraphic*> markerUpdates;
};

class FakeLayerDocument : public LayerDocument {
public:
    GraphicDocument* graphicDocument() const override { return const_cast<FakeDocument*>(&graphics); }
    const std::vector<platform::Ref<VLDLayer>>& layers() const override { return layerList; }
    void setLayers(std::vector<platform::Ref<VLDLayer>> value) override {
        layerList = std::move(value);
        ++setLayersCalls;
    }
    std::int32_t layerSelect() const override { return selectMode; }
    void setLayerSelect(std::int32_t mode) override { selectMode = mode; }
    VLDArchiveStore* docLoadingArchiveStore() const override { return loadingStore; }
    void setDocLoadingArchiveStore(VLDArchiveStore* store) override { loadingStore = store; }
    bool snappingGuidesLayer() const override { return guidesOnly; }
    bool outlineDrawing() const override { return outlines; }
    double outlineLinewidthFraction() const override { return outlineFraction; }
    platform::Ref<const platform::Color> pageBackgroundColor() const override { return page; }
    LayerWindow* layerWindow() const override {
        return hasWindow ? const_cast<FakeLayerWindow*>(&window) : nullptr;
    }

    FakeDocument graphics;
    FakeLayerWindow window;
    bool hasWindow = true;
    std::vector<platform::Ref<VLDLayer>> layerList;
    int setLayersCalls = 0;
    std::int32_t selectMode = 3;
    VLDArchiveStore* loadingStore = nullptr;
    bool guidesOnly = false;
    bool outlines = false;
    double outlineFraction = 0.5;
    platform::Ref<const platform::Color> page;
};

class FakeSyncTarget : public VLDDeferredSyncTarget {
public:
    void performDeferredSync(std::string_view selector) override { syncs.emplace_back(selector); }
    std::vector<std::string> syncs;
};

// Installed for its lifetime.
class FakeLayerAppHooks : public LayerAppHooks {
public:
    FakeLayerAppHooks() { installLayerAppHooks(this); }
    ~FakeLayerAppHooks() override { installLayerAppHooks(nullptr); }
    std::string newLayerTagString() override { return "TAG" + std::to_string(++tagsMade); }
    VLDDeferredSyncTarget* scalePanel() override { return &panel; }
    void invalidateInspectorLayer(LayerDocument*, VLDLayer& layer) override { inspected.push_back(&layer); }

    int tagsMade = 0;
    FakeSyncTarget panel;
    std::vector<VLDLayer*> inspected;
};

// A graphic whose outline is its rect; it can be told to be a text area, a dimension, a guide line or a
// time stamp, to count as several graphics, to fail verification and to flip itself or into a
// replacement.
class LayerShape : public VLDGraphic {
public:
    static constexpr std::string_view kClassName = "TestLayerShape";
    std::string_view className() const override { return kClassName; }

    // Registers the class with the graphic registry once.
    static void registerClass() {
        static const bool registered = VLDArchiveClassRegistry::registerGraphicClass(
            kClassName, [] { return platform::Ref<platform::Object>(platform::make<LayerShape>()); });
        (void)registered;
    }

    platform::Rect generateHiddenBounds() const override {
        cacheHiddenBounds(shape);
        return shape;
    }
    void moveBy(platform::Point vector) override {
        shape = platform::offsetRect(shape, vector.x, vector.y);
        ++moves;
    }
    void transformGraphic(const VLDAffineTrans& transform) override {
        shape = transform.affineTransform().transformRectBounds(shape);
        invalidateBounds();
        ++transforms;
    }
    void didChange() override {
        ++changes;
        VLDGraphic::didChange();
    }
    // Which layer the shape had when it joined a document (a dimension measures itself then).
    void setGraphicDocument(GraphicDocument* joined) override {
        if (joined)
            layerWhenJoining = graphicLayer();
        VLDGraphic::setGraphicDocument(joined);
    }
    bool isTextArea() const override { return textArea; }
    bool isDimension() const override { return dimension; }
    bool isGuideLine() const override { return guideLine; }
    bool isChangeTimeStamp() const override { return changeStamp; }
    bool isSaveTimeStamp() const override { return saveStamp; }
    std::int64_t graphicCount() const override { return count; }
    bool verifyGraphic() const override { return verified; }
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return flipsItself; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        ++selfFlips;
        if (!swapOnFlip)
            return VLDGraphic::flipWithFlipSpec(flipSpec);
        platform::Ref<VLDGraphic> replacement = copy();
        static_cast<LayerShape&>(*replacement).replacementOf = this;
        return replacement;
    }
    platform::Ref<VLDGraphic> copy() const override {
        platform::Ref<VLDGraphic> copied = VLDGraphic::copy();
        static_cast<LayerShape&>(*copied).shape = shape;
        return copied;
    }

    // The rect, the style through the archive store, and whether it verifies.
    platform::PlistValue propertyListRepresentation() const override {
        precisionSeen = numberStringPrecision();
        platform::PlistValue list = VLDGraphic::propertyListRepresentation();
        list.set("TestShape", platform::PlistValue::string(platform::stringFromRect(shape)));
        list.set("TestStyle", graphicStyle()->propertyListRepresentationWithArchiveStore(archiveStoreRef()));
        if (!verified)
            list.set("TestUnverified", platform::PlistValue::string("YES"));
        return list;
    }
    void loadPropertyListRepresentation(const platform::PlistValue& list) override {
        VLDGraphic::loadPropertyListRepresentation(list);
        shape = platform::rectFromString(list["TestShape"].stringValue());
        if (platform::Ref<const VLDGraphicStyle> style =
                attributeValueFromPropertyValue<VLDGraphicStyle>(list["TestStyle"], archiveStoreRef()))
            setGraphicStyle(style);
        verified = list["TestUnverified"].isNull();
    }

    platform::Rect shape;
    GraphicLayer* layerWhenJoining = nullptr;
    bool textArea = false;
    bool dimension = false;
    bool guideLine = false;
    bool changeStamp = false;
    bool saveStamp = false;
    std::int64_t count = 1;
    bool verified = true;
    bool flipsItself = false;
    bool swapOnFlip = false;
    const VLDGraphic* replacementOf = nullptr;
    int moves = 0;
    int transforms = 0;
    int changes = 0;
    int selfFlips = 0;
    mutable std::int32_t precisionSeen = 0;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<LayerShape>(); }
};

inline platform::Ref<LayerShape> layerShape(const platform::Rect& shape, std::string tag = {}) {
    platform::Ref<LayerShape> graphic = platform::make<LayerShape>();
    graphic->shape = shape;
    graphic->setGraphicTagString(std::move(tag));
    return graphic;
}

// A shape holding a text, as a shape graphic and its contained text area are linked.
struct ShapeWithText {
    platform::Ref<LayerShape> shape;
    platform::Ref<LayerShape> text;
};

inline ShapeWithText shapeWithText(const platform::Rect& bounds) {
    ShapeWithText pair{layerShape(bounds, "SHAPE"), layerShape(bounds, "TEXT")};
    pair.text->textArea = true;
    pair.shape->registerConnectionFromGraphic(*pair.text);
    return pair;
}
