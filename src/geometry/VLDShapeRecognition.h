#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {
class BezierPath;
}

// Recognising a simple shape in a general path, so that the shape's own graphic can replace it. Each
// answers whether the path is that shape and, when it is, writes the shape through the out-pointers
// (which may be null).

// One straight segment: a line, or a curve whose controls lie on its chord.
bool checkForLine(const platform::BezierPath& path, platform::Point* from, platform::Point* to);
// An axis-aligned rectangle, written with positive width and height whatever the drawing direction and
// starting corner. A seven-element path has its rectangle written before its closing elements are tested.
bool checkForRectangle(const platform::BezierPath& path, platform::Rect* rect);
// An axis-aligned ellipse of four curves joined smoothly at its extreme points; the path's bounds.
bool checkForOval(const platform::BezierPath& path, platform::Rect* rect);
// A circle drawn with many short straight segments; its bounds.
bool checkForShortSegmentCircle(const platform::BezierPath& path, platform::Rect* rect);
// Every curve of the path is straight. The path to use is written: the path itself when it has no curve,
// else a new path with each curve replaced by a line to its end.
bool checkForLinear(const platform::Ref<platform::BezierPath>& path,
                    platform::Ref<platform::BezierPath>* linear);
