#pragma once

#include "platform/AffineTransform.h"
#include "platform/Object.h"

class VLDGraphic;

// A copy of a referenced graphic, made ready to take the transform a use places it with: rectangles
// turned by it become rotated rectangles, circles stretched by it ovals, and the rectangle and oval
// families a skew bends become paths, members of groups included. Other graphics are plain copies.
// The transform itself is not applied.
platform::Ref<VLDGraphic> svgCopyForPlacement(const VLDGraphic& target, const platform::AffineTransform& t);
// Ids name the element that carries them: a placed copy drops the names it copied, so that a later
// reference finds the definition, not a copy of it.
void clearCopiedNames(VLDGraphic& graphic);
