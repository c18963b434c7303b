#pragma once

#include "model/VLDCrop.h"

#include <optional>
#include <span>
#include <string>

// A crop with a second special member, the frame path: the area between the frame path and the crop path
// is painted in the frame path's fill colour like a mat around a picture, the frame path's outline is
// drawn over it, and the other members are shown clipped to the crop path. The frame's line style,
// dashes and arrows are the frame path's; without a frame path it has none and paints no mat.
class VLDFrame : public VLDCrop {
public:
    static constexpr std::string_view kClassName = "VLDFrame";

    VLDFrame();
    ~VLDFrame() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The tag string of the frame path; nothing when the frame has none.
    const std::optional<std::string>& framePathTagString() const { return framePathTag; }
    void setFramePathTagString(std::optional<std::string> tagString) { framePathTag = std::move(tagString); }
    // The first direct member bearing the frame path's tag string; null when none does.
    VLDGraphic* framePath() const;
    // The frame path stands for the frame and sizes it.
    VLDGraphic* graphicForReference() const override { return framePath(); }
    const VLDGraphic* graphicToSize() const override { return framePath(); }

    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    // "FramePathID" after the crop's keys, written only while set.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDFrame>> storedFields();

    void changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                       const std::string& newTagString, VLDGraphic& graphic) override;
    void changeReferencesWithTags(const TagChanges& changes) override;
    void cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) override;

    // Line attributes are the frame path's; nothing without one.
    platform::Ref<const VLDGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(platform::Ref<const VLDGraphicStyle> value) override;
    platform::Ref<const VLDDashPattern> dashPattern() const override;
    void setDashPattern(platform::Ref<const VLDDashPattern> value) override;
    platform::Ref<const VLDArrow> arrow() const override;
    void setArrow(platform::Ref<const VLDArrow> value) override;
    bool acceptsStyle() const override;
    bool acceptsDashes() const override;
    bool acceptsArrow() const override;
    bool acceptsAnnotation() const override;
    bool acceptsPattern() const override;
    bool acceptsHatch() const override;

    // Bounds: the frame path's exact bounds; the union of the two paths' geometric and visible bounds
    // (the shadow does not widen them).
    platform::Rect exactBounds() const override;
    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;

    // The shadow, the mat (even-odd between the two paths), the frame path's outline, then the other
    // members clipped to the crop path.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // The crop's handles; in Free the frame path's handles as well.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Ref<const platform::Color> graphicHandleColor() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    bool isSpecialMember(const VLDGraphic& member) const override;
    void followSpecialMember(const VLDGraphic& original, const VLDGraphic& replacement,
                             VLDCrop& rebuilt) const override;

private:
    std::optional<std::string> framePathTag;
};
