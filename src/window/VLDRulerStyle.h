#pragma once

#include "attributes/VLDTickPattern.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDAttributeUsed.h"
#include "foundation/VLDColorSpaceNaming.h"
#include "foundation/VLDPersistence.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

template <typename Owner> struct VLDStoredField;

// The user-defaults key of the style new drawings start with.
inline constexpr std::string_view kRulerStyleDefaultsKey = "RulerStyle.Tobrenn";

// The look of a document window's rulers: tick pattern, label font, background, border and text colours,
// border weight, the thickness of each ruler and an optional name. The attributeUsed flag marks a
// document's own style, which the document then saves. Setters keep the object they are given (no copy).
// Main thread only.
class VLDRulerStyle : public VLDAttributeUsed, public VLDPersistence, public VLDColorSpaceNaming {
public:
    // Limits on sizes read from files: the ranges the ruler panel's sliders offer.
    static constexpr double kMaxRulerThickness = 70;
    static constexpr double kMaxRulerWeight = 10;

    // A new style equal to the shared default style, its attributeUsed flag included.
    static platform::Ref<VLDRulerStyle> newRulerStyle();
    // The factory style: "Quarters", the default font at 10 points, a black border of weight 1 on
    // a 190/255 grey background with white numbers, rulers 20 high and 18 wide; no name.
    static platform::Ref<VLDRulerStyle> initDefaultDefault();
    // A new style equal to this one, flag included; the pattern is copied, the colours rebuilt.
    platform::Ref<VLDRulerStyle> copy() const;

    // The test the ruler panel uses to recognise a named style: sizes within 1.5, weights within 0.15,
    // equal flags, colours within 0.005 a component, fonts alike. Pattern and name do not count.
    bool rulerStyleMatchesRulerStyle(const VLDRulerStyle& other) const;

    const platform::Ref<VLDTickPattern>& tickPattern() const { return pattern; }
    void setTickPattern(platform::Ref<VLDTickPattern> tickPattern);
    // Ruler thicknesses lie within 0…kMaxRulerThickness; a stored one is also rounded to whole points.
    double heightHorizontalRuler() const { return horizontalHeight; }
    void setHeightHorizontalRuler(double height) {
        horizontalHeight = vld_stored::heldNumber(height, horizontalHeight, 0, kMaxRulerThickness);
    }
    double widthVerticalRuler() const { return verticalWidth; }
    void setWidthVerticalRuler(double width) {
        verticalWidth = vld_stored::heldNumber(width, verticalWidth, 0, kMaxRulerThickness);
    }
    const platform::Ref<const platform::Color>& rulerBackgroundColor() const { return backgroundColor; }
    void setRulerBackgroundColor(platform::Ref<const platform::Color> color) {
        backgroundColor = std::move(color);
    }
    // The colour of the border line and of the ticks.
    const platform::Ref<const platform::Color>& rulerBorderColor() const { return borderColor; }
    void setRulerBorderColor(platform::Ref<const platform::Color> color) { borderColor = std::move(color); }
    const platform::Ref<const platform::Color>& rulerTextColor() const { return textColor; }
    void setRulerTextColor(platform::Ref<const platform::Color> color) { textColor = std::move(color); }
    const platform::Ref<const platform::Font>& rulerFont() const { return font; }
    void setRulerFont(platform::Ref<const platform::Font> rulerFont) { font = std::move(rulerFont); }
    // NO: the rulers take the page background colour of the drawing.
    bool rulerHasBackgroundColor() const { return hasBackground; }
    void setRulerHasBackgroundColor(bool on) { hasBackground = on; }
    bool rulerHasBorder() const { return hasBorder; }
    void setRulerHasBorder(bool on) { hasBorder = on; }
    // The border line's width, within 0…kMaxRulerWeight; ticks are stroked 0.6 times as wide.
    double rulerWeight() const { return weight; }
    void setRulerBorderWeight(double rulerWeight) {
        weight = vld_stored::heldNumber(rulerWeight, weight, 0, kMaxRulerWeight);
    }
    const std::optional<std::string>& nameRulerStyle() const { return name; }
    void setNameRulerStyle(std::optional<std::string> styleName) { name = std::move(styleName); }

    platform::PlistValue propertyListRepresentation() const override;
    // Only the keys present change the style. Older files' archived font and colours are read through our
    // own archive stream. Ruler sizes are rounded to whole points; sizes and weight are kept within the
    // panel's ranges.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The colour-space conversion of stored objects: background, border and text colour in that order.
    platform::PlistValue unmappedColorDictionaries() const;
    platform::PlistValue mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const;
    // An element that cannot be read leaves its colour.
    void mapWithColorDictionaries(const platform::PlistValue& dictionaries);
    // The display name the three colours share; "Various" when they differ.
    std::optional<std::string> vldColorSpaceName() const override;

private:
    friend void copyRulerStyleSettings(VLDRulerStyle& destination, const VLDRulerStyle& source);
    static std::span<const VLDStoredField<VLDRulerStyle>> storedFields();

    // The empty style that the factory functions fill in.
    VLDRulerStyle() = default;

    platform::Ref<VLDTickPattern> pattern;
    platform::Ref<const platform::Font> font;
    bool hasBackground = false;
    platform::Ref<const platform::Color> backgroundColor;
    platform::Ref<const platform::Color> borderColor;
    platform::Ref<const platform::Color> textColor;
    bool hasBorder = false;
    double weight = 0;
    double horizontalHeight = 0;
    double verticalWidth = 0;
    std::optional<std::string> name;
};

// Makes destination equal to source: flag, font, a copy of the pattern, sizes, flags, weight, the colours
// rebuilt from their stored form, and the name.
void copyRulerStyleSettings(VLDRulerStyle& destination, const VLDRulerStyle& source);

// The one style new document windows start from: the factory style with the user defaults'
// "RulerStyle.Tobrenn" dictionary loaded over it, built on first use.
platform::Ref<VLDRulerStyle> sharedDefaultRulerStyle();
// Builds the shared default again from the factory style and the user defaults.
void reloadSharedDefaultRulerStyle();
