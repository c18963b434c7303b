#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>
#include <vector>

class VLDArrow;
class VLDArrowShape;
class VLDMutableArrow;

// The arrowheads a dimension style names, turned into the program's one arrow value. Each end is named
// by a block: one of DXF's predefined arrowheads ("_Open", "_dot" …, any case) or a block of the drawing
// whose name is one of the user's named arrow shapes. A program arrow has one form for both ends, so a
// second head that differs from the first is carried as the arrow's end shape.
class DXFArrow : public platform::Object {
public:
    // Sizes at or below this (points) keep the default arrow's size.
    static constexpr double kSmallestArrowSize = 0.1;
    // Sizes beyond this (points) are damage, not a drawing's arrowheads: they keep the default size too.
    static constexpr double kLargestArrowSize = 1.0e4;

    // Builds the arrow from the two names (either may be missing), the style's size in points and the
    // user's named arrow shapes, searched before the predefined names.
    DXFArrow(const std::optional<std::string>& firstName, const std::optional<std::string>& secondName,
             double arrowSize, const std::vector<platform::Ref<const VLDArrowShape>>& namedShapes = {});
    ~DXFArrow() override;

    const platform::Ref<const VLDArrow>& vldArrow() const { return arrow; }

    // The predefined arrowhead of the name into arrow; false for a name no row knows.
    static bool loadStandardVLDArrow(VLDMutableArrow& arrow, const std::string& name);
    // The named shape of that exact name at both ends, the front end on; false when none has it.
    static bool loadCustomVLDArrow(VLDMutableArrow& arrow, const std::string& name,
                                   const std::vector<platform::Ref<const VLDArrowShape>>& namedShapes);
    // Makes first show second's head at its back end.
    static void blendArrows(VLDMutableArrow& first, const VLDArrow& second);

private:
    platform::Ref<const VLDArrow> arrow;
};
