/*
 * Turns the two arrowhead names and the size of a dimension style into one immutable arrow. The
 * constructor works on a mutable arrow made from the default one: the first name is resolved into
 * it, from the user's shapes and then from the table of predefined heads. The second name then
 * either just switches an end on or off, or is resolved into an arrow of its own that blendArrows
 * merges into the back end. Names that resolve to nothing leave the arrow as it was.
 */
#include "exchange/dxf/model/DXFArrow.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <cmath>
#include <optional>
#include <strings.h>

using platform::Ref;

namespace {

// Which one stroke setting a head's row changes, line join or line cap; the other stays as the
// arrow's style had it.
enum class Corner { join, cap };
// Line join 1 rounds the corners of closed heads; line cap 0 ends the strokes of open heads flush.
constexpr unsigned kRoundJoin = 1;
constexpr unsigned kButtCap = 0;

// What a predefined name sets on an arrow. An empty size or pitch (in degrees) leaves the arrow's
// current value alone.
struct StandardHead {
    const char* name;
    std::int32_t form;
    std::optional<double> size;
    std::optional<double> pitch;
    bool fills;
    bool strokes;
    double lineWidth;
    Corner corner;
    bool whiteFill;
    // Box heads stand half their size off the end, so the box ends at the witness line.
    bool halfSizeOffset;
};

// In this order: the first name that matches (any case) wins.
const StandardHead kStandardHeads[] = {
    {"_ClosedBlank", kArrowFormOpen, {}, {}, true, true, 0.6, Corner::join, true, false},
    {"_Closed", kArrowFormOpen, {}, {}, false, true, 0.6, Corner::join, true, false},
    {"_dot", kArrowFormDot, {}, {}, true, false, 0.6, Corner::join, false, false},
    {"_BoxFilled", kArrowFormBox, {}, {}, true, false, 0.6, Corner::join, false, true},
    {"_DatumFilled", kArrowFormDatum, {}, {}, true, false, 0.6, Corner::join, false, false},
    {"_DotSmall", kArrowFormDot, 5, {}, true, false, 0.6, Corner::join, false, false},
    {"_Small", kArrowFormDot, 5, {}, false, true, 0.6, Corner::join, false, false},
    {"_DotBlank", kArrowFormDot, 12, {}, false, true, 0.6, Corner::join, false, false},
    {"_BoxBlank", kArrowFormOpenBox, 12, {}, false, true, 0.6, Corner::join, false, true},
    {"_DatumBlank", kArrowFormOpenDatum, 12, {}, false, true, 0.6, Corner::join, false, false},
    {"_ArchTick", kArrowFormSlash, 6.6, 135, false, true, 2.75, Corner::cap, false, false},
    {"_Oblique", kArrowFormSlash, 8, 135, false, true, 0.5, Corner::cap, false, false},
    {"_Integral", kArrowFormIntegral, 8, 135, false, true, 0.5, Corner::cap, false, false},
    {"_Open", kArrowFormLine, 12, 170, false, true, 0.8, Corner::cap, false, false},
    {"_Open30", kArrowFormLine, 12, 150, false, true, 0.8, Corner::cap, false, false},
    {"_Open90", kArrowFormLine, 12, 135, false, true, 0.8, Corner::cap, false, false},
    {"_Origin", kArrowFormOpenDot, 12, {}, true, true, 0.8, Corner::cap, true, false},
    {"_Origin2", kArrowFormOrigin, 12, {}, true, true, 0.6, Corner::cap, true, false},
};

constexpr const char* kNoHead = "_None";

// The default arrow for new graphics with heads at both ends and none at the vertices.
Ref<VLDMutableArrow> workingArrow() {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*defaultArrow());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowForEachSegment(false);
    return arrow;
}

// Shapes are held as const values, so switching one goes through a mutable copy. The shape must
// not be null; callers test it first.
Ref<const VLDArrowShape> switchedShape(const Ref<const VLDArrowShape>& shape, bool on) {
    const Ref<VLDMutableArrowShape> copy = VLDMutableArrowShape::withArrowShape(*shape);
    copy->setOnArrowShape(on);
    return VLDArrowShape::withArrowShape(*copy);
}

// A size the file gives (DIMASZ): a head it names is drawn that large, whatever the head's own size.
std::optional<double> fileSize(double arrowSize) {
    // NaN, infinities and magnitudes up to 0.1 or beyond 10000 give no size; exactly 10000 still
    // counts.
    if (std::isfinite(arrowSize) && std::fabs(arrowSize) > DXFArrow::kSmallestArrowSize &&
        std::fabs(arrowSize) <= DXFArrow::kLargestArrowSize)
        return arrowSize;
    return std::nullopt;
}

// Resolves name into arrow; the file's size, when it gives one, stands over the head's, and a head's
// offset keeps its share of the size.
bool resolve(VLDMutableArrow& arrow, const std::string& name,
             const std::vector<Ref<const VLDArrowShape>>& namedShapes, std::optional<double> size) {
    // User shapes come first, so one that bears a predefined name hides the table's row. Neither
    // loader touches the arrow when it fails.
    if (!DXFArrow::loadCustomVLDArrow(arrow, name, namedShapes) &&
        !DXFArrow::loadStandardVLDArrow(arrow, name))
        return false;
    if (size && arrow.arrowSize() != *size) {
        // The offset is scaled while the old size can still be read: "_BoxBlank" sets size 12 and
        // offset 6, and a file size of 4 makes the offset 6 × 4 / 12 = 2.
        if (arrow.arrowSize() != 0)
            arrow.setArrowOffset(arrow.arrowOffset() * *size / arrow.arrowSize());
        arrow.setArrowSize(*size);
    }
    return true;
}

} // namespace

// "_None" switches the heads off and leaves form, size and style alone. Other rows set form and
// style but not which ends are on, so that choice stays with the caller.
bool DXFArrow::loadStandardVLDArrow(VLDMutableArrow& arrow, const std::string& name) {
    if (strcasecmp(name.c_str(), kNoHead) == 0) {
        arrow.setArrowAtFrontEnd(false);
        arrow.setArrowAtBackEnd(false);
        arrow.setArrowForEachSegment(false);
        return true;
    }
    for (const StandardHead& head : kStandardHeads) {
        if (strcasecmp(head.name, name.c_str()) != 0)
            continue;
        arrow.setArrowForm(head.form);
        if (head.size)
            arrow.setArrowSize(*head.size);
        if (head.pitch)
            arrow.setArrowPitchInDegrees(*head.pitch);
        // Has to follow the size, which it reads.
        if (head.halfSizeOffset)
            arrow.setArrowOffset(arrow.arrowSize() * 0.5);
        // Custom shapes inherited from the default arrow are switched off rather than removed, so
        // that the form set above counts at both ends.
        if (arrow.startArrowShape())
            arrow.setStartArrowShape(switchedShape(arrow.startArrowShape(), false));
        if (arrow.endArrowShape())
            arrow.setEndArrowShape(switchedShape(arrow.endArrowShape(), false));
        arrow.setUseCurveFillAndStrokeColor(false);
        const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(
            arrow.arrowGraphicStyle() ? *arrow.arrowGraphicStyle() : *VLDArrow::defaultArrowGraphicStyle());
        style->setDrawsFill(head.fills);
        style->setDrawsLine(head.strokes);
        style->setLineWidth(head.lineWidth);
        if (head.corner == Corner::join)
            style->setLineJoinStyle(kRoundJoin);
        else
            style->setLineCapStyle(kButtCap);
        // Set even for a row that does not fill, such as "_Closed", where drawsFill is off and
        // only the black stroke is wanted.
        const double fillGrey = head.whiteFill ? 1 : 0;
        style->setFillColor(platform::Color::calibratedRGB(fillGrey, fillGrey, fillGrey));
        style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
        arrow.setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        return true;
    }
    return false;
}

// The first match wins and null entries are passed over. Both ends share one switched-on copy, and
// the user's own shape stays unchanged. The back end's switch is not touched, so it stays as the
// caller left it.
bool DXFArrow::loadCustomVLDArrow(VLDMutableArrow& arrow, const std::string& name,
                                  const std::vector<Ref<const VLDArrowShape>>& namedShapes) {
    for (const Ref<const VLDArrowShape>& shape : namedShapes) {
        if (!shape || shape->arrowShapeName() != name)
            continue;
        const Ref<VLDMutableArrowShape> copy = VLDMutableArrowShape::withArrowShape(*shape);
        copy->setArrowShapePath(shape->arrowShapePath());
        copy->setOnArrowShape(true);
        const Ref<const VLDArrowShape> on = VLDArrowShape::withArrowShape(*copy);
        arrow.setStartArrowShape(on);
        arrow.setEndArrowShape(on);
        arrow.setArrowAtFrontEnd(true);
        return true;
    }
    return false;
}

// Tries three ways in turn: take over the second's custom end shape; give the one shared form to
// the back when the front is drawn by a custom shape; or else turn the second's head into a custom
// end shape. The graphic style stays the first's in each case.
void DXFArrow::blendArrows(VLDMutableArrow& first, const VLDArrow& second) {
    if (const Ref<const VLDArrowShape>& end = second.endArrowShape(); end && end->onArrowShape()) {
        first.setEndArrowShape(switchedShape(end, true));
        first.setArrowAtBackEnd(true);
        return;
    }
    if (const Ref<const VLDArrowShape>& start = first.startArrowShape(); start && start->onArrowShape()) {
        // The front keeps its custom shape; the back shows the second head's form.
        if (first.endArrowShape())
            first.setEndArrowShape(switchedShape(first.endArrowShape(), false));
        first.setArrowForm(second.arrowForm());
        return;
    }
    // Both heads are plain forms here and the arrow has room for just one, so the second's is
    // drawn at the origin and its path becomes the end shape.
    const Ref<platform::BezierPath> head = second.drawArrowTo({0, 0}, 0, kArrowPositionFormHead, 1);
    const Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    shape->setArrowShapePath(head);
    // Comes after the path is set, so the vector is checked with the path in place.
    shape->setAndCheckReferenceVector(shape->referenceVector());
    shape->setOnArrowShape(true);
    first.setEndArrowShape(VLDArrowShape::withArrowShape(*shape));
}

DXFArrow::DXFArrow(const std::optional<std::string>& firstName, const std::optional<std::string>& secondName,
                   double arrowSize, const std::vector<Ref<const VLDArrowShape>>& namedShapes) {
    const Ref<VLDMutableArrow> working = workingArrow();
    const std::optional<double> size = fileSize(arrowSize);
    if (size)
        working->setArrowSize(*size);
    // A missing name counts as loaded and keeps the default head. A first name that is given but
    // unknown ends the matter: the second is not looked at.
    bool firstLoaded = !firstName;
    bool secondLoaded = !secondName;
    if (!firstLoaded)
        firstLoaded = resolve(*working, *firstName, namedShapes, size);
    if (firstLoaded && !secondLoaded) {
        if (secondName == firstName) {
            // The same head at both ends.
        } else if (*secondName == kNoHead) {
            working->setArrowAtBackEnd(false);
        } else if (firstName && *firstName == kNoHead) {
            // The first name has switched both ends off. A custom shape switches the front on
            // again, so both ends are set after resolving.
            if (resolve(*working, *secondName, namedShapes, size)) {
                working->setArrowAtBackEnd(true);
                working->setArrowAtFrontEnd(false);
            }
        } else {
            // Resolved into a separate arrow so that the first head is not overwritten; if the
            // name is unknown, the first head stays at both ends.
            const Ref<VLDMutableArrow> second = workingArrow();
            if (resolve(*second, *secondName, namedShapes, size))
                blendArrows(*working, *second);
        }
    }
    arrow = VLDArrow::withArrow(*working);
}

// Defined here, where VLDArrow is a complete type; the header only declares it.
DXFArrow::~DXFArrow() = default;
