/*
 * Implements a group that paints its members through a clip taken from one of them and takes its
 * bounds, shadow outline and text flow from that same member. The member is looked up by tag
 * string at each use instead of being held by pointer, so copying, conversion and tag changes must
 * all carry the string over to the member that now plays the part. Loading, saving and tag upkeep
 * handle that string here and leave the rest to VLDGroup. When no member bears the tag, the bounds
 * are empty and drawing goes on without a clip.
 */
#include "model/VLDCrop.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "model/TagChanges.h"
#include "model/ValidTagStrings.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kCropPathIDKey = "CropPathID";
// The crop path's outline shown with the handles in Free mode, in half handle widths.
constexpr double kCropOutlineWidthFactor = 0.5;

// A conversion's graphic takes a fresh tag, assigned by the document of the member it came from (which
// keeps tags unique in it); without a tag generator the graphic keeps the tag it has.
void retagConvertedMember(VLDGraphic& graphic, GraphicDocument* document) {
    std::uint32_t fresh = 0;
    std::string freshString = buildGraphicTagStringSettingTag(&fresh);
    if (freshString.empty())
        return;
    // The number and the string name the same tag, so they change together. Without a document to
    // assign them, both are set on the graphic directly.
    if (document) {
        document->setTagStringForGraphic(graphic, fresh, std::move(freshString));
    } else {
        graphic.setGraphicTag(fresh);
        graphic.setGraphicTagString(std::move(freshString));
    }
}

} // namespace

VLDCrop::VLDCrop() = default;

VLDCrop::~VLDCrop() = default;

Ref<VLDGraphic> VLDCrop::makeGraphicOfSameClass() const {
    return platform::make<VLDCrop>();
}

std::string VLDCrop::typeNameForMenu() {
    return localizedAppString("Crop");
}

VLDGraphic* VLDCrop::cropPath() const {
    // Searched for on each call, so the result follows changes to the members or to the ID.
    // Callers must be ready for null even while an ID is set, since the ID may name no member.
    return cropPathTagString ? groupGraphicWithTagString(*cropPathTagString) : nullptr;
}

bool VLDCrop::isSpecialMember(const VLDGraphic& member) const {
    return cropPathTagString && member.graphicTagString() == *cropPathTagString;
}

void VLDCrop::followSpecialMember(const VLDGraphic& original, const VLDGraphic& replacement,
                                  VLDCrop& rebuilt) const {
    // original is compared with this crop's own ID, which stays as it was while rebuilt receives
    // the new one. Later members of the same rebuild are therefore still matched against the old
    // tag.
    if (cropPathTagString && original.graphicTagString() == *cropPathTagString)
        rebuilt.setCropPathID(replacement.graphicTagString());
}

void VLDCrop::followConvertedMember(const VLDGraphic& original, const VLDGraphic& replacement,
                                    VLDGroup& made) const {
    // A conversion may also make a group that is no crop; it has no crop path ID to set, so
    // nothing is handed on.
    if (auto* crop = dynamic_cast<VLDCrop*>(&made))
        followSpecialMember(original, replacement, *crop);
}

void VLDCrop::withStyleForTheMoment(VLDGraphic& graphic, Ref<const VLDGraphicStyle> style,
                                    const std::function<void()>& body) {
    // Held as a counted reference, so the style outlives its replacement on the graphic and can be
    // put back after body has run.
    const Ref<const VLDGraphicStyle> own = graphic.graphicStyle();
    // A group speaks with one member's style but sets every member's, so putting it back would change
    // the others: a group is taken as it is.
    if (!own || dynamic_cast<VLDGroup*>(&graphic)) {
        body();
        return;
    }
    graphic.setGraphicStyle(std::move(style));
    body();
    graphic.setGraphicStyle(own);
}

// Copies

std::optional<std::string> VLDCrop::copiedTagStringOf(const VLDGraphic* special,
                                                      const VLDGroup& copied) const {
    if (!special)
        return std::nullopt;
    // Members and their copies are paired by position, so this relies on the group copying its
    // members in order. A special member at index 2 takes the tag of the copy's member 2; if the
    // copy has only two members, the result is nothing.
    const std::vector<Ref<VLDGraphic>>& own = groupArray();
    const auto at = std::find_if(
        own.begin(), own.end(), [special](const Ref<VLDGraphic>& member) { return member.get() == special; });
    const auto index = static_cast<std::size_t>(at - own.begin());
    if (at == own.end() || index >= copied.groupArray().size())
        return std::nullopt;
    return copied.groupArray()[index]->graphicTagString();
}

Ref<VLDGraphic> VLDCrop::copy() const {
    const Ref<VLDGraphic> copied = VLDGroup::copy();
    // The unchecked cast relies on the group's copy being of this class. The ID is set last,
    // because only the finished copy shows which tag the crop path's counterpart bears.
    auto& crop = static_cast<VLDCrop&>(*copied);
    crop.cropPathTagString = copiedTagStringOf(cropPath(), crop);
    return copied;
}

Ref<VLDGraphic> VLDCrop::copyIncludingConnections() const {
    const Ref<VLDGraphic> copied = VLDGroup::copyIncludingConnections();
    auto& crop = static_cast<VLDCrop&>(*copied);
    crop.cropPathTagString = copiedTagStringOf(cropPath(), crop);
    return copied;
}

// Property list

std::span<const VLDStoredField<VLDCrop>> VLDCrop::storedFields() {
    using Field = VLDStoredField<VLDCrop>;
    // One table serves both writing and reading, so the key and the way the text is stored cannot
    // differ between the two.
    static constexpr Field table[] = {Field::optionalText<&VLDCrop::cropPathTagString>(kCropPathIDKey)};
    return table;
}

PlistValue VLDCrop::propertyListRepresentation() const {
    PlistValue written = VLDGroup::propertyListRepresentation();
    // Adds to the dictionary the group has just built; the dereference relies on the group's
    // result being a dictionary.
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDCrop::loadPropertyListRepresentation(const PlistValue& list) {
    VLDGroup::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// Tags

void VLDCrop::changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                            const std::string& newTagString, VLDGraphic& graphic) {
    // An ID that is not set compares unequal to any string, even an empty one, so a crop without a
    // crop path does not gain one here.
    if (cropPathTagString == oldTagString)
        cropPathTagString = newTagString;
    VLDGroup::changeReferencesWithTagString(oldTagString, newTag, newTagString, graphic);
}

void VLDCrop::changeReferencesWithTags(const TagChanges& changes) {
    changes.redirect(cropPathTagString);
    VLDGroup::changeReferencesWithTags(changes);
}

void VLDCrop::cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) {
    if (cropPathTagString && !valid.contains(*cropPathTagString))
        cropPathTagString.reset();
    VLDGroup::cleanDanglineConnectionsWithValidTagStrings(valid);
}

// Conversions

Ref<VLDCrop> VLDCrop::rebuiltForRotation(bool memberConvertsForRotation) const {
    // Made through the virtual factory, so a subclass gets a crop of its own class back, and
    // followSpecialMember can hand over whatever further parts that class knows.
    const Ref<VLDCrop> rebuilt = platform::refCast<VLDCrop>(makeGraphicOfSameClass());
    // Members told apart by a set as they go in, not by a search of the list for each.
    const AddingMembers adding(*rebuilt);
    for (const Ref<VLDGraphic>& member : groupArray()) {
        std::vector<Ref<VLDGraphic>> made;
        // A member that can rotate is copied, whichever conversion was asked for. Otherwise the
        // flag chooses between the member's own rotation procedure and conversion to the class it
        // names. A member that names no class leaves made empty and adds nothing to the rebuilt
        // crop.
        if (member->acceptsRotationTransform()) {
            made.push_back(member->copy());
        } else if (memberConvertsForRotation) {
            made = member->convertForRotation();
        } else if (const std::string_view target = member->conversionClassForRotation(); !target.empty()) {
            made = member->convertToClass(target);
        }
        for (const Ref<VLDGraphic>& graphic : made) {
            if (!graphic)
                continue;
            // Must come before followSpecialMember, which records the tag string the graphic bears
            // at that moment. With the order reversed, the rebuilt crop's ID would name a tag its
            // member had just given up.
            retagConvertedMember(*graphic, member->graphicDocument());
            // Only the transform procedure rebuilds shapes from their parameters.
            if (memberConvertsForRotation)
                graphic->bezCreate();
            rebuilt->groupAddGraphic(graphic);
            // Of a member converted into several graphics, the last one keeps its part.
            followSpecialMember(*member, *graphic, *rebuilt);
        }
    }
    return rebuilt;
}

std::vector<Ref<VLDGraphic>> VLDCrop::convertToClass(std::string_view target) const {
    // A frame asked for a crop rebuilds itself too, keeping both its special members.
    if (target != kClassName && target != className())
        return VLDGroup::convertToClass(target);
    // Members are made ready by class conversion here, not by the rotation procedure, so bezCreate
    // is not called on them.
    return {rebuiltForRotation(false)};
}

std::vector<Ref<VLDGraphic>> VLDCrop::convertForRotation() const {
    // When everything rotates already, the answer is this very crop and not a copy, so changes
    // made through the result change the receiver. The const_cast is there because the returned
    // reference is mutable.
    if (acceptsRotationTransform())
        return {Ref<VLDGraphic>::retaining(const_cast<VLDCrop*>(this))};
    return {rebuiltForRotation(true)};
}

// Bounds

Rect VLDCrop::exactBounds() const {
    VLDGraphic* crop = cropPath();
    if (!crop)
        return {};
    Rect rect;
    const Ref<const VLDGraphicStyle> style = crop->graphicStyle();
    if (!style) {
        rect = crop->exactBounds();
        return rect;
    }
    // The line is switched off in a copy of the style, which stands in only while the crop path
    // measures itself; the style it came from is not altered. A crop path that is itself a group
    // is measured with its members' styles as they are, since withStyleForTheMoment does not swap
    // those.
    const Ref<VLDMutableGraphicStyle> lineless = VLDMutableGraphicStyle::withGraphicStyle(*style);
    lineless->setDrawsLine(false);
    withStyleForTheMoment(*crop, VLDGraphicStyle::withGraphicStyle(*lineless),
                          [&] { rect = crop->exactBounds(); });
    return rect;
}

Rect VLDCrop::generateHiddenBounds() const {
    const VLDGraphic* crop = cropPath();
    if (!crop)
        return {};
    // The crop path is one of the members, so its hidden bounds are generated here before they are
    // read below. The others are brought up to date as well, though they do not count towards the
    // crop's rectangle.
    for (const Ref<VLDGraphic>& member : groupArray())
        member->generateHiddenBounds();
    const Rect rect = crop->hiddenBounds();
    cacheHiddenBounds(rect);
    return rect;
}

Rect VLDCrop::generateVisibleBounds() const {
    const VLDGraphic* crop = cropPath();
    // Done before the check for a crop path, so that an earlier selection path is dropped even
    // when the method returns early.
    invalidateBezPathForRubberbandSelect();
    if (!crop)
        return {};
    for (const Ref<VLDGraphic>& member : groupArray())
        member->generateVisibleBounds();
    // Not the crop path's visible bounds: its line is never painted.
    Rect rect = crop->hiddenBounds();
    // The shadow may reach beyond the clip, so it is joined on. A crop path spanning 0 to 100
    // across with a shadow spanning 10 to 110 gives 0 to 110.
    if (shadowIsOn())
        rect = platform::unionRect(rect, VLDGroupShadow(*this).groupShadowBounds());
    cacheVisibleBounds(rect);
    return rect;
}

Rect VLDCrop::generateSelectedBounds() const {
    // Built up in steps: the group's selected bounds, then those of the crop path, then the
    // shadow. adjustBoundsRect comes last so that it works on the whole rectangle, and its result
    // is what is cached and returned.
    Rect rect = VLDGroup::generateSelectedBounds();
    if (const VLDGraphic* sized = graphicToSize())
        rect = unionRectAllowingEmpty(rect, sized->selectedBounds());
    if (shadowIsOn())
        rect = platform::unionRect(rect, VLDGroupShadow(*this).groupShadowBounds());
    rect = adjustBoundsRect(rect);
    cacheSelectedBounds(rect);
    return rect;
}

// Drawing

void VLDCrop::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                           const VLDColorModification& colorModification, bool toImage) const {
    // While a knob drag resizes the crop through its picture, the picture stands for the members.
    if (graphicCacheImage()) {
        cacheDrawWithRect(context, rect);
        return;
    }
    // The saved state encloses the clip, so the clip ends with this crop and does not cut what is
    // drawn afterwards. The shadow is drawn before the clip is set, because it lies partly outside
    // the crop path and would otherwise be cut off. The early return for the picture comes before
    // the save, which keeps saves and restores paired.
    context.saveGraphicsState();
    if (shadowIsOn())
        VLDGroupShadow(*this).groupDrawShadowWithRect(context, rect, colorModification, toImage);
    // The crop path clips by the winding rule its style fills with, as the SVG export writes it.
    if (const VLDGraphic* crop = cropPath())
        if (const Ref<BezierPath> clip = crop->bezPathForDrawing())
            context.clipToPath(*clip, crop->graphicStyle() &&
                                              crop->graphicStyle()->vldWindingRule() == kWindingRuleEvenOdd
                                          ? platform::WindingRule::evenOdd
                                          : platform::WindingRule::nonZero);
    // A crop of the crop path alone paints nothing but its shadow.
    if (groupArray().size() >= 2)
        for (const Ref<VLDGraphic>& member : groupArray())
            if (!isSpecialMember(*member))
                member->drawWithRect(context, rect, colorModification);
    context.restoreGraphicsState();
}

Ref<BezierPath> VLDCrop::groupShadowBezier() const {
    const VLDGraphic* reference = graphicForReference();
    if (!reference)
        return VLDGroup::groupShadowBezier();
    // A copy is handed out, so work on the shadow's path leaves the crop path's own path alone. A
    // reference graphic without a path casts the shadow of its bounding rectangle.
    const Ref<BezierPath> path = reference->bezPath();
    return path ? path->copy() : BezierPath::pathWithRect(reference->exactBounds());
}

// Handles

Ref<const platform::Color> VLDCrop::graphicHandleColor() const {
    const GraphicController* controller = graphicController();
    // Without a controller there is no window to ask, and the colour is chosen as for a main
    // window.
    return handleThemeColor(kUIColorCropIndicator, !controller || controller->windowIsMain());
}

void VLDCrop::cropDrawHandlesInView(platform::GraphicsContext& context,
                                    const std::function<void()>& extra) const {
    const std::int32_t mode = determineGroupEdit();
    // Modes above Fixed are left entirely to the group, and extra is not run for them. For the
    // remaining modes the group draws its handles in the given mode, and only Free goes on to the
    // crop path.
    if (mode > kGroupEditFixed) {
        VLDGroup::drawHandlesInView(context);
        return;
    }
    groupDrawHandlesInView(context, mode);
    if (mode != kGroupEditFree)
        return;
    if (const VLDGraphic* crop = cropPath()) {
        if (const Ref<BezierPath> drawn = crop->bezPathForDrawing()) {
            // A copy carries the thin width, so the crop path keeps its own.
            const Ref<BezierPath> outline = drawn->copy();
            // The width follows the handle size: a half handle width of 4 gives a line of 2.
            outline->setLineWidth(kCropOutlineWidthFactor * graphicHalfHandleWidth());
            context.strokePath(*outline, *graphicHandleColor());
        }
        crop->drawHandlesInView(context);
    }
    // Stands outside the check for a crop path, so in Free mode it runs even when there is none.
    // An empty function, as drawHandlesInView passes, is skipped.
    if (extra)
        extra();
}

void VLDCrop::drawHandlesInView(platform::GraphicsContext& context) const {
    cropDrawHandlesInView(context, nullptr);
}

// Text flow and snapping

void VLDCrop::flowAroundGraphics(std::vector<Ref<VLDGraphic>>* graphics, const Rect& bounds,
                                 std::uint32_t textTag) {
    // The crop path answers in the crop's place; without one, nothing is added to the list.
    if (VLDGraphic* reference = graphicForReference())
        reference->flowAroundGraphics(graphics, bounds, textTag);
}

Ref<BezierPath> VLDCrop::flowAroundPathFilled(bool* filled) const {
    // Set before the lookup, so a caller that passes a pointer gets a value even when the returned
    // path is null.
    if (filled)
        *filled = true;
    const VLDGraphic* reference = graphicForReference();
    return reference ? reference->bezPath() : nullptr;
}

void VLDCrop::loadPathsForTangentCheck(std::vector<Ref<BezierPath>>* paths) const {
    // Special members are passed over because they are not painted as content; only the paths of
    // members shown through the clip are offered.
    for (const Ref<VLDGraphic>& member : groupArray())
        if (!isSpecialMember(*member))
            member->loadPathsForTangentCheck(paths);
}
