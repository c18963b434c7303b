/*
 * Moves gathered graphics from their layer into a group, calling itself with a fresh subgroup for
 * each nested list, and passes the layer index back up.
 */
#include "exchange/dxf/model/VLDGroupDXF.h"

#include "document/VLDLayer.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <algorithm>

using platform::Ref;

std::size_t loadNestedVLDGraphics(VLDGroup& group, const std::vector<DXFGatheredGraphic>& items) {
    std::size_t result = platform::kNotFound;
    auto* layer = dynamic_cast<VLDLayer*>(group.graphicLayer());
    // Members told apart by a set as they go in, not by a search of the group's list for each.
    const VLDGroup::AddingMembers adding(group);
    for (const DXFGatheredGraphic& item : items) {
        if (!item.graphic) {
            const Ref<VLDGroup> subgroup = platform::make<VLDGroup>();
            subgroup->setGraphicLayer(group.graphicLayer());
            // This replaces an index found earlier, even with kNotFound: a direct graphic at 4
            // followed by a nested list answering 2 gives 2.
            result = loadNestedVLDGraphics(*subgroup, item.nested);
            group.groupAddGraphic(subgroup);
            continue;
        }
        if (layer) {
            const std::vector<Ref<VLDGraphic>>& graphics = layer->layerGraphics();
            const auto found = std::find(graphics.begin(), graphics.end(), item.graphic);
            // The index is taken before removeGraphic, which changes the list that found points
            // into. The item's own reference keeps the graphic alive in between.
            if (result == platform::kNotFound && found != graphics.end())
                result = static_cast<std::size_t>(found - graphics.begin());
            if (found != graphics.end())
                layer->removeGraphic(*item.graphic);
        }
        group.groupAddGraphic(item.graphic);
    }
    return result;
}
