#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"

#include <functional>

class GraphicView;
class VLDBezier;
class VLDMouseTrail;
namespace platform {
class View;
}

namespace pathcreation {

// Where a point-by-point creation stands between events.
struct State {
    platform::Point current;
    platform::Point previous;
    bool segmentKeyMode = false;
    char segmentKey = 0;
    bool done = false;
};

// One event of a point-by-point creation loop, the mouse as every path class takes it: a press adds a
// vertex (a double click drops the last and ends, a press outside the view ends), a release ends a
// one-segment graphic or starts the next segment, leaving what shows ends, a drag moves the trailing
// vertex (Shift in 15-degree steps, after dragPressure sees the pen), Shift alone re-aims it. Keys go to
// handleKey with the first character typed.
void handleEvent(VLDBezier& graphic, const platform::Event& event, GraphicView& view,
                 const platform::View* shownView, VLDMouseTrail& trail, State& state,
                 const std::function<void(char key)>& handleKey,
                 const std::function<void(double pressure)>& dragPressure = {});

} // namespace pathcreation
