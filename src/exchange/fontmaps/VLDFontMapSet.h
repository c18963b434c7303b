#pragma once

#include "exchange/fontmaps/VLDFontMap.h"

#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

using VLDFontMaps = std::vector<platform::Ref<VLDFontMap>>;

// A named group of font maps, at most one per file type and direction, saved as one file. The program
// has one active set, which every importer and the DXF writer ask. Readers of documents ask it on their
// own threads, and a lookup may add an unmapped row, while the font-map panel edits it on the main
// thread: every operation here takes the set's lock, and code that changes a map or its rows directly
// holds lockForEditing() meanwhile.
class VLDFontMapSet : public VLDFontMapLookup, public VLDPersistence {
public:
    VLDFontMapSet() = default;
    platform::Ref<VLDFontMapSet> copy() const;

    // Held across a direct change to a map of the set or its rows, and across a write of the set's file.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lockForEditing() const;

    std::optional<std::string> nameFontMapSet() const;
    void setNameFontMapSet(std::optional<std::string> name);
    VLDFontMaps fontMapSet() const;
    // Keeps the first map of each file type and direction.
    void setFontMapSet(const VLDFontMaps& maps);
    std::int32_t fileTypeFontMapSet() const;
    void setFileTypeFontMapSet(std::int32_t type);
    std::int32_t directionFontMapSet() const;
    void setDirectionFontMapSet(std::int32_t direction);

    // True without maps or when every map is empty.
    bool isEmptyFontMapSet() const;
    platform::Ref<VLDFontMap> fontMapWithFileType(std::int32_t fileType, std::int32_t direction) const;
    // The map of that file type and direction, added empty when the set has none.
    platform::Ref<VLDFontMap> fontMapAddingFileType(std::int32_t fileType, std::int32_t direction);
    // Adds a row for a name no row of that map has, and the map when the set has none; the new row keeps
    // the default of a new row, embedded glyphs.
    void recordUnmappedFont(std::string_view name, std::int32_t fileType, std::int32_t direction);
    platform::Ref<const platform::Font> fontWithMappedName(std::string_view name, std::int32_t fileType,
                                                           std::int32_t direction, bool record,
                                                           double pointSize, bool* useEmbedded) override;
    // The character map of the row of name in the import map of the file type.
    std::optional<std::string> characterMapNameWithMappedName(std::string_view name,
                                                              std::int32_t fileType) const override;
    void setUseEmbeddedGlyphsWithMappedName(std::string_view name, std::int32_t fileType, bool use) override;
    char32_t unicodeWithCharacterMap(std::string_view mapName, std::uint16_t code) const override;

    // The focused map's rows with the focus; null without a focused map.
    platform::PlistValue pboardDictionaryWithRows(const std::set<std::size_t>& rows) const;
    // Pastes into the map the dictionary names, made when missing; false, with the set unchanged, when
    // the dictionary names no direction or no file type of a font map, or holds no sound rows.
    bool pasteRow(std::size_t row, const platform::PlistValue& dictionary, VLDRowPaste paste);

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The extensions of the file types the panel offers: "dxf", "eps", "pdf", "svg".
    static const std::vector<std::string>& fontMapFileTypeNames();
    // Whether a code is a file type that has font maps: those four and the program's own drawings.
    static bool isFontMapFileType(std::int32_t fileType);

private:
    platform::Ref<VLDFontMap> findMap(std::int32_t fileType, std::int32_t direction) const;
    static std::span<const VLDStoredField<VLDFontMapSet>> storedFields();

    mutable std::recursive_mutex access;
    std::optional<std::string> name;
    VLDFontMaps maps;
    std::int32_t focusFileType = kDocumentTypeSVG;
    std::int32_t focusDirection = kFontMapDirectionImport;
};
