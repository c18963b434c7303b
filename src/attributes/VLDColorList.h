#pragma once

#include "attributes/VLDPixels.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class BitmapImageRep;
}

// One record of the working table of a bitmap's colour table: a colour and how many sampled pixels had
// it. A count of 0 marks an empty record; the used records come first.
struct VLDPixelInfo {
    RGBPixel pixel{0, 0, 0};
    std::int64_t count = 0;
};

// The program's colour lists: colour lists that keep themselves free of near-duplicates and name their
// entries after the colours. Only RGB (calibrated or device) and device CMYK colours are listed.
class VLDColorList : public platform::ColorList {
public:
    // Codes of the built-in lists that export settings store.
    static constexpr std::int32_t kWebSafeListCode = 0;
    static constexpr std::int32_t kCSSKeywordListCode = 1;
    static constexpr std::string_view kWebSafeListName = "VMD_WebSafe";
    static constexpr std::string_view kCSSKeywordListName = "VMD_CSSKeyWord";
    static constexpr std::string_view kWindows16ListName = "VMD_Windows16";
    // The application's default toolbar colour list.
    static constexpr std::string_view kHSBToolbarListName = "Velonmar";
    // Stored form: the list's own name sits beside the colour keys under this key.
    static constexpr std::string_view kColorListNameKey = "com.tobrenn.colorListName";

    explicit VLDColorList(std::string name = {}) : platform::ColorList(std::move(name)) {}

    // A list without a system name that answers name and holds the colours of the stored list of that
    // name (userColorListNamed), in order and under the same keys; empty when there is none.
    static platform::Ref<VLDColorList> withNameVLD(std::string_view name);
    // A colour table of at most limit colours that represents the bitmap: keys "AU_" and the samples,
    // opaque calibrated RGB colours. A null bitmap gives "Black" and "White".
    static platform::Ref<VLDColorList> withBitmapImageRep(const platform::BitmapImageRep* bitmap,
                                                          std::int64_t limit);

    // The list's own name when set, else the name it was made with.
    const std::string& name() const override;
    const std::optional<std::string>& vldColorListName() const { return ownName; }
    void setVLDColorListName(std::optional<std::string> name) { ownName = std::move(name); }

    // Adds color under the key made from it, unless the list already holds it or a near-duplicate
    // (colorsMatchForColorList); other colours are ignored.
    void addColor(const platform::Ref<const platform::Color>& color, bool allowDuplicates = false);
    // Removes the first near-duplicate of color (colorsMatchForColorList), and only that one.
    void dropColor(const platform::Color& color);

    // The own name under kColorListNameKey and every colour in its dictionary form under its key.
    platform::PlistValue propertyListRepresentation() const;
    // Replaces name and colours with those of list; values that are no colour set nothing.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

    // The built-in lists, made on first use and kept for the run. A stored list of the same name wins;
    // otherwise the list is built and saved to the user's colour folder. Windows 16 is never saved here.
    static const platform::Ref<VLDColorList>& webSafeColorList();
    static const platform::Ref<VLDColorList>& cssKeywordColorList();
    static const platform::Ref<VLDColorList>& windows16ColorList();
    static const platform::Ref<VLDColorList>& velonmarHSBToolbarColorList();
    // Forgets the built-in lists made so far, as a new run would (VLDColorListExt::forgetRunState).
    static void forgetBuiltInLists();
    // The list name of a code; nothing for other codes.
    static std::optional<std::string_view> nameFromVLDColorList(std::int32_t code);
    // kCSSKeywordListCode for its name, kWebSafeListCode for any other text.
    static std::int32_t colorListFromString(std::string_view name);

    // Names of colours: "RGB_" or "CMYK_" and two upper-case hex digits per component (× 255,
    // truncated), two more for an alpha below 1. colorNameWithColor is null outside RGB and device CMYK.
    static std::string colorNameWithRGBColor(const platform::Color& color);
    static std::string colorNameWithCMYKColor(const platform::Color& color);
    static std::optional<std::string> colorNameWithColor(const platform::Color& color);
    static std::string colorNameWithPixelInfo(const VLDPixelInfo& info);

    // The steps of the bitmap colour table, public so that each can be checked on its own.
    using PixelInfoTable = std::vector<VLDPixelInfo>;
    // 1, 2, 4 or 8: every that-many-th pixel is sampled per pass.
    static int sampleSpacerWithImageSize(std::int64_t pixelCount);
    static void loadBlackAndWhiteToPixelInfoTable(PixelInfoTable& table);
    // Samples every pixel of an RGB or RGBA bitmap into the table until it is full.
    static void buildFromBitmap(const platform::BitmapImageRep& bitmap, PixelInfoTable& table, int spacer);
    static std::size_t tableCountWithPixelInfoTable(const PixelInfoTable& table);
    // Records first to last by count, largest first; equal counts keep their order.
    static void sortPixelInfo(PixelInfoTable& table, std::size_t first, std::size_t last);
    // One merge pass over the records lowIndex + 1 … lastIndex; answers the new count.
    static std::size_t dropPixelInfo(PixelInfoTable& table, std::size_t lowIndex, int bits,
                                     std::size_t lastIndex, std::size_t finalSize);
    static void compressPixelInfoTable(PixelInfoTable& table, std::size_t startSize, std::size_t finalSize);
    void constructColorListFromPixelInfoTable(const PixelInfoTable& table, std::size_t colorCount);
    // One diagnostic line per used record.
    static std::string dumpPixelInfo(const PixelInfoTable& table);

private:
    std::optional<std::string> ownName;
};

// Whether a colour can be listed: calibrated or device RGB, or device CMYK.
bool colorIsListable(const platform::Color& color);
// The same colour for a colour list: the same space name and every listed component (red, green, blue
// and alpha; or cyan, magenta, yellow, black and alpha) within 1/128; the same object always matches.
bool colorsMatchForColorList(const platform::Color& a, const platform::Color& b);

// Keys for a new entry of list: the colour's name (VLDColorList::colorNameWith…); when list already
// uses that key, "_" and the first free counter 01 to 99 is added. When all 99 are taken the plain key
// is answered.
std::string rgbNameWithColor(const platform::ColorList& list, const platform::Color& color);
std::string cmykNameWithColor(const platform::ColorList& list, const platform::Color& color);
