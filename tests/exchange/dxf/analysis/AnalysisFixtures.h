#pragma once

#include "model/VLDGraphic.h"

#include "platform/Geometry.h"

// A graphic that is nothing but its bounds.
class AnalysisBoundsGraphic : public VLDGraphic {
public:
    explicit AnalysisBoundsGraphic(const platform::Rect& bounds) {
        setHiddenBounds(bounds);
        setHiddenBoundsValid(true);
    }
};
