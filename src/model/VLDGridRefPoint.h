#pragma once

#include "platform/Geometry.h"

class VLDGraphic;
class VLDGridRef;

// The point gridRef names on a graphic: rect, else the graphic's hidden bounds, else a zero-size rect at
// the mouse point; the path positions take the path the graphic draws, when it has one. Any argument may
// be missing.
platform::Point gridRefPointWithRect(const VLDGridRef& gridRef, const platform::Rect* rect,
                                     const VLDGraphic* graphic, const platform::Point* mousePoint);
