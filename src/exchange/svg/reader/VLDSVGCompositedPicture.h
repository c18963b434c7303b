#pragma once

#include "platform/Object.h"

#include <string_view>
#include <vector>

class VLDGraphic;

// Whether text names one of the blend modes an element's mix-blend-mode may take, "normal" among them.
bool isSVGBlendMode(std::string_view text);

// A graphic drawn in a blend mode other than "normal" over what was painted before it: our graphics draw
// over what lies below them and hold no blend mode, so the blended colours become a picture. It covers
// the graphic's visible bounds and is made so that, drawn over the backdrop graphics (in painting order),
// it shows what the blend shows there. Null when nothing of the backdrop lies under the graphic (the
// blend then changes nothing), for "normal", or when no picture can be made. The pictures of one file
// share *pixelBudget, which each one made takes from; a graphic it no longer covers gets none.
platform::Ref<VLDGraphic> svgBlendedPicture(const VLDGraphic& graphic, std::string_view blendMode,
                                            const std::vector<const VLDGraphic*>& backdrop,
                                            double* pixelBudget);

// The members of a group whose opacity applies to the group as a whole, where they overlap: our groups
// hold no opacity, so the members, which each carry opacity in their colours, are composed into one
// picture at full strength that itself carries opacity. Null when no two members cover the same pixel
// (their own opacities then draw the group exactly), for an opacity of 0 or 1, for more than a few dozen
// members, or when no picture can be made; *pixelBudget as above.
platform::Ref<VLDGraphic> svgGroupOpacityPicture(const std::vector<platform::Ref<VLDGraphic>>& members,
                                                 double opacity, double* pixelBudget);
