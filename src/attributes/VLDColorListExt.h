#pragma once

#include "attributes/VLDPixels.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Menu.h"
#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class BitmapImageRep;
class Image;
} // namespace platform

// User colour-list files. Each list is one file in the folder "Colors" of the application support
// folder, named after the list with its last extension replaced by "clr", in our colour-list file format.

// The user file of a list name. The name's last extension is dropped, then "/" and control characters
// become "_" and a leading "." does too, so that no name reaches outside the folder or hides its file.
// Nothing for an empty name.
std::optional<std::filesystem::path> userColorListFilePath(std::string_view name);
// The lists the desktop shares, then the lists of the user files ("clr" in any case), in listing order,
// each named after its file without the extension; unreadable files are left out.
std::vector<platform::Ref<platform::ColorList>> availableColorListsWithUserFiles();
// Writes the list to its user file, making the folder when it is missing; a failure is shown in an alert
// and answered false. A list without a name is not saved.
bool saveColorListToUserFolder(const platform::ColorList& list);
// The shared list of that name when it holds colours, else the list of its user file (named as asked)
// when that holds colours; null otherwise.
platform::Ref<platform::ColorList> userColorListNamed(std::string_view name);
platform::Ref<platform::ColorList> emptyColorListNamed(std::string_view name);
// Deletes the user file of that name; failures are ignored.
void removeUserColorListFile(std::string_view name);

// What the program does with colour lists as a whole: pattern lists and the built-in lists, palettes
// (colour tables and index bitmaps), and colour-list menus.
class VLDColorListExt {
public:
    // Pattern lists and their installation.
    static bool potentialPatternList(const platform::ColorList& list);
    static std::vector<platform::Ref<platform::ColorList>> availablePatternColorLists();
    static std::vector<platform::Ref<platform::ColorList>> availableNonPatternColorLists();
    static void installDefaultPatternColorListWithName(std::string_view name);
    // Once per run: every default list that has a builder and no file yet gets its file.
    static void installDefaultPatternColorList();
    static const std::vector<std::string>& defaultColorListNames();
    static const std::string& defaultColorListName();
    static platform::Ref<platform::ColorList> defaultPatternColorListWithName(std::string_view name);
    // A pattern colour tiled with the resource image of that name; without it the colour has no tile.
    static platform::Ref<const platform::Color> patternColorFromName(std::string_view imageName);
    // Whether lists offer the colour: a pattern colour only while it has its tile, since one without
    // would fill grey. Every list the program builds or reads passes through removeColorsNotOffered,
    // which answers how many entries it dropped.
    static bool offersColor(const platform::Color& color);
    static std::size_t removeColorsNotOffered(platform::ColorList& list);
    // The folder holding the resource images ("<name>.png") and resource colour-list files
    // ("<name>.clr"); the application sets it at start-up. Until then no resource is found.
    static void setResourceFolder(std::filesystem::path folder);
    // The resource colour-list file of that name, named so; null when there is none.
    static platform::Ref<platform::ColorList> resourceColorListNamed(std::string_view name);
    // Forgets the lists remembered and the installation done in this run, as a new run would.
    static void forgetRunState();

    // Built-in lists. The cached builders and wrappers keep their answer for the run; the saving
    // builders (nu…) answer the stored list of their name or build and save a new one.
    static platform::Ref<platform::ColorList> vldBuildBrickColorList();
    static platform::Ref<platform::ColorList> vldBuildMetalColorList();
    static platform::Ref<platform::ColorList> vldBuildShimmerColorList();
    static platform::Ref<platform::ColorList> vldBuildStoneColorList();
    static platform::Ref<platform::ColorList> vldBuildTextureColorList();
    static platform::Ref<platform::ColorList> vldBuildWoodColorList();
    static platform::Ref<platform::ColorList> vldBuildBlocksColorList();
    static platform::Ref<platform::ColorList> vldBuildCheckerColorList();
    static platform::Ref<platform::ColorList> vldBuildCrossColorList();
    static platform::Ref<platform::ColorList> vldBuildDotColorList();
    static platform::Ref<platform::ColorList> vldBuildLinesColorList();
    static platform::Ref<platform::ColorList> vldBuildRipplesColorList();
    static platform::Ref<platform::ColorList> vldBuildSlantsColorList();
    static platform::Ref<platform::ColorList> vldBuildSquaresColorList();
    static platform::Ref<platform::ColorList> vldBuildMacDrawOrigColorList();
    static platform::Ref<platform::ColorList> vldBuildMacDrawIIColorList();
    static platform::Ref<platform::ColorList> vldBuildClarisDrawColorList();
    static platform::Ref<platform::ColorList> vldBuildAppleWorksWallpaperColorList();
    static platform::Ref<platform::ColorList> vldBuildPatternToolbarColorList();
    static platform::Ref<platform::ColorList> vldBuildTextureToolbarColorList();
    static platform::Ref<platform::ColorList> vldBuildWindows16ColorList();
    static platform::Ref<platform::ColorList> vldBuildDXFHatchColorList();
    static platform::Ref<platform::ColorList> nuClarisDrawColorList();
    static platform::Ref<platform::ColorList> nuPatternToolbarColorList();
    static platform::Ref<platform::ColorList> nuTextureToolbarColorList();
    static platform::Ref<platform::ColorList> nuWindows16ColorList();
    static platform::Ref<platform::ColorList> nuDXFColorList();
    // Red, green and blue of entry index (0…255) of the DXF colour index, as built in: the DXF list
    // above is made from these, but a stored list of its name may have been changed by the user.
    static RGBPixel dxfIndexColorBytes(int index);

    // Palettes. A colour table holds 3 bytes (red, green, blue) per entry in list order.
    static constexpr std::size_t kNotFound = std::size_t(INT64_MAX);
    // The key's position, or kNotFound.
    static std::size_t indexForKey(const platform::ColorList& list, std::string_view key);
    // A copy under a new name whose colours stand in reverse order (each is inserted at the front).
    static platform::Ref<platform::ColorList> duplicateWithNewName(const platform::ColorList& list,
                                                                   std::string name);
    static std::vector<std::uint8_t> rgbColorTableData(const platform::ColorList& list);
    // 2^colorTableBitsForSize(wanted) entries, zero-filled, then the first colours of the list.
    static std::vector<std::uint8_t> colorTableWithColorTableSize(const platform::ColorList& list,
                                                                  std::int64_t wantedSize);
    // The nearest entry of the table's first entryCount entries; the search starts from the entry found
    // last (one remembered index per thread for the RGBA search and nearestColorTableIndex, one for the
    // RGB search).
    static std::uint8_t indexForRGBAPixel(RGBAPixel pixel, std::span<const std::uint8_t> table,
                                          std::size_t entryCount);
    static std::uint8_t indexForRGBPixel(RGBPixel pixel, std::span<const std::uint8_t> table,
                                         std::size_t entryCount);
    // One byte per pixel, rows packed; nothing for a bitmap that is not 8-bit meshed RGB or RGBA.
    static std::optional<std::vector<std::uint8_t>>
    indexBitmapFromRGBAImageRep(const platform::ColorList& list, const platform::BitmapImageRep& bitmap,
                                std::int64_t wantedSize);
    static std::optional<std::vector<std::uint8_t>>
    indexBitmapFromRGBImageRep(const platform::ColorList& list, const platform::BitmapImageRep& bitmap,
                               std::int64_t wantedSize);
    static std::optional<std::vector<std::uint8_t>>
    indexBitmapFromBitmapRep(const platform::ColorList& list, const platform::BitmapImageRep& bitmap,
                             std::int64_t wantedSize);

    // Menus. Swatches are at least 4 points a side.
    static platform::Ref<platform::Image> menuImageWithColor(const platform::Color& color,
                                                             platform::Size size);
    // Sets the image of item offset + i of the pop-up's menu to the swatch of colour i.
    static void addColorsToPopup(const platform::ColorList& list, platform::Menu& popup, std::size_t offset,
                                 platform::Size swatchSize);
    // Marks the key's colour in a two-level menu of groups whose colour items carry tags whose value
    // modulo 1000 is the colour's position; the item gets the colour's 32 × 16 swatch.
    static void selectMenu(const platform::ColorList& list, platform::MenuItem& item, std::string_view key);
    // One item per colour, titled with its key (localised when asked), with the action and an 8 × 16
    // swatch.
    static void addColorsToMenu(const platform::ColorList& list, platform::Menu& menu,
                                const platform::MenuItem::Action& action, bool localize);

private:
    static void forgetRememberedLists();
};

// The nearest entry by channel and chroma distance; shares its remembered index with the RGBA search.
std::uint8_t nearestColorTableIndex(RGBPixel pixel, std::span<const std::uint8_t> table,
                                    std::size_t entryCount);
