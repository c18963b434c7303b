#pragma once

#include "library/VLDLibPlacementGroup.h"
#include "model/VLDInteractive.h"

#include <string_view>

// A library graphic placed with the mouse, kept in the drawing as a scale group around it.
class VLDLibCreateGraphic : public VLDLibPlacementGroup<VLDLibCreateGraphic, VLDScaleInteractive> {
public:
    static constexpr std::string_view kClassName = "VLDLibCreateGraphic";
};
