#pragma once

#include "canvas/VLDDocumentView.h"

// Duplicates of the selected graphics of the view it acts on: in place, offset, arrays, polar, linear, to
// layers and at the start of an option-drag. Holds nothing but the view: make one where a command runs.
class DuplicateCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit DuplicateCommands(VLDDocumentView& view) : view(view) {}

    // Copies of the selection with new tags, inserted just above the originals and selected. Duplicate
    // offsets them by (20, 20), Duplicate in Place not at all; each is one undo step named "Duplicate".
    void duplicateWithOffset();
    void duplicateInPlace();
    void dupWithOffset(platform::Point offset);
    // The same for a selection on several layers: each layer's copies go in above its topmost original
    // on that layer, and the active layer is the same afterwards.
    void multiLayerDupWithOffset(platform::Point offset);
    // A grid of nx columns and ny rows whose cell (0, 0) is the original; "Duplicate Array".
    void performArrayDup(std::int64_t xCopies, double xOffset, std::int64_t yCopies, double yOffset);
    // n copies around a circle of radius r about center (an offset from the originals when relative),
    // turned by their angle when spin is on; "Duplicate Polar".
    void performPolarDup(std::int64_t copies, double radius, double startDegrees, double stepDegrees,
                         platform::Point center, bool relative, bool spin);
    // Copy k lies k·(dx, dy) away, scaled by scale to the power k and turned by k·rotation degrees;
    // "Duplicate Linear".
    void performLinearDup(std::int64_t copies, double dx, double dy, double scale, double rotationDegrees);
    // Copies on top of each layer, rescaled to it when the drawing keeps layer scales apart; the
    // originals stay selected; "Duplicate To Layers".
    void performLayerDupToLayers(const std::vector<platform::Ref<VLDLayer>>& layers);
    // At the start of an option-drag: copies over the originals, which the drag then moves; "Drag
    // Duplicate". Neither event is read.
    void duplicateDragWithEvent(const platform::Event& event, const platform::Event& initialEvent);
    // Copies that keep the originals' connections, unselected, carrying their travelling scale, with the
    // move and delete locks dropped.
    static Graphics dupGraphics(const Graphics& graphics);
    // As dupGraphics, but a graphic that cannot turn gives what it converts into for turning.
    static Graphics dupGraphicsForRotation(const Graphics& graphics);
    // Connectors of the graphics re-glue to their targets in their own layers and sit on them.
    static void checkAndSnapConnectors(const Graphics& graphics);

private:
    // A copy of each of set, tagged anew, just above its original in the original's own layer; answers
    // the copies in the order of set.
    Graphics duplicateOnOwnLayers(const Graphics& set);
    VLDDocumentView& view;
};
