#pragma once

#include "text/VLDLabelElement.h"

#include "foundation/VLDAttributeRuns.h"
#include "foundation/VLDPersistence.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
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

namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// The numbering scheme of a label line: a first value, an increment and optional styled text before and
// after the number, read from a short control string such as "Room 1.00:+1". Produces the styled number
// text of any value in one of three number forms.
class VLDLabelSequence : public platform::Object, public VLDPersistence {
public:
    enum FormLabelText : std::int32_t {
        kFormFixed = 8812,
        kFormScientific = 8813,
        kFormPrintf = 8814,
    };
    // Text drawing modes derived from the number's stroke width.
    enum TextDrawingMode : std::int32_t { kDrawFill = 0, kDrawStroke = 1, kDrawFillStroke = 2 };

    static platform::Ref<VLDLabelSequence> create() { return platform::make<VLDLabelSequence>(); }

    double firstValueLabelSequence() const { return firstValue; }
    void setFirstValueLabelSequence(double value) { firstValue = value; }
    double deltaValueLabelSequence() const { return deltaValue; }
    void setDeltaValueLabelSequence(double value) { deltaValue = value; }
    std::int64_t precisionLabelSequence() const { return precision; }
    void setPrecisionLabelSequence(std::int64_t value) { precision = value; }
    double angleLabelSequence() const { return angle; }
    void setAngleLabelSequence(double value) { angle = value; }
    const std::optional<std::string>& formatStr() const { return format; }
    void setFormatStr(std::optional<std::string> value) { format = std::move(value); }
    std::int32_t formLabelText() const { return form; }
    void setFormLabelText(std::int32_t value) { form = value; }
    std::int32_t textDrawingMode() const { return drawingMode; }
    void setTextDrawingMode(std::int32_t value) { drawingMode = value; }
    const platform::Ref<const platform::Color>& textFillColor() const { return fillColor; }
    void setTextFillColor(platform::Ref<const platform::Color> value) { fillColor = std::move(value); }
    const platform::Ref<const platform::Color>& textStrokeColor() const { return strokeColor; }
    void setTextStrokeColor(platform::Ref<const platform::Color> value) { strokeColor = std::move(value); }
    double textStrokeWidth() const { return strokeWidth; }
    void setTextStrokeWidth(double value) { strokeWidth = value; }
    const platform::Ref<const platform::AttributedString>& prefixAttrStr() const { return prefix; }
    void setPrefixAttrStr(platform::Ref<const platform::AttributedString> value) {
        prefix = std::move(value);
    }
    const platform::Ref<const platform::AttributedString>& suffixAttrStr() const { return suffix; }
    void setSuffixAttrStr(platform::Ref<const platform::AttributedString> value) {
        suffix = std::move(value);
    }
    const platform::Ref<const platform::AttributedString>& numberAttrStr() const { return number; }
    // Also recomputes the attribute runs of the template.
    void setNumberAttrStr(platform::Ref<const platform::AttributedString> value);
    const std::vector<VLDAttributeRun>& attributeRangesForNumber() const { return numberRuns; }
    void setAttributeRangesForNumber(std::vector<VLDAttributeRun> runs) { numberRuns = std::move(runs); }
    // Not owned: set by the owning graphic only while the sequence is written or read.
    void setArchiveStoreRef(VLDArchiveStore* store) { archiveStore = store; }

    // Resets the parsed fields, reads the control string and derives the drawing mode. Never fails: what
    // does not fit ends in the prefix or suffix or is ignored. The number form is left alone.
    void parseControlString(const platform::AttributedString& control);
    // Drawing mode, colours and stroke width from the number template's first character.
    void loadTextDrawingMode();

    // The format the current form uses.
    std::string labelFormatStr() const;
    // The plain text of value; "?" when formatting gives nothing.
    std::string formatedLabelStringWithValue(double value) const;
    // The styled number part of a label: the formatted value laid into the template's runs.
    platform::Ref<const platform::AttributedString> buildAttributedLabelWithValue(double value) const;
    // The attributes of the template's first character, or the font for new text without a template.
    platform::TextAttributes attributesLabelSequence() const;

    // "Fixed", "Scientific" or "printf"; empty for other codes.
    static std::string formLabelTextName(std::int32_t code, bool localize);
    // The code of a name; a name matching none is Fixed.
    static std::int32_t formLabelTextFromString(std::string_view name, bool localize);
    // The three localised names, in code order, for the drawer's pop-up.
    static const std::vector<std::string>& formLabelTextNameStrings();

    // A sequence with every stored field; laid-out labels and the store reference stay behind.
    platform::Ref<VLDLabelSequence> copy() const;

    // Places the labels along the line, every interval units from start, each turned by orient
    // (radians) and, for right (1) or centre (2) alignment of labels of unequal width, lined up along
    // their own direction. An interval not above 0.01 leaves the labels as they were.
    void buildLabelSequence(platform::Point start, platform::Point end, float interval, double orient,
                            unsigned textAlignment);
    const std::vector<platform::Ref<VLDLabelElement>>& labelElements() const { return elements; }
    // The union of the labels' bounds; the zero rectangle without labels.
    platform::Rect labelBounds() const;
    // The labels' bounds rectangles chained into one outline.
    platform::Ref<platform::BezierPath> bezPathForRubberBandSelect() const;
    bool graphicIsUnderPoint(platform::Point point, double hitDistance) const;
    // Labels draw in the colours of their own text.
    void drawWithContext(platform::GraphicsContext& context) const;
    void moveBoundsWithVector(platform::Point vector);

    platform::PlistValue propertyListRepresentation() const override;
    // A missing key keeps the current value; values of the wrong kind read as 0.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

    VLDLabelSequence() = default;

private:
    static std::span<const VLDStoredField<VLDLabelSequence>> storedFields();
    // Whether the sequence is written in the compact form: only into a store.
    bool writtenCompact() const;
    void divideControlString(const platform::AttributedString& control);
    void readHead(const platform::AttributedString& head);
    platform::Ref<const platform::AttributedString> labelTextWithValue(double value) const;
    void alignLabels(unsigned textAlignment);
    void writeAttributedString(platform::PlistDictionary& list, std::string_view key,
                               const platform::Ref<const platform::AttributedString>& text,
                               bool compact) const;
    platform::Ref<const platform::AttributedString>
    readAttributedString(const platform::PlistValue& stored) const;

    double firstValue = 0;
    double deltaValue = 1;
    std::int64_t precision = 2;
    double angle = 0;
    std::optional<std::string> format;
    std::int32_t form = kFormFixed;
    std::int32_t drawingMode = kDrawFill;
    platform::Ref<const platform::Color> fillColor;
    platform::Ref<const platform::Color> strokeColor;
    double strokeWidth = 0;
    platform::Ref<const platform::AttributedString> prefix;
    platform::Ref<const platform::AttributedString> suffix;
    platform::Ref<const platform::AttributedString> number;
    std::vector<VLDAttributeRun> numberRuns;
    std::vector<platform::Ref<VLDLabelElement>> elements;
    VLDArchiveStore* archiveStore = nullptr;
};
