#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDColorSpaceNaming.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

class VLDArchiveStore;
class VLDArrow;
class VLDColorModification;
class VLDDashPattern;
class VLDGraphicStyle;
class VLDMutableArrow;
class VLDMutableGraphicStyle;
namespace platform {
class Color;
class GraphicsContext;
} // namespace platform

// Leader types.
inline constexpr std::int32_t kTabLeaderSolid = 9080;
inline constexpr std::int32_t kTabLeaderDots = 9081;

// The line drawn across the gap a tab opens in a line of text, from the text before the tab up to the
// tab stop: solid, dotted or dashed, optionally with arrowheads, in the text's colour or its own, with an
// alternate colour for alternate lines. Each tab stop may own one; it is copied with its stop and written
// inside the stop's property list.
class VLDTabLeader : public platform::Object, public VLDColorSpaceNaming {
public:
    // Off, solid, on the baseline, weight 1/12, in the text's colour (own colour black, alternate grey,
    // alternate off), no dashes, no arrow, arrowheads 0.75 of the reference height.
    VLDTabLeader();
    ~VLDTabLeader() override;
    // Every stored field; the dash pattern and arrow are immutable and shared.
    platform::Ref<VLDTabLeader> copy() const;

    bool onLeader() const { return on; }
    void setOnLeader(bool value) { on = value; }
    std::int32_t typeLeader() const { return type; }
    void setTypeLeader(std::int32_t value) { type = value; }
    // Height of the line above the baseline as a fraction of the reference height.
    double shiftLeader() const { return shift; }
    void setShiftLeader(double value) { shift = vld_stored::heldReal(value, shift); }
    // Line width as a fraction of the line height, never negative; no number changes nothing.
    double weightLeader() const { return weight; }
    void setWeightLeader(double value) { weight = vld_stored::heldLength(value, weight); }
    bool colorFromTextLeader() const { return colorFromText; }
    void setColorFromTextLeader(bool value) { colorFromText = value; }
    const platform::Ref<const platform::Color>& colorLeader() const { return color; }
    void setColorLeader(platform::Ref<const platform::Color> value) { color = std::move(value); }
    bool useAlternateColorLeader() const { return useAlternate; }
    void setUseAlternateColorLeader(bool value) { useAlternate = value; }
    const platform::Ref<const platform::Color>& alternateColorLeader() const { return alternateColor; }
    void setAlternateColorLeader(platform::Ref<const platform::Color> value) {
        alternateColor = std::move(value);
    }
    const platform::Ref<const VLDDashPattern>& dashPatternLeader() const { return dashPattern; }
    void setDashPatternLeader(platform::Ref<const VLDDashPattern> value);
    const platform::Ref<const VLDArrow>& arrowLeader() const { return arrow; }
    void setArrowLeader(platform::Ref<const VLDArrow> value);
    double arrowHeightFractLeader() const { return arrowHeightFraction; }
    void setArrowHeightFractLeader(double value) {
        arrowHeightFraction = vld_stored::heldLength(value, arrowHeightFraction);
    }

    // Both off is equal whatever the rest; else type, weight and shift (within 0.01), dashes without
    // regard to phase, arrows and their height fractions, and the colours in use (within 0.005).
    bool isEqualToTabLeader(const VLDTabLeader& other) const;

    // Colours in the dictionary form whatever the stored-form setting; the dash pattern and arrow through
    // store (their full lists without one).
    platform::PlistValue propertyListRepresentationWithArchiveStore(VLDArchiveStore* store) const;
    // A colour that is not a dictionary clears it; a missing "DashPatternLeader" removes the dash pattern,
    // a missing "ArrowLeader" keeps the arrow. An index is looked up in store, a dictionary read as it is.
    void loadPropertyListRepresentation(const platform::PlistValue& list, VLDArchiveStore* store);

    // "Solid" or "Dots", localised when asked; nothing for other codes.
    static std::optional<std::string> nameFromTypeLeader(std::int32_t code, bool localize);
    // Dots for its name, solid for any other.
    static std::int32_t typeLeaderFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& allNamesTypeLeader();
    // The style leader arrowheads start from: filled black, no line, round joins.
    static const platform::Ref<const VLDGraphicStyle>& leaderArrowStyle();

    // Nothing while the leader takes the text's colour; else the title of its colour, or of both colours
    // while the alternate one is in use.
    std::optional<std::string> vldColorSpaceName() const override;
    // The leader and alternate colours moved to a colour model, in the dictionary form; black stands for
    // a missing colour.
    std::vector<platform::PlistValue> mappedColorDictionariesWithColorSpaceName(std::string_view name) const;
    std::vector<platform::PlistValue> unmappedColorDictionaries() const;
    // Two dictionaries replace the colours the leader has; anything else changes nothing.
    void mapWithColorDictionaries(const std::vector<platform::PlistValue>& dictionaries);

    // Fills circles of diameter along the start's height from its x, one every two diameters while they
    // start before end.x (at least one, at most 10000); nothing when start.x is not below end.x.
    static void drawDotsFrom(platform::GraphicsContext& context, platform::Point start, platform::Point end,
                             double diameter, const platform::Color& color);
    // Fits arrow and its style to a leader of reference height refHeight whose line is lineWidth wide:
    // relief with no offset, the size from the height fraction and the pitch, and per arrow form the size
    // halved or not and the style filled, stroked or both.
    void loadGraphicStyle(VLDMutableGraphicStyle& style, VLDMutableArrow& arrow, double refHeight,
                          double lineWidth) const;
    // Draws the leader into the gap rect of one tab, whose bottom edge is the bottom of its line; drawn
    // whether the leader is on or not. Weights below the thinnest drawn and missing colours are made up
    // for this drawing only: the leader is not changed.
    void drawLeaderLineInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                              const platform::Ref<const platform::Color>& textColor, double baselineDescent,
                              bool lineAlternate, const VLDColorModification& colorModification) const;

    // The thinnest leader drawn, as a fraction of the line height.
    static constexpr double kMinWeight = 0.015;

private:
    static std::span<const VLDStoredField<VLDTabLeader>> storedFields();

    // The leader's colour for one line, before the colour modification.
    platform::Ref<const platform::Color> drawingColor(const platform::Ref<const platform::Color>& textColor,
                                                      bool lineAlternate) const;

    bool on = false;
    std::int32_t type = kTabLeaderSolid;
    double shift = 0;
    double weight = 1.0 / 12.0;
    bool colorFromText = true;
    platform::Ref<const platform::Color> color;
    bool useAlternate = false;
    platform::Ref<const platform::Color> alternateColor;
    platform::Ref<const VLDDashPattern> dashPattern;
    platform::Ref<const VLDArrow> arrow;
    double arrowHeightFraction = 0.75;
};
