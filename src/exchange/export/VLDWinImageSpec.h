#pragma once

#include "foundation/VLDAttributeUsed.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;

// One Windows bitmap image of an export: its size in pixels, its colour depth and the colour list of its
// palette. BMP and ICO exports describe their images with it. Main thread only.
class VLDWinImageSpec : public VLDAttributeUsed {
public:
    // Colour depths.
    enum : std::int32_t {
        kColorDepthBlackWhite = 22971,
        kColorDepth16Colors = 22972,
        kColorDepth256Colors = 22973,
        kColorDepth16Million = 22974,
        kColorDepthXPAlpha = 22975,
    };

    // 64 × 64 at 256 colours, with the palette of the 256 best colours.
    static platform::Ref<VLDWinImageSpec> make();
    // The same values and used flag.
    platform::Ref<VLDWinImageSpec> copy() const;

    std::uint64_t widthWIS() const { return width; }
    void setWidthWIS(std::uint64_t value) { width = value; }
    std::uint64_t heightWIS() const { return height; }
    void setHeightWIS(std::uint64_t value) { height = value; }
    std::int32_t colorDepthWIS() const { return colorDepth; }
    void setColorDepthWIS(std::int32_t value) { colorDepth = value; }
    const std::optional<std::string>& colorListNameWIS() const { return colorListName; }
    void setColorListNameWIS(std::optional<std::string> value) { colorListName = std::move(value); }

    // After a depth change: the 256 or 16 best colours for those depths; other depths keep the name.
    void syncColorList();
    // Before an export: a palette depth keeps a list it can use (the best colours, its fixed list, or a
    // user list of more than one colour); any other name, or none, becomes the depth's fixed list.
    virtual void validateImageSpecWithDocument(const VLDDocument& document);

    // Depth code tables: a code's name (none outside the table); a name's code (256 colours when none
    // matches); the localised names in table order.
    static std::optional<std::string> nameFromColorDepthWIS(std::int32_t code, bool localize);
    static std::int32_t colorDepthWISFromName(std::string_view name, bool localize);
    static std::vector<std::string> colorDepthWISNames();
    // Bits of one pixel of a depth; 0 outside the table.
    static int bitsPerPixelForColorDepth(std::int32_t code);

    platform::PlistDictionary propertyListRepresentation() const;
    // Missing or unusable entries leave their fields as they are.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

protected:
    void copyImageFieldsTo(VLDWinImageSpec& copy) const;
    // The largest width or height a stored spec may name: a BMP header holds a signed 32-bit size.
    virtual std::uint64_t maximumSideWIS() const;
    static std::span<const VLDStoredField<VLDWinImageSpec>> storedFields();

private:
    std::uint64_t width = 64;
    std::uint64_t height = 64;
    std::int32_t colorDepth = kColorDepth256Colors;
    std::optional<std::string> colorListName;
};
