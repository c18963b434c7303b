/*
 * Answers how far the text is stretched from the diagonal of the area's combined transforms,
 * fetched anew on each call, so a changed transform shows in the next answer.
 */
#include "text/VLDTextAreaStretch.h"

#include "text/VLDTextArea.h"

#include "platform/AffineTransform.h"

#include <cmath>
#include <optional>

namespace {

// A stretch this close to 1 counts as none.
constexpr double kStretchedTolerance = 0.005;

} // namespace

bool VLDTextAreaStretch::textXStretched() const {
    const std::optional<platform::AffineTransform> stretch = area.combinedTransforms();
    // The distance from 1 counts in both directions: 1.01 and 0.99 are stretched, 1.004 is not. A
    // mirrored -1 is stretched too.
    return stretch && std::fabs(stretch->transformStruct().m11 - 1) > kStretchedTolerance;
}

bool VLDTextAreaStretch::textYStretched() const {
    const std::optional<platform::AffineTransform> stretch = area.combinedTransforms();
    return stretch && std::fabs(stretch->transformStruct().m22 - 1) > kStretchedTolerance;
}

double VLDTextAreaStretch::xStretch() const {
    const std::optional<platform::AffineTransform> stretch = area.combinedTransforms();
    // The exact factor, without the tolerance: 1.004 is returned as it is, although textXStretched
    // answers false for it.
    return stretch ? stretch->transformStruct().m11 : 1;
}

double VLDTextAreaStretch::yStretch() const {
    const std::optional<platform::AffineTransform> stretch = area.combinedTransforms();
    return stretch ? stretch->transformStruct().m22 : 1;
}
