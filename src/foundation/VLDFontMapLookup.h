#pragma once

#include "platform/Font.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Document type code of the program's own drawings, as the font maps key them.
inline constexpr std::int32_t kVLDDrawingFileType = 78547;
// Directions of a font map: names written into exported files, and names read from imported ones.
inline constexpr std::int32_t kFontMapDirectionExport = 8734;
inline constexpr std::int32_t kFontMapDirectionImport = 8735;

// What readers of stored text ask of the application's font maps, which translate font names of other
// programs' files into installed fonts, one map per file type and direction. The font map set of the
// export layer answers it once the shell installs it (VLDProgramFonts.h). Readers on background threads
// ask it too, so implementations keep their records of unmapped names behind a lock.
class VLDFontMapLookup : public platform::Object {
public:
    // The installed font the map for fileType and direction gives name; null when there is none, and
    // then, when record is set and no row has the name, the name is recorded as unmapped. useEmbedded,
    // when given, is set only when a row has the name: true when that row asks for the glyphs the file
    // embeds, so a caller tells that answer from a missing row by setting it false first.
    virtual platform::Ref<const platform::Font> fontWithMappedName(std::string_view name,
                                                                   std::int32_t fileType,
                                                                   std::int32_t direction, bool record,
                                                                   double pointSize, bool* useEmbedded) = 0;
    // The character map of the row of name in the import map of fileType; none without such a row.
    virtual std::optional<std::string> characterMapNameWithMappedName(std::string_view name,
                                                                      std::int32_t fileType) const {
        (void)name, (void)fileType;
        return std::nullopt;
    }
    // Sets whether the row of name in the import map of fileType asks for embedded glyphs; nothing
    // without such a row.
    virtual void setUseEmbeddedGlyphsWithMappedName(std::string_view name, std::int32_t fileType, bool use) {
        (void)name, (void)fileType, (void)use;
    }
    // The character the shared character map of that name gives a byte code; 0 when no map has the name.
    virtual char32_t unicodeWithCharacterMap(std::string_view mapName, std::uint16_t code) const {
        (void)mapName, (void)code;
        return 0;
    }
};
