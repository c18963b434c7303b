#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <span>
#include <string>

template <typename Owner> struct VLDStoredField;

// One row of a font map: a font name as a foreign file writes it and the installed font it stands for.
// An import row may instead ask for the glyphs the file embeds, and may name a character map that turns
// the font's codes into Unicode text.
class VLDFontMapRecord : public platform::Object, public VLDPersistence {
public:
    VLDFontMapRecord() = default;
    platform::Ref<VLDFontMapRecord> copy() const;

    const std::optional<std::string>& osxNameFontMap() const { return osxName; }
    void setOSXNameFontMap(std::optional<std::string> name) { osxName = std::move(name); }
    const std::optional<std::string>& mappedNameFontMap() const { return mappedName; }
    void setMappedNameFontMap(std::optional<std::string> name) { mappedName = std::move(name); }
    const std::optional<std::string>& characterMapName() const { return charMapName; }
    void setCharacterMapName(std::optional<std::string> name) { charMapName = std::move(name); }
    bool useEmbeddedGlyphs() const { return embeddedGlyphs; }
    void setUseEmbeddedGlyphs(bool use) { embeddedGlyphs = use; }

    // The embedded-glyph flag is written only for rows without a character map: a row that converts its
    // text through a map always uses an installed font.
    platform::PlistValue propertyListRepresentation() const override;
    // Values of the wrong type read as absent.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDFontMapRecord>> storedFields();

    std::optional<std::string> osxName;
    std::optional<std::string> mappedName;
    std::optional<std::string> charMapName;
    bool embeddedGlyphs = true;
};
