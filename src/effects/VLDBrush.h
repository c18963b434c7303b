#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "effects/VLDBrushPaths.h"
#include "shapes/PathBrush.h"

#include "platform/AffineTransform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kBrushDefaultsKey = "Brush.Tobrenn";

// How the artwork is laid along the path: not at all, bent along each segment or the whole path (the
// four segment types), repeated at intervals (the four repeat types), or cycled.
inline constexpr std::int32_t kBrushTypeNone = 87345;
inline constexpr std::int32_t kBrushTypeArtistic = 87346;
inline constexpr std::int32_t kBrushTypeStretch = 87347;
inline constexpr std::int32_t kBrushTypeStretchBetween = 87348;
inline constexpr std::int32_t kBrushTypeProportional = 87349;
inline constexpr std::int32_t kBrushTypeInterval = 87350;
inline constexpr std::int32_t kBrushTypeSequence = 87351;
inline constexpr std::int32_t kBrushTypeRepeatSequence = 87352;
inline constexpr std::int32_t kBrushTypeReflectSequence = 87353;
inline constexpr std::int32_t kBrushTypeCycle = 87354;

// Where along the path a repeat is measured from.
inline constexpr std::int32_t kBrushAlongStart = 98221;
inline constexpr std::int32_t kBrushAlongCenter = 98222;
inline constexpr std::int32_t kBrushAlongEnd = 98223;

// The brush of a path graphic: an immutable value shared by every path with an equal one, holding the
// artwork and how it is laid along the path.
class VLDBezSegment;
template <typename Owner> struct VLDStoredField;

class VLDBrush : public PathBrush {
public:
    // The class name equal brushes are kept under in an archive store.
    static constexpr std::string_view kClassName = "VLDBrush";

    // The factory brush: "None", "From Brush", guides 0.2 and 0.8, cycle 0 to 0 at scale 1.
    VLDBrush();
    ~VLDBrush() override;
    // Missing keys take the reader's defaults (a cycle ending at 1); numbers that are none, infinite or
    // out of range take their legal values and are counted as repairs. Never fails: unknown names give
    // code 0 (a brush that is on but of no known type) and names of the wrong kind are ignored.
    static platform::Ref<const VLDBrush> withImmutablePropertyList(const platform::PlistValue& list);
    // The shared factory brush, a "None" brush made on first use.
    static const platform::Ref<const VLDBrush>& sharedDefaultDefault();

    std::int32_t brushType() const { return type; }
    const platform::Ref<const VLDBrushPaths>& brushPaths() const { return paths; }
    std::int32_t brushStyle() const { return style; }
    double startGuideFraction() const { return startGuide; }
    double endGuideFraction() const { return endGuide; }
    double intervalSequenceBrush() const { return interval; }
    unsigned countSequenceBrush() const;
    double phaseFractionBrush() const { return phase; }
    std::int32_t alongReferenceMethod() const { return alongReference; }
    double startCycleFraction() const { return startCycle; }
    double endCycleFraction() const { return endCycle; }
    double xScaleCycle() const { return xScale; }
    double yScaleCycle() const { return yScale; }
    bool syncCycle() const { return sync; }
    bool curveLinear() const { return curveLinearFlag; }
    const std::optional<platform::AffineTransformStruct>& brushTransform() const { return transform; }
    const std::optional<platform::AffineTransformStruct>& sequenceBrushTransform() const {
        return sequenceTransform;
    }
    // The set's name.
    std::optional<std::string> nameBrush() const;

    // An immutable copy of any brush, mutable or not. A "None" copy carries no artwork, name or
    // transforms; the repeat settings go only to the repeat types (the count not to "Interval").
    static platform::Ref<const VLDBrush> withBrush(const VLDBrush& source);

    // The archive bin of the type: 0 "None" and unknown codes, 1 "Artistic" and "Stretch", 2 "Stretch
    // Between", 4 "Proportional", 8 the repeat types and "Cycle".
    unsigned hashIndex() const override;
    // Whether other is the same brush: artwork (styles and name as asked), brush style (with styles),
    // and the settings the type uses, within the tolerances that stored values keep.
    bool targetMatches(const VLDBrush& other, bool matchGraphicStyles, bool matchName) const;
    bool targetMatches(const VLDBrush& other) const { return targetMatches(other, true, true); }
    // The archive store's test: only another brush can match.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    // The style of the artwork's first member that has one; null when none does.
    const VLDGraphicStyle* brushGraphicStyle() const;

    // Every type but "None".
    bool brushIsOn() const override;
    // Every known type but "None" lays its artwork along the path: bent over each segment or the whole
    // path (the four segment types), as rigid copies at intervals (the four repeat types) or as one
    // continuous cycled path ("Cycle"). A brush of no known type lays nothing: its path draws as itself.
    bool laysArtworkAlongPath() const override;
    void applyBrushWithBezier(platform::GraphicsContext& context, const platform::BezierPath& path,
                              const VLDGraphicStyle& style) const override;
    platform::Rect brushBoundsWithBezier(const platform::BezierPath& path) const override;
    bool pathContainsPoint(const platform::BezierPath& path, platform::Point point) const override;
    bool pathPointIsClose(const platform::BezierPath& path, platform::Point point,
                          double tolerance) const override;

    // Bending one brush path into the frame of a host. A brush point is measured against brushBounds: its
    // distance from the left edge as a fraction of the width gives the place along the host (by length),
    // its distance from the horizontal centre line the offset along the host's normal there. Each element
    // is appended to output with its own kind. Both refuse, appending nothing and answering false, a host
    // shorter than the smallest length worth drawing, brush bounds narrower than that, and any non-finite
    // point or bound.
    // Appends brushPath stretched over the length of segment.
    bool loadStretchBrushPath(platform::BezierPath& output, const VLDBezSegment& segment,
                              const platform::BezierPath& brushPath, platform::Rect brushBounds) const;
    // Like the stretch, measured against brushPath's own bounds (at least 0.01 wide), with every across
    // distance scaled by the width of the segment's bounds over the brush's width.
    bool loadProportionalBrushPath(platform::BezierPath& output, const VLDBezSegment& segment,
                                   const platform::BezierPath& brushPath) const;
    // Against brushPath's own bounds: the part before the start guide and the part after the end guide
    // keep their length, laid from the segment's ends; the part between follows the segment.
    bool loadBetweenStretchBrushPath(platform::BezierPath& output, const VLDBezSegment& segment,
                                     const platform::BezierPath& brushPath) const;
    // Clears output and lays brushPath over the whole length of hostPath; a host of one segment gives
    // the stretch result. A host without segments leaves output unchanged.
    bool loadArtisticBrushPath(platform::BezierPath& output, const platform::BezierPath& hostPath,
                               const platform::BezierPath& brushPath, platform::Rect brushBounds) const;

    // "Cycle": cuts the repeating unit out of brush path 0 and scales it for a host hostLength long,
    // keeping the pieces while the sync flag is unchanged and (with sync on) the host length is within
    // 0.07 of the one they were cut for.
    void loadExactCycleSegsWithHostLength(double hostLength) const;
    // The pieces of the last cut, in cycle coordinates (x along the host from 0, y across).
    const std::vector<platform::Ref<VLDBezSegment>>& exactCycleSegs() const;

    // The read dictionary when no value was brought into range, else one built from the fields.
    platform::PlistValue immutablePropertyList() const override;
    bool hasImmutablePropertyList() const override { return !kept.isNull(); }
    platform::PlistValue propertyListRepresentation() const;

    // English names, localised when asked; nothing for an unknown code.
    static std::optional<std::string> brushTypeName(std::int64_t code, bool localize);
    // 0 for a name that matches none.
    static std::int32_t brushTypeFromName(std::string_view name, bool localize);
    // "From Path" and "From Brush", localised when asked; nothing for other codes.
    static std::optional<std::string> brushStyleName(std::int64_t code, bool localize);
    // 1 for "From Brush", else 0.
    static std::int32_t brushStyleFromName(std::string_view name, bool localize);
    // The two style names, localised, for menus.
    static const std::vector<std::string>& brushStyleMenuTitles();

private:
    friend class VLDMutableBrush;
    struct CycleCache;
    // The parameters of the repeat types' placing: the distance between copies, the copies per
    // repetition (-1 for none) and whether repetitions mirror.
    struct RepeatPlan {
        double interval = 0;
        int cycle = -1;
        bool reflect = false;
    };

    // The stored keys, each read only in the types that use it.
    static std::span<const VLDStoredField<VLDBrush>> storedFields();
    bool knownType() const;
    bool isRepeatBrush() const;
    // Nothing when the settings or the host allow no copies.
    std::optional<RepeatPlan> repeatPlan(double totalLength) const;
    // The rigid copies of every brush path along host, in placing order; stops at the first copy visit
    // answers true for and answers whether it stopped.
    bool forEachRepeatCopy(
        const std::vector<platform::Ref<VLDBezSegment>>& host, double totalLength, const RepeatPlan& plan,
        const std::function<bool(const platform::BezierPath&, const VLDBrushPath&)>& visit) const;
    void applyCycleBrushWithBezier(platform::GraphicsContext& context, const platform::BezierPath& path,
                                   const VLDGraphicStyle& hostStyle) const;
    bool cyclePathPointIsClose(const platform::BezierPath& path, platform::Point point,
                               double tolerance) const;
    platform::Rect cycleBrushBoundsWithBezier(const platform::BezierPath& path) const;
    // Lays each brush path along host as this brush's type does and hands each copy to visit, stopping
    // at the first copy visit answers true for; answers whether it stopped.
    bool
    forEachLaidCopy(const platform::BezierPath& host,
                    const std::function<bool(const platform::BezierPath&, const VLDBrushPath&)>& visit) const;

    std::int32_t type = kBrushTypeNone;
    platform::Ref<const VLDBrushPaths> paths;
    double startGuide = 0.2;
    double endGuide = 0.8;
    std::int32_t style = kBrushStyleFromBrush;
    std::optional<platform::AffineTransformStruct> transform;
    std::optional<platform::AffineTransformStruct> sequenceTransform;
    std::int32_t alongReference = 0;
    double interval = 0;
    double count = 0;
    double phase = 0;
    double startCycle = 0;
    double endCycle = 0;
    double xScale = 1;
    double yScale = 1;
    bool sync = false;
    bool curveLinearFlag = false;
    platform::PlistValue kept;
    // Scratch of the cycle: written by drawing, hit tests and bounds on the main thread, never copied.
    mutable std::unique_ptr<CycleCache> cycle;
};

// Names every brush of the list: an unnamed one takes its localised type name, and later brushes that
// share a name take numeric suffixes. Renamed brushes are new values in their slots.
void makeBrushNamesUnique(std::vector<platform::Ref<const VLDBrush>>& brushes);

// How the default brush is read from "Brush.Tobrenn": a dictionary through the brush reader, anything
// else the factory brush.
struct VLDBrushDefaultReader {
    static platform::Ref<const VLDBrush> read(const platform::PlistValue& stored);
};

// The brush new paths take: read once from "Brush.Tobrenn", else the factory brush; the brushes panel
// replaces it through the slot.
platform::Ref<const VLDBrush> defaultBrush();
VLDDefaultValueSlot<VLDBrush, VLDBrushDefaultReader>& defaultBrushSlot();

// Lets path graphics read and write brushes, and archive stores keep them: a path's entry is a store
// index or, in older drawings and without a store, the brush's dictionary; a missing entry gives the
// factory brush. Called once at start-up, before any drawing is read.
void installPathBrushes();
