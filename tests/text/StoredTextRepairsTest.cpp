// Text graphics read from damaged stored values: a number that is no number, infinite, far beyond any
// drawing, negative where only a size makes sense or of the wrong type takes its field's legal value, and
// the repair is counted so that the reader of the drawing tells the user; a sound value is taken as stored.

#include "StoredRepairCases.h"

#include "text/VLDLabelText.h"
#include "text/VLDRectangleTextBubble.h"

#include "platform/PlistValue.h"

#include <functional>
#include <limits>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;
using vld_stored::kMaxStoredCoordinate;

// A label is a text area: one table reads the text area's numbers and the label's own. An infinite
// number is read as none, as these readers always did.
TEST(StoredTextRepairs, TextNumbersTakeTheirFieldsLegalValues) {
    const Ref<VLDLabelText> label = platform::make<VLDLabelText>();
    label->setStartLabelPoint({10, 20});
    label->setEndLabelPoint({210, 20});
    label->setIntervalTicker(50);
    label->setRotationRadians(0.5);
    const PlistValue good = label->propertyListRepresentation();
    // What a new label has, taken for a number that is none.
    const Ref<VLDLabelText> fresh = platform::make<VLDLabelText>();

    using Read = std::function<double(const VLDLabelText&)>;
    const Read rotation = &VLDTextArea::rotationRadians;
    const Read stroke = &VLDTextArea::textFontStrokeWidth;
    const Read padding = &VLDTextArea::lineFragmentPadding;
    const Read stretched = [](const VLDLabelText& read) { return read.combinedTransforms() ? 1.0 : 0.0; };
    const Read startX = [](const VLDLabelText& read) { return read.startLabelPoint().x; };
    const Read endY = [](const VLDLabelText& read) { return read.endLabelPoint().y; };
    const Read interval = &VLDLabelText::intervalTicker;
    const Read orient = &VLDLabelText::tickOrient;
    const StoredRepairCase<VLDLabelText> cases[] = {
        {"RotateRadiansText", PlistValue::string("0.25"), rotation, 0.25, false},
        {"RotateRadiansText", PlistValue::string("1e999"), rotation, 0, true},
        {"RotateRadiansText", PlistValue::string("-1e308"), rotation, -kMaxStoredCoordinate, true},
        {"RotateRadiansText", PlistValue::string("nan"), rotation, 0, true},
        {"RotateRadiansText", PlistValue::array(), rotation, 0, true},
        {"TextFontStrokeWidth", PlistValue::string("-2"), stroke, -2, false},
        {"TextFontStrokeWidth", PlistValue::string("inf"), stroke, 3, true},
        {"TextFontStrokeWidth", PlistValue::string("1e308"), stroke, kMaxStoredCoordinate, true},
        {"TextFontStrokeWidth", PlistValue::string("nan"), stroke, 3, true},
        {"TextFontStrokeWidth", PlistValue::string("-1e308"), stroke, 3, true},
        {"LineFragmentPadding", PlistValue::string("7"), padding, 7, false},
        {"LineFragmentPadding", PlistValue::string("-5"), padding, 5, true},
        {"LineFragmentPadding", PlistValue::string("1e308"), padding, kMaxStoredCoordinate, true},
        {"LineFragmentPadding", PlistValue::dictionary(), padding, 5, true},
        {"TextTransform", storedTransformList("1.5", "4"), stretched, 1, false},
        {"TextTransform", storedTransformList("1.5", "1e999"), stretched, 0, true},
        {"TextTransform", storedTransformList("1.5", "-1e308"), stretched, 0, true},
        {"StartPoint", PlistValue::string("{1e999, 2}"), startX, kMaxStoredCoordinate / 2, true},
        {"StartPoint", PlistValue::string("{nan, 2}"), startX, fresh->startLabelPoint().x, true},
        {"EndPoint", PlistValue::integer(3), endY, fresh->endLabelPoint().y, true},
        {"IntervalLabel", PlistValue::string("36"), interval, 36, false},
        {"IntervalLabel", PlistValue::string("-4"), interval, VLDLabelText::kDefaultInterval, true},
        {"IntervalLabel", PlistValue::string("1e308"), interval, kMaxStoredCoordinate, true},
        {"TickOrientRadians", PlistValue::string("-inf"), orient, fresh->tickOrient(), true},
        {"IntervalLabel", PlistValue::string("1e999"), interval, VLDLabelText::kDefaultInterval, true},
    };
    expectStoredRepairs<VLDLabelText>(good, cases, [](const PlistValue& list) {
        const Ref<VLDLabelText> read = platform::make<VLDLabelText>();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}

// The numbers of a label's sequence: a value that is no number or infinite keeps what the sequence had,
// so no label reads "nan" or "inf"; counts and modes outside what they can mean take the nearest.
TEST(StoredTextRepairs, LabelSequenceNumbersTakeTheirFieldsLegalValues) {
    const Ref<VLDLabelSequence> sequence = VLDLabelSequence::create();
    sequence->setFirstValueLabelSequence(2);
    sequence->setTextStrokeWidth(1);
    const PlistValue good = sequence->propertyListRepresentation();
    const Ref<VLDLabelSequence> fresh = VLDLabelSequence::create();

    using Read = std::function<double(const VLDLabelSequence&)>;
    const Read first = &VLDLabelSequence::firstValueLabelSequence;
    const Read delta = &VLDLabelSequence::deltaValueLabelSequence;
    const Read angle = &VLDLabelSequence::angleLabelSequence;
    const Read stroke = &VLDLabelSequence::textStrokeWidth;
    const Read digits = [](const VLDLabelSequence& read) {
        return static_cast<double>(read.precisionLabelSequence());
    };
    const Read mode = [](const VLDLabelSequence& read) {
        return static_cast<double>(read.textDrawingMode());
    };
    const StoredRepairCase<VLDLabelSequence> cases[] = {
        {"FirstValue", PlistValue::string("3"), first, 3, false},
        {"FirstValue", PlistValue::string("inf"), first, fresh->firstValueLabelSequence(), true},
        {"FirstValue", PlistValue::string("nan"), first, fresh->firstValueLabelSequence(), true},
        {"FirstValue", PlistValue::string("1e308"), first, 1e308, false},
        {"DeltaValue", PlistValue::string("-1e999"), delta, fresh->deltaValueLabelSequence(), true},
        {"Precison", PlistValue::string("5"), digits, 5, false},
        {"Precison", PlistValue::string("-1"), digits, 0, true},
        {"Precison", PlistValue::string("1e9"), digits, 40, true},
        {"Mode", PlistValue::string("1"), mode, 1, false},
        {"Mode", PlistValue::string("7"), mode, VLDLabelSequence::kDrawFillStroke, true},
        {"Mode", PlistValue::array(), mode, static_cast<double>(fresh->textDrawingMode()), true},
        {"StrokeWidth", PlistValue::string("1e308"), stroke, kMaxStoredCoordinate, true},
        {"Angle", PlistValue::string("nan"), angle, fresh->angleLabelSequence(), true},
    };
    expectStoredRepairs<VLDLabelSequence>(good, cases, [](const PlistValue& list) {
        const Ref<VLDLabelSequence> read = VLDLabelSequence::create();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}

// A bubble's tip: fractions and angles outside what they can mean are brought to the nearest; a number
// that is no number or infinite keeps the new bubble's.
TEST(StoredTextRepairs, BubbleTipNumbersTakeTheirFieldsLegalValues) {
    const Ref<VLDRectangleTextBubble> fresh = platform::make<VLDRectangleTextBubble>();
    const PlistValue good = fresh->propertyListRepresentation();
    using Read = std::function<double(const VLDRectangleTextBubble&)>;
    const Read across = &VLDTextBubble::positionAcrossFractTip;
    const Read down = &VLDTextBubble::positionDownFractTip;
    const Read base = &VLDTextBubble::baseWidthFractTip;
    const Read length = &VLDTextBubble::lengthFractTip;
    const Read angle = &VLDTextBubble::angleFromNormalDegreesTip;
    const Read bend = &VLDTextBubble::angleBendDegreesTip;
    const Read radius = &VLDTextBubble::radiusTextBubble;
    const StoredRepairCase<VLDRectangleTextBubble> cases[] = {
        {"PositionAcrossFract", PlistValue::string("0.3"), across, 0.3, false},
        {"PositionAcrossFract", PlistValue::string("-2"), across, 0, true},
        {"PositionFractDown", PlistValue::string("nan"), down, fresh->positionDownFractTip(), true},
        {"BaseWidthFract", PlistValue::string("1e308"), base, 1, true},
        {"LengthFractTip", PlistValue::string("1e999"), length, fresh->lengthFractTip(), true},
        {"AngleFromNormal", PlistValue::string("-400"), angle, -360, true},
        {"AngleBendDegrees", PlistValue::array(), bend, fresh->angleBendDegreesTip(), true},
        {"RadiusTextBubble", PlistValue::string("-5"), radius, 0, true},
    };
    expectStoredRepairs<VLDRectangleTextBubble>(good, cases, [](const PlistValue& list) {
        const Ref<VLDRectangleTextBubble> read = platform::make<VLDRectangleTextBubble>();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}
