#pragma once

#include "platform/AttributedString.h"
#include "platform/Calendar.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

template <typename Owner> struct VLDStoredField;

// A typeset equation from an outside equation editor: the PDF it was typeset to and the source, preamble,
// colours, size and baseline the editor wrote into that PDF as a small block of marked fields. The
// drawing keeps it with the PDF image graphic that shows it, so the source survives saving and travels
// out with the PDF when the graphic is copied.
class LatexitEquation : public platform::Object {
public:
    static platform::Ref<LatexitEquation> make();
    // The equation read from the marked fields of data, or null when data holds none of them. The data
    // itself is not kept.
    static platform::Ref<LatexitEquation> equationWithAnnotatedPDFData(std::string_view data);
    // Every value but the cached image, objects shared.
    platform::Ref<LatexitEquation> copy() const;

    // The PDF data carrying the fields: unchanged when they are in it already; otherwise the fields are
    // written into it and the result becomes the equation's PDF data. Null without PDF data.
    std::shared_ptr<const platform::PlistData> annotatedPDFData();

    platform::PlistValue propertyListRepresentation() const;
    void loadPropertyListRepresentation(const platform::PlistValue& list);

    const std::shared_ptr<const platform::PlistData>& pdfData() const { return pdf; }
    void setPDFData(std::shared_ptr<const platform::PlistData> data) { pdf = std::move(data); }
    const platform::Ref<const platform::AttributedString>& preamble() const { return preambleText; }
    void setPreamble(platform::Ref<const platform::AttributedString> text) { preambleText = std::move(text); }
    const platform::Ref<const platform::AttributedString>& sourceText() const { return source; }
    void setSourceText(platform::Ref<const platform::AttributedString> text) { source = std::move(text); }
    const platform::Ref<const platform::Color>& color() const { return textColor; }
    void setColor(platform::Ref<const platform::Color> value) { textColor = std::move(value); }
    double pointSize() const { return size; }
    // The size and baseline keep their stored fields' ranges, as a file's fields may say anything.
    void setPointSize(double value);
    const std::optional<platform::Date>& date() const { return made; }
    void setDate(std::optional<platform::Date> value) { made = value; }
    std::int32_t mode() const { return typesetMode; }
    void setMode(std::int32_t value) { typesetMode = value; }
    const platform::Ref<platform::Image>& pdfCachedImage() const { return cachedImage; }
    void setPDFCachedImage(platform::Ref<platform::Image> image) { cachedImage = std::move(image); }
    double baseline() const { return baselineOffset; }
    void setBaseline(double value);
    const platform::Ref<const platform::Color>& backgroundColor() const { return background; }
    void setBackgroundColor(platform::Ref<const platform::Color> value) { background = std::move(value); }
    const std::optional<std::string>& title() const { return equationTitle; }
    void setTitle(std::optional<std::string> value) { equationTitle = std::move(value); }

    // The editor's mode whose source is the body of an eqnarray* environment.
    static constexpr std::int32_t kEqnarrayMode = 1;

private:
    LatexitEquation() = default;
    static std::span<const VLDStoredField<LatexitEquation>> storedFields();

    std::shared_ptr<const platform::PlistData> pdf;
    platform::Ref<const platform::AttributedString> preambleText;
    platform::Ref<const platform::AttributedString> source;
    platform::Ref<const platform::Color> textColor;
    double size = 0;
    std::optional<platform::Date> made;
    std::int32_t typesetMode = 0;
    platform::Ref<platform::Image> cachedImage;
    double baselineOffset = 0;
    platform::Ref<const platform::Color> background;
    std::optional<std::string> equationTitle;
};

// A calibrated RGB colour from four numbers (red, green, blue, alpha) separated by white space; null for
// a text under 3 characters or with a number missing.
platform::Ref<const platform::Color> colorFromAnnotationText(std::string_view text);
// data with the equation's fields written in: in front of the last cross-reference table, whose offset
// after "startxref" moves by their length, or just before the final "startxref" when the file has no
// table. Data without a "startxref" outside stream data, or whose offset is unreadable, comes back
// unchanged.
platform::PlistData annotatePDFData(const LatexitEquation& equation, std::string_view data);
