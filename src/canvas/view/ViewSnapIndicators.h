#pragma once

#include "canvas/CanvasSnapIndicator.h"
#include "platform/Object.h"
#include <array>
#include <vector>

class VLDDocumentView;
class VLDGraphic;

// The snap indicators of the drawing view, one of each kind, made when first asked for. Owned by its view;
// main thread only.
class ViewSnapIndicators {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewSnapIndicators(VLDDocumentView& view);
    ~ViewSnapIndicators();
    ViewSnapIndicators(const ViewSnapIndicators&) = delete;
    ViewSnapIndicators& operator=(const ViewSnapIndicators&) = delete;

    // Made on first request; null while the snap tools cannot make one.
    CanvasSnapIndicator* snapDrawing() { return snapIndicator(CanvasSnapKind::drawing); }
    CanvasSnapIndicator* snapVertex() { return snapIndicator(CanvasSnapKind::vertex); }
    CanvasSnapIndicator* hSnapGuide() { return snapIndicator(CanvasSnapKind::horizontalGuide); }
    CanvasSnapIndicator* vSnapGuide() { return snapIndicator(CanvasSnapKind::verticalGuide); }
    CanvasSnapIndicator* oSnapGuide() { return snapIndicator(CanvasSnapKind::orientGuide); }
    CanvasSnapIndicator* listSnapGuide() { return snapIndicator(CanvasSnapKind::list); }
    // Hides every snap indicator made so far.
    void clearSnaps();
    // Lets every indicator go, as the view is torn down.
    void releaseAll();

private:
    CanvasSnapIndicator* snapIndicator(CanvasSnapKind kind);

    VLDDocumentView& view_;
    // Snap indicators, in CanvasSnapKind order.
    std::array<platform::Ref<CanvasSnapIndicator>, 6> snaps;
};
