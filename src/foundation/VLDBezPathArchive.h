#pragma once

#include "foundation/VLDArchiveStoreTargetO.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

// A path kept once in the archive store, independent of its size and place: the shape normalised into
// the unit square of its own point bounds is the shared entry ("VLDScaledPath", SVG path data), and the
// bounds are the per-use part of each reference ("VLDScaleRect"). Equal shapes drawn at other sizes and
// places share one entry.
//
// Writers: make one with the path (makeArchiveTarget), call normalizeBezierPath, and only when it answers
// true give the object the store and take its propertyListRepresentation. Readers: make one empty, give
// it the store, load the reference and take bezierPath.
class VLDBezPathArchive : public VLDArchiveStoreTargetO {
public:
    // Holds no path (for readers).
    explicit VLDBezPathArchive(OwnedByRef owned) : VLDArchiveStoreTargetO(owned) {}
    // Holds a copy of path, so normalising never changes the caller's path.
    VLDBezPathArchive(OwnedByRef owned, const platform::BezierPath& path);

    std::string_view className() const override { return "VLDBezPathArchive"; }
    // The element count modulo the bin count; 0 without a path.
    unsigned hashIndex() const override;
    bool hasDynamicContent() const override { return true; }
    // Sets "VLDScaleRect" to the bounds of the normalised path.
    void addDynamicProperties(platform::PlistDictionary* dictionary) const override;

    // Maps the held path from the unit square back through the scale rect, when it is normalised.
    void unNormalizeBezierPath();
    // Normalises the held path once; false (and nothing changed) for fewer than three elements, a first
    // element that is not a move, or points spanning 0.01 or less in either direction.
    bool normalizeBezierPath();
    bool scaledYN() const { return scaled; }
    const platform::Rect& scaleRect() const { return rect; }

    void setBezierPath(platform::Ref<platform::BezierPath> path);
    const platform::Ref<platform::BezierPath>& bezierPath() const { return path; }

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& reference) override;
    // The same element kinds and normalised points within the archive tolerance; the scale rects, being
    // per use, are not compared.
    bool targetMatches(const VLDArchiveHash& other) const override;

private:
    struct Normalized {
        platform::Ref<platform::BezierPath> path;
        platform::Rect rect;
    };
    // The normalised form: the held path itself once normalised, else a normalised copy; none when the
    // path cannot be normalised.
    std::optional<Normalized> normalizedForm() const;
    // A reference read through a store shares the path parsed from its entry (or from its own data, when
    // inReference); one read without a store parses its own.
    void loadSharedPath(const platform::PlistValue& data, bool inReference, VLDArchiveStore& store);
    void loadOwnPath(const platform::PlistValue& data);

    platform::Ref<platform::BezierPath> path;
    platform::Rect rect;
    bool scaled = false;
};
