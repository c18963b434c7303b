#pragma once

#include "platform/Geometry.h"

namespace platform {
class BezierPath;
}

// The ellipse of any size, centre and rotation: a move, 40 cubic curves (10 per quarter) and a close,
// each curve fitted through four points of the rectangle construction of an ellipse, so the outline
// passes exactly through 120 points of the true ellipse. The long axis lies along the angle (turned a
// further quarter when width < height); the path starts at the end of the long axis and runs towards
// positive y of the ellipse's own frame when direction is set, negative y when clear. path is emptied
// and refilled, so holders of it keep a valid object.
void buildEllipsePath(platform::BezierPath& path, bool direction, double width, double height,
                      platform::Point centre, double angle);

// The circle of sixteen curves, each fitted through four points 7.5 degrees apart, starting at the
// rightmost point and running towards negative y (positive y when reversed). path is emptied and
// refilled.
void buildCirclePath(platform::BezierPath& path, bool reversed, platform::Point centre, double radius);
