#pragma once

#include "model/GraphicTapeMark.h"
#include "window/WindowTapeView.h"
#include "window/WindowTapeViewMaker.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

class VLDDocument;
class VLDGraphic;
class VLDDocumentView;
class VLDMeasuringTape;
class VLDTape;
namespace platform {
class BezierPath;
}

// Where the tape's search over the inspected graphics lands: a point, its state and mark record.
struct TapeSnap {
    platform::Point point;
    std::int32_t state = kTapeCursorStatePlain;
    VLDTapeMarkInfo markInfo{};
};

// The search of one mouse move at p (drawing-view coordinates): the first two graphics that snap, a
// nearer answer of any later graphic, then the crossing of the two answering paths when both lie on them.
// Each later graphic is probed at p itself, never at an earlier graphic's snapped point.
TapeSnap checkTapePoints(platform::Point p, double radius, std::uint64_t flags,
                         const std::vector<platform::Ref<VLDGraphic>>& inspected);
// One graphic's own tape search: a path graphic's, else its bounding rectangle's.
void graphicTapePoint(const VLDGraphic& graphic, struct TapeQuery& query);

// The transparent overlay over a window's drawing view while the tape cursor is on: it runs the search
// over the selection on every mouse move and loads the document's readout, draws the snap mark in red
// (paler while its window is not main) and draws the measuring tape being dragged.
class VLDTapeView : public WindowTapeView {
public:
    // Above this many selected graphics only the visible selected ones are searched.
    static constexpr std::size_t kMaxSearchedSelection = 29;

    explicit VLDTapeView(VLDDocumentWindowController* controller = nullptr);
    ~VLDTapeView() override;

    void setController(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view);
    void cleanControllerTriad() override;
    void clearTapeView() override;
    void syncTapeView() override;
    void invalidateTapeView() override;

    VLDMeasuringTape* measuringTape() const { return tape; }
    void setMeasuringTape(VLDMeasuringTape* measuring) { tape = measuring; }
    std::uint64_t modifierFlags() const { return flags; }
    void setModifierFlags(std::uint64_t value) { flags = value; }
    // A mouse move, in this view's coordinates.
    void setMousePoint(platform::Point point, std::uint64_t modifierFlags);
    platform::Point mousePoint() const { return mouse; }
    platform::Rect tapeDrawBounds() const { return drawBounds; }
    const std::vector<platform::Ref<VLDGraphic>>& inspectingGraphics() const { return inspected; }
    const platform::BezierPath& snapMarkPath() const { return *markPath; }

    void checkTapePoints();
    // color while the window is main, else blended most of the way to white.
    platform::Ref<const platform::Color>
    adjustColorForMainWindow(const platform::Ref<const platform::Color>& color) const;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    VLDTape* cursorTape() const;

    VLDDocumentWindowController* controller = nullptr;
    VLDDocument* document = nullptr;
    VLDDocumentView* view = nullptr;
    platform::Rect drawBounds;
    platform::Point mouse;
    platform::Ref<platform::BezierPath> markPath;
    std::vector<platform::Ref<VLDGraphic>> inspected;
    std::uint64_t flags = 0;
    VLDMeasuringTape* tape = nullptr;
};

// Makes the windows' tape overlays.
class VLDTapeViewMaker : public WindowTapeViewMaker {
public:
    platform::Ref<WindowTapeView> makeTapeView(VLDDocumentWindowController& controller) override;
};
