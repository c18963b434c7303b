/*
 * Writes a font to the archive stream as three names and a size, and reads it back as an installed
 * font; the registration ties both functions to the font tag.
 */
#include "foundation/VLDFontArchive.h"

#include "platform/ArchiveStream.h"
#include "platform/Font.h"

#include <mutex>
#include <string>

using platform::Font;
using platform::Ref;

namespace {

void encodeFont(const Font& font, platform::ArchiveWriter& writer) {
    writer.writeString(font.familyName());
    writer.writeString(font.faceName());
    writer.writeString(font.fontName());
    writer.writeDouble(font.pointSize());
}

Ref<Font> decodeFont(platform::ArchiveReader& reader) {
    std::string family, face, name;
    double size = 0;
    // The reads must follow the order in which encodeFont writes.
    if (!reader.readString(&family) || !reader.readString(&face) || !reader.readString(&name) ||
        !reader.readFiniteDouble(&size))
        return nullptr;
    Ref<const Font> font = Font::withName(name, size);
    // A font found by name but in another family is dropped for a lookup by family and face.
    if (!font || font->familyName() != family)
        font = Font::withFamilyAndFace(family, face, size);
    if (!font) {
        reader.fail("The archived font is not installed.");
        return nullptr;
    }
    // Fonts are immutable and shared; the stream hands objects out without const.
    return Ref<Font>::retaining(const_cast<Font*>(font.get()));
}

} // namespace

void registerFontArchiveCoder() {
    static std::once_flag once;
    // Threads may call this at the same time; the coder is still registered a single time.
    std::call_once(once, [] {
        platform::ArchiveRegistry::registerClass<Font>(kFontArchiveTag, "Font", encodeFont, decodeFont);
    });
}
