#include "shapes/VLDWallPath.h"

VLDWallPath::VLDWallPath() : spec(makeArchiveTarget<VLDWallSpec>()) {}

void VLDWallPath::setWallSpec(platform::Ref<VLDWallSpec> wallSpec) {
    if (wallSpec)
        spec = std::move(wallSpec);
}
