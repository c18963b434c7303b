#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDAnnotation;
class VLDLabelElement;
class VLDLabelText;
class VLDBezier;
class VLDMutableGraphicStyle;
class VLDTabLeader;
class VLDTextArea;
class VLDXMLElement;
struct SVGGraphicPaint;
struct SVGWriteContext;
namespace platform {
class Color;
class MutableAttributedString;
} // namespace platform

// Text in SVG: laid out as on screen, cut into spans (one "tspan", or one "text" in the profiles that
// want no tspans), each placed by its baseline start where a line or a tab starts it, the rest flowing
// after. Every span writes only what differs from its "text" element.

// A laid-out piece of text: a character range with its box (x at its first glyph, y at the top of its
// line, the line's height), the baseline point the layout gave it and the attributes of its run.
struct VLDTSpan {
    platform::Range range{platform::kNotFound, 0};
    platform::Rect rectTSpan{};
    std::optional<platform::TextAttributes> attributesTSpan;
    // "x", "y" (and "rotate") are written.
    bool positionAppliesTSpan = false;
    // Turned by rotationDegrees about its box origin.
    bool rotationApplies = false;
    double rotationDegrees = 0;
    // "text-decoration" is written.
    bool loadDecoration = true;
    // The span lies under an overline.
    bool overline = false;
    platform::Point rawActualLayoutManagerStartPoint{};

    // Appends (or replaces) the span's attributes in names and values: decoration, kerning, style, then
    // its position, then its font; with parent lists, an attribute the parent has with the same value is
    // left out. work takes the span's fill and stroke.
    void tSpanLoadAttributeNames(std::vector<std::string>& names, std::vector<std::string>& values,
                                 const std::vector<std::string>* parentNames,
                                 const std::vector<std::string>* parentValues, VLDMutableGraphicStyle& work,
                                 const SVGWriteContext& context) const;
};

// Sets one attribute unless the parent has it with that value; "dx" and "dy" are appended every time.
void setInheritableSVGAttribute(const std::string& name, const std::string& value,
                                std::vector<std::string>& names, std::vector<std::string>& values,
                                const std::vector<std::string>* parentNames,
                                const std::vector<std::string>* parentValues);
// Family, size, weight and style of font.
void loadSVGFontAttributes(const platform::Font& font, std::vector<std::string>& names,
                           std::vector<std::string>& values, const std::vector<std::string>* parentNames,
                           const std::vector<std::string>* parentValues);

// One span per attribute run of each span, the position only on the first. characterX (where the layout
// put each character's glyph, NaN where unknown) places the later runs, so that one that becomes an
// element of its own starts where it is drawn; without it their widths are measured by glyph advances.
std::vector<VLDTSpan> splitTSpansByAttributeRuns(const std::vector<VLDTSpan>& spans,
                                                 const platform::AttributedString& text,
                                                 const std::vector<double>* characterX = nullptr);
// The spans cut where overlines start and end, those under one marked; overlines in ascending order.
std::vector<VLDTSpan> splitTSpansAtOverlines(const std::vector<VLDTSpan>& spans,
                                             const std::vector<platform::Range>& overlines);
// The spans in groups for separate "text" elements: a new group wherever the text shadow changes, and at
// every span in the profiles without tspans. Nothing when all go into one element. hasShadow tells
// whether any span has a text shadow.
std::optional<std::vector<std::vector<VLDTSpan>>>
groupTSpansForTextElements(std::vector<VLDTSpan>& spans, bool* hasShadow, std::int32_t profile);
// The span's text shadow as a filter of element.
void addTSpanShadowFilter(VLDXMLElement& element, const VLDTSpan& span, VLDXMLElement& defs,
                          const std::string& idBase, const platform::Rect& bounds);
// A "tspan" of the span's characters, writing what differs from the parent lists; null when the span
// is outside the text or has no character left to write.
platform::Ref<VLDXMLElement> tspanElementForSpan(VLDTSpan& span, const std::vector<std::string>& parentNames,
                                                 const std::vector<std::string>& parentValues,
                                                 const platform::AttributedString& text,
                                                 VLDMutableGraphicStyle& work,
                                                 const SVGWriteContext& context);
// Every run in color, without its own stroke width, background, shadow, strike and underline colours.
void recolourTextForShadow(platform::MutableAttributedString& text, const platform::Color& color);
// Registers the fonts of the text's range with the export's embedded fonts, and their glyphs unless the
// glyph mode embeds a fixed character set; nothing when text is written as the system's fonts.
void svgRecordTextGlyphs(const platform::AttributedString& text, platform::Range range,
                         const SVGWriteContext& context);
// The characters as UTF-8 an XML 1.0 file can carry: control characters other than tab, line feed and
// carriage return, lone surrogates and the two non-characters U+FFFE and U+FFFF are dropped.
std::string svgXMLCharacters(std::u16string_view text);

// A text area: its text element (a group of them, or its outlines) with background box and leaders;
// null when there is nothing to write.
platform::Ref<VLDXMLElement> svgRepresentationText(VLDTextArea& text, const SVGGraphicPaint& paint,
                                                   const SVGWriteContext& context);
// The text of a text area alone, without its box, turned and stretched as it draws: for the bubbles,
// whose outline is written as a shape. Absent when the text writes nothing.
platform::Ref<VLDXMLElement> svgRepresentationTextWithoutBox(VLDTextArea& text, const SVGGraphicPaint& paint,
                                                             const SVGWriteContext& context);
// A label line: a group "labels_<tag>" of one text per label ("line_<tag>_<k>"), each turned to its
// label's angle and moved so that its first glyph lands where drawing puts it; null without labels.
platform::Ref<VLDXMLElement> svgRepresentationLabels(VLDLabelText& labels, const SVGGraphicPaint& paint,
                                                     const SVGWriteContext& context);
// One label written through templ, a plain text area without box that takes the label's text; null when
// the text writes nothing.
platform::Ref<VLDXMLElement> svgRepresentationLabelElement(const VLDLabelElement& label, VLDTextArea& templ,
                                                           const SVGGraphicPaint& paint,
                                                           const SVGWriteContext& context);
// The tab leaders of a text area as a group "<tag>_TextLineLeaders", one group per line with leaders;
// null when no line has any. text is the text laid out (the contents, or their shadow copy).
platform::Ref<VLDXMLElement> svgTabLeaders(const VLDTextArea& area, const std::string& tag,
                                           const platform::Ref<const platform::AttributedString>& text,
                                           const SVGWriteContext& context);
// One leader in the gap rect of a tab: a "line" (solid or dashed) or a "g" of circles (dots). The leader
// itself is not changed.
platform::Ref<VLDXMLElement> svgDrawLeaderLineInRect(const VLDTabLeader& leader, const platform::Rect& rect,
                                                     const platform::Color& textColor, double baselineDescent,
                                                     bool lineAlternate, const std::optional<std::string>& id,
                                                     VLDMutableGraphicStyle& work,
                                                     const SVGWriteContext& context);
// Circles of diameter from from.x towards to.x, two diameters apart, the first half a diameter in; at most
// 10000.
void svgAddDots(std::vector<platform::Ref<VLDXMLElement>>& children, platform::Point from, platform::Point to,
                double diameter, const std::string& tag);

// A path's element wrapped with its annotation text: a group "<tag>_<kind>" holding the path, a vector
// shadow's copy and the text. The path alone in the Tiny profiles or when there is no text to write.
platform::Ref<VLDXMLElement> svgRepresentationForPath(const VLDAnnotation& annotation, const std::string& tag,
                                                      const platform::Ref<VLDXMLElement>& hostElement,
                                                      const SVGWriteContext& context);
// The text element of an annotation with id "<id>_text"; null when it has no laid-out text.
platform::Ref<VLDXMLElement> svgAnnotationTextElementRootID(const VLDAnnotation& annotation,
                                                            const std::string& id,
                                                            const SVGWriteContext& context);
