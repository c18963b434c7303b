#pragma once

#include "text/VLDTextArea.h"

#include "platform/AffineTransform.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class VLDBezier;
class VLDBezSegment;

// The tip's parameters, as stored: fractions of the box or of the reference length, and degrees.
struct TextBubbleTip {
    double positionAcrossFractTip = 0;
    double positionDownFractTip = 0.3;
    double baseWidthFractTip = 0.1;
    double lengthFractTip = 0.25;
    double angleFromNormalDegreesTip = 15.0;
    double angleBendDegreesTip = 0;
    double radiusTextBubble = 10.0;
};

// What a tip outline is built from: the base centre, its two ends (first met running clockwise on
// screen, then the other), the base width, the tip length, the direction of the tip and the bend.
struct TextBubbleTipShape {
    platform::Point center;
    platform::Point first;
    platform::Point second;
    double baseWidth = 0;
    double length = 0;
    double direction = 0;
    double bendRadians = 0;
};

// Appends the tip's two flank curves: from shape.first's end (the path's current point) to the tip point
// and on to shape.second.
void appendTextBubbleTip(platform::BezierPath& path, const TextBubbleTipShape& shape);

// A text area inside a speech-bubble outline that carries a pointing tip. The base holds the tip's
// parameters, turns them into points, supplies the tip's knobs and their dragging, the bounds, the hit
// test, the conversion to a path and the stored form; each kind builds its own outline.
class VLDTextBubble : public VLDTextArea {
public:
    // The kind every bubble class is of; no graphic is of this class alone.
    static constexpr std::string_view kKindName = "VLDTextBubble";
    static constexpr std::array<std::string_view, 2> kGraphicKinds{kKindName, VLDTextArea::kClassName};
    // Knobs of the tip, beside the text area's.
    static constexpr std::int64_t kKnobTip = 0x100000;
    static constexpr std::int64_t kKnobTipBase = 0x100001;
    // The base knob as the bubble answers it while it is dragged.
    static constexpr std::int64_t kKnobTipBaseDragged = 0x10100001;
    static constexpr std::int64_t kKnobTipBaseWidth = 0x100002;
    static constexpr std::int64_t kKnobBend = 0x100003;
    static constexpr std::int64_t kKnobRadius = 0x100004;

    // The edge that carries the tip.
    static constexpr unsigned kEdgeLeft = 0;
    static constexpr unsigned kEdgeTop = 1;
    static constexpr unsigned kEdgeRight = 2;
    static constexpr unsigned kEdgeBottom = 3;

    // The value the graphic details drawer shows after a drag.
    static constexpr std::int32_t kInspectBend = 9924;
    static constexpr std::int32_t kInspectAcross = 9925;
    static constexpr std::int32_t kInspectDown = 9926;
    static constexpr std::int32_t kInspectBaseWidth = 9927;
    static constexpr std::int32_t kInspectTipLength = 9928;
    static constexpr std::int32_t kInspectTipAngle = 9929;
    static constexpr std::int32_t kInspectRadius = 9930;

    // The bend knob keeps the bend within this many degrees either way.
    static constexpr double kMaxBendDegrees = 60;
    // Shift snaps angles to steps of this many degrees.
    static constexpr double kAngleStepDegrees = 15;
    // A new bubble given no width is this large.
    static constexpr double kDefaultWidth = 100;
    static constexpr double kDefaultHeight = 50;
    // Reference and edge lengths at or below this are degenerate: no drag step is taken along them.
    static constexpr double kDegenerateLength = 0.005;

    ~VLDTextBubble() override;

    // An instance of kind made for bounds (100 by 50 at its origin when bounds has no width), loaded with
    // the application's default bubble properties.
    static platform::Ref<VLDTextBubble> defaultGraphicWithBounds(std::string_view kind,
                                                                 const platform::Rect& bounds);
    // The property list new bubbles load, as the application gives it (TextBubbleDefaultsHooks); null
    // while none is installed.
    static platform::PlistValue defaultTxtBubbleProperties();

    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;
    void loadNullProperties() override;

    // Parameters: plain stores; callers that move the base call updateEdgeForTip afterwards.
    const TextBubbleTip& tip() const { return tipValues; }
    double positionAcrossFractTip() const { return tipValues.positionAcrossFractTip; }
    void setPositionAcrossFractTip(double value) { tipValues.positionAcrossFractTip = value; }
    double positionDownFractTip() const { return tipValues.positionDownFractTip; }
    void setPositionDownFractTip(double value) { tipValues.positionDownFractTip = value; }
    double baseWidthFractTip() const { return tipValues.baseWidthFractTip; }
    void setBaseWidthFractTip(double value) { tipValues.baseWidthFractTip = value; }
    double lengthFractTip() const { return tipValues.lengthFractTip; }
    void setLengthFractTip(double value) { tipValues.lengthFractTip = value; }
    double angleFromNormalDegreesTip() const { return tipValues.angleFromNormalDegreesTip; }
    void setAngleFromNormalDegreesTip(double value) { tipValues.angleFromNormalDegreesTip = value; }
    double angleBendDegreesTip() const { return tipValues.angleBendDegreesTip; }
    void setAngleBendDegreesTip(double value) { tipValues.angleBendDegreesTip = value; }
    double radiusTextBubble() const { return tipValues.radiusTextBubble; }
    void setRadiusTextBubble(double value) { tipValues.radiusTextBubble = value; }
    unsigned edgeForTip() const { return edge; }
    // A corner belongs to the top or bottom edge.
    void updateEdgeForTip();
    void invalidateBubblePath() { textBubblePathValid = false; }
    bool bubblePathValid() const { return textBubblePathValid; }

    // Lengths in drawing units: the reference length is half the box's width plus height.
    double referenceLength() const;
    virtual double tipHeight() const;
    double tipBase() const;

    // Tip geometry in the unturned box.
    virtual platform::Point baseHandlePoint() const;
    virtual platform::Point tipHandlePoint() const;
    virtual platform::Point bendHandlePoint() const;
    virtual platform::Point baseWidthHandlePoint() const;
    platform::Point radiusHandlePoint() const;
    platform::Point tipHandlePointWithLength(double length, double degrees) const;
    // The outward normal of the edge that carries the tip, in radians.
    double edgeNormalAngle() const;
    // Rotation of the bubble's geometry about the box's centre by the text's angle.
    const platform::AffineTransform& loadBubbleTransform() const;
    platform::Point turned(platform::Point point) const;

    // The outline, rebuilt when the cache is out of date.
    platform::Ref<platform::BezierPath> textBoxPath() const override;
    virtual platform::Ref<platform::BezierPath> coreTextBoxPath() const;
    virtual platform::Rect coreTextBubbleRect() const;
    platform::Ref<platform::BezierPath> bendHandleArcPath() const;

    // Bounds, hit test, rubber band
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    void generateBezPathForRubberbandSelect() const override;
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;

    // Knobs
    std::int64_t textBoxKnobUnderPoint(platform::Point point) const override;
    platform::Point cursorPointForKnob(std::int64_t knob) const override;
    platform::Point pointForKnob(std::int64_t knob) const override { return cursorPointForKnob(knob); }
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    void selectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    bool requireReplaceForTrackingKnob(std::int64_t knob) const override { return knob == kKnobTipBase; }
    virtual void resizeTipKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    virtual void resizeBendKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    virtual void resizeBaseKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    virtual void resizeBaseWidthKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);

    // Conversion: only to a path graphic, and not while the text is edited.
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // One Fixed group of graphics, stretched and turned as the bubble is; no box rectangle is added.
    std::vector<platform::Ref<VLDGraphic>>
    groupPaths(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // The bubble's text in a plain text area that neither fills nor strokes its box.
    platform::Ref<VLDTextArea> bareTextArea() const;
    // The path graphic that carries the outline for fills drawn through one.
    VLDBezier& fillSurrogateBezierGraphic() const;

    // A bubble keeps its box.
    void fitTextBox() override {}
    bool acceptsHatch() const override { return false; }
    bool acceptsFlowAround() const override { return false; }
    bool acceptsTextLink() const override { return false; }
    void didChange() override;
    void moveBoundsWithVector(platform::Point vector) override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    VLDTextBubble();
    // Fills path with the kind's outline; the base caches it.
    virtual void buildTextBubblePath(platform::BezierPath& path) const = 0;
    // The cached outline follows a move.
    virtual void translateBubbleCaches(platform::Point vector) const;
    // The tip shape for the box kinds, the base centre on rect's edge at center.
    TextBubbleTipShape boxTipShape(platform::Point center) const;
    // Tells an open details drawer which value a drag changed.
    void inspectTxtBubbleIndex(std::int32_t code) const;
    // The drawer's current value; 0 when it is closed or none is shown.
    std::int32_t inspectedTxtBubbleIndex() const;
    // The dragged point snapped by the drawing's grids.
    platform::Point snappedPoint(platform::Point point) const;
    // Parameters changed: outline and bounds out of date.
    void tipChanged();
    // The handles every kind draws, in order: the outline (when strokeOutline), box knobs but the tip
    // edge's centre (all eight when allBoxKnobs), tip, base, bend, the base width (when drawBaseWidth),
    // the bend arc and the rotation knob. Called inside the text rotation.
    struct HandleChoice {
        bool strokeOutline = true;
        bool allBoxKnobs = false;
        bool drawBaseWidth = true;
        // Draws the base knob in the control-handle colour.
        bool baseInControlColor = false;
    };
    void drawBubbleHandles(platform::GraphicsContext& context, const HandleChoice& shown) const;
    // The text area's editing-box colour, at alpha.
    static platform::Ref<const platform::Color> editingBoxColor(double alpha = 1);
    // The text box is tinted this much under the handles of the kinds whose outline leaves the box.
    static constexpr double kBoxTintAlpha = 0.2;
    // The box knob at the centre of the edge carrying the tip; 0 for none.
    std::int64_t tipEdgeCenterKnob() const;
    mutable platform::Ref<platform::BezierPath> textBubblePath;
    mutable bool textBubblePathValid = false;

private:
    void copyBubbleValues(VLDTextBubble& copied) const;
    // The drag rules of the base knob: the fraction along the edge, carried round the corners.
    void moveBaseAlongEdge(double step, bool toEighths);

    TextBubbleTip tipValues;
    unsigned edge = kEdgeLeft;
    // The box the cached outline was built for; a moved box translates it.
    mutable platform::Rect outlineBox;
    mutable platform::Ref<platform::BezierPath> bendArc;
    mutable platform::AffineTransform combinedBubbleTrans;
    mutable platform::Ref<VLDBezier> fillSurrogate;
    mutable platform::Ref<VLDBezSegment> tmpBezSeg;

    friend struct TextBubbleStoredForm;
};

// Registers the bubble kinds by their stored names, once.
void registerTextBubbleClasses();
