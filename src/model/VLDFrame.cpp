/*
 * Draws a group as a framed picture: the area between two outlines is filled, the frame path's own
 * line is drawn, and the remaining members appear clipped to the crop path. The frame path is an
 * ordinary member looked up by its tag string on each use, so that tag is the one piece of state
 * kept here, and copying, retagging, loading and clean-up each bring it up to date. Style, dashes
 * and arrow are forwarded to that member. When no member matches, the getters answer null or
 * false, the setters do nothing, and drawing leaves out the mat and the line.
 */
#include "model/VLDFrame.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "model/TagChanges.h"
#include "model/ValidTagStrings.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::BezierPath;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kFramePathIDKey = "FramePathID";

} // namespace

VLDFrame::VLDFrame() = default;

VLDFrame::~VLDFrame() = default;

Ref<VLDGraphic> VLDFrame::makeGraphicOfSameClass() const {
    return platform::make<VLDFrame>();
}

std::string VLDFrame::typeNameForMenu() {
    return localizedAppString("Frame");
}

VLDGraphic* VLDFrame::framePath() const {
    // A tag that is set but matches no member also gives null, so callers test this result and not
    // the tag.
    return framePathTag ? groupGraphicWithTagString(*framePathTag) : nullptr;
}

bool VLDFrame::isSpecialMember(const VLDGraphic& member) const {
    // Members that pass this test are kept out of the clipped contents in drawWithRect. The tag is
    // tested before it is dereferenced, since a frame may have none.
    return VLDCrop::isSpecialMember(member) || (framePathTag && member.graphicTagString() == *framePathTag);
}

void VLDFrame::followSpecialMember(const VLDGraphic& original, const VLDGraphic& replacement,
                                   VLDCrop& rebuilt) const {
    VLDCrop::followSpecialMember(original, replacement, rebuilt);
    // The replacement may bear another tag string than the original, so the rebuilt group is
    // pointed at the new one. The cast needs rebuilt to be a VLDFrame.
    if (framePathTag && original.graphicTagString() == *framePathTag)
        static_cast<VLDFrame&>(rebuilt).setFramePathTagString(replacement.graphicTagString());
}

// Copies

Ref<VLDGraphic> VLDFrame::copy() const {
    const Ref<VLDGraphic> copied = VLDCrop::copy();
    auto& frame = static_cast<VLDFrame&>(*copied);
    // The tag is worked out from this group's frame path and the finished copy, so it has to wait
    // until the base class has built the copy's members.
    frame.framePathTag = copiedTagStringOf(framePath(), frame);
    return copied;
}

Ref<VLDGraphic> VLDFrame::copyIncludingConnections() const {
    const Ref<VLDGraphic> copied = VLDCrop::copyIncludingConnections();
    auto& frame = static_cast<VLDFrame&>(*copied);
    frame.framePathTag = copiedTagStringOf(framePath(), frame);
    return copied;
}

// Property list

std::span<const VLDStoredField<VLDFrame>> VLDFrame::storedFields() {
    using Field = VLDStoredField<VLDFrame>;
    static constexpr Field table[] = {Field::optionalText<&VLDFrame::framePathTag>(kFramePathIDKey)};
    return table;
}

PlistValue VLDFrame::propertyListRepresentation() const {
    PlistValue written = VLDCrop::propertyListRepresentation();
    // The crop's keys are already in the dictionary at this point; the frame's field is added to
    // the same one.
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDFrame::loadPropertyListRepresentation(const PlistValue& list) {
    VLDCrop::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

// Tags

void VLDFrame::changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                             const std::string& newTagString, VLDGraphic& graphic) {
    // An empty optional never equals a string, so a frame without a frame path is left without
    // one.
    if (framePathTag == oldTagString)
        framePathTag = newTagString;
    VLDCrop::changeReferencesWithTagString(oldTagString, newTag, newTagString, graphic);
}

void VLDFrame::changeReferencesWithTags(const TagChanges& changes) {
    changes.redirect(framePathTag);
    VLDCrop::changeReferencesWithTags(changes);
}

void VLDFrame::cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) {
    // After the reset framePath answers null, so the frame loses its mat, line and style together.
    if (framePathTag && !valid.contains(*framePathTag))
        framePathTag.reset();
    VLDCrop::cleanDanglineConnectionsWithValidTagStrings(valid);
}

// Attributes of the frame path

Ref<const VLDGraphicStyle> VLDFrame::graphicStyle() const {
    const VLDGraphic* frame = framePath();
    return frame ? frame->graphicStyle() : nullptr;
}

void VLDFrame::setGraphicStyle(Ref<const VLDGraphicStyle> value) {
    // The value is moved only when there is a member to take it. Otherwise it is dropped, and a
    // frame path added later does not receive it.
    if (VLDGraphic* frame = framePath())
        frame->setGraphicStyle(std::move(value));
}

Ref<const VLDDashPattern> VLDFrame::dashPattern() const {
    const VLDGraphic* frame = framePath();
    return frame ? frame->dashPattern() : nullptr;
}

void VLDFrame::setDashPattern(Ref<const VLDDashPattern> value) {
    if (VLDGraphic* frame = framePath())
        frame->setDashPattern(std::move(value));
}

Ref<const VLDArrow> VLDFrame::arrow() const {
    const VLDGraphic* frame = framePath();
    return frame ? frame->arrow() : nullptr;
}

void VLDFrame::setArrow(Ref<const VLDArrow> value) {
    if (VLDGraphic* frame = framePath())
        frame->setArrow(std::move(value));
}

bool VLDFrame::acceptsStyle() const {
    // Without a frame path the answer is false, in step with setGraphicStyle, which then has
    // nowhere to put a style.
    const VLDGraphic* frame = framePath();
    return frame && frame->acceptsStyle();
}

bool VLDFrame::acceptsDashes() const {
    const VLDGraphic* frame = framePath();
    return frame && frame->acceptsDashes();
}

bool VLDFrame::acceptsArrow() const {
    const VLDGraphic* frame = framePath();
    return frame && frame->acceptsArrow();
}

bool VLDFrame::acceptsAnnotation() const {
    const VLDGraphic* frame = framePath();
    return frame && frame->acceptsAnnotation();
}

bool VLDFrame::acceptsPattern() const {
    const VLDGraphic* frame = framePath();
    return frame && frame->acceptsPattern();
}

bool VLDFrame::acceptsHatch() const {
    const VLDGraphic* frame = framePath();
    return frame && frame->acceptsHatch();
}

// Bounds

Rect VLDFrame::exactBounds() const {
    // Only the frame path counts here, while the hidden and visible bounds take in the crop path
    // as well.
    const VLDGraphic* frame = framePath();
    return frame ? frame->exactBounds() : Rect();
}

Rect VLDFrame::generateHiddenBounds() const {
    const VLDGraphic* frame = framePath();
    const VLDGraphic* crop = cropPath();
    // Each member works out its own bounds before the union reads those of the two paths. Contents
    // do not widen the result: with a crop path from 0 to 100 and a frame path from -10 to 110,
    // the frame spans -10 to 110 even if a picture inside runs to 300.
    for (const Ref<VLDGraphic>& member : groupArray())
        member->generateHiddenBounds();
    const Rect rect =
        platform::unionRect(frame ? frame->hiddenBounds() : Rect(), crop ? crop->hiddenBounds() : Rect());
    cacheHiddenBounds(rect);
    return rect;
}

Rect VLDFrame::generateVisibleBounds() const {
    const VLDGraphic* frame = framePath();
    const VLDGraphic* crop = cropPath();
    for (const Ref<VLDGraphic>& member : groupArray())
        member->generateVisibleBounds();
    const Rect rect =
        platform::unionRect(frame ? frame->visibleBounds() : Rect(), crop ? crop->visibleBounds() : Rect());
    cacheVisibleBounds(rect);
    // The rubber-band selection path goes stale together with the old bounds.
    invalidateBezPathForRubberbandSelect();
    return rect;
}

// Drawing

void VLDFrame::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                            const VLDColorModification& colorModification, bool toImage) const {
    // A cached image stands in for the whole drawing, so none of the steps below run.
    if (graphicCacheImage()) {
        cacheDrawWithRect(context, rect);
        return;
    }
    VLDGraphic* frame = framePath();
    const VLDGraphic* crop = cropPath();
    const Ref<BezierPath> outer = frame ? frame->bezPathForDrawing() : nullptr;
    const Ref<BezierPath> inner = crop ? crop->bezPathForDrawing() : nullptr;
    context.saveGraphicsState();
    if (shadowIsOn())
        VLDGroupShadow(*this).groupDrawShadowWithRect(context, rect, colorModification, toImage);
    if (frame) {
        const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(frame->graphicStyle());
        // The mat is wherever one outline lies and the other does not; the draws-fill flag is not asked.
        if (outer && inner && style && style->fillColor()) {
            // The outlines are joined in a copy, so that appending does not change the path the
            // crop path draws with.
            const Ref<BezierPath> mat = inner->copy();
            mat->appendPath(*outer);
            // With the crop path from 0 to 100 and the frame path from -10 to 110, a point at -5
            // lies in one outline and is filled, while a point at 50 lies in both and stays clear.
            mat->setWindingRule(platform::WindingRule::evenOdd);
            fillPathWithColor(context, mat.get(), *style->fillColor());
        }
        // The frame path's own drawing without its plain fill: line, dashes, arrows.
        Ref<const VLDGraphicStyle> unfilled;
        if (const Ref<const VLDGraphicStyle> own = frame->graphicStyle()) {
            // This starts from the unmodified style, because the frame path's own drawWithRect is
            // handed colorModification below. With its fill left on, the path would paint over the
            // opening of the mat.
            const Ref<VLDMutableGraphicStyle> made = VLDMutableGraphicStyle::withGraphicStyle(*own);
            made->setDrawsFill(false);
            unfilled = VLDGraphicStyle::withGraphicStyle(*made);
        }
        withStyleForTheMoment(*frame, std::move(unfilled),
                              [&] { frame->drawWithRect(context, rect, colorModification); });
    }
    // The clip comes after the frame path's line so that the line is not cut by it, and it lasts
    // until the graphics state is restored. Without a crop path the contents are drawn unclipped.
    if (inner)
        context.clipToPath(*inner);
    // A frame of its two paths alone shows no contents.
    if (groupArray().size() >= 3)
        for (const Ref<VLDGraphic>& member : groupArray())
            if (!isSpecialMember(*member))
                member->drawWithRect(context, rect, colorModification);
    context.restoreGraphicsState();
}

// Handles

Ref<const platform::Color> VLDFrame::graphicHandleColor() const {
    const GraphicController* controller = graphicController();
    // A frame with no controller takes the colour used for a main window.
    return handleThemeColor(kUIColorFrameIndicator, !controller || controller->windowIsMain());
}

void VLDFrame::drawHandlesInView(platform::GraphicsContext& context) const {
    cropDrawHandlesInView(context, [&] {
        if (const VLDGraphic* frame = framePath())
            frame->drawHandlesInView(context);
    });
}
