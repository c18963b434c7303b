#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDArchiveStoreTargetO.h"

#include "platform/Font.h"

#include <optional>
#include <span>
#include <string>

template <typename Owner> struct VLDStoredField;

// A font description kept once in the archive store: full name, family, point size and trait mask. When
// read, it becomes an installed font by name, by family, through the application's font maps, or the
// default font for new text, with the stored traits applied where the font manager can.
class VLDFont : public VLDArchiveStoreTargetO {
public:
    explicit VLDFont(OwnedByRef owned) : VLDArchiveStoreTargetO(owned) {}
    // The font's traits, size, family and full name; all zero or absent for null.
    VLDFont(OwnedByRef owned, const platform::Font* font);

    std::string_view className() const override { return "VLDFont"; }

    platform::Ref<const platform::Font> nsFont() const;

    const std::optional<std::string>& fontNameVLDFont() const { return fontName; }
    void setFontNameVLDFont(std::optional<std::string> name) { fontName = std::move(name); }
    const std::optional<std::string>& fontFamilyNameVLDFont() const { return familyName; }
    void setFontFamilyNameVLDFont(std::optional<std::string> name) { familyName = std::move(name); }
    double fontPointSize() const { return pointSize; }
    // Never below zero; no number changes nothing.
    void setFontPointSize(double size) { pointSize = vld_stored::heldLength(size, pointSize); }
    platform::FontTraitMask nsFontTraitMask() const { return traitMask; }
    void setNSFontTraitMask(platform::FontTraitMask mask) { traitMask = mask; }

    platform::PlistValue propertyListRepresentation() const override;
    // Replaces every field: a missing key reads as 0 or absent.
    void loadPropertyListRepresentation(const platform::PlistValue& reference) override;
    // Equal traits and full names, equal families where both have one, sizes within 0.005.
    bool targetMatches(const VLDArchiveHash& other) const override;

private:
    static std::span<const VLDStoredField<VLDFont>> storedFields();

    platform::FontTraitMask traitMask = 0;
    double pointSize = 0;
    std::optional<std::string> fontName;
    std::optional<std::string> familyName;
};
