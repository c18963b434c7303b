#pragma once

#include "attributes/VLDGraphicStyle.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The paint references that name the fill or the stroke of the element a marker's or a use's content is
// drawn for.
inline constexpr std::string_view kSVGContextFill = "context-fill";
inline constexpr std::string_view kSVGContextStroke = "context-stroke";

// A graphic style read from SVG that remembers which properties the element or its ancestors set, so that
// a graphic placed again by another element can take the rest from that element.
class VLDSVGGraphicStyle : public VLDMutableGraphicStyle {
public:
    static constexpr std::string_view kClassName = "VLDSVGGraphicStyle";

    // Inheritance bits: a set bit means the property was not set and may be taken from another style.
    enum : std::uint32_t {
        kInheritLineColor = 0x1,
        kInheritFillColor = 0x2,
        kInheritDrawsFill = 0x4,
        kInheritDrawsLine = 0x8,
        kInheritLineWidth = 0x10,
        kInheritMiterLimit = 0x20,
        kInheritLineCap = 0x40,
        kInheritLineJoin = 0x80,
        kInheritWindingRule = 0x100,
        kInheritFillOpacity = 0x200,
        kInheritStrokeOpacity = 0x400,
        kInheritCurrentColor = 0x800,
        kInheritAll = 0xffffffffu,
    };

    // Line width pixelScale, every property inheritable.
    explicit VLDSVGGraphicStyle(double pixelScale = 1.0);
    platform::Ref<VLDSVGGraphicStyle> copy() const;

    std::string_view className() const override { return kClassName; }

    const platform::Ref<const platform::Color>& svgCurrentColor() const { return currentColor; }
    void setSVGCurrentColor(platform::Ref<const platform::Color> color) { currentColor = std::move(color); }
    std::uint32_t svgStyleInheritance() const { return inheritance; }
    void setSVGStyleInheritance(std::uint32_t mask) { inheritance = mask; }
    // Marks bits as set, by the element whose level in the style stack setSVGSettingDepth gave last.
    void clearInheritance(std::uint32_t bits);
    // The level of the element whose values the style reads next (the document's root being the first).
    void setSVGSettingDepth(std::size_t depth);
    // Makes inheritable again what the elements above depth set, and returns the mask that results: a use
    // places an element with what the element and its content set, and the rest from the use.
    std::uint32_t inheritOutside(std::size_t depth);
    // Takes placing's inheritance and levels for the bits of taken, and counts every other bit set as set
    // at depth: a use's copy, placed again by another use, keeps what the first one gave it.
    void takeInheritance(const VLDSVGGraphicStyle& placing, std::uint32_t taken, std::size_t depth);
    // The fill reference ('#id'), normally to a gradient; empty for none.
    const std::string& svgStyleURI() const { return styleURI; }
    void setSVGStyleURI(std::string uri) { styleURI = std::move(uri); }
    // The stroke's reference ('#id'), normally to a gradient; empty for none.
    const std::string& svgStrokeURI() const { return strokeURI; }
    void setSVGStrokeURI(std::string uri) { strokeURI = std::move(uri); }
    // Whether the fill's or the stroke's reference came with a colour to paint where it paints nothing.
    bool svgFillFallback() const { return fillFallback; }
    void setSVGFillFallback(bool given) { fillFallback = given; }
    bool svgStrokeFallback() const { return strokeFallback; }
    void setSVGStrokeFallback(bool given) { strokeFallback = given; }
    // Whether the fill or the stroke in force is currentColor, which takes the colour of each element it
    // reaches (a "color" given further down, or a use's).
    bool svgFillIsCurrentColor() const { return fillIsCurrentColor; }
    void setSVGFillIsCurrentColor(bool given) { fillIsCurrentColor = given; }
    bool svgStrokeIsCurrentColor() const { return strokeIsCurrentColor; }
    void setSVGStrokeIsCurrentColor(bool given) { strokeIsCurrentColor = given; }
    // Whether the stroke width in force is zero: no stroke is drawn, and markers sized by it vanish.
    bool svgZeroLineWidth() const { return zeroLineWidth; }
    void setSVGZeroLineWidth(bool zero) { zeroLineWidth = zero; }
    // The clip reference ('#id'); empty for none.
    const std::string& svgStyleClipURI() const { return clipURI; }
    void setSVGStyleClipURI(std::string uri) { clipURI = std::move(uri); }

private:
    // A style about to take every value of another: no colours of its own are made only to be replaced.
    struct Unset {};
    explicit VLDSVGGraphicStyle(Unset) {}

    // One level for each inheritance bit below kInheritAll.
    static constexpr std::size_t kPropertyCount = 12;

    platform::Ref<const platform::Color> currentColor;
    std::uint32_t inheritance = kInheritAll;
    // The level of the nearest element that set each property, by its bit's place.
    std::array<std::uint16_t, kPropertyCount> setDepths{};
    std::uint16_t settingDepth = 0;
    std::string styleURI;
    std::string strokeURI;
    std::string clipURI;
    bool fillFallback = false;
    bool strokeFallback = false;
    bool zeroLineWidth = false;
    bool fillIsCurrentColor = false;
    bool strokeIsCurrentColor = false;
};

// Takes from given the properties that receiver has not set itself (all of them when receiver is no SVG
// style), keeping receiver's own opacities where it set them.
void applySVGGraphicStyle(VLDMutableGraphicStyle& receiver, const VLDGraphicStyle& given);
