#pragma once

#include "library/VLDLibPlacementGroup.h"
#include "model/VLDInteractive.h"

#include <string_view>

// A library graphic placed with the mouse, kept in the drawing as a uniform scale group around it: the
// class for graphics whose transfer asks for uniform scaling or freezing.
class VLDLibCreateUniformGraphic
    : public VLDLibPlacementGroup<VLDLibCreateUniformGraphic, VLDUniformScaleInteractive> {
public:
    static constexpr std::string_view kClassName = "VLDLibCreateUniformGraphic";
};
