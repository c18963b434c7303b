#pragma once

#include "platform/AffineTransform.h"
#include "platform/Object.h"

class VLDGraphic;

// A graphic made in a plane standing upright, as it shows seen from above through view, the plane's map
// onto the drawing, which has no area: each outline laid flat into a path graphic of its points' views in
// its style (a fill or hatch shown by its line, as it has no area left to paint); a text, whose letters a
// line cannot show, stood face up where its baseline's start shows, along its baseline's view; a group's
// members each so. Nothing for a graphic with no outline.
platform::Ref<VLDGraphic> dxfLaidFlat(const VLDGraphic& made, const platform::AffineTransform& view);
