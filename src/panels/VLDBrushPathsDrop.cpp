/*
 * Turns graphics held in archived copy data into brush artwork or brushes, and turns a set of
 * artwork back into such data. The three readers share one decoding step, which yields the
 * graphics in list order with null for entries that are not dictionaries. An outline filter then
 * decides which graphics count as artwork. Nothing is kept between calls, and unreadable data
 * gives a false, empty or null result.
 */
#include "panels/VLDBrushPathsDrop.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveStore.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include "platform/AffineTransform.h"
#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"

#include <cmath>
#include <vector>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kDropGraphicsKey = "GraphicsList";
constexpr std::string_view kDropStoreKey = "ArchiveMatchStore";

// The graphics of copy data in order; empty for data that is no such dictionary.
std::vector<Ref<VLDGraphic>> graphicsOfCopyData(const PlistData& data) {
    PlistValue dropped;
    if (!platform::unarchiveValue(data, &dropped, nullptr) || !dropped.isDictionary())
        return {};
    const PlistArray* list = dropped[kDropGraphicsKey].asArray();
    if (!list || list->empty())
        return {};
    // Stays null when the data holds no store dictionary. When there is one it must be loaded
    // first, because the entries are rebuilt with it.
    Ref<VLDArchiveStore> store;
    if (const PlistValue& kept = dropped[kDropStoreKey]; kept.isDictionary()) {
        store = platform::make<VLDArchiveStore>();
        store->loadPropertyListRepresentation(kept);
    }
    std::vector<Ref<VLDGraphic>> graphics;
    // An entry that is not a dictionary keeps its place as null, so callers must test each graphic
    // before use.
    for (const PlistValue& entry : *list)
        graphics.push_back(entry.isDictionary()
                               ? VLDGraphic::graphicWithPropertyListRepresentation(entry, store.get())
                               : nullptr);
    return graphics;
}

Ref<platform::BezierPath> usableOutline(const VLDGraphic* graphic) {
    Ref<platform::BezierPath> outline = graphic ? graphic->bezPath() : nullptr;
    return outline && outline->elementCount() >= 2 ? outline : nullptr;
}

} // namespace

bool copyDataHoldsBrushOutline(const PlistData& data) {
    for (const Ref<VLDGraphic>& graphic : graphicsOfCopyData(data))
        if (usableOutline(graphic.get()))
            return true;
    return false;
}

std::vector<Ref<const VLDBrush>> brushesOfCopyData(const PlistData& data) {
    std::vector<Ref<const VLDBrush>> brushes;
    for (const Ref<VLDGraphic>& graphic : graphicsOfCopyData(data)) {
        // The casts give null for a null graphic, for another kind of shape and for a path with
        // another kind of brush, so all of these are skipped.
        const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
        if (const auto* brush = path ? dynamic_cast<const VLDBrush*>(path->brush().get()) : nullptr)
            brushes.push_back(Ref<const VLDBrush>::retaining(brush));
    }
    return brushes;
}

Ref<const VLDBrushPaths> brushPathsFromCopyData(const PlistData& data) {
    const std::vector<Ref<VLDGraphic>> graphics = graphicsOfCopyData(data);
    std::optional<std::string> name;
    std::vector<Ref<platform::BezierPath>> outlines;
    std::vector<Ref<const VLDGraphicStyle>> styles;
    platform::Rect bounds{};
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Ref<platform::BezierPath> outline = usableOutline(graphics[i].get());
        if (!outline)
            continue;
        if (!name)
            name = graphics[i]->nameGraphic();
        // With three unnamed graphics the kind of the third names the set. If its outline was
        // skipped above, this line is not reached for it and the name stays unset.
        if (!name && i + 1 == graphics.size())
            name = graphics[i]->graphicTypeNameForMenu();
        bounds = unionRectAllowingEmpty(bounds, outline->bounds());
        // Copied because the outlines are moved in place below, which must not change the
        // graphic's own path.
        outlines.push_back(outline->copy());
        styles.push_back(graphics[i]->graphicStyle());
    }
    if (outlines.empty())
        return nullptr;
    platform::AffineTransform move;
    // Bounds from (10, 20) with size 100 by 40 give a move of (-110, -40), so the artwork then
    // spans -100 to 0 across and -20 to 20 down.
    move.translateBy(-(bounds.origin.x + bounds.size.width), -(bounds.origin.y + bounds.size.height / 2));
    std::vector<Ref<const VLDBrushPath>> members;
    // This needs a second pass, since the move depends on the bounds of all outlines. One common
    // move keeps the members in place relative to each other.
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        outlines[i]->transformUsing(move);
        members.push_back(platform::make<VLDBrushPath>(outlines[i], styles[i]));
    }
    return platform::make<VLDBrushPaths>(std::move(members), name);
}

std::optional<PlistData> copyDataForBrushPaths(const VLDBrushPaths* set) {
    if (!set || set->nBrushPaths() == 0)
        return std::nullopt;
    PlistArray list;
    for (const Ref<const VLDBrushPath>& member : set->brushPaths()) {
        Ref<VLDBezier> path = platform::make<VLDBezier>();
        // A member without an outline becomes an empty path, so the list has one entry per member.
        path->setBezPath(member->pathBrushPath() ? member->pathBrushPath()->copy()
                                                 : platform::make<platform::BezierPath>());
        path->loadNullProperties();
        path->setNameGraphic(set->nameBrushPath());
        if (member->gStyleBrushPath())
            path->setGraphicStyle(member->gStyleBrushPath());
        list.push_back(path->propertyListRepresentation());
    }
    // No store is written; graphicsOfCopyData then rebuilds the entries with a null store.
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set(kDropGraphicsKey, PlistValue::array(std::move(list)));
    PlistData data;
    if (!platform::archivedDataWithValue(dictionary, &data, nullptr))
        return std::nullopt;
    return data;
}

bool brushViewDragStarted(platform::Point from, platform::Point to) {
    // Moving by (3, 4) is a distance of exactly 5 and is no drag yet; (4, 4) is about 5.66 and is
    // one.
    return std::hypot(to.x - from.x, to.y - from.y) > kBrushViewDragSlop;
}
