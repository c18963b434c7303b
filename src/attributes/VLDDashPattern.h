#pragma once

#include "attributes/VLDAttributeValue.h"

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::int64_t countDash() const { return static_cast<std::int64_t>(fields.lengths.size()); }
    const std::vector<double>& patternDash() const { return fields.lengths; }
    double phaseDash() const { return fields.phase; }
    const std::optional<std::string>& nameDash() const { return fields.name; }
    bool useColorSpaceDash() const { return fields.useSecondColor; }
    const platform::Ref<const platform::Color>& colorSpaceDash() const { return fields.secondColor; }

    // The sum of the lengths; 0 without lengths.
    double totalDashLength() const;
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
    // The twin copies the fields of any member of the family.
    friend class VLDMutableDashPattern;

    struct Fields {
        bool dash = false;
        std::vector<double> lengths;
        double phase = 0;
        std::optional<std::string> name;
        bool useSecondColor = false;
        platform::Ref<const platform::Color> secondColor;
    };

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

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setDash(bool on) { fields.dash = on; }
    // The lengths and so their count.
    void setPatternDash(std::vector<double> lengths) { fields.lengths = std::move(lengths); }
    void setPhaseDash(double fraction) { fields.phase = fraction; }
    void setNameDash(std::optional<std::string> name) { fields.name = std::move(name); }
    void setUseColorSpaceDash(bool use) { fields.useSecondColor = use; }
    void setColorSpaceDash(platform::Ref<const platform::Color> color) {
        fields.secondColor = std::move(color);
    }

    // Every length times factor while dashing is on with lengths; the phase fraction stays, so the phase
    // length scales with the pattern.
    void applyScale(double factor);
};
