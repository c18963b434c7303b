#pragma once

#include "attributes/VLDAttributeValue.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDColorSpaceNaming.h"

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDTransMorphMethod;
template <typename Owner> struct VLDStoredField;
namespace platform {
class BezierPath;
class PlistDictionary;
} // namespace platform

// Cap, join and winding codes equal the platform path's constants.
inline constexpr unsigned kLineCapButt = 0;
inline constexpr unsigned kLineCapRound = 1;
inline constexpr unsigned kLineCapSquare = 2;
inline constexpr unsigned kLineJoinMiter = 0;
inline constexpr unsigned kLineJoinRound = 1;
inline constexpr unsigned kLineJoinBevel = 2;
inline constexpr unsigned kWindingRuleNonZero = 0;
inline constexpr unsigned kWindingRuleEvenOdd = 1;
// The line is drawn after the fill, or before it.
inline constexpr std::int32_t kStrokePositionFront = 992;
inline constexpr std::int32_t kStrokePositionBack = 993;

// Two drawn lines match when their widths differ by less than this, and their miter limits by less than
// the second: closer values are not told apart on screen or in print.
inline constexpr double kLineWidthMatchTolerance = 0.001;
inline constexpr double kMiterLimitMatchTolerance = 0.05;

// The immutable line and fill style of a graphic, shared by every graphic that draws the same way;
// VLDMutableGraphicStyle is the twin that changes.
class VLDGraphicStyle : public VLDAttributeValue, public VLDColorSpaceNaming {
public:
    static constexpr std::string_view kClassName = "VLDGraphicStyle";

    // The factory style: a 1-point black square-capped line, a pale green fill that is off.
    VLDGraphicStyle();
    // The shared factory style, made on first use and never changed.
    static const platform::Ref<const VLDGraphicStyle>& sharedDefaultDefault();
    // The keys present read onto the factory values; the dictionary is kept as the cache.
    static platform::Ref<const VLDGraphicStyle> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable style with the attributes of style (mutable or not) and its cached list.
    static platform::Ref<const VLDGraphicStyle> withGraphicStyle(const VLDGraphicStyle& style);

    static const platform::Ref<const platform::Color>& defaultFillColor();
    static const platform::Ref<const platform::Color>& defaultLineColor();

    // Null when none is set.
    const platform::Ref<const platform::Color>& lineColor() const { return fields.lineColor; }
    const platform::Ref<const platform::Color>& fillColor() const { return fields.fillColor; }
    bool drawsFill() const { return fields.drawsFill; }
    bool drawsLine() const { return fields.drawsLine; }
    double lineWidth() const { return fields.lineWidth; }
    double miterLimit() const { return fields.miterLimit; }
    unsigned lineCapStyle() const { return fields.lineCapStyle; }
    unsigned lineJoinStyle() const { return fields.lineJoinStyle; }
    unsigned vldWindingRule() const { return fields.windingRule; }
    std::int32_t strokePosition() const { return fields.strokePosition; }
    bool alwaysAcceptLineStyle() const { return fields.alwaysAcceptLineStyle; }
    // Whether the line attributes apply: always accepted, else when the line is drawn.
    bool acceptLineStyle() const { return fields.alwaysAcceptLineStyle || fields.drawsLine; }

    // Panel forms: flags as integers 0 or 1, reals as reals; codes by their localised names.
    platform::PlistValue drawsFillNumber() const;
    platform::PlistValue drawsLineNumber() const;
    platform::PlistValue lineWidthNumber() const;
    platform::PlistValue miterLimitNumber() const;
    std::optional<std::string> lineJoinStyleName() const;
    std::optional<std::string> lineCapStyleName() const;
    std::optional<std::string> strokePositionName() const;
    std::optional<std::string> vldWindingRuleName() const;

    // 1 when filled, + 2 when not stroked, + 4 for butt caps, + 8 for miter joins.
    unsigned hashIndex() const override;
    // The receiver is the stored value, other the candidate; only what is drawn is compared.
    bool targetMatches(const VLDArchiveHash& other) const override;
    void addMatchDigest(VLDMatchDigest& digest) const override;
    std::string_view className() const override { return kClassName; }

    // Line width (at least minLineWidth, the thinnest visible at the current zoom), miter limit, join,
    // cap and winding rule onto path.
    void applyStyleToBezier(platform::BezierPath& path, double minLineWidth) const;
    // The colour to fill with.
    platform::Ref<const platform::Color> applyFillColor() const;
    // The colour to stroke with; a pattern colour cannot stroke, so it strokes in the average colour of
    // its RGB bitmap, or black.
    platform::Ref<const platform::Color> applyLineColor() const;

    platform::PlistValue propertyListRepresentation() const override;
    // While one lives on a thread, the forms styles write there are kept, and a style whose fields are
    // those of one kept (the same colour objects, every number to the bit) under the same digits and stored
    // form takes the kept form rather than writing its own: a rebuild of many graphics whose styles were
    // copied from a few writes each few once.
    class KeptForms;
    // The display title of the colours drawn: both when filled and stroked, else the fill's when only
    // filled, else the line's.
    std::optional<std::string> vldColorSpaceName() const override;

    // Code names (English, localised when asked; nothing for an unknown code) and parsers (a name that
    // matches nothing: bevel join, butt cap, non-zero winding, front stroke position).
    static std::optional<std::string> lineJoinName(unsigned code, bool localize);
    static unsigned lineJoinFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& lineJoinNameStrings();
    static std::optional<std::string> lineCapName(unsigned code, bool localize);
    static unsigned lineCapFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& lineCapNameStrings();
    static std::optional<std::string> windingRuleName(unsigned code, bool localize);
    static unsigned windingRuleFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& windingRuleNameStrings();
    static std::optional<std::string> strokePositionName(std::int32_t code, bool localize);
    static std::int32_t strokePositionFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& strokePositionNameStrings();

protected:
    struct Fields {
        platform::Ref<const platform::Color> lineColor;
        platform::Ref<const platform::Color> fillColor;
        bool drawsFill = false;
        bool drawsLine = true;
        double lineWidth = 1.0;
        double miterLimit = 10.0;
        unsigned lineCapStyle = kLineCapSquare;
        unsigned lineJoinStyle = kLineJoinMiter;
        unsigned windingRule = kWindingRuleNonZero;
        std::int32_t strokePosition = kStrokePositionFront;
        bool alwaysAcceptLineStyle = false;
    };

    // The stored keys in the order they are written, which are also what two styles are compared by.
    static std::span<const VLDStoredField<Fields>> storedFields();
    // The keys present onto the current fields; the fill colour falls back to the default fill colour,
    // the line colour stays (or is the default) when no key gives one.
    void readPropertyList(const platform::PlistValue& list);
    bool cachedPropertyListIsStale(const platform::PlistValue& cached) const override;

    Fields fields;
};

class VLDMutableGraphicStyle : public VLDGraphicStyle {
public:
    static constexpr std::string_view kClassName = "VLDMutableGraphicStyle";

    VLDMutableGraphicStyle() = default;
    // Factory values, then every attribute of style; never its cached list.
    static platform::Ref<VLDMutableGraphicStyle> withGraphicStyle(const VLDGraphicStyle& style);
    // The same reading as the immutable class, without keeping the dictionary.
    static platform::Ref<VLDMutableGraphicStyle> withImmutablePropertyList(const platform::PlistValue& list);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setLineColor(platform::Ref<const platform::Color> color) { fields.lineColor = std::move(color); }
    void setFillColor(platform::Ref<const platform::Color> color) { fields.fillColor = std::move(color); }
    void setDrawsFill(bool draws) { fields.drawsFill = draws; }
    void setDrawsLine(bool draws) { fields.drawsLine = draws; }
    // Widths and limits are never negative nor beyond what a drawing stores; no number changes nothing.
    void setLineWidth(double width) { fields.lineWidth = vld_stored::heldLength(width, fields.lineWidth); }
    void setMiterLimit(double limit) { fields.miterLimit = vld_stored::heldLength(limit, fields.miterLimit); }
    void setLineJoinStyle(unsigned code) { fields.lineJoinStyle = code; }
    void setLineCapStyle(unsigned code) { fields.lineCapStyle = code; }
    void setVLDWindingRule(unsigned code) { fields.windingRule = code; }
    void setStrokePosition(std::int32_t code) { fields.strokePosition = code; }
    void setAlwaysAcceptLineStyle(bool accept) { fields.alwaysAcceptLineStyle = accept; }

    // Flags from a number's integer value, reals from its double value.
    void setDrawsFillWithNumber(const platform::PlistValue& number);
    void setDrawsLineWithNumber(const platform::PlistValue& number);
    void setLineWidthWithNumber(const platform::PlistValue& number);
    void setMiterLimitWithNumber(const platform::PlistValue& number);
    // Localised names, parsed with the class's fallbacks.
    void setLineJoinStyleWithName(std::string_view name);
    void setLineCapStyleWithName(std::string_view name);
    void setStrokePositionWithName(std::string_view name);
    void setVLDWindingRuleWithName(std::string_view name);
    void setWindingRuleWithName(std::string_view name) { setVLDWindingRuleWithName(name); }
    std::optional<std::string> windingRuleName() const { return vldWindingRuleName(); }

    // The colour's dictionary form, for carrying one component's change to many styles at once.
    platform::PlistValue fillColorComponentCheck() const;
    platform::PlistValue lineColorComponentCheck() const;
    // Applies a carried single-component change, or takes the colour the dictionary describes.
    void setFillColorComponentCheck(const platform::PlistValue& change);
    void setLineColorComponentCheck(const platform::PlistValue& change);

    // The keys present onto the current values (the fill colour as the immutable reader does).
    void loadPropertyListRepresentation(const platform::PlistValue& list);
    // Scales the line width by the horizontal factor when the operation scales line widths; whether it did.
    bool applyMorphMethod(const VLDTransMorphMethod& method);
    // Miter limit, width, join, cap and winding rule from path.
    void loadGraphicStyleFromBezier(const platform::BezierPath& path);
    // Both colours get the alpha max(0.1, fill alpha × fraction); a colour that takes no alpha stays.
    void fadeColorsWithFraction(double fraction);
};

class VLDGraphicStyle::KeptForms {
public:
    KeptForms();
    ~KeptForms();
    KeptForms(const KeptForms&) = delete;
    KeptForms& operator=(const KeptForms&) = delete;

    // The form kept for fields on this thread; null when none is.
    static platform::PlistValue find(const Fields& fields);
    static void keep(const Fields& fields, const platform::PlistValue& form);

private:
    struct Kept {
        Fields fields;
        std::int32_t digits = 0;
        std::int32_t storedForm = 0;
        platform::PlistValue form;
    };
    // The few last kept, the oldest replaced first.
    static constexpr std::size_t kKeptCount = 4;
    Kept kept[kKeptCount];
    std::size_t next = 0;
    // The one this stands inside on the thread, back in force when this one ends.
    KeptForms* outer;
};

// Marks a style's property list as drawing neither fill nor line.
void setStyleDrawsNothing(platform::PlistDictionary* list);
// Colours, flags, width, miter limit, cap, join, winding rule and stroke position of from onto to;
// nothing when either is missing.
void copyGraphicStyleAttributes(VLDMutableGraphicStyle* to, const VLDGraphicStyle* from);
