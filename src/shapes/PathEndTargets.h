#pragma once

// What extending and trimming a path end ask of the view that shows the path: the on-screen graphics the
// end may meet. The drawing view answers; tests give a fixed list.

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

class VLDGraphic;

class PathEndTargets {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    virtual ~PathEndTargets() = default;
    // The region ahead of a path end moving from from to to, with the on-screen paths and groups in it
    // appended; the zero rect when there is none.
    virtual platform::Rect loadOnScreenTargetFromPoint(platform::Point from, platform::Point to,
                                                       Graphics* graphics) const = 0;
    // Appends the on-screen paths and groups near rect.
    virtual void loadOnScreenGraphics(Graphics* graphics, const platform::Rect& rect) const = 0;
};
