#pragma once

#include "exchange/fontmaps/VLDFontMapRecord.h"

#include "document/DocumentTypes.h"

#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDPersistence.h"

#include "platform/Font.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

using VLDFontMapRecords = std::vector<platform::Ref<VLDFontMapRecord>>;

// How pasted rows treat the row indices they carry. Only a drag within one table moves rows; rows from
// the pasteboard may come from another map, whose indices name unrelated rows of this one.
enum class VLDRowPaste { insert, move };

// The rows that translate font names for one file type in one direction: on import a name found in a file
// gives an installed font, on export an installed font gives the name written into the file. Rows keep
// the order the user sees. Not locked itself: the set that holds it serializes every use.
class VLDFontMap : public platform::Object, public VLDPersistence {
public:
    // Rows beyond this in a file or a pasted list are not read: more than any user maps by hand.
    static constexpr std::size_t kMaxRecords = 10000;

    VLDFontMap() = default;
    platform::Ref<VLDFontMap> copy() const;

    std::int32_t fileTypeFontMap() const { return fileType; }
    void setFileTypeFontMap(std::int32_t type) { fileType = type; }
    std::int32_t directionFontMap() const { return direction; }
    void setDirectionFontMap(std::int32_t value) { direction = value; }
    const VLDFontMapRecords& fontMapRecords() const { return records; }
    VLDFontMapRecords& fontMapRecords() { return records; }
    void setFontMapRecords(VLDFontMapRecords rows) { records = std::move(rows); }

    // True unless some row has both a system name and a mapped name.
    bool isEmptyFontMap() const;
    // The first row whose name is equal, letter case included; null when none is.
    VLDFontMapRecord* fontMapRecordWithOSXName(std::string_view name) const;
    VLDFontMapRecord* fontMapRecordWithMappedName(std::string_view name) const;
    // The installed font the row of name gives. A row that asks for embedded glyphs gives null and sets
    // useEmbedded; a row without an installed font gives null and clears it; without a row useEmbedded is
    // left alone, and with record the name becomes a new unmapped row.
    platform::Ref<const platform::Font> fontWithMappedName(std::string_view name, bool record,
                                                           double pointSize, bool* useEmbedded);
    std::optional<std::string> osxFontNameWithMappedName(std::string_view name) const;
    std::optional<std::string> mappedFontNameWithOSXName(std::string_view name) const;

    // The rows at the indices, each with its index, with the map's direction and file type.
    platform::PlistValue pboardDictionaryWithRows(const std::set<std::size_t>& rows) const;
    // Inserts the rows of a row dictionary at row (the end when past it), in their order. A move first
    // takes out the rows at the indices they carry, so they land at the drop row. False, with the map
    // unchanged, when the dictionary holds no list of rows or any element is not a row.
    bool pasteRow(std::size_t row, const platform::PlistValue& dictionary, VLDRowPaste paste);

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // "Export" or "Import", or through the localized texts with localize; none for another code.
    static std::optional<std::string> directionFontMapName(std::int32_t direction, bool localize);
    // Import only for its exact name; any other text reads as Export.
    static std::int32_t directionFontMapFromString(std::string_view text, bool localize);
    // The localized names of Export and Import, in this order.
    static const std::vector<std::string>& directionFontMapNameStrings();
    // The stored names of directions and file types, as the stored forms of maps and map sets write them.
    static std::optional<std::string> storedDirectionName(std::int64_t direction);
    static std::int64_t directionOfStoredName(std::string_view name);
    static std::optional<std::string> storedFileTypeName(std::int64_t fileType);
    static std::int64_t fileTypeOfStoredName(std::string_view name);

private:
    static std::span<const VLDStoredField<VLDFontMap>> storedFields();

    std::int32_t fileType = kDocumentTypeSVG;
    std::int32_t direction = kFontMapDirectionExport;
    VLDFontMapRecords records;
};
