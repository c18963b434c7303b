#include "exchange/svg/reader/VLDSVGPlacedCopy.h"

#include "foundation/VLDAffineTrans.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"

#include <vector>

using platform::Ref;

namespace svgplacedcopydetail {

struct Bend {
    bool skew = false;
    bool rotation = false;
    bool uneven = false;
};

// One conversion's single result, or the graphic as it was when the class gives none.
Ref<VLDGraphic> converted(const Ref<VLDGraphic>& graphic, std::vector<Ref<VLDGraphic>> made) {
    return made.size() == 1 && made.front() ? made.front() : graphic;
}

// A graphic that is no group, readied for the bend. Its class's own conversions are the ones the
// canvas uses before it turns or stretches a graphic, so the copy keeps fill, line and arrows.
Ref<VLDGraphic> readiedLeaf(const Ref<VLDGraphic>& graphic, const Bend& bend) {
    const bool closedForm = dynamic_cast<const VLDRectangle*>(graphic.get()) ||
                            dynamic_cast<const VLDRotatedRect*>(graphic.get());
    if (bend.skew)
        return closedForm ? converted(graphic, graphic->convertForFreeTransform()) : graphic;
    Ref<VLDGraphic> out = graphic;
    // Round corners stretched unevenly turn elliptical, which only a path holds.
    if (bend.uneven && dynamic_cast<const VLDRadiusRectangle*>(out.get()))
        return converted(out, out->convertForRotation());
    // Stretch first: a circle becomes an oval, which a turn then makes a rotated oval.
    if (bend.uneven && !out->acceptsScalingTransform() && !out->conversionClassForScaling().empty())
        out = converted(out, out->convertForScaling());
    if (bend.rotation && !out->acceptsRotationTransform() && !out->conversionClassForRotation().empty())
        out = converted(out, out->convertForRotation());
    return out;
}

Ref<VLDGraphic> readied(const Ref<VLDGraphic>& graphic, const Bend& bend) {
    VLDGroup* group = graphic->asGroup();
    if (!group)
        return readiedLeaf(graphic, bend);
    std::vector<Ref<VLDGraphic>> members = group->groupArray();
    bool changed = false;
    for (Ref<VLDGraphic>& member : members) {
        Ref<VLDGraphic> made = readied(member, bend);
        changed = changed || made != member;
        member = std::move(made);
    }
    if (changed)
        group->setGroupArray(std::move(members));
    return graphic;
}

} // namespace svgplacedcopydetail

using namespace svgplacedcopydetail;

Ref<VLDGraphic> svgCopyForPlacement(const VLDGraphic& target, const platform::AffineTransform& t) {
    Bend bend;
    bool flip = false;
    VLDAffineTrans(t).transformHasSkew(&bend.skew, &bend.rotation, &bend.uneven, &flip);
    const Ref<VLDGraphic> copy = target.copy();
    if (!bend.skew && !bend.rotation && !bend.uneven)
        return copy;
    // The conversions make their classes by name; a reader outside the application registers them.
    registerShapeGraphicClasses();
    return readied(copy, bend);
}

void clearCopiedNames(VLDGraphic& graphic) {
    graphic.setNameGraphic(std::nullopt);
    if (auto* group = graphic.asGroup())
        for (const Ref<VLDGraphic>& member : group->groupArray())
            clearCopiedNames(*member);
}
