/*
 * Supplies the texts and pictures that the inspector and the library show for graphics, and
 * readies graphics for SVG backing and for the library. Both kinds of picture end in drawFitted,
 * which scales the graphics about the centre of their visible bounds. The SVG part is a pair of
 * calls: prepareForSVGBackingCall saves the pattern and style in the order in which
 * restoreFromSVGBackingCall reads them. Groups answer the same questions by asking their members
 * in turn.
 */
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGroup.h"

#include "platform/AffineTransform.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// Pictures of graphics thinner than this would divide by next to nothing.
constexpr double kMinRecordExtent = 0.005;
// The inspector's picture leaves a margin around the graphic.
constexpr double kGRecordFill = 0.9;

constexpr std::string_view kNoTagText = "-----";
constexpr std::string_view kNoCenterText = " -- ";

bool hasExtent(const Rect& r) {
    // Both sides must exceed the minimum; a not-a-number side fails the comparison too and counts
    // as no extent.
    return r.size.width > kMinRecordExtent && r.size.height > kMinRecordExtent;
}

// Draws graphics whose visible bounds are v scaled by s about their centre onto the centre of rect.
void drawFitted(const std::vector<const VLDGraphic*>& graphics, platform::GraphicsContext& context,
                const Rect& rect, const Rect& v, double s, const VLDColorModification& modification) {
    context.saveGraphicsState();
    // The steps apply in the order they are appended: centre to the origin, scale, then on to the
    // centre of rect. With v centred at (50, 20), s = 2 and rect centred at (100, 100), the point
    // (60, 20) becomes (10, 0), then (20, 0), then (120, 100).
    platform::AffineTransform fit = platform::AffineTransform::translation(-(v.origin.x + v.size.width / 2),
                                                                           -(v.origin.y + v.size.height / 2));
    fit.appendTransform(platform::AffineTransform::scaling(s, s));
    fit.appendTransform(platform::AffineTransform::translation(rect.origin.x + rect.size.width / 2,
                                                               rect.origin.y + rect.size.height / 2));
    context.concatenate(fit);
    // Graphics are painted in list order, so later ones cover earlier ones.
    for (const VLDGraphic* graphic : graphics)
        graphic->drawWithRect(context, graphic->visibleBounds(), modification, false);
    context.restoreGraphicsState();
}

// Gives the centre of the visible bounds in the document's own display texts. Without a document,
// or if either coordinate has no text, the placeholder stands for the whole, so no half-filled
// pair appears.
std::string centerText(const VLDGraphic& graphic) {
    const GraphicDocument* document = graphic.graphicDocument();
    if (!document)
        return std::string(kNoCenterText);
    const Rect v = graphic.visibleBounds();
    const std::optional<std::string> x =
        document->displayAcrossText(v.origin.x + v.size.width / 2, graphic.graphicLayer());
    const std::optional<std::string> y =
        document->displayDownText(v.origin.y + v.size.height / 2, graphic.graphicLayer());
    if (!x || !y)
        return std::string(kNoCenterText);
    return "C:(" + *x + ", " + *y + ")";
}

} // namespace

// Every column gets a text here, with placeholders for what is missing. gPropertyForKey differs
// for an empty tag, where it returns nothing instead of dashes.
PlistDictionary VLDGraphic::gProperties() const {
    PlistDictionary properties;
    const std::string type = graphicTypeNameForMenu();
    properties.set(platform::PlistKey::constant(kGPropertyName),
                   PlistValue::string(nameGraphic() ? *nameGraphic() : localizedAppString("Enter Name")));
    properties.set(
        std::string(kGPropertyTag),
        PlistValue::string(graphicTagString().empty() ? std::string(kNoTagText) : graphicTagString()));
    properties.set(platform::PlistKey::constant(kGPropertyType),
                   PlistValue::string(type.empty() ? localizedAppString("Graphic") : type));
    properties.set(platform::PlistKey::constant(kGPropertySecond), PlistValue::string(centerText(*this)));
    return properties;
}

std::optional<std::string> VLDGraphic::gPropertyForKey(std::string_view key) const {
    if (key == kGPropertyName)
        return nameGraphic() ? *nameGraphic() : localizedAppString("Name Here");
    if (key == kGPropertyTag)
        return graphicTagString().empty() ? std::nullopt : std::optional<std::string>(graphicTagString());
    if (key == kGPropertyType || key == kGPropertyDrawGraphic)
        return graphicTypeNameForMenu();
    if (key == kGPropertySecond)
        return centerText(*this);
    return std::nullopt;
}

// A missing newName clears the name. The change is announced after the name is set, so listeners
// read the new one.
bool VLDGraphic::changeName(std::optional<std::string> newName, platform::Object*) {
    setNameGraphic(std::move(newName));
    didChange();
    return true;
}

// A plain graphic adds its own tag at the end of tree; the groups around it then put theirs in
// front.
bool VLDGraphic::buildItemTagTree(std::vector<std::string>* tree, const std::string& tag) const {
    if (graphicTagString() != tag)
        return false;
    tree->push_back(tag);
    return true;
}

void VLDGraphic::drawGRecordInRect(platform::GraphicsContext& context, const Rect& rect) const {
    const VLDColorModification* layerModification =
        graphicLayer() ? graphicLayer()->layerColorModification() : nullptr;
    drawGraphicsInGRecordRect({this}, visibleBounds(), graphicDocument(), context, rect,
                              layerModification ? *layerModification : VLDColorModification::noColorMod());
}

void VLDGraphic::drawGraphicsInGRecordRect(const std::vector<const VLDGraphic*>& graphics, const Rect& bounds,
                                           const GraphicDocument* document,
                                           platform::GraphicsContext& context, const Rect& rect,
                                           const VLDColorModification& modification) {
    // Leaves before the divisions below, and before the background is filled, so a degenerate rect
    // or graphic draws nothing at all.
    if (!hasExtent(rect) || !hasExtent(bounds))
        return;
    // The tighter side decides. Bounds of 200 by 50 in a rect of 100 by 50 give 0.9 * min(0.5, 1)
    // = 0.45, a picture of 90 by 22.5.
    const double s =
        kGRecordFill * std::min(rect.size.width / bounds.size.width, rect.size.height / bounds.size.height);
    if (document)
        document->drawBackgroundFillInRect(context, rect, bounds);
    drawFitted(graphics, context, rect, bounds, s, modification);
}

// Unlike the inspector's picture, this one fills rect without a margin, background or colour
// modification.
void VLDGraphic::drawLibRecordInRect(platform::GraphicsContext& context, const Rect& rect) const {
    const Rect v = visibleBounds();
    if (!hasExtent(v))
        return;
    const double s = std::min(rect.size.width / v.size.width, rect.size.height / v.size.height);
    drawFitted({this}, context, rect, v, s, VLDColorModification::noColorMod());
}

// An overlay pattern needs a backing only if something lies beneath it. A gradient that is on
// decides alone, by whether SVG can represent it; the style's fill counts only without one.
bool VLDGraphic::svgNeedsBacking() const {
    const Ref<const VLDPattern> pattern = graphicPattern();
    if (!patternIsOn() || !pattern || !pattern->patternOverlay())
        return false;
    if (gradientFillIsOn())
        if (const Ref<const VLDGradientFill> gradient = gradientFill())
            return gradientHasSVGRepresentationForGraphic(*gradient, this);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    return style && style->drawsFill();
}

void VLDGraphic::svgFlatLoadGraphicsThatNeedBacking(std::vector<Ref<VLDGraphic>>* graphics) {
    if (svgNeedsBacking())
        graphics->push_back(Ref<VLDGraphic>::retaining(this));
}

// Pushes exactly two entries, null ones included, because the restoring call refuses a list of any
// other length.
void VLDGraphic::prepareForSVGBackingCall(std::vector<Ref<const VLDAttributeValue>>* saved) {
    const Ref<const VLDPattern> pattern = graphicPattern();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    saved->push_back(pattern);
    saved->push_back(style);
    // The line is taken off in a mutable copy, so that the backing holds the fill alone. The style
    // in saved stays as it was and can be put back.
    if (style && style->drawsLine()) {
        Ref<VLDMutableGraphicStyle> fillOnly = VLDMutableGraphicStyle::withGraphicStyle(*style);
        fillOnly->setDrawsLine(false);
        setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*fillOnly));
    }
}

void VLDGraphic::restoreFromSVGBackingCall(const std::vector<Ref<const VLDAttributeValue>>& saved) {
    if (saved.size() != 2)
        return;
    // A null entry, or one of another class, casts to null and is set as such.
    setGraphicPattern(Ref<const VLDPattern>::retaining(dynamic_cast<const VLDPattern*>(saved[0].get())));
    setGraphicStyle(
        Ref<const VLDGraphicStyle>::retaining(dynamic_cast<const VLDGraphicStyle*>(saved[1].get())));
}

std::optional<std::string> VLDGroup::gPropertyForKey(std::string_view key) const {
    if (key == kGPropertySecond)
        return localizedAppString("Graphics") + ": " + std::to_string(groupArray().size());
    return VLDGraphic::gPropertyForKey(key);
}

Ref<VLDGraphic> VLDGroup::gPropertyChildAtIndex(std::size_t index) const {
    const std::vector<Ref<VLDGraphic>>& list = groupArray();
    if (index >= list.size())
        return nullptr;
    // The children are listed in reverse: of three members, index 0 gives the last one, list[2].
    // The range check above keeps the subtraction from wrapping below zero.
    return list[list.size() - 1 - index];
}

bool VLDGroup::buildItemTagTree(std::vector<std::string>* tree, const std::string& tag) const {
    // Marks where this group's part of the path begins. A member appends its path first, then the
    // group's tag goes in at start: for C inside B inside A the tree grows C, then B C, then A B
    // C. If nothing matches, the tree stays as it was.
    const std::size_t start = tree->size();
    if (graphicTagString() == tag) {
        tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(start), tag);
        return true;
    }
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->buildItemTagTree(tree, tag)) {
            tree->insert(tree->begin() + static_cast<std::ptrdiff_t>(start), graphicTagString());
            return true;
        }
    return false;
}

// A nested group answers for its own members, so one such graphic at any depth is enough.
bool VLDGroup::requiresLibraryConversion() const {
    return std::any_of(groupArray().begin(), groupArray().end(),
                       [](const Ref<VLDGraphic>& member) { return member->requiresLibraryConversion(); });
}

Ref<VLDGraphic> VLDGroup::convertForLibrary() const {
    Ref<VLDGraphic> made = copy();
    auto* group = dynamic_cast<VLDGroup*>(made.get());
    if (!group)
        return made;
    // Members are asked here, where they keep their own class; the copy takes their conversions.
    std::vector<Ref<VLDGraphic>> list = group->groupArray();
    const std::vector<Ref<VLDGraphic>>& originals = groupArray();
    // The copy's members are matched to the originals by index, so the copy must keep their order.
    // A conversion that yields nothing leaves the copied member in place.
    for (std::size_t i = 0; i < list.size() && i < originals.size(); ++i)
        if (originals[i]->requiresLibraryConversion())
            if (Ref<VLDGraphic> converted = originals[i]->convertForLibrary())
                list[i] = converted;
    group->setGroupArray(std::move(list));
    return made;
}
