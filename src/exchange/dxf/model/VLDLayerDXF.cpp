#include "exchange/dxf/model/VLDLayerDXF.h"

#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFInsertEntity.h"
#include "exchange/dxf/model/DXFLayer.h"
#include "exchange/dxf/model/VLDGroupDXF.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using platform::Ref;

namespace {

// Groups are nested in pairs, each against each; past this many candidates on one layer the rest are
// built as they stand, so that a file of many overlapping groups cannot make the nesting run for hours.
constexpr std::size_t kMaxNestedCandidates = 1000;

using Groups = std::vector<Ref<DXFGroupObject>>;

// Takes every group with an entity on the layer out of shared; those with all their entities there are
// the candidates. The layer's handles are gathered once, so that each group costs its own size rather than
// the layer's.
Groups takeCandidates(Groups* shared, const std::vector<Ref<DXFEntity>>& layerEntities) {
    std::unordered_set<std::uint64_t> handles;
    for (const Ref<DXFEntity>& entity : layerEntities)
        if (const std::optional<std::uint64_t> handle = entity->entityHandle())
            handles.insert(*handle);
    const auto here = [&handles](const DXFGroupObject& group, std::uint64_t member) {
        return group.containsDXFHandle(member) && handles.count(member);
    };
    Groups candidates;
    Groups kept;
    for (Ref<DXFGroupObject>& group : *shared) {
        const std::vector<std::uint64_t>& members = group->handlesIntDataDXFGroup();
        if (!std::any_of(members.begin(), members.end(), [&](std::uint64_t m) { return here(*group, m); })) {
            kept.push_back(std::move(group));
            continue;
        }
        if (std::all_of(members.begin(), members.end(), [&](std::uint64_t m) { return here(*group, m); }))
            candidates.push_back(std::move(group));
    }
    *shared = std::move(kept);
    return candidates;
}

// Groups sharing entities nest into one another where one holds the other; the outermost stay candidates.
void nestOverlappingGroups(Groups* candidates) {
    const std::size_t tried = std::min(candidates->size(), kMaxNestedCandidates);
    Groups overlap;
    std::unordered_set<const DXFGroupObject*> listed;
    const auto list = [&](const Ref<DXFGroupObject>& group) {
        if (listed.insert(group.get()).second)
            overlap.push_back(group);
    };
    for (std::size_t i = 0; i < tried; ++i) {
        bool found = false;
        for (std::size_t j = i + 1; j < tried; ++j) {
            if ((*candidates)[i]->hasCommonEntity(*(*candidates)[j])) {
                found = true;
                list((*candidates)[j]);
            }
        }
        if (found)
            list((*candidates)[i]);
    }
    std::erase_if(*candidates, [&](const auto& group) { return listed.count(group.get()) > 0; });
    for (std::size_t first = 0; first < overlap.size(); ++first) {
        std::size_t second = first + 1;
        while (first < overlap.size() && second < overlap.size()) {
            if (overlap[first]->hasCommonEntity(*overlap[second])) {
                if (overlap[first]->nestInPotentialParentDXFGroup(*overlap[second])) {
                    overlap.erase(overlap.begin() + static_cast<std::ptrdiff_t>(first));
                    second = first + 1;
                    continue;
                }
                if (overlap[second]->nestInPotentialParentDXFGroup(*overlap[first])) {
                    overlap.erase(overlap.begin() + static_cast<std::ptrdiff_t>(second));
                    continue;
                }
            }
            ++second;
        }
    }
    candidates->insert(candidates->end(), overlap.begin(), overlap.end());
}

// A group read from the file once its members are in: fixed, as the file's groups are, and measured.
void finishDXFGroup(VLDGroup& group) {
    group.setGroupEdit(kGroupEditFixed);
    group.setGroupEditInEffect(kGroupEditFixed);
    group.makeBoundsValid();
}

void addGroup(VLDLayer& layer, const std::vector<DXFGatheredGraphic>& items) {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGraphicLayer(&layer);
    const std::size_t index = loadNestedVLDGraphics(*group, items);
    group->setGraphicLayer(&layer);
    finishDXFGroup(*group);
    if (index < layer.layerGraphics().size())
        layer.insertGraphic(group, index);
    else
        layer.addGraphic(group);
}

// Whether every group lists its members directly, none holding a text, each member still in layer's list
// standing above the one listed before it: then each group comes where its first member stood, as adding
// the groups in turn leaves them.
bool groupsTakeTheirFirstPlaces(const VLDLayer& layer,
                                const std::vector<std::vector<DXFGatheredGraphic>>& groups) {
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    std::unordered_set<const VLDGraphic*> taken;
    for (const std::vector<DXFGatheredGraphic>& items : groups) {
        std::size_t last = 0;
        bool any = false;
        for (const DXFGatheredGraphic& item : items) {
            if (!item.graphic || item.graphic->textContained())
                return false;
            const std::size_t at = item.graphic->graphicLayerIndex();
            if (at >= list.size() || list[at] != item.graphic || !taken.insert(item.graphic.get()).second)
                continue;
            if (any && at <= last)
                return false;
            last = at;
            any = true;
        }
    }
    return true;
}

// The groups' graphics, each group's members out of the layer and the group in its first member's place (on
// top where none stood in the layer), in one rewrite of the layer's list: added one by one, each group
// would search and move the whole list for each of its members.
void addGroups(VLDLayer& layer, const std::vector<std::vector<DXFGatheredGraphic>>& groups) {
    if (!groupsTakeTheirFirstPlaces(layer, groups)) {
        for (const std::vector<DXFGatheredGraphic>& items : groups)
            addGroup(layer, items);
        return;
    }
    const std::vector<Ref<VLDGraphic>>& list = layer.layerGraphics();
    std::vector<Ref<VLDGraphic>> inPlace(list.size());
    std::vector<bool> leaving(list.size(), false);
    std::vector<Ref<VLDGraphic>> onTop;
    for (const std::vector<DXFGatheredGraphic>& items : groups) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setGraphicLayer(&layer);
        std::size_t first = platform::kNotFound;
        {
            const VLDGroup::AddingMembers adding(*group);
            for (const DXFGatheredGraphic& item : items) {
                const std::size_t at = item.graphic->graphicLayerIndex();
                if (at < list.size() && list[at] == item.graphic) {
                    if (first == platform::kNotFound)
                        first = at;
                    leaving[at] = true;
                    item.graphic->setGraphicLayer(nullptr);
                    item.graphic->setGraphicLayerIndex(platform::kNotFound);
                }
                group->groupAddGraphic(item.graphic);
            }
        }
        finishDXFGroup(*group);
        if (first == platform::kNotFound)
            onTop.push_back(group);
        else
            inPlace[first] = group;
    }
    std::vector<Ref<VLDGraphic>> rewritten;
    rewritten.reserve(list.size() + onTop.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (inPlace[i])
            rewritten.push_back(std::move(inPlace[i]));
        else if (!leaving[i])
            rewritten.push_back(list[i]);
    rewritten.insert(rewritten.end(), onTop.begin(), onTop.end());
    layer.setLayerGraphics(std::move(rewritten));
    const std::vector<Ref<VLDGraphic>>& placed = layer.layerGraphics();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i]->setGraphicLayer(&layer);
        placed[i]->setGraphicLayerIndex(i);
    }
}

void buildGroups(VLDLayer& layer, const std::vector<Ref<DXFEntity>>& layerEntities, Groups* shared) {
    Groups candidates = takeCandidates(shared, layerEntities);
    if (candidates.size() >= 2)
        nestOverlappingGroups(&candidates);
    // Each handle leads to the candidates naming it, in their order, so that an entity does not ask every
    // candidate in turn; a candidate built is not asked again.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> naming;
    for (std::size_t c = 0; c < candidates.size(); ++c)
        for (std::uint64_t member : candidates[c]->handlesIntDataDXFGroup()) {
            std::vector<std::size_t>& list = naming[member];
            if (list.empty() || list.back() != c)
                list.push_back(c);
        }
    std::vector<bool> built(candidates.size(), false);
    std::size_t left = candidates.size();
    std::vector<std::vector<DXFGatheredGraphic>> gathered;
    for (std::size_t i = 0; i < layerEntities.size() && left > 0; ++i) {
        const std::optional<std::uint64_t> handle = layerEntities[i]->entityHandle();
        if (!handle)
            continue;
        const auto found = naming.find(*handle);
        if (found == naming.end())
            continue;
        const auto holder = std::find_if(found->second.begin(), found->second.end(), [&](std::size_t c) {
            return !built[c] && candidates[c]->containsDXFHandle(*handle);
        });
        if (holder == found->second.end())
            continue;
        std::vector<DXFGatheredGraphic> items;
        candidates[*holder]->loadNestedGraphics(&items, layerEntities, i, *handle, 0);
        if (!items.empty())
            gathered.push_back(std::move(items));
        built[*holder] = true;
        --left;
    }
    addGroups(layer, gathered);
}

} // namespace

std::string dxfEntityLayerName(const DXFEntity& entity) {
    return entity.entityLayerName() ? *entity.entityLayerName() : std::string(kDXFDefaultLayerName);
}

Ref<VLDLayer> layerWithDXFLayer(const DXFLayer& dxfLayer, std::vector<Ref<DXFEntity>> entities,
                                std::vector<Ref<DXFGroupObject>>* groups) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    const std::string name = dxfLayer.nameDXFLayer().value_or(std::string());
    layer->setLayerName(name);
    // A frozen layer is not shown either; the program has no state between on and off for it.
    if (dxfLayer.offDXFLayer() || dxfLayer.frozenDXFLayer())
        layer->setLayerState(VLDLayer::kLayerStateOff);
    const bool placeGroups = groups && !groups->empty();
    std::vector<Ref<DXFEntity>> layerEntities;
    // The records whose graphics are made go a thousand at a time: let go one by one, each left a
    // hole of its own size among the graphics, too small for the next graphic and split by its smaller
    // parts, and the heap held some 130 MB of such holes after a file of 500,000 entities. Freed together,
    // neighbours join into room the next graphics fill in turn.
    constexpr std::size_t kRecordsFreedTogether = 1024;
    std::vector<Ref<DXFEntity>> made;
    made.reserve(std::min(entities.size(), kRecordsFreedTogether));
    for (Ref<DXFEntity>& held : entities) {
        if (made.size() == kRecordsFreedTogether)
            made.clear();
        const Ref<DXFEntity>& entity = made.emplace_back(std::move(held));
        Ref<VLDGraphic> graphic;
        // An insert gives each layer the part of its block that lies there.
        if (auto* insert = entity->insertEntity())
            graphic = entity->seenFromAbove(insert->vldGraphicWithZone(name));
        else if (dxfEntityLayerName(*entity) == name)
            graphic = entity->seenFromAbove(entity->vldGraphicWithZone());
        if (!graphic)
            continue;
        if (placeGroups)
            layerEntities.push_back(entity);
        graphic->setGraphicLayer(layer.get());
        layer->addGraphic(graphic);
    }
    if (placeGroups && !layerEntities.empty())
        buildGroups(*layer, layerEntities, groups);
    return layer;
}
