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
// A path graphic made in a tilted plane as it shows seen from above through view: a path graphic of its
// outline's view in its style, its line as wide as the file's (a free transform would squash it with the
// shape); a group's members each so, those without an outline each through a free transform of their own.
// Nothing for a text, a graphic without an outline, or one whose paint the view would have to bend (a
// hatch, gradient or pattern): those are shown through a free transform.
platform::Ref<VLDGraphic> dxfOutlineSeenFromAbove(const VLDGraphic& made,
                                                  const platform::AffineTransform& view);
// made shown through view by a free transform.
platform::Ref<VLDGraphic> dxfShownThrough(const platform::Ref<VLDGraphic>& made,
                                          const platform::AffineTransform& view);
