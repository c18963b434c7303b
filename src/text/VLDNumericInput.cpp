/*
 * Turns typed keys into paired values and uses them to hold a moving point. processInputString
 * edits the entry; a field letter, Tab, Enter or Return commits it to the current field and moves
 * on to the letter's field or to the partner. constrainWithPoint then fixes the point by the
 * committed partner of the current field, while the pointer steers the rest. Both rebuild the
 * pointer line before measuring the text, because the box takes its size from that text. Lengths
 * and positions are kept in the units of the layer's scale and converted when applied.
 */
#include "text/VLDNumericInput.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicController.h"
#include "model/GraphicLayer.h"
#include "model/GraphicView.h"
#include "shapes/PathCreationKeys.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"

#include <cmath>
#include <cstdlib>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The box as it opens, before its text sizes it.
constexpr double kOpeningWidth = 100;
constexpr double kOpeningHeight = 120;
// Room around the text: the box is the text's size plus this much in width and in height, and the
// text's width is widened by the factor so a growing value does not wrap.
constexpr double kTextPaddingWidth = 6;
constexpr double kTextPaddingHeight = 10;
constexpr double kTextWidthFactor = 1.2;
constexpr double kTextFontSize = 9;
constexpr double kBorderWidth = 1.5;

// partner is the other field of the pair; currentLabel is shown while the field is open for
// typing, label otherwise.
struct Field {
    std::int32_t type;
    char key;
    std::int32_t partner;
    const char* currentLabel;
    const char* label;
};
// Rows stand in the order of the input constants, with partners side by side. fieldOf, values,
// valid and the pair tests all index by type minus kInputLength, so kInputY (336) is row 3; a row
// out of order would tie a key to another field's value.
constexpr Field kFields[] = {
    {VLDNumericInput::kInputLength, 'l', VLDNumericInput::kInputAngle, "  LENGTH: ", "  Length: "},
    {VLDNumericInput::kInputAngle, 'a', VLDNumericInput::kInputLength, "  ANGLE: ", "  Angle: "},
    {VLDNumericInput::kInputX, 'x', VLDNumericInput::kInputY, "  X: ", "  x: "},
    {VLDNumericInput::kInputY, 'y', VLDNumericInput::kInputX, "  Y: ", "  y: "},
    {VLDNumericInput::kInputOver, 'o', VLDNumericInput::kInputDown, "  OVER: ", "  over: "},
    {VLDNumericInput::kInputDown, 'd', VLDNumericInput::kInputOver, "  DOWN: ", "  down: "},
};

// Null for kInputNone and any other number outside the fields: 339 - 333 gives 6, one past the
// last row. Other methods use this as their range check before indexing values or valid.
const Field* fieldOf(std::int32_t type) {
    const int i = type - VLDNumericInput::kInputLength;
    return i >= 0 && i < 6 ? &kFields[i] : nullptr;
}

const platform::TextAttributes& numericInputAttributes() {
    static const platform::TextAttributes attributes = [] {
        platform::TextAttributes made;
        made.set(platform::kFontAttributeName, platform::Font::defaultFont(kTextFontSize));
        made.set(platform::kForegroundColorAttributeName,
                 platform::Color::calibratedRGB(20.0 / 255, 20.0 / 255, 20.0 / 255, 1));
        return made;
    }();
    return attributes;
}

// Lays out text as one block; draws it with its top left at origin when a context is given. Answers the
// size it takes.
platform::Size layOutText(const std::string& text, platform::GraphicsContext* context, Point origin) {
    auto layout = platform::make<platform::LayoutManager>();
    auto container = platform::make<platform::TextContainer>();
    // Without the container's own padding the used width is that of the text alone; the margin
    // comes from the constants above.
    container->setLineFragmentPadding(0);
    layout->setAttributedString(
        platform::make<platform::AttributedString>(std::string_view(text), numericInputAttributes()));
    layout->addTextContainer(container);
    const Rect used = layout->usedRectForTextContainer(*container);
    // Measuring and drawing share this layout, so the box is sized from the same text that is
    // drawn.
    if (context)
        layout->drawGlyphsForGlyphRange(layout->glyphRangeForTextContainer(*container), origin, *context);
    return used.size;
}

// The unit mark is added only when the layer has units and they have an abbreviation.
std::string lengthText(double value, const GraphicLayer* layer) {
    std::string text = fieldNumberText(value);
    if (const VLDUnits* units = layer ? layer->layerUnits() : nullptr) {
        if (const std::optional<std::string> mark = units->abbreviation())
            text += " " + *mark;
    }
    return text;
}

} // namespace

VLDNumericInput::VLDNumericInput(Point at, const GraphicLayer* scaleLayer)
    : layer(scaleLayer), location(at), box(platform::makeRect(at.x, at.y, kOpeningWidth, kOpeningHeight)) {
    // Gives the graphic bounds before any text is measured. location keeps the opening point;
    // later moves change box alone.
    setHiddenBounds(box);
    setHiddenBoundsValid(true);
}

// An unsigned char keeps std::tolower within its defined range for bytes above 127.
std::int32_t VLDNumericInput::inputTypeFromKey(unsigned char key) {
    const char lower = static_cast<char>(std::tolower(key));
    for (const Field& field : kFields) {
        if (field.key == lower)
            return field.type;
    }
    return kInputNone;
}

std::int32_t VLDNumericInput::setNewValue(double value) {
    const Field* field = fieldOf(type);
    if (!field)
        return kInputNone;
    const int i = type - kInputLength;
    // A length loses its sign, so -12 is stored as 12; the other fields keep theirs.
    values[i] = type == kInputLength ? std::fabs(value) : value;
    valid[i] = true;
    return field->partner;
}

// Pairs sit at indexes 0-1, 2-3 and 4-5. The class never clears a valid flag, so once a pair is
// complete this keeps answering kPairComplete, even while a field of another pair is open.
std::int32_t VLDNumericInput::checkForCompleteWithInputState(std::int32_t state) const {
    for (int pair = 0; pair < 6; pair += 2) {
        if (valid[pair] && valid[pair + 1])
            return kPairComplete;
    }
    return state;
}

bool VLDNumericInput::numericInputValidForInputType(std::int32_t field) const {
    return fieldOf(field) && valid[field - kInputLength];
}

bool VLDNumericInput::anyValidInput() const {
    for (bool each : valid) {
        if (each)
            return true;
    }
    return false;
}

// Also 0 for a field not yet committed; numericInputValidForInputType tells that apart from a
// typed 0.
double VLDNumericInput::numericInputValue(std::int32_t field) const {
    return fieldOf(field) ? values[field - kInputLength] : 0;
}

// Without a layer, the keys l, 1, 2, Tab store 12 in values[0], open the angle and answer
// kFieldClosed; 4, 5, Enter then store 45 in values[1], reopen the length and answer
// kPairComplete. Empty characters leave the entry alone and just refresh the pointer line and the
// box.
std::int32_t VLDNumericInput::processInputString(const std::string& characters, Point reference,
                                                 Point current) {
    std::int32_t result = kTyping;
    if (!characters.empty()) {
        using namespace pathcreation;
        const char c = characters.front();
        const std::int32_t keyField = inputTypeFromKey(static_cast<unsigned char>(c));
        if (c == kBackspaceKey || c == kDeleteKey) {
            // Takes back typed characters only; a committed value stays as it is.
            if (!building.empty())
                building.pop_back();
        } else if (c == kEnterKey || c == kTabKey || c == kReturnKey || keyField != kInputNone) {
            std::int32_t next = kInputNone;
            // With nothing typed there is no commit: a field letter just opens its field, while
            // Tab, Enter or Return leaves next at kInputNone, so no field is current afterwards.
            if (!building.empty()) {
                const double value = layer && layer->layerUnits()
                                         ? lengthValueFromEntry(building, *layer->layerUnits())
                                         : std::strtod(building.c_str(), nullptr);
                // Must run before type changes below, because the value goes into the field that
                // is current now.
                next = setNewValue(value);
            }
            building.clear();
            type = keyField != kInputNone ? keyField : next;
            // Return is answered as such even when it completes a pair.
            result = c == kReturnKey ? kReturnPressed : checkForCompleteWithInputState(kFieldClosed);
        } else if (!filterNumericInputCharacters(characters).empty()) {
            building += characters;
        }
    }
    constructCursorLocation(reference, current);
    setTextAreaSize();
    return result;
}

double VLDNumericInput::typedDirection() const {
    // Angles are typed counter-clockwise on screen; the canvas turns the other way.
    return reflectedAngle(normalizedAngle(degreesToRadians(values[kInputAngle - kInputLength])));
}

// Each call applies at most one committed value, that of the current field's partner; without it
// the point stays where it is. Applying both values takes two calls with the type switched between
// them. With no layer, reference (10, 10), pointer (13, 14), the angle current and a length of 10
// committed, the distance grows from 5 to 10 in the same direction, giving (16, 18).
void VLDNumericInput::constrainWithPoint(Point reference, Point* current) {
    Point& p = *current;
    const double d = distanceBetweenPoints(reference, p);
    const auto native = [this](double length) {
        return layer ? layer->nativeLengthFromDocLength(length) : length;
    };
    switch (type) {
    // Keeps the pointer's distance from reference but swings it onto the typed direction.
    case kInputLength:
        if (valid[kInputAngle - kInputLength])
            p = reference + Point{std::cos(typedDirection()), std::sin(typedDirection())} * d;
        break;
    case kInputAngle:
        if (valid[kInputLength - kInputLength]) {
            const double b = angleFromPointToPoint(reference, p);
            p = reference + Point{std::cos(b), std::sin(b)} * native(values[0]);
        }
        break;
    // x and y are positions, so reference plays no part and just the partner's coordinate is
    // replaced.
    case kInputX:
        if (valid[kInputY - kInputLength])
            p.y = layer ? layer->yScreenPositionFromYNativePosition(native(values[3])) : values[3];
        break;
    case kInputY:
        if (valid[kInputX - kInputLength])
            p.x = layer ? layer->xScreenPositionFromXNativePosition(native(values[2])) : values[2];
        break;
    // Over and down are offsets, so the typed value is added to reference on one axis.
    case kInputOver:
        if (valid[kInputDown - kInputLength])
            p.y = reference.y + (layer ? layer->yNativeLengthFromDocLength(values[5]) : values[5]);
        break;
    case kInputDown:
        if (valid[kInputOver - kInputLength])
            p.x = reference.x + (layer ? layer->xNativeLengthFromDocLength(values[4]) : values[4]);
        break;
    default:
        break;
    }
    // p is already constrained here, so the readout and the box's corner show the adjusted point,
    // not the raw pointer.
    constructCursorLocation(reference, p);
    setTextAreaSize();
    moveBoxTo(p);
}

void VLDNumericInput::constrainWithPoint(Point reference, Point* current, VLDBezier& graphic,
                                         std::int64_t index) {
    constrainWithPoint(reference, current);
    graphic.movePointAtIndex(index, *current);
}

void VLDNumericInput::flashCursor() {
    cursorOn = !cursorOn;
    // The underscore and the blank may differ in width, so the text is measured again; this also
    // requests the redraw that shows the blink.
    setTextAreaSize();
}

const std::string& VLDNumericInput::cursorBlinkStr() const {
    static const std::string shown = "_";
    static const std::string hidden = " ";
    return cursorOn ? shown : hidden;
}

// field must be one of the six, since values is indexed unchecked; lineStringForInputType tests it
// first. An angle carries no unit mark.
std::string VLDNumericInput::valueText(std::int32_t field) const {
    const double value = values[field - kInputLength];
    return field == kInputAngle ? fieldNumberText(value) : lengthText(value, layer);
}

// Typed text wins over a committed value, and a committed value over the bare cursor. A reopened
// field therefore shows its old value until a character is typed.
std::string VLDNumericInput::lineStringForInputType(std::int32_t field) const {
    const Field* f = fieldOf(field);
    if (!f)
        return {};
    const bool current = field == type;
    const std::string label = current ? f->currentLabel : f->label;
    if (current && !building.empty())
        return label + building + cursorBlinkStr() + "\n";
    if (valid[field - kInputLength])
        return label + valueText(field) + "\n";
    if (current)
        return label + cursorBlinkStr() + "\n";
    return label + "\n";
}

std::string VLDNumericInput::numericInputString() const {
    std::string text;
    if (const Field* f = fieldOf(type)) {
        // The lower constant comes first, so the lines keep their order whichever field is
        // current: for the angle (334) the partner gives first = 333.
        const std::int32_t first = std::min(type, f->partner);
        text = lineStringForInputType(first) + lineStringForInputType(first + 1);
    }
    return text + cursorLine;
}

void VLDNumericInput::constructCursorLocation(Point r, Point p) {
    if (type == kInputLength || type == kInputAngle) {
        const double canvasLength = distanceBetweenPoints(r, p);
        // Reflected as typed angles are, so the readout and a typed angle turn in the same sense.
        const double angle = radiansToDegrees(reflectedAngle(angleFromPointToPoint(r, p)));
        cursorLine =
            "@ L: (" +
            lengthText(layer ? layer->docLengthFromNativeLength(canvasLength) : canvasLength, layer) +
            ") A: (" + fieldNumberText(angle) + ")";
    } else if (type == kInputOver || type == kInputDown) {
        const auto native = [this](Point q) {
            return layer ? Point{layer->xNativePositionFromXScreenPosition(q.x),
                                 layer->yNativePositionFromYScreenPosition(q.y)}
                         : q;
        };
        const Point delta = native(p) - native(r);
        const auto doc = [this](double v) { return layer ? layer->docLengthFromNativeLength(v) : v; };
        // Both differences are taken between converted positions, so a fixed offset in the
        // conversion cancels out.
        cursorLine =
            "@ O: (" + lengthText(doc(delta.x), layer) + ") D: (" + lengthText(doc(delta.y), layer) + ")";
    } else {
        const double x =
            layer ? layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(p.x)) : p.x;
        const double y =
            layer ? layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(p.y)) : p.y;
        cursorLine = "@ x: (" + lengthText(x, layer) + ") y: (" + lengthText(y, layer) + ")";
    }
}

void VLDNumericInput::setTextAreaSize() {
    const platform::Size text = layOutText(numericInputString(), nullptr, {});
    const Rect old = box;
    // A text 81 wide and 33 high gives a box of 104 by 43: 81 times 1.2 is 97.2, rounded up to 98,
    // plus 6.
    box.size = {std::ceil(text.width * kTextWidthFactor) + kTextPaddingWidth,
                text.height + kTextPaddingHeight};
    // The bounds generators answer box, so cached bounds have to be dropped whenever it changes.
    invalidateBounds();
    // Including the old box clears what a shrinking box leaves behind.
    redisplay(platform::unionRect(old, box));
}

void VLDNumericInput::moveBoxTo(Point corner) {
    const Rect old = box;
    box.origin = corner;
    invalidateBounds();
    redisplay(platform::unionRect(old, box));
}

void VLDNumericInput::redisplay(const Rect& rect) const {
    const GraphicController* controller = graphicController();
    // The negative inset enlarges the rectangle, because the outline's stroke reaches outside the
    // box.
    if (GraphicView* view = controller ? controller->graphicView() : nullptr)
        view->setNeedsDisplayInRect(platform::insetRect(rect, -kBorderWidth, -kBorderWidth));
}

void VLDNumericInput::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                                   const VLDColorModification&, bool) const {
    if (!platform::intersectsRect(rect, box))
        return;
    platform::BezierPath outline;
    outline.appendRect(box);
    outline.setLineWidth(kBorderWidth);
    context.fillPath(outline, *platform::Color::calibratedRGB(0.99609375, 0.8828125, 0.44921875, 0.5));
    context.strokePath(outline, *platform::Color::calibratedRGB(0.23828125, 0.09765625, 0.62890625, 0.75));
    layOutText(numericInputString(), &context,
               box.origin + Point{kTextPaddingWidth / 2, kTextPaddingHeight / 2});
}
