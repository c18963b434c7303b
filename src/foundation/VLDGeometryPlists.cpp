#include "foundation/VLDGeometryPlists.h"

#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

using platform::AffineTransformStruct;
using platform::BezierPath;
using platform::PathElement;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kElementKey = "BezierPathElement";
constexpr std::string_view kPositionKey = "PositionPoint";
constexpr std::string_view kControl1Key = "Control1Point";
constexpr std::string_view kControl2Key = "Control2Point";
constexpr std::string_view kMoveTo = "MoveToElement";
constexpr std::string_view kLineTo = "LineToElement";
constexpr std::string_view kCurveTo = "CurveToElement";
constexpr std::string_view kClosePath = "ClosePathElement";
constexpr std::string_view kMatrixPrefix = "matrix ";
constexpr std::int32_t kMatrixPrecision = 12;

PlistValue storedNumber(double value) {
    // A drawing writes the same coordinates, widths and zeros again and again: each thread keeps the
    // strings of the numbers it wrote last, and a number met again shares its string instead of being
    // written out and allocated anew. Kept for each thread, so that no two threads count owners of one.
    struct Written {
        std::uint64_t bits = 0;
        std::int32_t digits = 0;
        PlistValue text;
    };
    constexpr std::size_t kWrittenSlots = 256;
    thread_local std::array<Written, kWrittenSlots> written;
    const std::int32_t digits = numberStringPrecision();
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The top bits of the product mix all of the number's and the precision's bits.
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    Written& slot = written[((bits ^ static_cast<std::uint64_t>(digits)) * kMix) >> 56];
    if (slot.text.isNull() || slot.bits != bits || slot.digits != digits)
        slot = {bits, digits, PlistValue::string(decimalStringWithPrecision(digits, value))};
    return slot.text;
}

bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

} // namespace

PlistValue pointToPropertyList(Point point) {
    // Built entry by entry: a list of entries would be copied, and drawings write points by the million.
    PlistDictionary entries;
    entries.reserve(2);
    entries.set("X", storedNumber(point.x));
    entries.set("Y", storedNumber(point.y));
    return PlistValue::dictionary(std::move(entries));
}

Point pointFromPropertyList(const PlistValue& dictionary) {
    return {dictionary["X"].doubleValue(), dictionary["Y"].doubleValue()};
}

PlistValue bezierPathToPropertyList(const BezierPath& path) {
    // The element names are made once for each thread and shared by the elements of every path it stores.
    // Shared by all threads, their owner counts would be fought over by the threads making and laying out
    // a drawing's layers side by side.
    thread_local PlistValue names[4];
    const auto name = [](PathElement kind, std::string_view text) -> const PlistValue& {
        PlistValue& made = names[static_cast<int>(kind)];
        if (made.isNull())
            made = PlistValue::string(text);
        return made;
    };
    // A closing element holds nothing but its name: one dictionary for each thread serves them all.
    thread_local PlistValue closing;
    PlistArray elements;
    elements.reserve(static_cast<std::size_t>(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = path.elementAt(i, points);
        if (kind == PathElement::closePath) {
            if (closing.isNull())
                closing = PlistValue::dictionary(
                    {{platform::PlistKey::constant(kElementKey), name(kind, kClosePath)}});
            elements.push_back(closing);
            continue;
        }
        PlistDictionary element;
        element.reserve(kind == PathElement::curveTo ? 4 : 2);
        switch (kind) {
        case PathElement::moveTo:
            element.set(platform::PlistKey::constant(kElementKey), name(kind, kMoveTo));
            element.set(platform::PlistKey::constant(kPositionKey), pointToPropertyList(points[0]));
            break;
        case PathElement::lineTo:
            element.set(platform::PlistKey::constant(kElementKey), name(kind, kLineTo));
            element.set(platform::PlistKey::constant(kPositionKey), pointToPropertyList(points[0]));
            break;
        case PathElement::curveTo:
            element.set(platform::PlistKey::constant(kElementKey), name(kind, kCurveTo));
            element.set(platform::PlistKey::constant(kPositionKey), pointToPropertyList(points[2]));
            element.set(platform::PlistKey::constant(kControl1Key), pointToPropertyList(points[0]));
            element.set(platform::PlistKey::constant(kControl2Key), pointToPropertyList(points[1]));
            break;
        case PathElement::closePath:
            break;
        }
        elements.push_back(PlistValue::dictionary(std::move(element)));
    }
    return PlistValue::array(std::move(elements));
}

Ref<BezierPath> bezierPathFromPropertyList(const PlistValue& array, Ref<BezierPath> path) {
    if (path)
        path->removeAllPoints();
    else
        path = BezierPath::path();
    const PlistArray* elements = array.asArray();
    if (!elements)
        return path;
    // Room for the elements at once: grown one by one, a path's list ends up to twice its size.
    path->reserve(static_cast<int>(std::min<std::size_t>(elements->size(), INT_MAX)));
    for (const PlistValue& element : *elements) {
        const std::string_view kind = element[kElementKey].stringValue();
        const Point position = pointFromPropertyList(element[kPositionKey]);
        if (kind == kMoveTo)
            path->moveTo(position);
        else if (kind == kLineTo)
            path->lineTo(position);
        else if (kind == kCurveTo)
            path->curveTo(position, pointFromPropertyList(element[kControl1Key]),
                          pointFromPropertyList(element[kControl2Key]));
        else if (kind == kClosePath)
            path->closePath();
    }
    return path;
}

Ref<BezierPath> bezierPathAsStored(const BezierPath& source, Ref<BezierPath> path) {
    if (path)
        path->removeAllPoints();
    else
        path = BezierPath::path();
    const std::int32_t digits = numberStringPrecision();
    const auto stored = [digits](Point point) -> Point {
        return {platform::stringDoubleValue(decimalStringWithPrecision(digits, point.x)),
                platform::stringDoubleValue(decimalStringWithPrecision(digits, point.y))};
    };
    path->reserve(source.elementCount());
    for (int i = 0; i < source.elementCount(); ++i) {
        Point points[3];
        switch (source.elementAt(i, points)) {
        case PathElement::moveTo:
            path->moveTo(stored(points[0]));
            break;
        case PathElement::lineTo:
            path->lineTo(stored(points[0]));
            break;
        case PathElement::curveTo:
            path->curveTo(stored(points[2]), stored(points[0]), stored(points[1]));
            break;
        case PathElement::closePath:
            path->closePath();
            break;
        }
    }
    return path;
}

PlistValue transformToPropertyList(const AffineTransformStruct& t) {
    return PlistValue::dictionary({{"coefficientM11", storedNumber(t.m11)},
                                   {"coefficientM12", storedNumber(t.m12)},
                                   {"coefficientM21", storedNumber(t.m21)},
                                   {"coefficientM22", storedNumber(t.m22)},
                                   {"coefficientTX", storedNumber(t.tX)},
                                   {"coefficientTY", storedNumber(t.tY)}});
}

AffineTransformStruct transformFromPropertyList(const PlistValue& dictionary) {
    AffineTransformStruct t{
        dictionary["coefficientM11"].doubleValue(), dictionary["coefficientM12"].doubleValue(),
        dictionary["coefficientM21"].doubleValue(), dictionary["coefficientM22"].doubleValue(),
        dictionary["coefficientTX"].doubleValue(),  dictionary["coefficientTY"].doubleValue()};
    // Not-a-number coefficients fail the comparison below and are caught here too.
    if (!(std::fabs(t.m11 * t.m22 - t.m12 * t.m21) >= kSingularTransformDeterminant)) {
        t.m11 = t.m22 = 1;
        t.m12 = t.m21 = 0;
    }
    return t;
}

PlistValue affineTransformToPropertyList(const VLDAffineTrans* transform) {
    return transformToPropertyList(transform ? transform->transformStruct()
                                             : AffineTransformStruct{0, 0, 0, 0, 0, 0});
}

VLDAffineTrans affineTransformFromPropertyList(const PlistValue& dictionary) {
    VLDAffineTrans transform = VLDAffineTrans::transform();
    transform.setTransformStruct(transformFromPropertyList(dictionary));
    return transform;
}

std::string transformToMatrixString(const AffineTransformStruct& t) {
    std::string text(kMatrixPrefix);
    const double values[6] = {t.m11, t.m12, t.m21, t.m22, t.tX, t.tY};
    char buffer[kDecimalBufferSize];
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text += ' ';
        text.append(buffer, writeDecimalWithPrecision(buffer, kMatrixPrecision, values[i]));
    }
    return text;
}

AffineTransformStruct transformFromMatrixString(std::string_view text) {
    if (!text.starts_with(kMatrixPrefix))
        return {};
    const std::string_view rest = text.substr(kMatrixPrefix.size());
    double numbers[kNumberListLimit] = {};
    if (!parseNumberList(rest.data(), rest.size(), numbers, kNumberListLimit))
        return {};
    return {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
}

bool parseNumberList(const char* text, std::size_t length, double* numbers, std::size_t limit) {
    if (length == 0 || text[0] == '\0')
        return true;
    if (limit == 0)
        return false;
    bool result = true;
    std::size_t count = 0;
    std::size_t tokenStart = 0;
    bool inToken = false;
    // One past the end stands for the end of the text, which finishes the last token.
    for (std::size_t i = 0; i <= length; ++i) {
        const char c = i < length ? text[i] : '\0';
        if (c != '\0' && isNumberCharacter(c)) {
            if (!inToken) {
                inToken = true;
                tokenStart = i;
            }
            continue;
        }
        if (c != '\0' && !isSeparator(c))
            return false;
        if (inToken) {
            inToken = false;
            const double value =
                platform::stringDoubleValue(std::string_view(text + tokenStart, i - tokenStart));
            // A number too large for a double is unreadable: read as infinity, it would be written back
            // as text that no reader takes.
            if (!std::isfinite(value))
                return false;
            numbers[count++] = value;
            result = count < limit;
            if (!result)
                return false;
        }
        if (c == '\0')
            break;
    }
    return result;
}
