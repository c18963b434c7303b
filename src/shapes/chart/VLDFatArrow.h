#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDStoredFields.h"

#include <array>
#include <span>
#include <vector>

// The base of the block arrows: a straight shaft of constant thickness centred on the arrow's axis and a
// head spanning the rect across the axis. The tip width fraction is the head's length along the axis, the
// base height fraction the shaft's thickness across it. Every direction is the right arrow turned: the
// geometry is worked in arrow coordinates (a along the axis from tail 0 to apex 1, c across it from the
// first back corner's side 0 to 1) and each directional class says how its rect holds them.
class VLDFatArrow : public VLDRectGraphic {
public:
    static constexpr std::string_view kTipKey = "VLDTipWidthFraction";
    static constexpr std::string_view kBaseKey = "VLDBaseHeightFraction";
    static constexpr double kDefaultTip = 0.3;
    static constexpr double kDefaultBase = 0.4;
    // Knob 9: the inner corner of shaft and head; 10: the head's back corner on the edge; 11: the shaft's
    // corner at the tail.
    static constexpr std::int64_t kInnerKnob = kFirstParameterKnob;
    static constexpr std::int64_t kTipKnob = kFirstParameterKnob + 1;
    static constexpr std::int64_t kBaseKnob = kFirstParameterKnob + 2;

    // How a direction lays arrow coordinates into its rect, as a quarter turn of the right arrow.
    enum class ArrowDirection { right, down, left, up };

    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }

    // A is the tip, B the base.
    double defaultAParameterValue() const override { return kDefaultTip; }
    double defaultBParameterValue() const override { return kDefaultBase; }
    double aParameterValue() const override { return tipWidthFraction(); }
    double bParameterValue() const override { return baseHeightFraction(); }
    void setAParameterValue(double value) override { setTipWidthFraction(value); }
    void setBParameterValue(double value) override { setBaseHeightFraction(value); }
    std::optional<std::string> aParameterName() const override;
    std::optional<std::string> bParameterName() const override;
    void initWithVLDRectGraphic(const VLDRectGraphic& other) override;

    double tipWidthFraction() const { return tip; }
    void setTipWidthFraction(double fraction) { tip = fraction; }
    double baseHeightFraction() const { return base; }
    void setBaseHeightFraction(double fraction) { base = fraction; }

    virtual ArrowDirection arrowDirection() const = 0;
    // The point of rect at arrow coordinates (a, c).
    platform::Point arrowPoint(const platform::Rect& rect, double a, double c) const;
    // The arrow coordinates of p in rect; nothing when rect has no width or height.
    std::optional<platform::Point> arrowCoordinates(const platform::Rect& rect, platform::Point p) const;

    void bezCreateWithRect(const platform::Rect& rect) override;
    // Appends the head from the first back corner (the path's current point, given in corner) over the
    // apex to the second back corner, and leaves that corner in corner: straight sides here.
    virtual void drawTipForPath(platform::BezierPath& path, const platform::Rect& rect,
                                platform::Point* corner) const;

    // Knobs: the eight of the rect and the three fraction knobs.
    std::int64_t nKnobs() const override { return kBaseKnob; }
    platform::Point pointForArrowKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // The fractions from a knob's place, limited to the rect; a rect without width or height leaves them.
    void setTipFromKnobPoint(platform::Point point);
    void setBaseFromKnobPoint(platform::Point point);
    // Knobs 1 to 8 resize the rect; a fraction knob snaps and writes its real move back into vector.
    // Knob 9 sets both fractions; Command alone only the tip, Control only the base.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    // The rect first, then the outline.
    void tapePoint(TapeQuery& query) const override;
    // The head's two edges.
    std::int64_t orientSegments() const override { return 2; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    // The four edges of the snapping bounds, the shaft's sides, the head's back line and its edges.
    std::size_t nSnappingLines() const override { return 9; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    // The vertices and side midpoints, without the centre.
    std::size_t nSnappingPoints() const override;
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, false);
    }
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The head curves of the variants, from the first back corner over the apex to the second.
    enum class CurvedHead { flame, mushroom };

protected:
    void drawCurvedTipForPath(platform::BezierPath& path, const platform::Rect& rect, platform::Point* corner,
                              CurvedHead head) const;
    // The snapping points of a curved head: tail centre and apex, the shaft's corners and side midpoints,
    // the head's back line centre and corners, in the order on the page.
    std::size_t curvedNSnappingPoints() const;
    platform::Point curvedSnappingPointAtIndex(std::size_t index) const;
    // The nose rectangle: a body filling the rect but the nose, whose base is b wide and t long.
    void bezCreateNoseWithRect(const platform::Rect& rect);
    // The body's front edge and the nose's two edges as lines 4 to 6.
    void noseSnappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const;
    // The outline through the seven vertices given in arrow coordinates, starting where the direction
    // starts, with the head hook called at the first back corner when withHead.
    void bezCreateArrowOutline(const platform::Rect& rect, const std::array<platform::Point, 7>& local,
                               bool withHead);
    // Whether the direction's lines and curved-head points, numbered by their place on the page, take
    // the far side (c = 1) where the right arrow takes the near one.
    bool sidesSwapped() const;

private:
    static std::span<const VLDStoredField<VLDFatArrow>> storedFields();

    double tip = kDefaultTip;
    double base = kDefaultBase;
};
