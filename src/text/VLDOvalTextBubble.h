#pragma once

#include "geometry/VLDBezSegment.h"
#include "text/VLDTextBubble.h"

// An oval around the text box with the tip standing in a gap cut into it. The tip base is placed by a
// fraction of the way round the oval, so its handles slide along the oval; the tip is measured against
// half the oval's perimeter.
class VLDOvalTextBubble : public VLDTextBubble {
public:
    static constexpr std::string_view kClassName = "VLDOvalTextBubble";
    // The largest base width a drag gives, and the least half gap cut, as fractions of the perimeter.
    static constexpr double kMaxBaseWidthFract = 0.3;
    static constexpr double kLeastHalfGap = 0.01;

    VLDOvalTextBubble();
    ~VLDOvalTextBubble() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The base's place as a fraction of the perimeter, clockwise on screen from the box's top-left
    // corner: a quarter per box edge. Setting wraps it into [0, 1) and updates the edge.
    double baseFractionAround() const;
    void setBaseFractionAround(double fraction);

    // Rebuilds the master oval (through the box's corners, starting at the top-left one) and its
    // segments.
    const SegmentList& masterOvalPathSegsScale(double scale) const;
    const SegmentList& ovalBubbleSegs() const { return ovalSegs; }
    const platform::Ref<platform::BezierPath>& ovalBubblePath() const { return ovalPath; }
    double perimeter() const;

    double tipHeight() const override;
    platform::Point baseHandlePoint() const override { return baseHandlePointLoadTangent(nullptr); }
    platform::Point baseHandlePointLoadTangent(double* tangent) const;
    platform::Point baseWidthHandlePoint() const override { return baseWidthHandlePointLoadTangent(nullptr); }
    platform::Point baseWidthHandlePointLoadTangent(double* tangent) const;
    platform::Point bendHandlePoint() const override;
    platform::Point tipHandlePoint() const override;
    platform::Point cachedTipBaseStartPoint() const { return tipBaseStart; }
    platform::Point cachedTipBaseEndPoint() const { return tipBaseEnd; }

    void resizeTipKnobByVector(platform::Point* vector, std::uint64_t modifierFlags) override;
    void resizeBaseKnobByVector(platform::Point* vector, std::uint64_t modifierFlags) override;
    void resizeBaseWidthKnobByVector(platform::Point* vector, std::uint64_t modifierFlags) override;
    void resizeBendKnobByVector(platform::Point* vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void buildTextBubblePath(platform::BezierPath& path) const override;
    void translateBubbleCaches(platform::Point vector) const override;
    // The outward normal of the gap's chord, from the cached ends.
    double chordNormal() const;
    // Closes the gap from E to S with the tip of length and stores the tip point.
    void appendTipAcrossGap(platform::BezierPath& path, double length) const;
    // The tip's length for a perimeter.
    virtual double tipLengthForPerimeter(double perimeter) const;
    // The oval's perimeter, the master oval built first when it has not been.
    double builtPerimeter() const;

    mutable platform::Point tipPoint;
    mutable platform::Point tipBaseStart;
    mutable platform::Point tipBaseEnd;

private:
    mutable platform::Ref<platform::BezierPath> ovalPath;
    mutable SegmentList ovalSegs;
};
