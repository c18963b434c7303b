#pragma once

#include "platform/AffineTransform.h"
#include "platform/Object.h"

class VLDGraphic;

// A copy of a referenced graphic, made ready to take the transform a use places it with: rectangles
// turned by it become rotated rectangles, circles stretched by it ovals, and the rectangle and oval
// families a skew bends become paths, members of groups included. Other graphics are plain copies.
// The transform itself is not applied.
platform::Ref<VLDGraphic> svgCopyForPlacement(const VLDGraphic& target, const platform::AffineTransform& t);
