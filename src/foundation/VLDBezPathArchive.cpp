#include "foundation/VLDBezPathArchive.h"

#include "foundation/StoredRepairs.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kScaledPathKey = "VLDScaledPath";
constexpr std::string_view kScaleRectKey = "VLDScaleRect";

// A path this narrow or low has no second dimension worth keeping as a shape of its own.
constexpr double kMinimumNormalizedExtent = 0.01;
// The digits of stored numbers, and the most a stored path takes for its larger side.
constexpr int kBezPathArchiveArchivePrecision = 12;
constexpr int kMaxPathPrecision = 14;
// Normalised points this close are the same shape: finer than any drawing shows, coarser than what
// twelve written digits lose.
constexpr double kMatchTolerance = 2e-9;

// Unit-square coordinates lose the drawing's precision on large paths unless they get more digits: one
// more for each power of ten of the larger side, up to the most a stored path takes. The count is worked
// out in doubles, never by casting a size that may be past any int.
int digitsForExtent(double larger) {
    if (!(larger > 1))
        return kBezPathArchiveArchivePrecision;
    const double wanted = kBezPathArchiveArchivePrecision + std::floor(std::log10(larger)) + 1;
    return wanted < kMaxPathPrecision ? static_cast<int>(wanted) : kMaxPathPrecision;
}

int pointCount(PathElement kind) {
    return kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
}

// Applies f to every point of every move, line and curve element, writing the result back.
template <typename F> void mapPoints(BezierPath& path, F f) {
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        const int n = pointCount(path.elementAt(i, points));
        if (n == 0)
            continue;
        for (int k = 0; k < n; ++k)
            points[k] = f(points[k]);
        path.setAssociatedPoints(i, points);
    }
}

// Maps a path from the unit square back through a scale rect.
void unNormalize(BezierPath& path, const Rect& r) {
    mapPoints(path, [&](Point p) {
        return Point{p.x * r.size.width + r.origin.x, p.y * r.size.height + r.origin.y};
    });
}

// What one element of a path built from a stored entry takes, counted against the store's bound.
constexpr std::size_t kElementBytes = 3 * sizeof(Point) + sizeof(double);

// A stored path parsed once, in its unit square, and the places it was put at. References placed at the
// same scale rect get copies of one path whose elements they share until one of them edits its own.
class ParsedPath : public platform::Object {
public:
    explicit ParsedPath(Ref<BezierPath> unit) : unit(std::move(unit)) {}

    // A path of its own for one reference, its elements shared with every other reference at rect; null
    // when the store refuses to build more.
    Ref<BezierPath> placedAt(const Rect& rect, VLDArchiveStore& store) {
        const std::lock_guard hold(guard);
        const RectKey key{
            std::bit_cast<std::uint64_t>(rect.origin.x), std::bit_cast<std::uint64_t>(rect.origin.y),
            std::bit_cast<std::uint64_t>(rect.size.width), std::bit_cast<std::uint64_t>(rect.size.height)};
        auto found = placed.find(key);
        if (found == placed.end()) {
            if (!store.chargeExpansion(static_cast<std::size_t>(unit->elementCount()) * kElementBytes))
                return nullptr;
            Ref<BezierPath> path = unit->copy();
            unNormalize(*path, rect);
            found = placed.emplace(key, std::move(path)).first;
        }
        return found->second->copy();
    }

private:
    // Bit patterns, so a rect that is not a number still finds its own place.
    using RectKey = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t>;
    std::mutex guard;
    Ref<BezierPath> unit;
    std::map<RectKey, Ref<BezierPath>> placed;
};

} // namespace

VLDBezPathArchive::VLDBezPathArchive(OwnedByRef owned, const BezierPath& source)
    : VLDArchiveStoreTargetO(owned), path(BezierPath::path()) {
    for (int i = 0; i < source.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = source.elementAt(i, p);
        path->appendElement(kind, p);
    }
}

unsigned VLDBezPathArchive::hashIndex() const {
    return path ? static_cast<unsigned>(path->elementCount()) % kHashBinCount : 0;
}

void VLDBezPathArchive::setBezierPath(Ref<BezierPath> newPath) {
    path = std::move(newPath);
}

std::optional<VLDBezPathArchive::Normalized> VLDBezPathArchive::normalizedForm() const {
    if (scaled)
        return Normalized{path, rect};
    if (!path || path->elementCount() < 3 || path->elementAt(0) != PathElement::moveTo)
        return std::nullopt;
    // The bounds of the points themselves, control points included: cheaper than the tight curve
    // bounds, and it keeps every normalised point within 0…1.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (int i = 0; i < path->elementCount(); ++i) {
        Point points[3];
        const int n = pointCount(path->elementAt(i, points));
        for (int k = 0; k < n; ++k) {
            const Point p = points[k];
            if (first) {
                x0 = x1 = p.x, y0 = y1 = p.y;
                first = false;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    const double w = x1 - x0, h = y1 - y0;
    // A path whose extent overflows a double has no unit square to go into.
    if (!(w > kMinimumNormalizedExtent && h > kMinimumNormalizedExtent) || !std::isfinite(w) ||
        !std::isfinite(h))
        return std::nullopt;
    Normalized form{path->copy(), platform::makeRect(x0, y0, w, h)};
    mapPoints(*form.path, [&](Point p) { return Point{(p.x - x0) / w, (p.y - y0) / h}; });
    return form;
}

bool VLDBezPathArchive::normalizeBezierPath() {
    if (scaled)
        return true;
    std::optional<Normalized> form = normalizedForm();
    if (!form)
        return false;
    path = form->path;
    rect = form->rect;
    scaled = true;
    return true;
}

void VLDBezPathArchive::unNormalizeBezierPath() {
    if (!scaled || !path)
        return;
    unNormalize(*path, rect);
}

void VLDBezPathArchive::addDynamicProperties(PlistDictionary* dictionary) const {
    std::optional<Normalized> form = normalizedForm();
    dictionary->set(platform::PlistKey::constant(kScaleRectKey),
                    PlistValue::string(
                        rectStringWithPrecision(kBezPathArchiveArchivePrecision, form ? form->rect : rect)));
}

// Written and read by hand rather than from a field table: a path already in the store is written as its
// reference in place of the list, and the stored list is resolved through the store before it is read.
PlistValue VLDBezPathArchive::propertyListRepresentation() const {
    PlistValue reference = archiveMatchIndex();
    if (!reference.isNull())
        return reference;
    std::optional<Normalized> form = normalizedForm();
    PlistDictionary entry;
    if (form) {
        const int digits = digitsForExtent(std::max(form->rect.size.width, form->rect.size.height));
        std::string text = svgPathWithPrecision(*form->path, digits);
        if (!text.empty())
            entry.set(platform::PlistKey::constant(kScaledPathKey), PlistValue::string(text));
    }
    return storePropertyList(std::move(entry));
}

void VLDBezPathArchive::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue resolved = resolveDictionary(reference);
    const PlistValue rectText = resolved[kScaleRectKey];
    // No writer leaves the scale rect out; without it the shape stays in the unit square rather than
    // collapsing onto a point. A damaged one is repaired as a graphic's bounds are, so the placed path
    // stays finite.
    rect = platform::makeRect(0, 0, 1, 1);
    if (rectText.isString())
        vld_stored::readRepairedRect(rectText.stringValue(), &rect);
    const PlistValue data = resolved[kScaledPathKey];
    if (!data.isString())
        return;
    if (VLDArchiveStore* store = archiveStoreRef())
        loadSharedPath(data, reference[kScaledPathKey].asString() == data.asString(), *store);
    else
        loadOwnPath(data);
}

void VLDBezPathArchive::loadSharedPath(const PlistValue& data, bool inReference, VLDArchiveStore& store) {
    const Ref<ParsedPath> parsed = platform::refCast<ParsedPath>(
        store.sharedReadObject(VLDArchiveStore::valueStorage(data), kScaledPathKey, [&] {
            if (inReference)
                store.allowExpansionFor(data.stringValue().size());
            const Ref<BezierPath> unit = BezierPath::path();
            std::uint64_t kinds = 0;
            // A damaged stored path keeps the elements read before the fault; nothing more can be recovered.
            appendSVGPathData(data.stringValue(), *unit, kinds, nullptr, 1);
            if (!store.chargeExpansion(static_cast<std::size_t>(unit->elementCount()) * kElementBytes))
                unit->removeAllPoints();
            return Ref<platform::Object>(platform::make<ParsedPath>(unit));
        }));
    // A store that refuses to build more has the error that refuses the read; the reference reads empty.
    Ref<BezierPath> placed = parsed ? parsed->placedAt(rect, store) : nullptr;
    path = placed ? std::move(placed) : BezierPath::path();
    scaled = true;
}

void VLDBezPathArchive::loadOwnPath(const PlistValue& data) {
    if (path)
        path->removeAllPoints();
    else
        path = BezierPath::path();
    // A damaged stored path keeps the elements read before the fault; nothing more can be recovered.
    std::uint64_t kinds = 0;
    appendSVGPathData(data.stringValue(), *path, kinds, nullptr, 1);
    scaled = true;
    unNormalizeBezierPath();
}

bool VLDBezPathArchive::targetMatches(const VLDArchiveHash& other) const {
    const auto* that = dynamic_cast<const VLDBezPathArchive*>(&other);
    if (!that || !path || !that->path)
        return false;
    if (path == that->path)
        return true;
    const int count = path->elementCount();
    if (count != that->path->elementCount())
        return false;
    for (int i = 0; i < count; ++i) {
        if (path->elementAt(i) != that->path->elementAt(i))
            return false;
    }
    const std::optional<Normalized> mine = normalizedForm();
    const std::optional<Normalized> theirs = that->normalizedForm();
    if (!mine || !theirs)
        return false;
    const double tolerance = kMatchTolerance;
    for (int i = 0; i < count; ++i) {
        Point a[3], b[3];
        const int n = pointCount(mine->path->elementAt(i, a));
        theirs->path->elementAt(i, b);
        for (int k = 0; k < n; ++k) {
            if (std::fabs(a[k].x - b[k].x) > tolerance || std::fabs(a[k].y - b[k].y) > tolerance)
                return false;
        }
    }
    return true;
}
