#pragma once

#include "geometry/VLDBezSegment.h"
#include "model/VLDGroup.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDBlendPath;
class VLDBlendSpec;
class VLDBlendSpecRec;
class VLDColorModification;

// A group of path graphics drawn not as its members but as generated shapes running from each member to
// the next in an order of its own (the blend order), the last member drawn on its own. Record i of its
// settings gives member i's start vertex and governs and keeps the steps of the interval from member i to
// member i + 1. Every change that could alter the shapes drops the kept steps; the next draw generates
// them again. Bounds and hit testing are the group's. Main thread only.
class VLDBlend : public VLDGroup {
public:
    static constexpr std::string_view kClassName = "VLDBlend";
    // Auto and Space step counts beyond this are held to it: members far apart in a hostile drawing would
    // otherwise ask for more steps than memory holds.
    static constexpr std::int64_t kMaxGeneratedSteps = 10000;
    // The frame drawn inside the group frame while the blend panel shows, at this alpha of its colour.
    static constexpr double kCurrentMemberFrameAlpha = 0.4;

    VLDBlend();
    ~VLDBlend() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The group's copies with a copy of the settings and no kept steps.
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    const platform::Ref<VLDBlendSpec>& blendSpec() const { return spec; }
    void setBlendSpec(platform::Ref<VLDBlendSpec> value);

    // The members in blend order; kept between draws while the order and member count stay.
    std::vector<platform::Ref<VLDGraphic>> sortedBlendArray() const;
    // The member at the current-member index in blend order; null when the index is out of range.
    VLDGraphic* lastTickledGraphic() const;

    void clearBlendPathCache() const;
    void clearCachedSortedArray() const;
    void moveBlendPathCacheWithVector(platform::Point vector);

    // Additions keep at least as many records as members; an insertion takes a copy of record 0 for the
    // new member.
    void groupAddGraphic(const platform::Ref<VLDGraphic>& graphic) override;
    void groupAddGraphic(const platform::Ref<VLDGraphic>& graphic,
                         std::vector<platform::Ref<VLDGraphic>>* added) override;
    void groupInsertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index) override;
    // A removal takes the member's record with it while three members or more remain.
    void groupRemoveGraphicAtIndex(std::size_t index) override;

    // Changes: the kept steps are dropped first.
    void clearEffects() override;
    void didChange() override;
    void didMoveWithVector(platform::Point vector) override;
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    // The style is the current member's.
    platform::Ref<const VLDGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(platform::Ref<const VLDGraphicStyle> value) override;
    bool acceptsStyle() const override;
    bool acceptsPattern() const override;
    bool acceptsHatch() const override;
    bool acceptsMarkCenter() const override { return false; }
    bool acceptsShadow() const override { return false; }
    bool acceptsDashes() const override { return false; }
    bool acceptsArrow() const override { return false; }
    bool acceptsBrush() const override { return false; }
    bool acceptsGradientFill() const override { return false; }
    bool isGraphicEditable() const override { return false; }
    bool requiresCacheResize() const override { return false; }
    bool requiresLibraryConversion() const override { return false; }
    // The theme's blend indicator colour marks the blend's frame.
    platform::Ref<const platform::Color> graphicHandleColor() const override;

    // Text flows around the blend's visible bounds, as around one filled rectangle; links take no knob.
    void flowAroundGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                            std::uint32_t textTag) override;
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;
    bool textLinkAllowedToKnob(std::int64_t) const override { return false; }
    bool isLinkKnob(std::int64_t) const override { return false; }
    // The generated shapes are not snapped to.
    void hGuideTest(GuideSearch&) const override {}
    void vGuideTest(GuideSearch&) const override {}
    void oGuideTest(OrientSearch&) const override {}
    std::size_t nSnappingPoints() const override { return 0; }
    std::size_t nSnappingLines() const override { return 0; }

    // Handles: the group frame; while the blend panel shows and highlighters are on, the current member's
    // vertices, and the frame inside drawn in that member's line colour; then the group knobs.
    void groupDrawHandlesInView(platform::GraphicsContext& context, std::int32_t mode) const override;

    // Conversions to plain paths: to paths always, to lines only when every member is exactly a line.
    bool acceptsConvertToClass(std::string_view className) const override;
    // One graphic of the class for every generated step, record by record, each made from the member of
    // the record's index in painting order and coloured as the step was drawn. Steps not kept since the
    // last change are generated first (without drawing them anywhere).
    std::vector<platform::Ref<VLDGraphic>> blendPathsWithClass(std::string_view className) const;
    // Paths and lines by blendPathsWithClass; the group's conversions (to an image, or to a group kind)
    // with this blend's settings carried to the new blend; nothing for the blend's own class.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertForRotation() const override;
    std::vector<platform::Ref<VLDGraphic>> convertForScaling() const override;
    std::vector<platform::Ref<VLDGraphic>> convertForFreeTransform() const override;

    // Generation of one interval. The lists are the members' segment lists (start vertex applied).
    // Brings a and b to one count of paired segments, in place.
    static void alignSegments(SegmentList& a, SegmentList& b, const VLDBlendSpecRec& rec);
    // Drops segments until the counts agree: a's last ones, or b's before its last.
    static void failsafeShouldNeverHappenEvenupASegs(SegmentList& a, SegmentList& b);
    // The path at fraction f from a to b over the smaller count; null when a list is empty. Never closed.
    static platform::Ref<platform::BezierPath> blendPathSegs(const SegmentList& a, const SegmentList& b,
                                                             double fraction);
    // The greatest distance between paired segments; 0 for empty lists.
    static double maxDistanceBetweenPathSegs(const SegmentList& a, const SegmentList& b);
    // The interval's step count by the record's spacing.
    std::int64_t nStepsWithPathSegs(const SegmentList& a, const SegmentList& b, const VLDGraphic& aPath,
                                    const VLDGraphic& bPath, const VLDBlendSpecRec& rec) const;
    // Aligns the lists, sets the record's steps unless they are manual, draws each step into context and
    // answers them; nothing for lists holding a point that is not finite.
    std::vector<platform::Ref<VLDBlendPath>>
    blendFromPathSegs(platform::GraphicsContext& context, SegmentList& a, SegmentList& b,
                      const VLDGraphic& aPath, const VLDGraphic& bPath, VLDBlendSpecRec& rec,
                      const VLDColorModification& colorModification) const;

    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;

    // The group's dictionary with the settings under "BlendSpec".
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDBlend>> storedFields();
    // Appends copies of the master until every member has a record.
    void topUpRecords() const;
    // Fills every record's kept steps by a walk drawn into a context that keeps nothing.
    void generateBlendPathCache() const;
    void copyBlendInto(VLDBlend& copied) const;
    // Gives every new blend among converted this blend's settings.
    std::vector<platform::Ref<VLDGraphic>>
    withBlendSettings(std::vector<platform::Ref<VLDGraphic>> converted) const;

    platform::Ref<VLDBlendSpec> spec;
    mutable std::int32_t keptOrder;
    mutable std::vector<platform::Ref<VLDGraphic>> sortedArray;
    mutable bool sortedArrayKept = false;
    // Whether any record may hold steps: building a blend of many members drops them at each addition.
    mutable bool stepsKept = false;
};
