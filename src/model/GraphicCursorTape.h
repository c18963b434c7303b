#pragma once

#include "model/GraphicDocument.h"

#include "platform/Geometry.h"

#include <array>
#include <cstdint>

// The measuring tape's readout of the cursor position.
class GraphicCursorTape {
public:
    virtual ~GraphicCursorTape() = default;
    virtual bool showCursorTape() const = 0;
    virtual void loadCursorTapePoint(platform::Point point) = 0;
    // The point with the state it was found in and the nine values the readout shows for it.
    virtual void loadCursorTapePointWithState(platform::Point point, std::int32_t,
                                              const std::array<double, 9>&) {
        loadCursorTapePoint(point);
    }
    // The readout following the cursor, on or off; the edge readouts beside the cross-hairs.
    virtual void setShowCursorTape(bool) {}
    virtual void turnOffReadOuts() {}
    virtual void showReadOutsWithCursorPoint(platform::Point) {}
    // The snapped cursor point, what lies under it, and the path's tangent angle there (radians).
    virtual platform::Point cursorTapePoint() const { return {}; }
    virtual std::int32_t tapeCursorState() const { return 0; }
    virtual double cursorTapeAngle() const { return 0; }
};

// The tape cursor rests on a path whose tangent angle there is known.
inline constexpr std::int32_t kTapeCursorStateOnPath = 99329;

// Shows point in the document's cursor readout, when it has one and it is showing.
inline void loadDocumentCursorTapePoint(const GraphicDocument* document, platform::Point point) {
    if (GraphicCursorTape* tape = document ? document->vldTape() : nullptr) {
        if (tape->showCursorTape())
            tape->loadCursorTapePoint(point);
    }
}
