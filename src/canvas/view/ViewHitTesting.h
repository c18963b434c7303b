#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include <cstdint>
#include <vector>

class VLDDocumentView;
class VLDGraphic;

// Which graphics of the drawing view lie under a point, and which of them a press means. Owned by its
// view; main thread only.
class ViewHitTesting {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewHitTesting(VLDDocumentView& view) : view_(view) {}
    ViewHitTesting(const ViewHitTesting&) = delete;
    ViewHitTesting& operator=(const ViewHitTesting&) = delete;

    // The selectable graphics on screen under point, strictly: where graphics overlap, a graphic is
    // listed only when point lies within the hit distance of what it draws. Painting order.
    std::vector<platform::Ref<VLDGraphic>> graphicsUnderPoint(platform::Point point) const;
    // The same for the selection tools: a graphic standing alone is hit within 1.75 times the hit
    // distance, and a gradient knob outside a shape hits the shape.
    std::vector<platform::Ref<VLDGraphic>> selCheckGraphicsUnderPoint(platform::Point point) const;
    std::vector<platform::Ref<VLDGraphic>>
    selectedGraphicsInArray(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // The first of graphics with a knob under point: its knob and the graphic go to the out-parameters.
    bool knobsAtPoint(platform::Point point, const std::vector<platform::Ref<VLDGraphic>>& graphics,
                      std::int64_t* knob, platform::Ref<VLDGraphic>* knobGraphic,
                      platform::ModifierFlags flags) const;
    platform::Ref<VLDGraphic>
    checkTopOpaqueSelectionWithGraphicsUnderPoint(platform::Point point,
                                                  const std::vector<platform::Ref<VLDGraphic>>& hits,
                                                  const VLDGraphic* knobGraphic) const;
    // Which of stacked graphics a press means; repeated presses step through the stack.
    platform::Ref<VLDGraphic> sortOutHitGraphicAtPoint(platform::Point point, bool extending,
                                                       const std::vector<platform::Ref<VLDGraphic>>& hits,
                                                       const VLDGraphic* knobGraphic,
                                                       platform::ModifierFlags flags) const;
    // The bottom-most graphic of the active layer whose drawing bounds hold point.
    platform::Ref<VLDGraphic> graphicUnderPoint(platform::Point point) const;
    // A selected graphic whose drawing bounds hold point, else the top-most such of the active layer.
    platform::Ref<VLDGraphic> orderedGraphicUnderPoint(platform::Point point) const;
    // Lifts the move and delete locks of graphics dragged as copies.
    void unlockGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);

private:
    VLDDocumentView& view_;
};
