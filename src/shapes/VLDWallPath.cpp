#include "shapes/VLDWallPath.h"

#include "platform/BezierPath.h"

#include <optional>

VLDWallPath::VLDWallPath() : spec(makeArchiveTarget<VLDWallSpec>()) {}

void VLDWallPath::setWallSpec(platform::Ref<VLDWallSpec> wallSpec) {
    if (wallSpec)
        spec = std::move(wallSpec);
}

void VLDWallPath::setAndCheckEndsWithWallSpec(platform::Ref<VLDWallSpec> wallSpec) {
    if (!wallSpec)
        return;
    const VLDWallSpec::Settings& old = spec->settings();
    const VLDWallSpec::Settings& fresh = wallSpec->settings();
    const platform::Ref<platform::BezierPath> path = bezPath();
    const bool hasPath = path && !path->isEmpty();
    std::optional<platform::Point> keyPoint;
    if (old.startMated && old.startWallJoinStyle != fresh.startWallJoinStyle)
        keyPoint = hasPath ? path->elementEndPoint(0) : platform::Point{};
    else if (old.endMated && old.endWallJoinStyle != fresh.endWallJoinStyle)
        keyPoint = hasPath ? path->elementEndPoint(path->elementCount() - 1) : platform::Point{};
    setWallSpec(std::move(wallSpec));
    if (keyPoint)
        checkMateWallEndsWithKeyPoint(*keyPoint);
}
