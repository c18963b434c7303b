/*
 * Gives tests a graphic whose geometry is one plain rect and whose answers they choose. Public
 * fields feed the capability queries directly, while counters and recorded values show which calls
 * reached the graphic. Bounds are generated from the rect, and transforming the graphic replaces
 * the rect and invalidates the bounds. Assigning the rect directly invalidates nothing, so a test
 * that does so after bounds were generated must see to that itself.
 */
#pragma once

#include "model/VLDGraphic.h"
#include "model/VLDNode.h"

#include "foundation/VLDAffineTrans.h"

#include "attributes/VLDGradientFill.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A graphic with an outline of its own: a rect that its geometric bounds are generated from. It counts
// the generations, changes, re-snaps and reflows asked of it, and can be told to accept rotations,
// centre marks, dimensions, editing, gradients, shadows, patterns and hatches, and to be a text area.
class ShapeGraphic : public VLDGraphic {
public:
    static constexpr std::string_view kClassName = "TestShapeGraphic";
    std::string_view className() const override { return kClassName; }

    // Stores the rect in the base's cache as well as returning it; the counter is mutable because
    // generation is a const call.
    platform::Rect generateHiddenBounds() const override {
        ++hiddenGenerations;
        cacheHiddenBounds(shape);
        return shape;
    }
    platform::Rect generateVisibleBounds() const override {
        ++visibleGenerations;
        return VLDGraphic::generateVisibleBounds();
    }
    bool acceptsRotationAttribute() const override { return rotates; }
    double rotationRadians() const override { return angle; }
    // Stores the angle and nothing else: the rect isn't turned, no change is reported, and it
    // works even while rotates is false.
    void setRotationRadians(double radians) override { angle = radians; }
    bool acceptsMarkCenter() const override { return marksCenter; }
    bool acceptsDimension() const override { return dimension; }
    bool isGraphicEditable() const override { return editable; }
    bool isTextArea() const override { return textArea; }
    VLDGraphic* containingGraphic() const override { return container; }
    // Answered from its own field, independent of container, so a test that needs both to agree
    // sets both.
    std::string containingGraphicTagString() const override { return containerTagString; }
    bool acceptsStyle() const override { return styles; }
    bool acceptsScalingTransform() const override { return scales; }
    // Free scaling implies uniform scaling: scales alone makes both queries true, uniformScales
    // alone just this one.
    bool acceptsUniformScalingTransform() const override { return uniformScales || scales; }
    bool acceptsGradientFill() const override { return gradients; }
    bool acceptsShadow() const override { return shadows; }
    bool acceptsPattern() const override { return patterns; }
    bool acceptsHatch() const override { return hatches; }
    bool acceptsTextLink() const override { return textLinks; }
    bool allowTextLink() const override { return textLinks; }
    bool acceptsRotationTransform() const override { return rotationTransform; }
    std::string_view conversionClassForRotation() const override { return rotationConversion; }
    bool isImage() const override { return image; }
    platform::Ref<platform::BezierPath> bezPath() const override { return path; }
    void didChange() override {
        // Counted before the base runs, so whatever the base notifies already sees the new count.
        ++changes;
        VLDGraphic::didChange();
    }
    void snapConnectorEnds() override { ++snaps; }
    void clearEffects() override { ++effectsCleared; }
    // Ignores the point and the distance; the answer is whatever hitAnswer holds.
    bool graphicHitPoint(platform::Point, double) const override {
        ++hitQuestions;
        return hitAnswer;
    }
    // Records the knob even when the answer is false, and leaves the node argument untouched.
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>&, VLDNode*) const override {
        lastEditKnob = knob;
        return editAnswer;
    }
    // Counts requests to reflow, not withdrawals: true, false, true adds 2.
    void setNeedsReflow(bool reflow) override { reflows += reflow ? 1 : 0; }
    void transformGraphic(const VLDAffineTrans& transform) override {
        // The attribute values are still the old ones when the geometry is transformed.
        gradientAngleSeenByTransform = gradientFill() ? gradientFill()->gradientAngle() : -1;
        // The result is a rect again, so a turn or lean isn't kept as such, and angle stays
        // unchanged.
        shape = transform.affineTransform().transformRectBounds(shape);
        // Comes after the new rect is in place, so bounds generated from here on use it.
        invalidateBounds();
    }
    using VLDGraphic::setMarkCenterPath;

    // A subclass copies its own fields after the base's.
    platform::Ref<VLDGraphic> copy() const override {
        platform::Ref<VLDGraphic> copied = VLDGraphic::copy();
        // The cast holds only if the base's copy is a ShapeGraphic, so a subclass overriding
        // makeGraphicOfSameClass must return a type derived from this one. Just the rect is
        // carried over here; switches such as rotates or scales have to be set again on the copy.
        static_cast<ShapeGraphic&>(*copied).shape = shape;
        return copied;
    }

    platform::Rect shape;
    int effectsCleared = 0;
    bool rotates = false;
    double angle = 0;
    bool marksCenter = false;
    bool dimension = false;
    bool editable = false;
    bool textArea = false;
    bool gradients = false;
    bool shadows = false;
    bool patterns = false;
    bool hatches = false;
    bool textLinks = false;
    bool rotationTransform = false;
    // A view, not a copy: the text assigned here must outlive the graphic, as a string literal
    // does.
    std::string_view rotationConversion;
    bool image = false;
    // A plain pointer that doesn't keep the container alive; the test must.
    VLDGraphic* container = nullptr;
    std::string containerTagString;
    bool styles = false;
    bool scales = false;
    bool uniformScales = false;
    platform::Ref<platform::BezierPath> path;
    int changes = 0;
    int snaps = 0;
    int reflows = 0;
    double gradientAngleSeenByTransform = 0;
    mutable int hiddenGenerations = 0;
    mutable int visibleGenerations = 0;
    bool hitAnswer = true;
    mutable int hitQuestions = 0;
    bool editAnswer = true;
    mutable std::int64_t lastEditKnob = 0;

protected:
    // A subclass that doesn't override this gets a plain ShapeGraphic from it.
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override {
        return platform::make<ShapeGraphic>();
    }
};

inline platform::Ref<ShapeGraphic> shapeGraphic(const platform::Rect& shape) {
    platform::Ref<ShapeGraphic> graphic = platform::make<ShapeGraphic>();
    // Set before anyone can have asked for bounds, so no invalidation is needed.
    graphic->shape = shape;
    return graphic;
}
