/*
 * Keeps a typeset equation's values and moves them to and from a property list. One static table
 * pairs each stored key with a way to write and read it; saving and loading both walk that table,
 * so the two directions stay in step. Text and colours pass through small helpers that turn a
 * missing object into a missing key. The PDF bytes sit in a shared immutable buffer, which is
 * replaced whole when the equation's fields are written into it and is never edited in place.
 */
#include "images/LatexitEquation.h"

#include "foundation/VLDAttrStrArchive.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "foundation/VLDStoredTimeStamp.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <algorithm>
#include <climits>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Digits the stored numbers are written with.
constexpr std::int32_t kEquationSizeDigits = 3;
constexpr std::int32_t kEquationModeDigits = 1;
// Sizes and baselines past these are damage: no page holds such an equation.
constexpr double kLargestPointSize = 1e4;

// A null value leaves the key out altogether, so the readers, which skip absent keys, keep what
// the equation already holds.
void setIfPresent(platform::PlistDictionary& list, std::string_view key, PlistValue value) {
    if (!value.isNull())
        list.set(std::string(key), std::move(value));
}

// Missing text and text that cannot be encoded both come back as a null value, which setIfPresent
// then drops from the list.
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

// The copy shares the PDF buffer, but annotating either equation later only repoints that
// equation's own pointer, so the other keeps its bytes. Members are carried over by hand: a new
// one must be added here, and in storedFields if it is to be saved.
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

// The size already held goes in beside the new value, together with the same 0 to 10000 range that
// the stored field uses.
void LatexitEquation::setPointSize(double value) {
    size = vld_stored::heldNumber(value, size, 0, kLargestPointSize);
}

void LatexitEquation::setBaseline(double value) {
    baselineOffset = vld_stored::heldReal(value, baselineOffset);
}

std::shared_ptr<const platform::PlistData> LatexitEquation::annotatedPDFData() {
    static constexpr std::string_view kPreambleField = "/Preamble (ESannop";
    if (!pdf)
        return nullptr;
    const std::string_view bytes(reinterpret_cast<const char*>(pdf->data()), pdf->size());
    // A plain byte search for the marker decides whether the fields are already in, so repeated
    // calls do not write them twice.
    if (bytes.find(kPreambleField) != std::string_view::npos)
        return pdf;
    // The view points into the old buffer. The new data is built completely before the assignment
    // lets go of that buffer, so the view stays valid while it is read. Other holders of the old
    // pointer still see the bytes without the fields.
    pdf = std::make_shared<const platform::PlistData>(annotatePDFData(*this, bytes));
    return pdf;
}

// The key strings are the saved format: renaming one makes values stored under the old name
// unreadable. The cached image has no entry, so it is not saved. The table is static, which keeps
// the returned span valid after the call.
std::span<const VLDStoredField<LatexitEquation>> LatexitEquation::storedFields() {
    using Field = VLDStoredField<LatexitEquation>;
    using E = LatexitEquation;
    static constexpr Field table[] = {
        Field::custom(
            "pdfData",
            [](const E& equation, PlistDictionary& list, std::string_view key) {
                if (equation.pdf)
                    list.set(std::string(key), PlistValue::data(*equation.pdf));
            },
            [](E& equation, const PlistValue& list, std::string_view key) {
                // The pointer belongs to the list, so the bytes are copied into a buffer of the
                // equation's own. An entry of another type gives null and leaves the present PDF
                // alone.
                if (const platform::PlistData* data = list[key].asData())
                    equation.pdf = std::make_shared<const platform::PlistData>(*data);
            }),
        Field::custom(
            "preamble",
            [](const E& equation, PlistDictionary& list, std::string_view key) {
                setIfPresent(list, key, keyedTextData(equation.preambleText));
            },
            [](E& equation, const PlistValue& list, std::string_view key) {
                // Only an absent key keeps the present text; a key that is there replaces it with
                // whatever the decoder returns.
                if (!list[key].isNull())
                    equation.preambleText = attributedStringFromKeyedData(list[key]);
            }),
        Field::custom(
            "sourceText",
            [](const E& equation, PlistDictionary& list, std::string_view key) {
                setIfPresent(list, key, keyedTextData(equation.source));
            },
            [](E& equation, const PlistValue& list, std::string_view key) {
                if (!list[key].isNull())
                    equation.source = attributedStringFromKeyedData(list[key]);
            }),
        Field::custom(
            "color",
            [](const E& equation, PlistDictionary& list, std::string_view key) {
                // Two checks apply here: no colour writes nothing, and a colour with no property
                // list form is dropped by setIfPresent.
                if (equation.textColor)
                    setIfPresent(list, key, colorToPropertyList(equation.textColor.get()));
            },
            [](E& equation, const PlistValue& list, std::string_view key) {
                if (!list[key].isNull())
                    equation.textColor = storedColor(list[key]);
            }),
        // Infinite numbers are taken as none, as these readers always took them.
        Field::real("pointSize", &E::size)
            .withPrecision(kEquationSizeDigits)
            .inRange(0, kLargestPointSize, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::custom(
            "date",
            [](const E& equation, PlistDictionary& list, std::string_view key) {
                if (equation.made)
                    list.set(std::string(key), PlistValue::string(storedTimeStampString(*equation.made)));
            },
            [](E& equation, const PlistValue& list, std::string_view key) {
                // The date is stored as text, so an entry of another type is passed over and the
                // date already held remains.
                if (list[key].isString())
                    equation.made = storedTimeStampFromString(list[key].stringValue());
            }),
        // A mode is the editor's code; one no 32-bit code can be is taken as none.
        Field::realOf<&E::typesetMode>("mode")
            .withPrecision(kEquationModeDigits)
            .inRange(INT32_MIN, INT32_MAX, VLDOutOfRange::repaired)
            .outsideRangeAsNoNumber(),
        Field::real("baseline", &E::baselineOffset)
            .withPrecision(kEquationSizeDigits)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::custom(
            "backgroundColor",
            [](const E& equation, PlistDictionary& list, std::string_view key) {
                if (equation.background)
                    setIfPresent(list, key, colorToPropertyList(equation.background.get()));
            },
            [](E& equation, const PlistValue& list, std::string_view key) {
                if (!list[key].isNull())
                    equation.background = storedColor(list[key]);
            }),
        Field::optionalText<&E::equationTitle>("title"),
    };
    return table;
}

PlistValue LatexitEquation::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

// Custom fields whose keys are missing keep their current values, so loading into a used equation
// can mix old and new; start from a fresh one to get just the stored state.
void LatexitEquation::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
