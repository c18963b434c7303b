#pragma once

#include "model/VLDGroup.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

// A group that shows its members clipped to one of them, the crop path, which is itself never painted.
// The crop path is named by its tag string, so every operation that gives members new tags (copies,
// conversions, pasting) re-points it. Its bounds are the crop path's; a crop whose crop path is gone
// paints its members unclipped and has empty bounds until the tag check clears the name.
class VLDCrop : public VLDGroup {
public:
    static constexpr std::string_view kClassName = "VLDCrop";

    VLDCrop();
    ~VLDCrop() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The tag string of the crop path; nothing when the crop has none.
    const std::optional<std::string>& cropPathID() const { return cropPathTagString; }
    void setCropPathID(std::optional<std::string> tagString) { cropPathTagString = std::move(tagString); }
    // The first direct member bearing the crop path ID; null when none does.
    VLDGraphic* cropPath() const;
    // The crop path stands for the crop and sizes it.
    VLDGraphic* graphicForReference() const override { return cropPath(); }
    const VLDGraphic* graphicToSize() const override { return cropPath(); }

    // Copies whose crop path is the copied member at the crop path's index.
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    // "CropPathID" after the group's keys, written only while set.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDCrop>> storedFields();

    // Tag maintenance: the crop path ID follows a renamed tag and is dropped when its tag is not valid.
    void changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                       const std::string& newTagString, VLDGraphic& graphic) override;
    void changeReferencesWithTags(const TagChanges& changes) override;
    void cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) override;
    bool requiresConnectionCheck() const override { return true; }

    // Conversions rebuild a crop of the receiver's class whose special members follow their copies or
    // conversions; a crop whose members all rotate answers itself for rotation.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    std::string_view conversionClassForRotation() const override { return className(); }
    std::vector<platform::Ref<VLDGraphic>> convertForRotation() const override;

    // Bounds: the crop path's, as if its line were not drawn; the shadow widens the visible bounds.
    platform::Rect exactBounds() const override;
    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;

    // The shadow beneath, then the members other than the crop path clipped to the crop path.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // The shadow is cast by the crop path's outline.
    platform::Ref<platform::BezierPath> groupShadowBezier() const override;
    // The group's handles; in Free the crop path's outline and handles as well.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Ref<const platform::Color> graphicHandleColor() const override;

    // Text flows around the crop path alone; tangent snapping and the nested pivots of members are not
    // offered through a crop, nor is a path to snap to.
    void flowAroundGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                            std::uint32_t textTag) override;
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>* paths) const override;
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override { return nullptr; }
    bool anyNestedPivots() const override { return false; }
    std::int64_t pivotNestedKnobUnderPoint(platform::Point) const override { return kNoKnob; }
    bool resizePivotKnob(std::int64_t, platform::Point*, std::uint64_t) override { return false; }
    std::int64_t numberNestedPivotKnobs() const override { return 0; }
    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsMarkCenter() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // Whether member plays a part of its own (crop path, frame path) rather than being shown clipped.
    virtual bool isSpecialMember(const VLDGraphic& member) const;
    // rebuilt takes over from original (a member of this crop) the parts it plays: replacement, a copy or
    // conversion of it in rebuilt, now plays them.
    virtual void followSpecialMember(const VLDGraphic& original, const VLDGraphic& replacement,
                                     VLDCrop& rebuilt) const;
    // The group's conversions (to a group, join or blend, and for scaling or a free transform) rebuild a
    // crop too: its special members follow there as well.
    void followConvertedMember(const VLDGraphic& original, const VLDGraphic& replacement,
                               VLDGroup& made) const override;
    // The copy's tag string of the member at special's index among the members; nothing when special is
    // null or the copy has no member there.
    std::optional<std::string> copiedTagStringOf(const VLDGraphic* special, const VLDGroup& copied) const;
    // The crop procedure of the handles, with extra drawn in Free mode after the crop path's handles.
    void cropDrawHandlesInView(platform::GraphicsContext& context, const std::function<void()>& extra) const;
    // Runs body while graphic's style is replaced by style, then puts the graphic's own style back.
    static void withStyleForTheMoment(VLDGraphic& graphic, platform::Ref<const VLDGraphicStyle> style,
                                      const std::function<void()>& body);

private:
    // A new crop of the receiver's class holding the members ready for rotation: members that rotate
    // copied, the others converted (to their rotation class, or for rotation), each retagged.
    platform::Ref<VLDCrop> rebuiltForRotation(bool memberConvertsForRotation) const;

    std::optional<std::string> cropPathTagString;
};
