#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace platform {
class Color;
}
class DXFPatternDefinitionLine;
class VLDHatch;

// Builds the program's hatch from the cross-linked pattern definition lines of a HATCH.
class DXFHatch : public platform::Object {
public:
    // angle in radians (drawing orientation); dxfBounds the HATCH's extent in the file's coordinates;
    // color the lines' colour, black when null. The lines are drawn as given: a double flag makes the
    // hatch double only when there are none.
    DXFHatch(const std::string& name, double angle, double scale, std::int64_t doubleFlag,
             const std::vector<platform::Ref<DXFPatternDefinitionLine>>& lines,
             platform::Ref<const platform::Color> color, const platform::Rect& dxfBounds);
    ~DXFHatch() override;

    const platform::Ref<const VLDHatch>& vldHatch() const { return hatch; }

private:
    platform::Ref<const VLDHatch> hatch;
};
