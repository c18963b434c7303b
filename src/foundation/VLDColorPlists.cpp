#include "foundation/VLDColorPlists.h"

#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <optional>
#include <string>

using platform::Color;
using platform::ColorSpace;
using platform::Image;
using platform::PlistData;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// The stored rows a colour can take.
enum class Row { rgb, cmyk, white };

// A colour reduced to one stored row: the row and its values (alpha last).
struct RowValues {
    Row row = Row::rgb;
    double values[5] = {0, 0, 0, 0, 0};
};

RowValues rgbRow(const Color& c) {
    return {Row::rgb, {c.redComponent(), c.greenComponent(), c.blueComponent(), c.alphaComponent(), 0}};
}
RowValues cmykRow(const Color& c) {
    return {Row::cmyk,
            {c.cyanComponent(), c.magentaComponent(), c.yellowComponent(), c.blackComponent(),
             c.alphaComponent()}};
}
RowValues whiteRow(const Color& c) {
    return {Row::white, {c.whiteComponent(), c.alphaComponent(), 0, 0, 0}};
}

// Components of a colour in a space we do not model, taken by count: 2 white, 4 RGB, 5 CMYK.
std::optional<RowValues> customRow(const Color& color) {
    const int count = color.numberOfComponents();
    if (count != 2 && count != 4 && count != 5)
        return std::nullopt;
    const std::vector<double> components = color.components();
    RowValues row;
    row.row = count == 2 ? Row::white : count == 4 ? Row::rgb : Row::cmyk;
    for (std::size_t i = 0; i < components.size() && i < 5; ++i)
        row.values[i] = components[i];
    return row;
}

// The common models tried in order for colours no row names directly.
std::optional<RowValues> cascadeRow(const Color& color) {
    for (ColorSpace space : {ColorSpace::genericRGB(), ColorSpace::deviceRGB(), ColorSpace::sRGB()}) {
        if (Ref<const Color> converted = color.colorUsingColorSpace(space))
            return rgbRow(*converted);
    }
    if (Ref<const Color> converted = color.colorUsingColorSpace(ColorSpace::genericCMYK()))
        return cmykRow(*converted);
    for (ColorSpace space : {ColorSpace::genericGray(), ColorSpace::deviceGray()}) {
        if (Ref<const Color> converted = color.colorUsingColorSpace(space))
            return whiteRow(*converted);
    }
    if (Ref<const Color> converted = color.colorUsingColorSpace(ColorSpace::deviceCMYK()))
        return cmykRow(*converted);
    return std::nullopt;
}

// The row a colour is stored as, when any; patterns have none.
std::optional<RowValues> storedRow(const Color& color) {
    const std::string& name = color.colorSpaceName();
    if (platform::isRGBColorSpaceName(name))
        return rgbRow(color);
    if (name == platform::kDeviceCMYKColorSpace)
        return cmykRow(color);
    if (platform::isWhiteColorSpaceName(name))
        return whiteRow(color);
    if (name == platform::kPatternColorSpace)
        return std::nullopt;
    if (name != platform::kNamedColorSpace) {
        if (std::optional<RowValues> row = customRow(color))
            return row;
    }
    return cascadeRow(color);
}

// The first bitmap with pixels of the image, else one read back from the image's TIFF form.
Ref<platform::BitmapImageRep> bestBitmapOfImage(const Image& image) {
    const auto& reps = image.representations();
    if (reps.size() == 1)
        return reps[0];
    for (const Ref<platform::BitmapImageRep>& rep : reps) {
        if (rep->pixelsWide() > 0)
            return rep;
    }
    const std::vector<unsigned char> tiff = image.TIFFRepresentation();
    if (tiff.empty())
        return nullptr;
    return platform::BitmapImageRep::imageRepWithData(tiff.data(), tiff.size());
}

// The TIFF bytes of a pattern colour's tile; empty when it has none.
PlistData patternTIFFData(const Color& color) {
    const Ref<Image>& image = color.patternImage();
    if (!image)
        return {};
    Ref<platform::BitmapImageRep> bitmap = bestBitmapOfImage(*image);
    if (!bitmap)
        return {};
    return bitmap->representationUsingType(platform::BitmapFileType::tiff);
}

// A colour that no model reaches, in our typed archive stream (empty when the stream refuses it).
PlistDictionary archivedColorDictionary(const Color& color) {
    PlistData code;
    if (!platform::archivedDataWithObject(&color, &code, nullptr))
        code.clear();
    return PlistDictionary{{"ColorSpace", PlistValue::string(color.colorSpaceName())},
                           {"Code", PlistValue::data(std::move(code))}};
}

// Only our own stream is decoded, and only a colour is accepted from it; a blob another program wrote
// stays opaque and reads as no colour.
Ref<const Color> colorFromArchivedData(const PlistValue& code) {
    const PlistData* data = code.asData();
    if (!data)
        return nullptr;
    Ref<platform::Object> object;
    if (!platform::unarchiveObject(*data, &object, nullptr))
        return nullptr;
    return platform::refCast<const Color>(object);
}

PlistValue dictionaryNumber(double value) {
    return PlistValue::string(decimalStringWithPrecision(kColorDictionaryPrecision, value));
}

PlistDictionary rowDictionary(const RowValues& row) {
    const double* v = row.values;
    switch (row.row) {
    case Row::rgb:
        return {{"ColorSpace", PlistValue::string(platform::kCalibratedRGBColorSpace)},
                {"Red", dictionaryNumber(v[0])},
                {"Green", dictionaryNumber(v[1])},
                {"Blue", dictionaryNumber(v[2])},
                {"Opacity", dictionaryNumber(v[3])}};
    case Row::cmyk:
        return {{"ColorSpace", PlistValue::string(platform::kDeviceCMYKColorSpace)},
                {"Cyan", dictionaryNumber(v[0])},
                {"Magenta", dictionaryNumber(v[1])},
                {"Yellow", dictionaryNumber(v[2])},
                {"Black", dictionaryNumber(v[3])},
                {"Opacity", dictionaryNumber(v[4])}};
    case Row::white:
        return {{"ColorSpace", PlistValue::string(platform::kCalibratedWhiteColorSpace)},
                {"White", dictionaryNumber(v[0])},
                {"Opacity", dictionaryNumber(v[1])}};
    }
    return {};
}

std::string compactText(const RowValues& row) {
    std::string text;
    int count = 0;
    switch (row.row) {
    case Row::rgb:
        text = "rgb";
        count = 4;
        break;
    case Row::cmyk:
        text = "cmyk";
        count = 5;
        break;
    case Row::white:
        text = "white";
        count = 2;
        break;
    }
    char buffer[kDecimalBufferSize];
    for (int i = 0; i < count; ++i) {
        text += ' ';
        text.append(buffer, writeDecimalWithPrecision(buffer, kColorCompactPrecision, row.values[i]));
    }
    return text;
}

// The tile dictionary of a pattern colour, or nothing when no TIFF data can be made.
std::optional<PlistDictionary> patternDictionary(const Color& color) {
    PlistData tiff = patternTIFFData(color);
    if (tiff.empty())
        return std::nullopt;
    return PlistDictionary{{"Image", PlistValue::data(std::move(tiff))}};
}

enum class Form { dictionary, compact };

// Both forms store patterns and colours no model reaches alike; they differ only in how a row is written.
PlistValue storedColor(const Color* color, Form form) {
    if (!color)
        return {};
    if (color->colorSpaceName() == platform::kPatternColorSpace) {
        if (std::optional<PlistDictionary> pattern = patternDictionary(*color))
            return PlistValue::dictionary(std::move(*pattern));
    } else if (std::optional<RowValues> row = storedRow(*color)) {
        return form == Form::compact ? PlistValue::string(compactText(*row))
                                     : PlistValue::dictionary(rowDictionary(*row));
    }
    return PlistValue::dictionary(archivedColorDictionary(*color));
}

} // namespace

PlistValue colorToPropertyList(const Color* color) {
    return storedColor(color, Form::dictionary);
}

PlistValue colorToCompactPropertyList(const Color* color) {
    return storedColor(color, Form::compact);
}

Ref<const Color> colorFromPropertyList(const PlistValue& value) {
    if (value.isString())
        return colorFromCompactString(*value.asString());
    const PlistValue space = value["ColorSpace"];
    if (space.isNull()) {
        const PlistData* tiff = value["Image"].asData();
        if (!tiff || tiff->empty())
            return nullptr;
        Ref<Image> image = Image::imageWithData(tiff->data(), tiff->size());
        return image ? Color::patternWithImage(image) : nullptr;
    }
    const std::string_view name = space.stringValue();
    auto number = [&](std::string_view key) { return value[key].doubleValue(); };
    if (platform::isRGBColorSpaceName(name))
        return Color::calibratedRGB(number("Red"), number("Green"), number("Blue"), number("Opacity"));
    if (name == platform::kDeviceCMYKColorSpace)
        return Color::deviceCMYK(number("Cyan"), number("Magenta"), number("Yellow"), number("Black"),
                                 number("Opacity"));
    if (platform::isWhiteColorSpaceName(name))
        return Color::deviceWhite(number("White"), number("Opacity"));
    return colorFromArchivedData(value["Code"]);
}

Ref<const Color> colorFromCompactString(std::string_view text) {
    std::size_t numbersStart = 0;
    if (text.starts_with("rgb"))
        numbersStart = 4;
    else if (text.starts_with("white"))
        numbersStart = 6;
    else if (text.starts_with("cmyk"))
        numbersStart = 5;
    else
        return nullptr;
    // The character between the prefix and the numbers is skipped unexamined; a bare prefix has no
    // numbers.
    const std::string_view rest = numbersStart < text.size() ? text.substr(numbersStart) : std::string_view();
    double v[kNumberListLimit] = {};
    if (!parseNumberList(rest.data(), rest.size(), v, kNumberListLimit))
        return nullptr;
    switch (text[0]) {
    case 'r':
        return Color::calibratedRGB(v[0], v[1], v[2], v[3]);
    case 'w':
        return Color::deviceWhite(v[0], v[1]);
    default:
        return Color::deviceCMYK(v[0], v[1], v[2], v[3], v[4]);
    }
}

Ref<const Color> copyOfColor(const Color* color) {
    if (!color)
        return nullptr;
    const std::string& name = color->colorSpaceName();
    if (platform::isRGBColorSpaceName(name))
        return Color::calibratedRGB(color->redComponent(), color->greenComponent(), color->blueComponent(),
                                    color->alphaComponent());
    if (name == platform::kDeviceCMYKColorSpace)
        return Color::deviceCMYK(color->cyanComponent(), color->magentaComponent(), color->yellowComponent(),
                                 color->blackComponent(), color->alphaComponent());
    if (platform::isWhiteColorSpaceName(name))
        return Color::deviceWhite(color->whiteComponent(), color->alphaComponent());
    return Ref<const Color>::retaining(color);
}

Ref<const Color> copyOfColorOrGray(const Color* color) {
    if (Ref<const Color> copy = copyOfColor(color))
        return copy;
    return Color::calibratedRGB(0.5, 0.5, 0.5, 1);
}
