// Conversions of a blend: to plain paths or lines made from its generated steps, and the group's own
// conversions with the blend's settings carried along.

#include "effects/VLDBlend.h"

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBlendPath.h"
#include "effects/VLDBlendSpec.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::Ref;

namespace {

// The step's own look: its colours (none where it was not painted) and the line attributes it was
// drawn with, over the rest of the template's style.
Ref<const VLDGraphicStyle> styleOfStep(const VLDGraphicStyle& own, const VLDBlendPath& step) {
    // Starting from a mutable copy of the template keeps every attribute not set below, so what a
    // step does not carry still comes from the member's style.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(own);
    style->setDrawsLine(step.blendLineColor() != nullptr);
    // A null colour means the step had no line. The setter is then skipped, so the template's line
    // colour stays in the style but is switched off. The fill below works the same way.
    if (step.blendLineColor())
        style->setLineColor(step.blendLineColor());
    style->setDrawsFill(step.blendFillColor() != nullptr);
    if (step.blendFillColor())
        style->setFillColor(step.blendFillColor());
    // Width, cap, join, miter limit and winding come from the step's path, not from the template,
    // whose values may differ.
    const platform::BezierPath& path = *step.blendPath();
    style->setLineWidth(path.lineWidth());
    style->setLineCapStyle(static_cast<unsigned>(path.lineCapStyle()));
    style->setLineJoinStyle(static_cast<unsigned>(path.lineJoinStyle()));
    style->setMiterLimit(path.miterLimit());
    style->setVLDWindingRule(path.windingRule() == platform::WindingRule::evenOdd ? kWindingRuleEvenOdd
                                                                                  : kWindingRuleNonZero);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// The walk that fills the kept steps paints them too; here nothing is painted.
class BlendStepKeeper final : public platform::GraphicsContext {
public:
    void fillPath(const platform::BezierPath&, const platform::Color&) override {}
    void strokePath(const platform::BezierPath&, const platform::Color&) override {}
};

} // namespace

bool VLDBlend::acceptsConvertToClass(std::string_view className) const {
    // The parameter hides the method of the same name, hence this->. The own class is refused
    // before the group is asked, so the group's answer cannot let it through.
    if (className == this->className())
        return false;
    if (VLDGroup::acceptsConvertToClass(className))
        return true;
    // Compares exact class names, so a member of a class derived from VLDLine under another name
    // rules lines out. An empty group passes, and blendPathsWithClass then gives an empty list.
    if (className == VLDLine::kClassName)
        return std::all_of(groupArray().begin(), groupArray().end(), [](const Ref<VLDGraphic>& member) {
            return member->className() == VLDLine::kClassName;
        });
    return className == VLDBezier::kClassName;
}

void VLDBlend::generateBlendPathCache() const {
    const Ref<BlendStepKeeper> context = platform::make<BlendStepKeeper>();
    // The steps take their colours during this walk, so the layer's modification has to be passed
    // here for converted graphics to match the drawn ones. A null modification becomes the neutral
    // one.
    const VLDColorModification* layerModification = returnColorMod();
    drawWithRect(*context, visibleBounds(),
                 layerModification ? *layerModification : VLDColorModification::noColorMod());
}

std::vector<Ref<VLDGraphic>> VLDBlend::blendPathsWithClass(std::string_view className) const {
    const std::vector<Ref<VLDBlendSpecRec>>& recs = spec->blendSpecRecs();
    // Every record's steps are kept together or not at all: a change since the last draw left none.
    const bool kept = std::any_of(recs.begin(), recs.end(), [](const Ref<VLDBlendSpecRec>& rec) {
        // An empty list of steps still counts as kept, so an interval that produced nothing does
        // not cause another generation.
        return rec->blendPathCache().has_value();
    });
    if (!kept)
        generateBlendPathCache();
    std::vector<Ref<VLDGraphic>> paths;
    const std::vector<Ref<VLDGraphic>>& members = groupArray();
    // Must come before the loop: with no members, size() - 1 below would wrap around to a huge
    // index.
    if (members.empty())
        return paths;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const std::optional<VLDBlendSpecRec::Cache>& steps = recs[i]->blendPathCache();
        if (!steps)
            continue;
        // There can be more records than members, so the index is held to the last member: with 3
        // members, record 3 uses member 2. A member that is not a VLDBezier gives null, and its
        // record's steps are left out.
        const auto* model = dynamic_cast<const VLDBezier*>(members[std::min(i, members.size() - 1)].get());
        if (!model)
            continue;
        for (const Ref<VLDBlendPath>& step : *steps) {
            if (!step->blendPath())
                continue;
            const Ref<VLDBezier> made = className == VLDLine::kClassName
                                            ? Ref<VLDBezier>(platform::make<VLDLine>())
                                            : platform::make<VLDBezier>();
            // The order matters: the member's attributes come first, then the step's path and look
            // replace the member's own.
            made->vldinitWithVLDBez(*model);
            copyFromPath(*made->bezPath(), *step->blendPath(), {0, 0});
            const Ref<const VLDGraphicStyle> own = made->graphicStyle();
            made->setGraphicStyle(styleOfStep(own ? *own : *VLDGraphicStyle::sharedDefaultDefault(), *step));
            made->setGraphicDocument(graphicDocument());
            // The path was replaced after the set-up from the member, so bounds worked out before
            // that would not fit the step.
            made->invalidateBounds();
            paths.push_back(made);
        }
    }
    return paths;
}

std::vector<Ref<VLDGraphic>> VLDBlend::withBlendSettings(std::vector<Ref<VLDGraphic>> converted) const {
    // Graphics that are not blends pass through unchanged, and a conversion that answers this
    // blend itself is not copied onto itself.
    for (const Ref<VLDGraphic>& graphic : converted)
        if (auto* blend = dynamic_cast<VLDBlend*>(graphic.get()); blend && blend != this)
            copyBlendInto(*blend);
    return converted;
}

std::vector<Ref<VLDGraphic>> VLDBlend::convertToClass(std::string_view className) const {
    if (className == this->className())
        return {};
    // Tested before the group's conversion, so paths and lines are made from the generated steps
    // even where the group accepts the class itself. A refused class gives an empty list.
    if (className == VLDLine::kClassName || className == VLDBezier::kClassName)
        return acceptsConvertToClass(className) ? blendPathsWithClass(className)
                                                : std::vector<Ref<VLDGraphic>>{};
    return withBlendSettings(VLDGroup::convertToClass(className));
}

std::vector<Ref<VLDGraphic>> VLDBlend::convertForRotation() const {
    return withBlendSettings(VLDGroup::convertForRotation());
}

std::vector<Ref<VLDGraphic>> VLDBlend::convertForScaling() const {
    return withBlendSettings(VLDGroup::convertForScaling());
}

std::vector<Ref<VLDGraphic>> VLDBlend::convertForFreeTransform() const {
    return withBlendSettings(VLDGroup::convertForFreeTransform());
}
