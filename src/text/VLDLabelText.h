#pragma once

#include "text/VLDLabelSequence.h"
#include "text/VLDTextArea.h"

#include <cstdint>
#include <span>
#include <string_view>

struct TapeQuery;

// "Labels": a numbered series of labels at equal intervals along a straight line, such as the numbers
// along an axis. Its text is not drawn as a block: it is the control string its sequence reads.
class VLDLabelText : public VLDTextArea {
public:
    static constexpr std::string_view kClassName = "VLDLabelText";
    static constexpr std::int64_t kStartKnob = 1;
    static constexpr std::int64_t kEndKnob = 2;
    static constexpr std::int64_t kOrientKnob = 3;
    static constexpr std::int64_t kIntervalKnob = 4;
    static constexpr double kDefaultInterval = 72;
    // What labelAlignment answers for an empty text: no alignment applies.
    static constexpr unsigned kNoTextAlignment = 5000;
    // The snap kind the guides report for the line's points.
    static constexpr std::int32_t kSnapFoundEnd = 8;

    VLDLabelText();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    platform::Point startLabelPoint() const { return start; }
    void setStartLabelPoint(platform::Point point) { start = point; }
    platform::Point endLabelPoint() const { return end; }
    void setEndLabelPoint(platform::Point point) { end = point; }
    const platform::Ref<VLDLabelSequence>& labelSequence() const { return sequence; }
    void setLabelSequence(platform::Ref<VLDLabelSequence> value) { sequence = std::move(value); }
    double intervalTicker() const { return interval; }
    void setIntervalTicker(double value) { interval = value; }
    double tickOrient() const { return orient; }
    void setTickOrient(double radians) { orient = radians; }

    double lengthLabelText() const;
    // Keeps the start and the direction.
    void setLengthLabelText(double length);
    double labelLineAngleDegrees() const;
    // Keeps the start and the length.
    void setLabelLineAngleDegrees(double degrees);
    // The orientation as a fraction of the first interval: 0.5 for no turn, 0.75 for a quarter turn.
    double orientFraction() const;
    // Shift (0x20000) rounds the orientation to 45 degrees.
    void setOrientFraction(double fraction, std::uint64_t modifierFlags);
    void invalidateLabelSequence() { labelsValid = false; }
    // The text written from the sequence's fields, without reading it again: "Room 1.00 m; 1.00".
    void buildControlString();
    // The first paragraph's alignment code; kNoTextAlignment for an empty text.
    unsigned labelAlignment() const;

    // Parses the new text into the sequence, except while a stored text is read back.
    void setVLDContents(platform::Ref<const platform::AttributedString> value) override;

    // The line's: the labels stay upright, so their bounds move with a mirror.
    platform::Rect flipPivotBounds() const override;
    bool hiddenBoundsValid() const override { return labelsValid && VLDTextArea::hiddenBoundsValid(); }
    platform::Rect generateHiddenBounds() const override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    void generateBezPathForRubberbandSelect() const override;
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    void clearEffects() override;
    void moveBoundsWithVector(platform::Point vector) override;
    void moveEffectsWithVector(platform::Point vector) override;
    void moveBy(platform::Point) override {}
    void transformGraphic(const VLDAffineTrans& transform) override;
    void fitTextBox() override {}
    bool acceptsHatch() const override { return false; }
    bool acceptsFlowAround() const override { return false; }
    bool acceptsTextLink() const override { return false; }

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The control-string box shown with the handles: the style's fill when it draws one, else a colour
    // that stands out against the text colour (black when none).
    platform::Ref<const platform::Color> controlStringBaseColor() const;
    static platform::Ref<const platform::Color> contrastColorForText(const platform::Color* textColor);
    // Where the box sits: four half handles off the first interval point.
    platform::Rect controlStringBox() const;
    // Where a press takes the box: half a point around it.
    platform::Rect controlStringHitRect() const;

    // A library element's new line: with no width given, as long as three and a half intervals (105 for
    // intervals below 15) and one and a half text heights tall (37.5 for texts under 5).
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    // The control string is edited in place in a frame over its box, wider and taller than the box so the
    // typing has room; ending the edit reads the new text into the sequence.
    void startEditingWithEvent(const platform::Event* event, GraphicView& view) override;
    void endEditingInView(GraphicView& view) override;
    // The editor's frame while the control string is edited; zero otherwise.
    platform::Rect editingRect() const { return editingRectangle; }

    // Knobs and creation
    platform::Point intervalKnobPoint() const;
    platform::Point orientKnobPoint() const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;
    // Press at the start, drag out the end (Shift: 15-degree steps), release; Delete puts the end back
    // on the start, a length or angle key opens the numeric input whose values place the end. Answers
    // whether a line longer than a handle came of it.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    // Snapping: the two end points, the line between them as snapping line and orientation segment.
    bool acceptsSnap() const override { return true; }
    std::size_t nSnappingPoints() const override { return 2; }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return index == 1 ? end : start;
    }
    std::size_t nSnappingLines() const override { return 1; }
    void snappingLineAtIndex(std::size_t, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 1; }
    bool loadOrientWithIndex(std::size_t, platform::Point* a, platform::Point* b) const override;
    std::int64_t guidelinePoints() const override { return 2; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t) const override { return kSnapFoundEnd; }
    bool useLengthAndAngleForTapeCreate() const override { return true; }
    // The tape snaps to the start point, else to the end point, within the query's radius.
    void tapePoint(TapeQuery& query) const;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDLabelText>> storedFields();
    void copyLabelValues(VLDLabelText& copied) const;
    void layOutLabelsIfNeeded() const;
    double halfHandleWidth() const;
    // The pointer outlines of the interval and orientation handles.
    platform::Ref<platform::BezierPath> intervalHandlePath() const;
    platform::Ref<platform::BezierPath> orientHandlePath() const;
    struct CreationState;
    void handleCreationEvent(const platform::Event& event, GraphicView& view, CreationState* state);
    void handleCreationKey(const platform::Event& event, GraphicView& view, CreationState* state);
    void drawControlStringBox(platform::GraphicsContext& context, const platform::Color& outline) const;
    // A pen's pressure in (0, 1) sets the line width through the drawing's tablet.
    void applyPenPressure(double pressure);
    std::int64_t resizeEndByMovingKnob(std::int64_t knob, platform::Point* vector,
                                       std::uint64_t modifierFlags);

    platform::Point start;
    platform::Point end;
    platform::Ref<VLDLabelSequence> sequence;
    double interval = kDefaultInterval;
    double orient = 0;
    mutable bool labelsValid = false;
    bool readingStoredText = false;
    platform::Rect editingRectangle{};
};

void registerLabelTextClass();
