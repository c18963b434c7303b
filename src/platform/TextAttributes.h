#pragma once

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/ParagraphStyle.h"
#include "platform/Shadow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Attribute names, spelled as the keys of archived text.
inline constexpr std::string_view kFontAttributeName = "NSFont";
inline constexpr std::string_view kParagraphStyleAttributeName = "NSParagraphStyle";
inline constexpr std::string_view kForegroundColorAttributeName = "NSColor";
inline constexpr std::string_view kBackgroundColorAttributeName = "NSBackgroundColor";
inline constexpr std::string_view kStrokeColorAttributeName = "NSStrokeColor";
inline constexpr std::string_view kUnderlineColorAttributeName = "NSUnderlineColor";
inline constexpr std::string_view kStrikethroughColorAttributeName = "NSStrikethroughColor";
inline constexpr std::string_view kShadowAttributeName = "NSShadow";
inline constexpr std::string_view kUnderlineStyleAttributeName = "NSUnderline";
inline constexpr std::string_view kStrikethroughStyleAttributeName = "NSStrikethrough";
inline constexpr std::string_view kSuperscriptAttributeName = "NSSuperScript";
inline constexpr std::string_view kBaselineOffsetAttributeName = "NSBaselineOffset";
inline constexpr std::string_view kKernAttributeName = "NSKern";
inline constexpr std::string_view kLigatureAttributeName = "NSLigature";
inline constexpr std::string_view kStrokeWidthAttributeName = "NSStrokeWidth";
inline constexpr std::string_view kObliquenessAttributeName = "NSObliqueness";
inline constexpr std::string_view kExpansionAttributeName = "NSExpansion";
inline constexpr std::string_view kLinkAttributeName = "NSLink";
// A temporary attribute the editor sets while drawing: 1 spelling, 2 grammar.
inline constexpr std::string_view kSpellingStateAttributeName = "NSSpellingState";

// Underline and strikethrough style words: a kind, a pattern and the by-word bit, or-ed together.
inline constexpr std::int64_t kUnderlineStyleNone = 0x00;
inline constexpr std::int64_t kUnderlineStyleSingle = 0x01;
inline constexpr std::int64_t kUnderlineStyleThick = 0x02;
inline constexpr std::int64_t kUnderlineStyleDouble = 0x09;
inline constexpr std::int64_t kUnderlinePatternSolid = 0x0000;
inline constexpr std::int64_t kUnderlinePatternDot = 0x0100;
inline constexpr std::int64_t kUnderlinePatternDash = 0x0200;
inline constexpr std::int64_t kUnderlinePatternDashDot = 0x0300;
inline constexpr std::int64_t kUnderlinePatternDashDotDot = 0x0400;
inline constexpr std::int64_t kUnderlineByWord = 0x8000;

// One attribute value: a font, paragraph style, colour, shadow, number or string.
class AttributeValue {
public:
    enum class Kind { font, paragraphStyle, color, shadow, number, string };

    AttributeValue(Ref<const Font> font) : value(std::move(font)) {}
    AttributeValue(Ref<const ParagraphStyle> style) : value(std::move(style)) {}
    AttributeValue(Ref<const Color> color) : value(std::move(color)) {}
    AttributeValue(Ref<const Shadow> shadow) : value(std::move(shadow)) {}
    AttributeValue(double number) : value(number) {}
    AttributeValue(int number) : value(static_cast<double>(number)) {}
    AttributeValue(std::int64_t number) : value(static_cast<double>(number)) {}
    AttributeValue(std::string text) : value(std::move(text)) {}
    AttributeValue(const char* text) : value(std::string(text)) {}

    Kind kind() const { return static_cast<Kind>(value.index()); }
    // Each accessor answers null, 0 or empty when the value is of another kind.
    Ref<const Font> font() const;
    Ref<const ParagraphStyle> paragraphStyle() const;
    Ref<const Color> color() const;
    Ref<const Shadow> shadow() const;
    double number() const;
    std::int64_t integer() const;
    const std::string& string() const;

    // Values compare by content: equal fonts, styles, colours and shadows made apart are equal.
    friend bool operator==(const AttributeValue& a, const AttributeValue& b);

private:
    std::variant<Ref<const Font>, Ref<const ParagraphStyle>, Ref<const Color>, Ref<const Shadow>, double,
                 std::string>
        value;
};

// The attributes of one run of text, by name. A small sorted map.
class TextAttributes {
public:
    using Entry = std::pair<std::string, AttributeValue>;

    TextAttributes() = default;
    TextAttributes(std::initializer_list<Entry> entries);

    // Null when the attribute is not set.
    const AttributeValue* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    void set(std::string_view name, AttributeValue value);
    void remove(std::string_view name);
    // Sets every attribute of other, keeping the rest.
    void merge(const TextAttributes& other);
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

    // Typed reads; null or the fallback when absent or of another kind.
    Ref<const Font> font() const;
    Ref<const ParagraphStyle> paragraphStyle() const;
    Ref<const Color> color(std::string_view name) const;
    Ref<const Shadow> shadow() const;
    double number(std::string_view name, double fallback = 0) const;

    friend bool operator==(const TextAttributes& a, const TextAttributes& b) {
        return a.entries == b.entries;
    }

private:
    std::vector<Entry> entries;
};

} // namespace platform
