#include "images/LatexitEquation.h"

#include "foundation/VLDAttrStrArchive.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredTimeStamp.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <algorithm>
#include <climits>

using platform::PlistValue;
using platform::Ref;

namespace {

// Digits the stored numbers are written with.
constexpr std::int32_t kEquationSizeDigits = 3;
constexpr std::int32_t kEquationModeDigits = 1;

void setIfPresent(PlistValue* list, std::string_view key, PlistValue value) {
    if (!value.isNull())
        list->set(std::string(key), std::move(value));
}

PlistValue keyedTextData(const Ref<const platform::AttributedString>& text) {
    if (!text)
        return {};
    std::optional<platform::PlistData> data = keyedAttributedStringData(text);
    return data ? PlistValue::data(std::move(*data)) : PlistValue();
}

Ref<const platform::Color> storedColor(const PlistValue& value) {
    return value.isNull() ? nullptr : colorFromPropertyList(value);
}

} // namespace

Ref<LatexitEquation> LatexitEquation::make() {
    return Ref<LatexitEquation>::adopt(new LatexitEquation());
}

Ref<LatexitEquation> LatexitEquation::copy() const {
    Ref<LatexitEquation> copied = make();
    copied->pdf = pdf;
    copied->preambleText = preambleText;
    copied->source = source;
    copied->textColor = textColor;
    copied->size = size;
    copied->made = made;
    copied->typesetMode = typesetMode;
    copied->baselineOffset = baselineOffset;
    copied->background = background;
    copied->equationTitle = equationTitle;
    return copied;
}

std::shared_ptr<const platform::PlistData> LatexitEquation::annotatedPDFData() {
    static constexpr std::string_view kPreambleField = "/Preamble (ESannop";
    if (!pdf)
        return nullptr;
    const std::string_view bytes(reinterpret_cast<const char*>(pdf->data()), pdf->size());
    if (bytes.find(kPreambleField) != std::string_view::npos)
        return pdf;
    pdf = std::make_shared<const platform::PlistData>(annotatePDFData(*this, bytes));
    return pdf;
}

PlistValue LatexitEquation::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    if (pdf)
        list.set("pdfData", PlistValue::data(*pdf));
    setIfPresent(&list, "preamble", keyedTextData(preambleText));
    setIfPresent(&list, "sourceText", keyedTextData(source));
    if (textColor)
        setIfPresent(&list, "color", colorToPropertyList(textColor.get()));
    list.set("pointSize", PlistValue::string(decimalStringWithPrecision(kEquationSizeDigits, size)));
    if (made)
        list.set("date", PlistValue::string(storedTimeStampString(*made)));
    list.set("mode", PlistValue::string(decimalStringWithPrecision(kEquationModeDigits, typesetMode)));
    list.set("baseline", PlistValue::string(decimalStringWithPrecision(kEquationSizeDigits, baselineOffset)));
    if (background)
        setIfPresent(&list, "backgroundColor", colorToPropertyList(background.get()));
    if (equationTitle)
        list.set("title", PlistValue::string(*equationTitle));
    return list;
}

void LatexitEquation::loadPropertyListRepresentation(const PlistValue& list) {
    if (const platform::PlistData* data = list["pdfData"].asData())
        pdf = std::make_shared<const platform::PlistData>(*data);
    if (!list["preamble"].isNull())
        preambleText = attributedStringFromKeyedData(list["preamble"]);
    if (!list["sourceText"].isNull())
        source = attributedStringFromKeyedData(list["sourceText"]);
    if (!list["color"].isNull())
        textColor = storedColor(list["color"]);
    if (!list["mode"].isNull())
        typesetMode = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(list["mode"].integerValue(), INT32_MIN, INT32_MAX));
    if (!list["pointSize"].isNull())
        size = list["pointSize"].doubleValue();
    if (!list["baseline"].isNull())
        baselineOffset = list["baseline"].doubleValue();
    if (!list["backgroundColor"].isNull())
        background = storedColor(list["backgroundColor"]);
    if (list["title"].isString())
        equationTitle = std::string(list["title"].stringValue());
    if (list["date"].isString())
        made = storedTimeStampFromString(list["date"].stringValue());
}
