/*
 * Moves single values between owners and a property list, one function per kind of value, and
 * holds the comparisons and repairs that go with them. The table templates of the header pick the
 * function by a field's kind and pass it the list, the key and the field's rules. Plain readers
 * leave the caller's value alone when the key is missing, so an owner must hold its defaults
 * before it is read. Repairing readers first turn the stored value into a number, with NaN for
 * "none", then let repairedNumber choose the legal one and count the repair. Paths go through a
 * short-lived archive object that is tied to the store only while it writes or reads.
 */
#include "foundation/VLDStoredFields.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveStoreTargetO.h"
#include "foundation/VLDBezPathArchive.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace vld_stored {

// False is written out as well: with the key missing, a reader would keep its starting value,
// which may be true.
void writeFlag(PlistDictionary& list, std::string_view key, bool value) {
    list.set(std::string(key), yesNoPropertyValue(value));
}

// A negative precision, the table's default, leaves the digits to realPropertyValue. Zero is a
// real choice and not "unset".
void writeReal(PlistDictionary& list, std::string_view key, double value, int precision) {
    list.set(std::string(key), precision < 0
                                   ? realPropertyValue(value)
                                   : PlistValue::string(decimalStringWithPrecision(precision, value)));
}

// One of names and codeName must be given; codeName is called without a check when names is null.
// A code that codeName has no name for leaves the key out, and the reader then keeps its starting
// code.
void writeCode(PlistDictionary& list, std::string_view key, const VLDCodeNameTable* names,
               std::optional<std::string> (*codeName)(std::int64_t), std::int64_t code) {
    if (names)
        setCodeName(list, key, *names, code);
    else if (std::optional<std::string> name = codeName(code))
        list.set(std::string(key), PlistValue::string(std::move(*name)));
}

void writeColor(PlistDictionary& list, std::string_view key, std::string_view compactKey,
                const Color* color) {
    PlistValue value = colorPropertyValue(color);
    if (value.isNull())
        return;
    // The compact key replaces the ordinary one and is never written beside it; a field without a
    // compact key uses its ordinary key in both forms.
    list.set(std::string(!compactKey.empty() && compactStoredForm() ? compactKey : key), std::move(value));
}

void writeTransform(PlistDictionary& list, std::string_view key,
                    const platform::AffineTransformStruct& transform) {
    // The identity is left out, and readTransform changes nothing for a missing key, so an owner
    // has to start with the identity to read back what was written.
    if (transformIsNotIdentity(transform))
        list.set(std::string(key), transformPropertyValue(transform));
}

// Only an absent text leaves the key out; an empty one is written, so the two stay distinct in the
// list.
void writeText(PlistDictionary& list, std::string_view key, const std::optional<std::string>& text) {
    if (text)
        list.set(std::string(key), PlistValue::string(*text));
}

void readFlag(const PlistValue& list, std::string_view key, bool* value) {
    readYesNo(list, key, value);
}

// With a range of 0 to 1 and a stored 1.5, clamped gives 1, refused keeps the caller's value, and
// any other rule passes 1.5 through. Clamping needs low to be no greater than high.
void readReal(const PlistValue& list, std::string_view key, VLDOutOfRange rule, double low, double high,
              double* value) {
    // NaN marks "nothing read": it is still there after the call when the key gave no number, and
    // a stored NaN is dropped the same way.
    double stored = NAN;
    ::readReal(list, key, &stored);
    if (std::isnan(stored))
        return;
    if (rule == VLDOutOfRange::clamped)
        stored = std::clamp(stored, low, high);
    else if (rule == VLDOutOfRange::refused && (stored < low || stored > high))
        return;
    *value = stored;
}

std::optional<std::int64_t> readCode(const PlistValue& list, std::string_view key,
                                     const VLDCodeNameTable* names,
                                     std::int64_t (*codeFromName)(std::string_view)) {
    if (names)
        return readCodeName(list, key, *names);
    // The missing key has to be caught before the name is looked up: codeFromName answers a code
    // for whatever text it gets and cannot say "none", so the owner's code would be overwritten.
    const PlistValue stored = list[key];
    if (stored.isNull())
        return std::nullopt;
    return codeFromName(stored.stringValue());
}

void readColor(const PlistValue& list, std::string_view key, std::string_view compactKey,
               Ref<const Color>* color) {
    // The dictionary form wins; an unreadable one falls through to the compact key.
    Ref<const Color> stored = ::readColor(list, key);
    if (!stored && !compactKey.empty())
        stored = ::readColor(list, compactKey);
    // With neither key readable the caller's colour stays; it is not cleared.
    if (stored)
        *color = std::move(stored);
}

void readTransform(const PlistValue& list, std::string_view key, platform::AffineTransformStruct* transform) {
    // The leading :: is needed: this namespace's own readTransform hides the global one that takes
    // two arguments.
    if (std::optional<platform::AffineTransformStruct> stored = ::readTransform(list, key))
        *transform = *stored;
}

void readText(const PlistValue& list, std::string_view key, std::optional<std::string>* text) {
    readTextInto(list, key, text);
}

// A matrix that was read fills the optional; when none is read, one already held stays and is not
// reset.
void readOptionalTransform(const PlistValue& list, std::string_view key,
                           std::optional<platform::AffineTransformStruct>* transform) {
    if (std::optional<platform::AffineTransformStruct> stored = ::readTransform(list, key))
        *transform = *stored;
}

namespace {

int storedFieldsDigits(int precision) {
    return precision < 0 ? numberStringPrecision() : precision;
}

// The number a stored value stands for: NaN for a value that is neither a number nor a text, and for a
// text without a digit, which the number text reading would take as zero; "inf" and "infinity" are
// infinite, as "1e999" is.
double storedFieldsNumber(const PlistValue& stored) {
    if (stored.isNumber())
        return stored.doubleValue();
    const std::string* text = stored.asString();
    if (!text)
        return std::numeric_limits<double>::quiet_NaN();
    // A digit anywhere hands the whole text to the ordinary number reading. Texts without one,
    // such as "abc", must not get there, since they would come back as a plausible zero.
    if (text->find_first_of("0123456789") != std::string::npos)
        return stored.doubleValue();
    std::string_view rest = *text;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    // The sign is noted before it is stripped. " -Infinity" loses its blank, sets negative, loses
    // the minus, matches on its first three letters and gives minus infinity.
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+'))
        rest.remove_prefix(1);
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    if (rest.size() >= 3 && lower(rest[0]) == 'i' && lower(rest[1]) == 'n' && lower(rest[2]) == 'f')
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::quiet_NaN();
}

// A pair read from list[key] onto first and second; a value that is no text counts as a repair. False
// when the key is missing.
bool storedFieldsReadPair(const PlistValue& list, std::string_view key, double low, double high,
                          double fallback, double* first, double* second) {
    const PlistValue stored = list[key];
    // False tells the caller that nothing was touched, so that readStoredFields does not run a
    // setter for a missing key.
    if (stored.isNull())
        return false;
    if (const std::string* text = stored.asString()) {
        readRepairedPair(*text, low, high, fallback, first, second);
        return true;
    }
    // Passing NaN for both halves makes each take the fallback, or keep its current value when the
    // fallback is NaN too.
    bool changed = true;
    *first = repairedNumber(std::numeric_limits<double>::quiet_NaN(), *first, low, high, fallback, &changed);
    *second =
        repairedNumber(std::numeric_limits<double>::quiet_NaN(), *second, low, high, fallback, &changed);
    // Counted once for the pair, not once for each number.
    noteRepair();
    return true;
}

} // namespace

void writePoint(PlistDictionary& list, std::string_view key, platform::Point point, int precision) {
    list.set(std::string(key),
             PlistValue::string(pointStringWithPrecision(storedFieldsDigits(precision), point)));
}

void writeSize(PlistDictionary& list, std::string_view key, platform::Size size, int precision) {
    list.set(std::string(key),
             PlistValue::string(sizeStringWithPrecision(storedFieldsDigits(precision), size)));
}

void writeRect(PlistDictionary& list, std::string_view key, const platform::Rect& rect, int precision) {
    list.set(std::string(key),
             PlistValue::string(rectStringWithPrecision(storedFieldsDigits(precision), rect)));
}

void readRepairedReal(const PlistValue& list, std::string_view key, double low, double high, double fallback,
                      double* value, VLDUnusableNumber unusable) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return;
    double number = storedFieldsNumber(stored);
    // With a range of 0 to 100 and outsideIsNone, a stored 250 turns into NaN here and ends as the
    // fallback, or as the current value without one. Under the other rules 250 reaches
    // repairedNumber as it is. A NaN fails both comparisons and stays NaN.
    if ((unusable == VLDUnusableNumber::infiniteIsNone && std::isinf(number)) ||
        (unusable == VLDUnusableNumber::outsideIsNone && (number < low || number > high)))
        number = std::numeric_limits<double>::quiet_NaN();
    bool changed = false;
    *value = repairedNumber(number, *value, low, high, fallback, &changed);
    if (changed)
        noteRepair();
}

// True means that the key was there, even if both coordinates had to be repaired.
bool readPoint(const PlistValue& list, std::string_view key, double low, double high, double fallback,
               platform::Point* point) {
    return storedFieldsReadPair(list, key, low, high, fallback, &point->x, &point->y);
}

// The answer of the pair reading is dropped, as the numbers go straight into the caller's size and
// a missing key leaves them alone.
void readSize(const PlistValue& list, std::string_view key, double low, double high, double fallback,
              platform::Size* size) {
    storedFieldsReadPair(list, key, low, high, fallback, &size->width, &size->height);
}

bool readRect(const PlistValue& list, std::string_view key, platform::Rect* rect) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return false;
    // A value that is no text reads as an empty text: every number of it is repaired.
    readRepairedRect(stored.stringValue(), rect);
    return true;
}

void writePathReference(PlistDictionary& list, std::string_view key, const platform::BezierPath* path,
                        VLDArchiveStore* store) {
    if (!path)
        return;
    const Ref<VLDBezPathArchive> archive = makeArchiveTarget<VLDBezPathArchive>(*path);
    // A path that cannot be normalized is left out of the list altogether, as a null one is.
    if (!archive->normalizeBezierPath())
        return;
    // The store must be attached before the list is made, because the path is written as a
    // reference into it, and is detached once the list is in hand.
    archive->setArchiveStoreRef(store);
    PlistValue stored = archive->propertyListRepresentation();
    archive->setArchiveStoreRef(nullptr);
    if (!stored.isNull())
        list.set(std::string(key), std::move(stored));
}

Ref<platform::BezierPath> readPathReference(const PlistValue& list, std::string_view key,
                                            VLDArchiveStore* store) {
    const PlistValue stored = list[key];
    // A missing key is neither kind and ends here too. The null answer makes the table's read hook
    // keep the path the owner has.
    if (!stored.isString() && !stored.isDictionary())
        return nullptr;
    const Ref<VLDBezPathArchive> archive = makeArchiveTarget<VLDBezPathArchive>();
    archive->setArchiveStoreRef(store);
    archive->loadPropertyListRepresentation(stored);
    archive->setArchiveStoreRef(nullptr);
    return archive->bezierPath();
}

// Asked anew for each table and each group, and by writeColor on its own, so the setting must not
// change during one writing, or the list would mix both forms.
bool writingCompactForm() {
    return compactStoredForm();
}

// The tolerance itself is excluded: within 0.5, 1.0 and 1.5 do not match. Zero or less asks for
// exact equality, and a NaN matches nothing, not even another NaN.
bool realsMatch(double a, double b, double tolerance) {
    return tolerance > 0 ? std::fabs(a - b) < tolerance : a == b;
}

bool colorsMatch(const Color* a, const Color* b) {
    return colorsAreEqual(a, b);
}

// Has to add the same for any two colours that colorsMatch takes as equal; otherwise owners that
// match would get different digests.
void addColorDigest(const Color* color, VLDMatchDigest& digest) {
    addColorToMatchDigest(color, digest);
}

bool transformsMatch(const platform::AffineTransformStruct& a, const platform::AffineTransformStruct& b) {
    return transformsAreEqual(a, b);
}

namespace {

// Where a damaged coordinate of a stored path goes along one axis: within the largest size a drawing stores
// of the least sound one (finite, and no farther out than an origin plus a size reach), that least one
// within the largest coordinate; about the origin when none is sound. Sound coordinates stay as they are:
// control points may lie outside the bounds a curve keeps.
struct StoredFieldsPathWindow {
    // Starts at infinity so that the first sound coordinate replaces it; if it is still infinite
    // in close(), no coordinate was sound.
    double low = std::numeric_limits<double>::infinity();
    // NaN fails the comparison, so it counts as unsound along with the infinities.
    static bool sound(double value) { return std::fabs(value) <= 2 * kMaxStoredCoordinate; }
    // Answers whether value is sound.
    bool take(double value) {
        if (!sound(value))
            return false;
        low = std::min(low, value);
        return true;
    }
    // Called once, after every coordinate was taken and before high() or repaired(). With M the
    // largest coordinate, a least one of 100 gives the window 100 to 100 + M, one of -1.5M gives
    // -M to 0, and none gives -M/2 to M/2.
    void close() {
        low = std::isfinite(low) ? std::clamp(low, -kMaxStoredCoordinate, kMaxStoredCoordinate)
                                 : -kMaxStoredCoordinate / 2;
    }
    double high() const { return low + kMaxStoredCoordinate; }
    // The repaired value of a coordinate: previous for one that is no number.
    double repaired(double value, double previous, bool* changed) const {
        if (sound(value))
            return value;
        *changed = true;
        // NaN needs its own answer, as clamping would hand it back unchanged; an infinity lands on
        // the window's nearer edge. The flag is only ever set here, so one flag can serve several
        // coordinates.
        return std::isnan(value) ? previous : std::clamp(value, low, high());
    }
};

// How many entries of the points array belong to an element. The array is reused from element to
// element, so entries past this number may be left over from an earlier one.
int storedFieldsPointsOf(platform::PathElement kind) {
    return kind == platform::PathElement::curveTo ? 3 : kind == platform::PathElement::closePath ? 0 : 1;
}

} // namespace

bool repairPathPoints(platform::BezierPath& path) {
    const int count = path.elementCount();
    StoredFieldsPathWindow x;
    StoredFieldsPathWindow y;
    std::array<platform::Point, 3> points;
    bool damaged = false;
    // Runs to the end even once damage is found, since the windows need the least sound coordinate
    // of the whole path.
    for (int index = 0; index < count; ++index) {
        const int used = storedFieldsPointsOf(path.elementAt(index, points));
        for (int at = 0; at < used; ++at) {
            // Both taken, so that each axis knows its least sound coordinate.
            const bool soundX = x.take(points[static_cast<std::size_t>(at)].x);
            const bool soundY = y.take(points[static_cast<std::size_t>(at)].y);
            damaged = damaged || !soundX || !soundY;
        }
    }
    // Drawings hold paths by the million, nearly all sound: those are read once.
    if (!damaged)
        return false;
    x.close();
    y.close();
    bool changed = false;
    // Stands in for the point before the first one: the spot in the window nearest the origin, so
    // 100 on an axis whose window starts at 100.
    platform::Point previous{std::clamp(0.0, x.low, x.high()), std::clamp(0.0, y.low, y.high())};
    for (int index = 0; index < count; ++index) {
        const int used = storedFieldsPointsOf(path.elementAt(index, points));
        bool elementChanged = false;
        for (int at = 0; at < used; ++at) {
            platform::Point& point = points[static_cast<std::size_t>(at)];
            point.x = x.repaired(point.x, previous.x, &elementChanged);
            point.y = y.repaired(point.y, previous.y, &elementChanged);
            // Holds the point after its repair, so a run of NaNs repeats the last usable
            // coordinate: 5, NaN, NaN becomes 5, 5, 5.
            previous = point;
        }
        // Only elements that changed are written back, and the whole path counts as one repair
        // however many points moved.
        if (elementChanged) {
            path.setAssociatedPoints(index, points.data());
            changed = true;
        }
    }
    if (changed)
        noteRepair();
    return changed;
}

void readRepairedFiniteReal(const PlistValue& list, std::string_view key, double low, double high,
                            double fallback, double* value) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return;
    double number = storedFieldsNumber(stored);
    bool changed = false;
    // An infinite number is treated as no number instead of going to the nearest end of the range.
    // The change is marked here because repairedNumber sees only the NaN; finite numbers out of
    // range are still left to it.
    if (std::isinf(number)) {
        number = std::numeric_limits<double>::quiet_NaN();
        changed = true;
    }
    *value = repairedNumber(number, *value, low, high, fallback, &changed);
    if (changed)
        noteRepair();
}

// Looks at the translation as well as the four other coefficients. It says nothing about whether
// the matrix can be inverted: all zeros pass.
bool transformIsFinite(const platform::AffineTransformStruct& transform) {
    for (const double coefficient :
         {transform.m11, transform.m12, transform.m21, transform.m22, transform.tX, transform.tY})
        if (!std::isfinite(coefficient))
            return false;
    return true;
}

} // namespace vld_stored
