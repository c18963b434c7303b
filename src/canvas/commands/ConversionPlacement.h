#pragma once

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/CrossLayerPlacement.h"
#include "canvas/commands/PendingReplacements.h"
#include "document/VLDDocument.h"

#include "platform/AddressMap.h"

#include <optional>

// Puts the results of converting graphics, one graphic after another, where each graphic stood: gathered
// into one pass over each layer's list where that places them as removing the graphic and inserting its
// results at its index would (inserted one by one, each would move every graphic above it), else at once.
class ConversionPlacement {
public:
    using Graphics = VLDDocumentView::Graphics;

    // graphics: how many graphics the command places, past a few of which their results' tags are checked
    // against one count of the drawing's tags, not against the whole drawing for each.
    explicit ConversionPlacement(VLDDocumentView& view, std::size_t graphics = 0);
    ConversionPlacement(const ConversionPlacement&) = delete;
    ConversionPlacement& operator=(const ConversionPlacement&) = delete;

    // Before a graphic of layer is switched to and converted: the replacements of another layer waiting
    // are made first, so that undo meets each layer's in order.
    void beforeLayer(const VLDLayer* layer);
    // graphic, holding text (or none), gives way to made, its text's copy with them; answers that copy
    // where made's one graphic takes it over, else nothing.
    platform::Ref<VLDGraphic> place(const platform::Ref<VLDGraphic>& graphic,
                                    const platform::Ref<VLDGraphic>& text, const Graphics& made);
    // graphic leaves its layer and made goes in at its index there in layer into, another (an image's
    // results go to the layer of the graphic it was made from): gathered with the graphics before it that
    // did so into one removal and one pass over each layer taking results, placed as each in turn would
    // have placed them; made at once where they cannot be, and where graphic holds text, whose copy goes
    // along as place puts it.
    void placeInLayer(const platform::Ref<VLDGraphic>& graphic, const platform::Ref<VLDGraphic>& text,
                      VLDLayer& into, const Graphics& made);
    // Makes the replacements still waiting.
    void finish();
    // Gathers graphic giving way to made into its layer's pass when that places them as removing graphic
    // and inserting made at its index would (neither holds or brings a text); otherwise makes the
    // replacements waiting and answers false, for the caller to put made in at once in its own way.
    bool gather(const platform::Ref<VLDGraphic>& graphic, const Graphics& made);
    // The replacement made at once: the graphic goes and its results come at its index, a copy of its
    // text with them (taken over by the one result that takes text, else above the results, unlinked);
    // answers as place does.
    static platform::Ref<VLDGraphic> placeNow(VLDDocumentView& view, const platform::Ref<VLDGraphic>& graphic,
                                              const platform::Ref<VLDGraphic>& text, const Graphics& made);

private:
    VLDDocumentView& view;
    PendingReplacements pending;
    // The texts of shapes waiting in pending that stand apart from them in the list: they leave in one
    // batch with the shapes' replacements.
    Graphics textsLeaving;
    // The texts waiting in pending to give way to what they were converted to: a shape holding one does
    // not take it out again.
    platform::AddressMap<VLDGraphic, char> textsGivingWay;

    // out (a shape, with its text when that stands directly above it) gives way in pending to made and a
    // copy of text, taken over by made's one graphic that takes text, else above made, unlinked; answers
    // the copy where it is taken over, as place does.
    platform::Ref<VLDGraphic> waitWithTextCopy(VLDLayer& layer, Graphics out,
                                               const platform::Ref<VLDGraphic>& text, const Graphics& made);
    // The graphics whose results go to another layer, gathered by placeInLayer.
    CrossLayerPlacement crossings;

    // Makes the replacements waiting and takes out the texts waiting to leave.
    void flush();
    std::optional<VLDDocument::TagCensus> census;
};
