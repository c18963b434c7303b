#pragma once

#include "canvas/VLDDocumentView.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class InsertionsInTurn;

// Graphics leaving their layers while what they convert to goes in at their indexes in another layer (an
// image's graphics go back to the layer of the graphic it was made from): gathered into one removal and one
// pass over each layer taking results, placed where removing each and inserting its results in turn would
// have placed them.
class CrossLayerPlacement {
public:
    using Graphics = VLDDocumentView::Graphics;

    explicit CrossLayerPlacement(VLDDocumentView& view);
    ~CrossLayerPlacement();
    CrossLayerPlacement(const CrossLayerPlacement&) = delete;
    CrossLayerPlacement& operator=(const CrossLayerPlacement&) = delete;

    // Whether graphic, standing in its layer and holding no text, can leave it for results going into
    // into, another layer, beside those gathered: no layer both gives and takes, each graphic leaving a
    // layer stands above the last that left it, and a layer taking its first results holds graphics.
    bool canJoin(const VLDGraphic& graphic, const VLDLayer& into) const;
    // Gathers graphic leaving for made, which stand alone (no texts of their own); canJoin answered true.
    void add(const platform::Ref<VLDGraphic>& graphic, VLDLayer& into, const Graphics& made);
    // Takes out the graphics gathered and puts their results in.
    void flush();

private:
    struct Left {
        std::size_t count = 0;
        std::size_t lastIndex = 0;
    };

    VLDDocumentView& view;
    Graphics leaving;
    // Each giving layer's count of graphics gathered and the index the last left from.
    std::unordered_map<const VLDLayer*, Left> left;
    // Where the results go in each taking layer, in the order the layers were met.
    std::vector<VLDLayer*> takingLayers;
    std::unordered_map<const VLDLayer*, std::unique_ptr<InsertionsInTurn>> taking;
    // The results, kept where the places read them.
    std::deque<Graphics> blocks;
};
