/*
 * Writes a colour to an archive stream and reads it back. Each record starts with a byte for the
 * kind, which alone decides what follows: bare components, a named colour with its resolved
 * colour, or a pattern with its image. No field counts or labels are stored, so encodeColor and
 * decodeColor must agree on the order and number of values for every kind.
 */
#include "platform/ArchiveCodecs.h"

#include "platform/ArchiveStream.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <fmt/format.h>

namespace platform::archive {
namespace {

// The colour kinds stored after the colour tag.
enum class ColorKind : std::uint8_t {
    // These numbers are the bytes in the stream; renumbering one would make existing archives read
    // as another kind.
    calibratedRGB = 0,
    deviceRGB = 1,
    calibratedWhite = 2,
    deviceWhite = 3,
    deviceCMYK = 4,
    named = 5,
    pattern = 6,
};

Ref<Object> adoptColor(Ref<const Color> color) {
    // Freshly made and not shared: handing it out as a plain object drops nothing but the const.
    return Ref<Object>::retaining(const_cast<Color*>(color.get()));
}

} // namespace

void encodeColor(const Color& color, ArchiveWriter& writer) {
    const std::string& space = color.colorSpaceName();
    // Assigned in every branch but the last, which returns, so an unsupported space fails before a
    // byte of the record is written.
    ColorKind kind;
    if (space == kCalibratedRGBColorSpace)
        kind = ColorKind::calibratedRGB;
    else if (space == kDeviceRGBColorSpace)
        kind = ColorKind::deviceRGB;
    else if (space == kCalibratedWhiteColorSpace)
        kind = ColorKind::calibratedWhite;
    else if (space == kDeviceWhiteColorSpace)
        kind = ColorKind::deviceWhite;
    else if (space == kDeviceCMYKColorSpace)
        kind = ColorKind::deviceCMYK;
    else if (space == kNamedColorSpace)
        kind = ColorKind::named;
    else if (space == kPatternColorSpace)
        kind = ColorKind::pattern;
    else
        return writer.fail(fmt::format("Colours of the space \"{}\" cannot be archived.", space));
    writer.writeByte(static_cast<std::uint8_t>(kind));
    if (kind == ColorKind::named) {
        writer.writeString(color.catalogName());
        writer.writeString(color.colorName());
        writer.writeDouble(color.alphaComponent());
        // The resolved colour goes through the writer's general object path, and decodeColor reads
        // it back with readObject.
        writer.writeObject(color.resolved());
    } else if (kind == ColorKind::pattern) {
        writer.writeDouble(color.alphaComponent());
        // A pattern colour without an image is kept as an empty image.
        const Ref<Image>& image = color.patternImage();
        encodeImage(image ? *image : *make<Image>(), writer);
    } else {
        // The count is not stored; decodeColor expects 4 values for RGB, 2 for white and 5 for
        // CMYK, the last of each being alpha.
        for (double c : color.components())
            writer.writeDouble(c);
    }
}

Ref<Object> decodeColor(ArchiveReader& reader) {
    std::uint8_t kindByte = 0;
    if (!reader.readByte(&kindByte))
        return nullptr;
    // The enum has a fixed underlying type, so any byte converts validly; one that matches no case
    // drops out of the switch to the failure at the end.
    auto kind = static_cast<ColorKind>(kindByte);
    auto components = [&](int count, std::vector<double>* values) {
        // Sized before reading, so once this returns true the indexing in the cases below stays in
        // range. The first failed read stops the loop.
        values->resize(static_cast<std::size_t>(count));
        for (double& v : *values)
            if (!reader.readFiniteDouble(&v))
                return false;
        return true;
    };
    std::vector<double> values;
    switch (kind) {
    case ColorKind::calibratedRGB:
    case ColorKind::deviceRGB:
        if (!components(4, &values))
            return nullptr;
        return adoptColor(kind == ColorKind::calibratedRGB
                              ? Color::calibratedRGB(values[0], values[1], values[2], values[3])
                              : Color::deviceRGB(values[0], values[1], values[2], values[3]));
    case ColorKind::calibratedWhite:
    case ColorKind::deviceWhite:
        if (!components(2, &values))
            return nullptr;
        return adoptColor(kind == ColorKind::calibratedWhite ? Color::calibratedWhite(values[0], values[1])
                                                             : Color::deviceWhite(values[0], values[1]));
    case ColorKind::deviceCMYK:
        if (!components(5, &values))
            return nullptr;
        return adoptColor(Color::deviceCMYK(values[0], values[1], values[2], values[3], values[4]));
    case ColorKind::named: {
        std::string catalog, name;
        double alpha = 1;
        Ref<const Color> resolved;
        // The short-circuiting tests also fix the read order, which has to match the writes:
        // catalog, name, alpha, resolved colour.
        if (!reader.readString(&catalog) || !reader.readString(&name) || !reader.readFiniteDouble(&alpha) ||
            !reader.readObject(&resolved))
            return nullptr;
        // The factory takes no alpha, so the stored one is applied to the colour it returns;
        // patterns below do likewise.
        return adoptColor(Color::named(catalog, name, resolved)->colorWithAlphaComponent(alpha));
    }
    case ColorKind::pattern: {
        double alpha = 1;
        if (!reader.readFiniteDouble(&alpha))
            return nullptr;
        // Mirrors encodeImage, which was called directly rather than through writeObject. A
        // pattern saved without an image comes back with an empty one, not with null.
        const Ref<Image> image = decodeImageBody(reader);
        if (!image)
            return nullptr;
        return adoptColor(Color::patternWithImage(image)->colorWithAlphaComponent(alpha));
    }
    }
    // Reached only by a byte outside the listed kinds, since every case returns; a byte of 9
    // reports "Unknown colour kind 9."
    reader.fail(fmt::format("Unknown colour kind {}.", kindByte));
    return nullptr;
}

} // namespace platform::archive
