#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDStoredFields.h"

#include <span>
#include <string>
#include <string_view>

// A page with its top-right corner folded down: the page with the corner cut, then the flap's two inner
// edges, an open path. The corner's size is a fraction of the width, at most the height, dragged by knob
// 9; it is not the A parameter, so the drawer shows none and Make Natural Size keeps it. Make Natural Size
// gives the page's proportions.
class VLDPaperChart : public VLDRectGraphic {
public:
    static constexpr std::string_view kClassName = "VLDPaperChart";
    static constexpr std::string_view kFractionKey = "CornerPaperChartFraction";
    static constexpr double kDefaultFraction = 0.15;
    static constexpr std::int64_t kCornerKnob = kFirstParameterKnob;
    // A page 17 wide is 22 high.
    static constexpr double kNaturalHeightPerWidth = 1.2941176470588236;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsCombine() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    double defaultAParameterValue() const override { return kDefaultFraction; }

    double cornerPaperChartFraction() const { return fraction; }
    void setCornerPaperChartFraction(double value) { fraction = value; }
    // The corner's size in rect: the fraction of the width, at most the height.
    double cornerWithRect(const platform::Rect& rect) const;

    // Natural size: the rect given a page's height for its width, as a "Bounds" rect; the fraction stays.
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;

    void bezCreateWithRect(const platform::Rect& rect) override;

    // Knobs: the eight of the rect, then the corner knob. Groups reserve knobs up to 9.
    std::int64_t nKnobs() const override { return VLDRectGraphic::nKnobs() + 1; }
    std::int64_t maxKnobIndex() const override { return kCornerKnob; }
    virtual platform::Point pointForPaperChartKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // The fraction the corner knob at point gives (from the right edge), limited to 0…1; a rect without
    // width keeps it.
    virtual void setCornerPaperChartFromPoint(platform::Point point);
    // The corner is not the A parameter: undoing its knob's drag takes the fraction back itself.
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    // Knobs 1 to 8 resize the rect; the corner knob folds the corner, no snapping, and writes its real
    // move back into vector.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    // The four edges, the flap's two edges and the fold; the fold is the one orientation segment.
    std::size_t nSnappingLines() const override { return 7; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 1; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDPaperChart>> storedFields();

    double fraction = kDefaultFraction;
};
