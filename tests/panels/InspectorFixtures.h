#pragma once

#include "document/DocumentFakes.h"
#include "model/GraphicTagFake.h"
#include "panels/VLDGInspectorPanel.h"

#include <string>
#include <vector>

// Layers A (active), B and C from the top down; A holds g0 … g4 bottom-up, B holds b0, C holds c0; the
// document and layers take tags from a counting generator.
struct InspectorDrawing {
    FakeLayerAppHooks layerAppHooks;
    FakeDocumentAppHooks services;
    platform::Ref<VLDDocument> document;

    InspectorDrawing() {
        tags.emplace([this](std::uint32_t* tag) {
            if (tag)
                *tag = ++issued;
            return "DOC" + std::to_string(++issued);
        });
        document =
            documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive, {"g0", "g1", "g2", "g3", "g4"}),
                                namedLayer("B", VLDLayer::kLayerStateOn, {"b0"}),
                                namedLayer("C", VLDLayer::kLayerStateOff, {"c0"})});
    }
    ~InspectorDrawing() { tags.reset(); }
    std::optional<GraphicTagFake> tags;
    VLDLayer& layer(const std::string& name) const { return *document->layerWithName(name); }
    VLDGraphic& graphic(const std::string& layerName, std::size_t index) const {
        return *layer(layerName).layerGraphics()[index];
    }

    std::uint32_t issued = 0;
};

// Records what the panel asks of its window; the selection is set by the test.
class FakeInspectorOutline : public VLDGInspectorOutline {
public:
    void reloadData() override { ++reloads; }
    void reloadItem(VLDGRecord& record) override { reloadedItems.push_back(&record); }
    void deselectAll() override {
        selected.clear();
        ++deselects;
    }
    std::vector<VLDGRecord*> selectedRecords() const override { return selected; }
    void selectRecords(const std::vector<VLDGRecord*>& records) override { selected = records; }
    void expandRecord(VLDGRecord& record) override { expanded.push_back(&record); }
    void setPanelTitle(const std::string& text) override { title = text; }
    void redisplayPreview() override { ++previews; }
    void highlightRecord(VLDGRecord* record) override { highlighted = record; }
    void setWindowShown(bool shown) override { windowShown = shown; }

    int reloads = 0;
    int deselects = 0;
    int previews = 0;
    std::vector<VLDGRecord*> reloadedItems;
    std::vector<VLDGRecord*> selected;
    std::vector<VLDGRecord*> expanded;
    std::string title;
    VLDGRecord* highlighted = nullptr;
    bool windowShown = false;
};
