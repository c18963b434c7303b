#pragma once

#include "attributes/VLDAttributeValue.h"
#include "foundation/StoredRepairs.h"

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

class VLDGraphicStyle;
class VLDTransMorphMethod;
namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// The immutable dashes of a stroke, shared by every graphic, hatch line family and leader that strokes
// with them: whether dashing is on, the lengths in points (dash, gap, dash, gap …), the phase as a
// fraction of the total length, an optional name and an optional second colour painted under the dashes.
// VLDMutableDashPattern is the twin that changes.
class VLDDashPattern : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDDashPattern";

    // Lengths read from a file beyond this many are dropped: no drawn pattern needs more, and a file
    // must not make every stroke walk a huge list.
    static constexpr std::size_t kMaxDashLengths = 1024;

    // The factory pattern: dashing off, no lengths, phase 0, no name, no second colour.
    VLDDashPattern() = default;
    static const platform::Ref<const VLDDashPattern>& sharedDefaultDefault();
    // The current stored form, or the older one (dash, space and dot lengths) when "DashSequence" is
    // missing; the dictionary is kept as the cache only when it is in the current form.
    static platform::Ref<const VLDDashPattern> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable pattern with the values of pattern (mutable or not) and its cached list.
    static platform::Ref<const VLDDashPattern> withDashPattern(const VLDDashPattern& pattern);

    // What a second colour that is switched on without a colour of its own paints: translucent grey.
    static const platform::Ref<const platform::Color>& fallbackSecondColor();

    bool dash() const { return fields.dash; }
    // The number of lengths in use, and those lengths; everything that draws, stores or compares the
    // pattern reads only these.
    std::int64_t countDash() const { return static_cast<std::int64_t>(fields.lengths.size()); }
    const std::vector<double>& patternDash() const { return fields.lengths; }
    // The lengths in use followed by those kept beyond the count, which a raised count brings back.
    std::vector<double> storedDashLengths() const;
    double phaseDash() const { return fields.phase; }
    const std::optional<std::string>& nameDash() const { return fields.name; }
    bool useColorSpaceDash() const { return fields.useSecondColor; }
    const platform::Ref<const platform::Color>& colorSpaceDash() const { return fields.secondColor; }

    // The sum of the lengths; 0 without lengths.
    double totalDashLength() const;
    // Whether strokes with the pattern are drawn solid: dashing off, no lengths, or a length of about 0.
    bool drawsSolid() const;

    // The lengths onto path with the phase length phaseDash × total, or no dash when the pattern draws
    // solid. A two-length pattern of the ratio 1.4 with a phase gets its dash 0.05 longer.
    void setDashPatternInBezier(platform::BezierPath& path) const;
    // The pattern continued across the pieces of a longer line: path is the piece that begins
    // phaseDistanceToStart along the line.
    void setDashPatternInBezier(platform::BezierPath& path, double phaseDistanceToStart) const;
    // Strokes path dashed in the style's line colour, first solid in the second colour when that is on.
    // The path keeps the dash last set on it.
    void strokeWithBezier(platform::GraphicsContext& context, platform::BezierPath& path,
                          const VLDGraphicStyle& style) const;
    // "stroke-dasharray:" with the lengths, then ";stroke-dashoffset:" and the phase length when there is
    // a phase; nothing while dashing is off.
    std::optional<std::string> svgDashes() const;
    // Whether other draws the same dashes (used to recognise a named pattern); the name is not compared,
    // the phase only when asked.
    bool matchesPattern(const VLDDashPattern& other, bool includePhase) const;

    // 1 for a phase, + 2 for three or more lengths, + 4 when then the first exceeds the second, + 8 for a
    // name.
    unsigned hashIndex() const override;
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override;

    // The stored name of a shown name: the built-in name whose localised form it is; any other name
    // unchanged.
    static std::string dashNamedListName(std::string_view shownName);

protected:
    // Each length never negative nor beyond what a drawing stores; one that is no number becomes 0.
    static std::vector<double> heldLengths(std::vector<double> lengths) {
        for (double& length : lengths)
            length = vld_stored::heldLength(length, 0);
        return lengths;
    }
    // The twin copies the fields of any member of the family.
    friend class VLDMutableDashPattern;

    struct Fields {
        bool dash = false;
        std::vector<double> lengths;
        double phase = 0;
        std::optional<std::string> name;
        bool useSecondColor = false;
        platform::Ref<const platform::Color> secondColor;
        // Lengths kept past the count while editing; neither stored nor compared.
        std::vector<double> beyondCount;
    };

    static std::span<const VLDStoredField<Fields>> storedFields();
    // Reads either stored form; whether it was the current one.
    bool readPropertyList(const platform::PlistValue& list);

    Fields fields;
};

class VLDMutableDashPattern : public VLDDashPattern {
public:
    static constexpr std::string_view kClassName = "VLDMutableDashPattern";

    VLDMutableDashPattern() = default;
    // Every value of pattern; never its cached list.
    static platform::Ref<VLDMutableDashPattern> withDashPattern(const VLDDashPattern& pattern);
    // The same reading as the immutable class, without keeping the dictionary.
    static platform::Ref<VLDMutableDashPattern> withImmutablePropertyList(const platform::PlistValue& list);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setDash(bool on) { fields.dash = on; }
    // The lengths, all in use.
    void setPatternDash(std::vector<double> lengths) {
        fields.lengths = heldLengths(std::move(lengths));
        fields.beyondCount.clear();
    }
    // All stored lengths, the first count of them in use (count held within 0 and their number).
    void setStoredDashLengths(std::vector<double> lengths, std::int64_t count);
    // How many of the stored lengths are in use; the others stay stored.
    void setCountDash(std::int64_t count) { setStoredDashLengths(storedDashLengths(), count); }
    // Replaces one length in use; nothing for an index past them.
    void setDashLengthAt(std::size_t index, double length) {
        if (index < fields.lengths.size())
            fields.lengths[index] = vld_stored::heldLength(length, fields.lengths[index]);
    }
    void setPhaseDash(double fraction) { fields.phase = vld_stored::heldReal(fraction, fields.phase); }
    void setNameDash(std::optional<std::string> name) { fields.name = std::move(name); }
    void setUseColorSpaceDash(bool use) { fields.useSecondColor = use; }
    void setColorSpaceDash(platform::Ref<const platform::Color> color) {
        fields.secondColor = std::move(color);
    }

    // The phase that starts the pattern length along it (0 for a length of about 0, or a pattern that
    // does not dash).
    void setPhaseDashWithLength(double length);
    // Advances the phase by the first length, so that drawing starts with the first gap.
    void setToSpaceFirstPhase();
    // Every length times factor while dashing is on with lengths; the phase fraction stays, so the phase
    // length scales with the pattern.
    void applyScale(double factor);
    // Scales the lengths by the horizontal factor when the operation scales dashes and the pattern dashes;
    // whether it did.
    bool applyMorphMethod(const VLDTransMorphMethod& method);
    // The dash the path carries: its lengths and phase, dashing on; or dashing off without lengths, phase
    // or name. Name and second colour are otherwise kept.
    void loadDashPatternFromBezier(const platform::BezierPath& path);
};

// Strokes the line from start to end in color dash by dash, each dash a path of its own with the scratch
// path's width and caps, so that every dash end gets its cap; the pattern starts the scratch path's phase
// length before start. angle is the direction from start to end in radians. A pattern without lengths, or
// with dashing off, strokes the line solid; one with a length of about 0 strokes it once with the scratch
// path's own dash. The caller resets the scratch path afterwards.
void strokeDashedLine(platform::GraphicsContext& context, const VLDDashPattern& pattern,
                      platform::BezierPath& path, const platform::Color& color, platform::Point start,
                      platform::Point end, double angle);
