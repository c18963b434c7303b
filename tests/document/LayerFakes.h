/*
 * Lets layer code run without a real document, window or application behind it. A test sets the
 * public fields to choose what the layer is told, runs the layer, then reads the counters and
 * lists the calls have left. The fake document owns its graphics document and window by value, so
 * the pointers it hands out are good only while it lives. The application hooks are reached
 * through a global installation instead, so a test has to keep a FakeLayerAppHooks alive while it
 * exercises the layer.
 */
#pragma once

#include "model/GraphicFakes.h"

#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/LayerHooks.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A document, window and application as a layer sees them, recording what the layer asks of them (the
// graphic with a rectangle of its own that records what is done to it is LayerShape.h's).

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
    // Only the address is kept, with no reference, so a test must hold the graphic itself if it
    // wants to look inside it later.
    void updateMarkersForGraphic(VLDGraphic& graphic) override { markerUpdates.push_back(&graphic); }

    bool holdOff = false;
    bool rulerOn = true;
    int refreshes = 0;
    int invalidations = 0;
    std::vector<VLDGraphic*> markerUpdates;
};

class FakeLayerDocument : public LayerDocument {
public:
    // The interface asks for a changeable pointer from a const method, hence the cast. It needs a
    // fake that was not itself declared const, since changing a const object is undefined.
    GraphicDocument* graphicDocument() const override { return const_cast<FakeDocument*>(&graphics); }
    const std::vector<platform::Ref<VLDLayer>>& layers() const override { return layerList; }
    // The counter lets a test tell a list that was set again with equal contents from one that was
    // never touched.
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
    // Setting hasWindow to false gives null, which is how a test runs a layer whose document has
    // no window.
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
    // The selector is copied into a string because the view's text need not outlive the call.
    void performDeferredSync(std::string_view selector) override { syncs.emplace_back(selector); }
    std::vector<std::string> syncs;
};

// Installed for its lifetime.
class FakeLayerAppHooks : public LayerAppHooks {
public:
    FakeLayerAppHooks() { installLayerAppHooks(this); }
    // Installs null rather than the hooks that were there before, so two of these must not be
    // nested.
    ~FakeLayerAppHooks() override { installLayerAppHooks(nullptr); }
    // The counter rises before use, so tags run TAG1, TAG2 and so on for each instance, and a test
    // can predict them.
    std::string newLayerTagString() override { return "TAG" + std::to_string(++tagsMade); }
    VLDDeferredSyncTarget* scalePanel() override { return &panel; }
    void invalidateInspectorLayer(LayerDocument*, VLDLayer& layer) override { inspected.push_back(&layer); }

    int tagsMade = 0;
    FakeSyncTarget panel;
    std::vector<VLDLayer*> inspected;
};
