#include "geometry/VLDBrushTrailFitOperation.h"

#include "geometry/VLDBrushTrail.h"

VLDBrushTrailFitOperation::VLDBrushTrailFitOperation(platform::Ref<VLDBrushTrail> brushTrail)
    : trail(std::move(brushTrail)) {}

VLDBrushTrailFitOperation::~VLDBrushTrailFitOperation() = default;

void VLDBrushTrailFitOperation::main() {
    // Never cancelled: a fit always runs to the end of the points its trail holds.
    if (trail)
        trail->callFitBrushTrail();
}
