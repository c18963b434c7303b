#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <vector>

class GraphicKnife;
class VLDGraphic;
class VLDGroup;

// The knife and the vertex picker reaching into a group: a copy of the group with the one member the
// knife or picker finds replaced by its pieces; the group itself when nothing is found. The knife's list
// of graphics is set back afterwards; the picker keeps the members. Made for one cut; holds nothing of its
// own. Main thread only.
class VLDGroupKnife {
public:
    explicit VLDGroupKnife(const VLDGroup& group) : group(group) {}

    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(GraphicKnife& knife) const;
    // For a multi-knife marking this group twice or more, the cut of the member under the mark nearest
    // the knife's cut point; empty otherwise. The given knife is not changed.
    std::vector<platform::Ref<VLDGraphic>> multiCutWithKnife(const GraphicKnife& knife) const;
    std::vector<platform::Ref<VLDGraphic>> addVertexWithInsertPicker(GraphicKnife& picker) const;

private:
    // A copy of the group whose member at index is replaced by pieces, directly in its array; the copy's
    // last tickled member becomes index when touchMember.
    platform::Ref<VLDGraphic> copyWithMemberReplaced(std::size_t index,
                                                     const std::vector<platform::Ref<VLDGraphic>>& pieces,
                                                     bool touchMember) const;

    const VLDGroup& group;
};
