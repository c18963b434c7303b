/*
 * Keeps a line, an interval and a label sequence together as one graphic, and turns its text into
 * the labels along that line. setVLDContents hands new text to the sequence for parsing, while
 * buildControlString goes the other way and writes the text from the sequence's fields. Bounds,
 * hit tests, outlines and drawing rely on layOutLabelsIfNeeded, which rebuilds the labels only
 * while labelsValid is false. The length, angle and orientation setters do not clear that flag, so
 * invalidateLabelSequence() or clearEffects() has to follow them. Moving shifts line and labels
 * together and keeps the flag.
 */
#include "text/VLDLabelText.h"

#include "model/GraphicController.h"
#include "text/VLDLabelElement.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDProgramFonts.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/LocalizedStrings.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"

#include <cmath>
#include <mutex>

using platform::AttributedString;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kStartPointKey = "StartPoint";
constexpr std::string_view kEndPointKey = "EndPoint";
constexpr std::string_view kLabelSequenceKey = "LabelSequence";
constexpr std::string_view kTickOrientKey = "TickOrientRadians";
constexpr std::string_view kIntervalKey = "IntervalLabel";

constexpr double kDefaultTextSize = 11;
constexpr std::string_view kDefaultControlString = "1.00:+1";
// Lines this short carry no reliable scale: a transform keeps their interval.
constexpr double kShortestScaledLine = 20;
constexpr std::uint64_t kShiftKeyMask = 0x20000;
constexpr double kOrientStepDegrees = 45;

Ref<const AttributedString> defaultControlString() {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, defaultFont()->withSize(kDefaultTextSize));
    return platform::make<AttributedString>(kDefaultControlString, attributes);
}

// A library element's new line: its length in intervals, and the fallbacks for tiny intervals and texts.
constexpr double kDefaultLengthIntervals = 3.5;
constexpr double kSmallInterval = 15;
constexpr double kSmallIntervalLength = 105;
constexpr double kDefaultHeightTexts = 1.5;
constexpr double kSmallTextHeight = 5;
constexpr double kSmallTextBoxHeight = 37.5;

} // namespace

// call_once allows repeated calls, from several threads too, with a single registration.
void registerLabelTextClass() {
    static std::once_flag once;
    std::call_once(once, [] { VLDArchiveClassRegistry::registerGraphicClassOf<VLDLabelText>(); });
}

// The sequence is created in the initializer list because setVLDContents parses the default text
// into it straight away.
VLDLabelText::VLDLabelText() : sequence(VLDLabelSequence::create()) {
    setVLDContents(defaultControlString());
}

Ref<VLDGraphic> VLDLabelText::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDLabelText> graphic = platform::make<VLDLabelText>();
    Rect rect = bounds;
    if (rect.size.width == 0) {
        const double interval = graphic->intervalTicker();
        // The default interval of 72 gives a width of 3.5 * 72 = 252, on which buildLabelSequence
        // places four labels, since 252 / 72 + 0.8 is 4.3.
        rect.size.width =
            interval < kSmallInterval ? kSmallIntervalLength : kDefaultLengthIntervals * interval;
        const double textHeight = VLDLabelElement({0, 0}, 0, graphic->vldContents()).size().height;
        rect.size.height =
            textHeight < kSmallTextHeight ? kSmallTextBoxHeight : kDefaultHeightTexts * textHeight;
    }
    // The line runs along the top of the rectangle, so the element is placed where the rectangle is.
    graphic->setStartLabelPoint(rect.origin);
    graphic->setEndLabelPoint({rect.origin.x + rect.size.width, rect.origin.y});
    graphic->setHiddenBounds(rect);
    graphic->setHiddenBoundsValid(true);
    graphic->setVisibleBoundsValid(false);
    graphic->setSelectedBoundsValid(false);
    return graphic;
}

std::string VLDLabelText::typeNameForMenu() {
    return platform::LocalizedStrings::localized("Labels");
}

void VLDLabelText::copyLabelValues(VLDLabelText& copied) const {
    // The copy needs a sequence of its own: with a shared one, laying out or moving either label
    // would change the other's elements.
    copied.sequence = sequence->copy();
    copied.start = start;
    copied.end = end;
    copied.interval = interval;
    copied.orient = orient;
    copied.labelsValid = false;
}

Ref<VLDGraphic> VLDLabelText::makeGraphicOfSameClass() const {
    return platform::make<VLDLabelText>();
}

Ref<VLDGraphic> VLDLabelText::copy() const {
    Ref<VLDGraphic> copied = VLDTextArea::copy();
    copyLabelValues(static_cast<VLDLabelText&>(*copied));
    return copied;
}

Ref<VLDGraphic> VLDLabelText::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = VLDTextArea::copyIncludingConnections();
    copyLabelValues(static_cast<VLDLabelText&>(*copied));
    return copied;
}

void VLDLabelText::setVLDContents(Ref<const AttributedString> value) {
    VLDTextArea::setVLDContents(std::move(value));
    // The base class may set its text while it is built, before the sequence exists.
    if (!readingStoredText && sequence && vldContents())
        sequence->parseControlString(*vldContents());
    // Cleared even when parsing is skipped, since labelAlignment reads the alignment from the text
    // itself.
    labelsValid = false;
}

double VLDLabelText::lengthLabelText() const {
    return std::hypot(end.x - start.x, end.y - start.y);
}

void VLDLabelText::setLengthLabelText(double length) {
    end = pointAtAngle(start, angleFromPointToPoint(start, end), length);
}

double VLDLabelText::labelLineAngleDegrees() const {
    return radiansToDegrees(angleFromPointToPoint(start, end));
}

void VLDLabelText::setLabelLineAngleDegrees(double degrees) {
    end = pointAtAngle(start, degreesToRadians(degrees), lengthLabelText());
}

double VLDLabelText::orientFraction() const {
    return signedDegreesFromRadians(normalizedAngle(orient)) / 360 + 0.5;
}

void VLDLabelText::setOrientFraction(double fraction, std::uint64_t modifierFlags) {
    // A fraction of 0.7 means 0.2 * 360 = 72 degrees. With Shift, 72 / 45 = 1.6 rounds to 2 steps,
    // giving 90 degrees.
    double turn = degreesToRadians((fraction - 0.5) * 360);
    if (modifierFlags & kShiftKeyMask)
        turn = std::round(radiansToDegrees(turn) / kOrientStepDegrees) * degreesToRadians(kOrientStepDegrees);
    orient = turn;
}

void VLDLabelText::buildControlString() {
    const Ref<const AttributedString> first =
        sequence->buildAttributedLabelWithValue(sequence->firstValueLabelSequence());
    const Ref<const AttributedString> step =
        sequence->buildAttributedLabelWithValue(sequence->deltaValueLabelSequence());
    // If either value yields an empty label, the present text is left alone. The separator below
    // also needs a last character of the first value to take its attributes from.
    if (!first || !step || first->length() == 0 || step->length() == 0)
        return;
    Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    if (sequence->prefixAttrStr())
        text->appendAttributedString(*sequence->prefixAttrStr());
    text->appendAttributedString(*first);
    if (sequence->suffixAttrStr())
        text->appendAttributedString(*sequence->suffixAttrStr());
    text->appendAttributedString(
        AttributedString(std::string_view("; "), first->attributesAtIndex(first->length() - 1)));
    text->appendAttributedString(*step);
    // Written from the fields, so it is not read again: a quoted format or the form stays as set.
    readingStoredText = true;
    setVLDContents(text);
    readingStoredText = false;
}

unsigned VLDLabelText::labelAlignment() const {
    const Ref<const AttributedString> text = vldContents();
    if (!text || text->length() == 0)
        return kNoTextAlignment;
    const Ref<const platform::ParagraphStyle> style = text->attributesAtIndex(0).paragraphStyle();
    // Zero and kNoTextAlignment both differ from the codes for right (1) and centre (2), so
    // alignLabels leaves the labels where they were placed.
    return style ? static_cast<unsigned>(style->alignment()) : 0;
}

// Const methods can call this because labelsValid is mutable and the sequence sits behind a Ref.
// The flag is set even when the interval was too small for buildLabelSequence to place anything,
// so the layout is not tried again until something clears the flag.
void VLDLabelText::layOutLabelsIfNeeded() const {
    if (labelsValid)
        return;
    sequence->buildLabelSequence(start, end, static_cast<float>(interval), orient, labelAlignment());
    labelsValid = true;
}

Rect VLDLabelText::flipPivotBounds() const {
    return rectFromTwoPoints(start, end);
}

Rect VLDLabelText::generateHiddenBounds() const {
    layOutLabelsIfNeeded();
    const Rect line = rectFromTwoPoints(start, end);
    // The labels can stop before the end point, so the line is joined in. A level or upright line
    // makes a rectangle without height or width, hence the union that admits empty ones.
    const Rect bounds =
        sequence->labelElements().empty() ? line : unionRectAllowingEmpty(sequence->labelBounds(), line);
    cacheHiddenBounds(bounds);
    return bounds;
}

bool VLDLabelText::graphicIsUnderPoint(Point point) const {
    // A selected line is also taken by its knobs and its control-string box.
    if (selected() && (knobUnderPoint(point) != 0 || pointInRect(point, controlStringHitRect())))
        return true;
    layOutLabelsIfNeeded();
    const GraphicController* controller = graphicController();
    const double reach = controller ? controller->graphicHitDistance() : 0;
    return sequence->graphicIsUnderPoint(point, reach);
}

void VLDLabelText::generateBezPathForRubberbandSelect() const {
    layOutLabelsIfNeeded();
    Ref<platform::BezierPath> outline = sequence->bezPathForRubberBandSelect();
    // A line without labels, such as one of no length, can have an empty outline, so the base
    // class's version takes its place.
    if (outline->isEmpty()) {
        VLDTextArea::generateBezPathForRubberbandSelect();
        return;
    }
    rubberBandPathCache() = outline;
}

void VLDLabelText::drawWithRect(platform::GraphicsContext& context, const Rect&, const VLDColorModification&,
                                bool) const {
    layOutLabelsIfNeeded();
    sequence->drawWithContext(context);
}

void VLDLabelText::clearEffects() {
    VLDTextArea::clearEffects();
    labelsValid = false;
}

void VLDLabelText::moveBoundsWithVector(Point vector) {
    VLDTextArea::moveBoundsWithVector(vector);
    // Labels, start and end shift by the same vector, so the layout still fits the line and
    // labelsValid can stay as it is.
    sequence->moveBoundsWithVector(vector);
    start = {start.x + vector.x, start.y + vector.y};
    end = {end.x + vector.x, end.y + vector.y};
}

// The labels moved with the line (moveBoundsWithVector) and stay laid out: the line moves only with its
// bounds, which are moved only while valid, so labels cleared here would let the next move pass it by.
void VLDLabelText::moveEffectsWithVector(Point) {
    // The call names the base class because this class's own clearEffects would also clear
    // labelsValid.
    VLDTextArea::clearEffects();
}

void VLDLabelText::transformGraphic(const VLDAffineTrans& transform) {
    const platform::AffineTransformStruct& m = transform.transformStruct();
    // An identity matrix part means a pure shift, which keeps the interval, the orientation and
    // the laid-out labels. The comparison is exact, so even a slight turn or scaling takes the
    // longer way below.
    if (m.m11 == 1 && m.m12 == 0 && m.m21 == 0 && m.m22 == 1) {
        moveBoundsWithVector({m.tX, m.tY});
        return;
    }
    // Both are measured before the ends change, since the scale and the turn come from comparing
    // the old line with the new one.
    const double oldLength = lengthLabelText();
    const double oldDirection = angleFromPointToPoint(start, end);
    start = transform.transformPoint(start);
    end = transform.transformPoint(end);
    const double newLength = lengthLabelText();
    // Scaling the interval with the line keeps the number of labels: a line grown from 216 to 432
    // takes the interval from 72 to 144, and the count stays at three. With 20 or less on either
    // side the interval is left alone, which also rules out a division by zero.
    if (oldLength > kShortestScaledLine && newLength > kShortestScaledLine)
        interval *= newLength / oldLength;
    // The labels turn by as much as the line does: a line going from 0 to 30 degrees adds 30
    // degrees to the orientation, while an even scaling adds nothing.
    orient =
        normalizedAngle(orient + normalizedAngleDifference(angleFromPointToPoint(start, end), oldDirection));
    labelsValid = false;
}

std::span<const VLDStoredField<VLDLabelText>> VLDLabelText::storedFields() {
    using Field = VLDStoredField<VLDLabelText>;
    // The tick orientation in radians: any finite value turns the same, but past this many turns the sine
    // loses the digits a drawing shows.
    constexpr double kAngleRange = vld_stored::kMaxStoredCoordinate;
    // Two ends at opposite limits are then at most kMaxStoredCoordinate apart along each axis.
    constexpr double kLargestEnd = vld_stored::kMaxStoredCoordinate / 2;
    // Infinite numbers are read as none, keeping what the graphic had so a damaged file still draws.
    static constexpr Field table[] = {
        // Ends within half the largest coordinate, so the labels' bounds between them are stored as they are
        // and a repaired label saves and reads again without a second repair.
        Field::point(kStartPointKey, &VLDLabelText::start)
            .inRange(-kLargestEnd, kLargestEnd, VLDOutOfRange::repaired),
        Field::point(kEndPointKey, &VLDLabelText::end)
            .inRange(-kLargestEnd, kLargestEnd, VLDOutOfRange::repaired),
        Field::custom(
            kLabelSequenceKey,
            [](const VLDLabelText& label, platform::PlistDictionary& list, std::string_view key) {
                // The store reference is lent to the sequence for this one call and taken back
                // right after, so the sequence does not hold on to it beyond saving.
                label.sequence->setArchiveStoreRef(label.archiveStoreRef());
                PlistValue stored = label.sequence->propertyListRepresentation();
                label.sequence->setArchiveStoreRef(nullptr);
                if (!stored.isNull())
                    list.set(std::string(key), std::move(stored));
            },
            [](VLDLabelText& label, const PlistValue& list, std::string_view key) {
                // Without a stored entry the label keeps the sequence it has, which in a new label
                // is the one parsed from the default text.
                if (const PlistValue& stored = list[key]; !stored.isNull()) {
                    label.sequence->setArchiveStoreRef(label.archiveStoreRef());
                    label.sequence->loadPropertyListRepresentation(stored);
                    label.sequence->setArchiveStoreRef(nullptr);
                }
            }),
        Field::real(kTickOrientKey, &VLDLabelText::orient)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        // An interval below zero places no labels: it is the default one, so the labels show.
        Field::real(kIntervalKey, &VLDLabelText::interval)
            .inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired)
            .repairedTo(kDefaultInterval)
            .infiniteAsNoNumber(),
    };
    return table;
}

// The table that drives saving and loading is also what answers here, so a field added to it needs
// no change in this method.
bool VLDLabelText::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDLabelText>(storedFields(), key) || VLDTextArea::readsStoredKey(key);
}

PlistValue VLDLabelText::propertyListRepresentation() const {
    PlistValue list = VLDTextArea::propertyListRepresentation();
    if (platform::PlistDictionary* dictionary = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *dictionary);
    return list;
}

void VLDLabelText::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
    // The stored sequence stands as stored: its text is not read again.
    readingStoredText = true;
    VLDTextArea::loadPropertyListRepresentation(list);
    readingStoredText = false;
    // The line, interval and orientation may all have changed through the table, so labels laid
    // out before no longer fit.
    labelsValid = false;
}
