// The colour lists the program builds in code: tile-pattern families and palettes, the toolbar lists, the
// Windows colours and the DXF colour index.
#include "attributes/VLDColorListExt.h"

#include "attributes/VLDPixelFunctions.h"
#include "foundation/VLDLocalization.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

using platform::Color;
using platform::ColorList;
using platform::Ref;

namespace {

// A pattern entry: the resource image of the tile and the key it is listed under.
struct PatternEntry {
    // Owned strings, since the numbered builders format these names at run time and the entries
    // outlive the temporaries they come from.
    std::string image;
    std::string key;
};
using Entries = std::vector<PatternEntry>;

// The views point at string literals, which last for the whole run; text built at run time must
// not be put in a Family.
struct Family {
    std::string_view listName;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
};

// The localised word the Slants and Squares lists begin with.
std::string dashWord() {
    // Asked for at each call instead of being held in the static table, so a list takes the word
    // that localisation gives at the time it is built.
    return localizedAppString("Dash");
}

Entries familyEntries(std::string_view listName);

const std::vector<Family>& families() {
    // Order matters as well as content: patternToolbarEntries numbers the images of Blocks through
    // Squares by their position here, so an entry added, removed or moved in those families shifts
    // the Toolbar_ keys of the ones after it.
    static const std::vector<Family> all = {
        {"Brick.vmdraw",
         {{"Brick_Ancient", "Ancient"},
          {"Brick_Bricks", "Bricks"},
          {"Brick_Herring", "HerringBone"},
          {"Brick_Old", "Old"},
          {"Brick_Red", "Red"},
          {"Brick_Yellow", "Yellow"}}},
        {"Metal.vmdraw",
         {{"Metal_Bamboo", "Bamboo"},
          {"Metal_Brushed", "Brushed"},
          {"Metal_Cast", "Cast"},
          {"Metal_Curtain", "Curtain"},
          {"Metal_Foil", "Foil"},
          {"Metal_Nails", "Nails"},
          {"Metal_Patch", "Patch"}}},
        {"Shimmer.vmdraw",
         {{"Shimmer_BlueWater", "Blue Water"},
          {"Shimmer_ClearWater", "Clear Water"},
          {"Shimmer_PoolWater", "Pool Water"},
          {"Shimmer_Cinder", "Cinder"},
          {"Shimmer_HotCoals", "Hot Coals"},
          {"Shimmer_PurpleBoil", "Purple Boil"},
          {"Shimmer_PurpleSmoke", "Purple Smoke"}}},
        {"Stone.vmdraw",
         {{"Stone_Column", "Column"},
          {"Stone_Granite", "Granite"},
          {"Stone_Gravel", "Gravel"},
          {"Stone_Marble", "Marble"},
          {"Stone_OldCity", "Old City"},
          {"Stone_PeaGravel", "Pea Gravel"},
          {"Stone_Rough", "Rough"}}},
        {"Texture.vmdraw",
         {{"Texture_Bark", "Bark"},
          {"Texture_Cork", "Cork"},
          {"Texture_FineBlue", "Fine Blue"},
          {"Texture_GrayCarpet", "Gray Carpet"},
          {"Texture_GreenPlaid", "Green Plaid"},
          {"Texture_Skin", "Skin"}}},
        {"Wood.vmdraw",
         {{"Wood_Cherry", "Cherry"},
          {"Wood_FineGrain", "Fine Grain"},
          {"Wood_Inlay", "Inlay"},
          {"Wood_Lattice", "Lattice"},
          {"Wood_Panel", "Panel"},
          {"Wood_Parquet", "Parquet"},
          {"Wood_Weave", "Weave"}}},
        {"Blocks.vmdraw",
         {{"Blocks_Brick", "Brick"},
          {"Blocks_DenseTilted", "Dense Tilted"},
          {"Blocks_Diamond", "Diamond"},
          {"Blocks_TiltedBrick", "Tilted Brick"},
          {"Blocks_SparceTilted", "Sparce Tilted"}}},
        {"Checker.vmdraw",
         {{"Checker_Black", "Black"},
          {"Checker_BlackDiamond", "Black Diamond"},
          {"Checker_Flag", "Flag"},
          {"Checker_GrayDiamond", "Gray Diamond"},
          {"Checker_WhiteDiamond", "White Diamond"}}},
        {"Cross.vmdraw",
         {{"Cross_BackForth", "Back Forth"},
          {"Cross_CrissCross", "Criss Cross"},
          {"Cross_Dense", "Dense"},
          {"Cross_Dotted", "Dotted"},
          {"Cross_Faint", "Faint"},
          {"Cross_Peaked", "Peaked"},
          {"Cross_Solid", "Solid"},
          {"Cross_Sparce", "Sparce"},
          {"Cross_Xes", "Xs"}}},
        {"Dot.vmdraw",
         {{"Dot_Black", "Black"},
          {"Dot_BlackOnWhite", "Black on White"},
          {"Dot_Gray", "Gray"},
          {"Dot_SparceWhite", "Sparce White"},
          {"Dot_White", "White"},
          {"Dot_WhiteOnBlack", "White on Black"}}},
        {"Lines.vmdraw",
         {{"Lines_AcrossAlternate", "Across Alternate"},
          {"Lines_AcrossThick", "Across Thick"},
          {"Lines_Dashes", "Dashes"},
          {"Lines_DownAlternate", "Down Alternate"},
          {"Lines_DownThin", "Down Thin"}}},
        {"Ripples.vmdraw",
         {{"Ripples_BlackPeaks", "Black Peaks"},
          {"Ripples_Dense", "Dense"},
          {"Ripples_LinedPeaks", "Lined Peaks"},
          {"Ripples_ZigZag", "Zig Zag"},
          {"Ripples_Sparce", "Sparce"}}},
        // The first key of Slants and Squares is the localised "Dash", filled in by familyEntries.
        {"Slants.vmdraw",
         {{"Slants_Dash", ""},
          {"Slants_DashAlternate", "Dash Alternate"},
          {"Slants_ThickDense", "Thick Dense"},
          {"Slants_ThickSparce", "Thick Sparce"},
          {"Slants_ThinDense", "Thin Dense"},
          {"Slants_ThinSparce", "Thin Sparce"},
          {"Slants_TriAlternate", "Tri Alternate"}}},
        // Its keys are the first five of Slants, not words of its images.
        {"Squares.vmdraw",
         {{"Squares_Black", ""},
          {"Squares_Dotted", "Dash Alternate"},
          {"Squares_Tiles", "Thick Dense"},
          {"Squares_White", "Thick Sparce"},
          {"Squares_Windows", "Thin Dense"}}},
    };
    return all;
}

// A name that no family carries gives no entries, which patternList in turn answers with a null
// list.
Entries familyEntries(std::string_view listName) {
    Entries entries;
    for (const Family& family : families())
        if (family.listName == listName)
            for (const auto& [image, key] : family.entries)
                entries.push_back({std::string(image), key.empty() ? dashWord() : std::string(key)});
    return entries;
}

// Images named prefix and the numbers first to last with the given digits; keys are the image names.
Entries numberedEntries(std::string_view prefix, int first, int last, int digits) {
    Entries entries;
    for (int n = first; n <= last; ++n) {
        // The second placeholder takes its width from digits and pads with zeros: 2 with two
        // digits gives ClarisDraw_02, while one digit leaves both MacDrawII_3 and MacDrawII_52
        // unpadded.
        std::string name = fmt::format("{}{:0{}}", prefix, n, digits);
        entries.push_back({name, name});
    }
    return entries;
}

Entries macDrawOrigEntries() {
    Entries entries;
    // Keys 4 to 9 are spelled out because four of them borrow ClarisDraw images and so follow no
    // single rule.
    const std::pair<int, std::string_view> firstKeys[] = {{4, "ClarisDraw_05"}, {5, "MacDrawII_4"},
                                                          {6, "ClarisDraw_07"}, {7, "MacDrawII_6"},
                                                          {8, "ClarisDraw_12"}, {9, "ClarisDraw_14"}};
    for (const auto& [k, image] : firstKeys)
        entries.push_back({std::string(image), fmt::format("MacDrawOrig_{}", k)});
    // From here the image number is the key number less one: MacDrawOrig_10 shows MacDrawII_9 and
    // MacDrawOrig_36 shows MacDrawII_35.
    for (int k = 10; k <= 36; ++k)
        entries.push_back({fmt::format("MacDrawII_{}", k - 1), fmt::format("MacDrawOrig_{}", k)});
    return entries;
}

Entries wallpaperEntries() {
    Entries entries;
    // Each group gives twenty two-digit names, so the entries run from AW_Gonzo_00 to
    // AW_Textiles_19, a hundred in all.
    for (std::string_view group : {"Gonzo", "Object", "Paper", "Stone", "Textiles"}) {
        Entries part = numberedEntries(fmt::format("AW_{}_", group), 0, 19, 2);
        entries.insert(entries.end(), part.begin(), part.end());
    }
    return entries;
}

// The toolbar's numbers from 64 on, with the three keys that stored files and patterns carry as they
// are: 84 written "824", 101 skipped, and 103 written "Thin Toolbar_103".
constexpr int kToolbarSecondRunStart = 64;
// These constants fix numbers, not images. With the family tables as they stand, 84 falls on
// Dot_BlackOnWhite and 103 on Slants_ThinDense; a change in the tables would move the odd keys to
// other images.
constexpr int kToolbarMisspeltNumber = 84;
constexpr int kToolbarSkippedNumber = 101;
constexpr int kToolbarThinNumber = 103;

Entries patternToolbarEntries() {
    Entries entries;
    for (int n = 2; n <= 63; ++n)
        entries.push_back({fmt::format("ClarisDraw_{:02}", n), fmt::format("Toolbar_{:02}", n)});
    // The count runs on across the families: Blocks takes 64 to 68, Checker 69 to 73, Cross 74 to
    // 82, and so on up to Squares_Windows at 110.
    int number = kToolbarSecondRunStart;
    for (std::string_view family : {"Blocks.vmdraw", "Checker.vmdraw", "Cross.vmdraw", "Dot.vmdraw",
                                    "Lines.vmdraw", "Ripples.vmdraw", "Slants.vmdraw", "Squares.vmdraw"}) {
        for (const PatternEntry& entry : familyEntries(family)) {
            // Left out before number is touched, so this image uses up no number.
            // Slants_DashAlternate has 100; the next one kept, Slants_ThickSparce, then meets 101
            // and is moved on to 102 by the test below.
            if (entry.image == "Slants_ThickDense")
                continue;
            if (number == kToolbarSkippedNumber)
                ++number;
            // Numbered keys keep the entries apart where family keys would collide: Checker and
            // Dot both have a Black, Cross and Ripples both have a Dense.
            std::string key = fmt::format("Toolbar_{}", number);
            if (number == kToolbarMisspeltNumber)
                key = "Toolbar_824";
            else if (number == kToolbarThinNumber)
                key = "Thin " + key;
            entries.push_back({entry.image, key});
            ++number;
        }
    }
    return entries;
}

// The family keys are used as they are, which works because no key occurs twice among these five
// families. A family added here must keep that true.
Entries textureToolbarEntries() {
    Entries entries;
    for (std::string_view family :
         {"Brick.vmdraw", "Metal.vmdraw", "Shimmer.vmdraw", "Stone.vmdraw", "Texture.vmdraw"}) {
        Entries part = familyEntries(family);
        entries.insert(entries.end(), part.begin(), part.end());
    }
    return entries;
}

// The list of the entries whose tile image is there; none when no entry has its image.
Ref<ColorList> patternList(std::string_view name, const Entries& entries) {
    Ref<ColorList> list = platform::make<ColorList>(std::string(name));
    for (const PatternEntry& entry : entries)
        list->setColorForKey(VLDColorListExt::patternColorFromName(entry.image), entry.key);
    // The loop adds each entry without checking it; this pass then takes out those that cannot be
    // offered, so the count below covers only what is left.
    VLDColorListExt::removeColorsNotOffered(*list);
    // The null matters to the callers: the caching builders leave their slot empty and try again
    // at the next call, and savingBuilder saves nothing.
    return list->count() > 0 ? list : nullptr;
}

// The Windows colours, left column of the table first, each read by the web-safe reader.
constexpr std::pair<std::string_view, std::string_view> kWindows16[] = {
    {"Black", "WD_000000"}, {"White", "WD_FFFFFF"},  {"Red", "WD_FF0000"},    {"Yellow", "WD_FFFF00"},
    {"Lime", "WD_00FF00"},  {"Aqua", "WD_00FFFF"},   {"Blue", "WD_0000FF"},   {"Fuchsia", "WD_FF00FF"},
    {"Gray", "WD_808080"},  {"Silver", "WD_C0C0C0"}, {"Maroon", "WD_800000"}, {"Olive", "WD_808000"},
    {"Green", "WD_008000"}, {"Teal", "WD_008080"},   {"Navy", "WD_000080"},   {"Purple", "WD_800080"},
};

// Channels are whole numbers from 0 to 255, held as int so that the tables and channelByte need no
// casts; dxfIndexColorBytes narrows them at the end.
struct Rgb8 {
    int red, green, blue;
};

// Indexed directly by colour numbers 0 to 9, so the order is fixed: 0 is black, 1 red, 7 white.
constexpr Rgb8 kDXFFirstTen[] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                                 {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {255, 255, 255},
                                 {128, 128, 128}, {192, 192, 192}};
// Greys for 250 to 255, darkest first: 250 gives 51 and 255 gives 255.
constexpr int kDXFGreys[] = {51, 91, 132, 173, 214, 255};
// Brightness by the last digit of the colour number. Each value stands twice because an even digit
// uses it at full saturation and the odd digit after it at half.
constexpr double kDXFValues[] = {1, 1, 0.8, 0.8, 0.6, 0.6, 0.5, 0.5, 0.3, 0.3};
constexpr int kDXFFirstHued = 10;
constexpr int kDXFFirstGrey = 250;
// The numbers 10 to 249 make 24 groups of ten, and 24 steps of 15 degrees go once round the
// circle, the last group standing at 345.
constexpr double kDXFHueStepDegrees = 15;
// Guards the truncation to bytes against products like 0.6 × 255 landing just below a whole number.
constexpr double kByteRoundingGuard = 1e-9;

int channelByte(double channel) {
    // Cuts the fraction off instead of rounding: 0.5 gives 127.5 and so 127, not the 128 that the
    // fixed grey at index 8 has.
    return static_cast<int>(channel * 255 + kByteRoundingGuard);
}

// Hue in degrees, saturation and value in 0…1, to bytes.
Rgb8 hsvBytes(double hue, double saturation, double value) {
    // Chroma is the distance between the strongest and the weakest channel. For hue 30, saturation
    // 1 and value 0.8 it is 0.8, the sector is 0.5, x becomes 0.4 and m 0, which gives the bytes
    // 204, 102, 0.
    const double chroma = value * saturation;
    const double sector = hue / 60;
    // The middle channel: it climbs from 0 to chroma through even sectors and falls back through
    // odd ones, so neighbouring sectors meet without a jump.
    const double x = chroma * (1 - std::fabs(std::fmod(sector, 2) - 1));
    // Added to all three channels at the end, so that the strongest one comes out at exactly
    // value. At half saturation and value 1, chroma and m are both 0.5.
    const double m = value - chroma;
    double r = 0, g = 0, b = 0;
    // The cast picks the 60-degree sector and the remainder brings 360 back to sector 0. Hue must
    // not be negative; dxfColorBytes passes 0 to 345.
    switch (static_cast<int>(sector) % 6) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    return {channelByte(r + m), channelByte(g + m), channelByte(b + m)};
}

// n must lie in 0 to 255, because it indexes the tables unchecked. One caller clamps its index
// first and the other loops over exactly that range.
Rgb8 dxfColorBytes(int n) {
    // Four entries of the colour index that the hue rule does not give.
    switch (n) {
    // These cases have to come before the ranges below, which would also accept the numbers. For
    // 23 the hue rule would give 204, 127, 102, with a different green.
    case 23:
        return {204, 172, 102};
    case 132:
        return {0, 204, 153};
    case 134:
        return {0, 153, 114};
    case 185:
        return {76, 76, 153};
    default:
        break;
    }
    if (n < kDXFFirstHued)
        return kDXFFirstTen[n];
    if (n >= kDXFFirstGrey) {
        const int grey = kDXFGreys[n - kDXFFirstGrey];
        return {grey, grey, grey};
    }
    // The tens choose the hue and the last digit the shade. For 57, h is 4 and j is 7: hue 60,
    // saturation 0.5, value 0.5, which comes out as 127, 127, 63.
    const int h = (n - kDXFFirstHued) / 10;
    const int j = (n - kDXFFirstHued) % 10;
    return hsvBytes(h * kDXFHueStepDegrees, j % 2 == 0 ? 1.0 : 0.5, kDXFValues[j]);
}

// What the run remembers of each cached builder and wrapper.
struct RememberedLists {
    std::map<std::string, Ref<ColorList>, std::less<>> lists;
};

// One state shared by all the builders, made on first use. The map has no lock of its own, so
// callers must not run builders on several threads at once.
RememberedLists& remembered() {
    static RememberedLists state;
    return state;
}

// Asking for a new key adds an empty slot. Map nodes stay where they are when others are added, so
// the pointer holds while a builder runs, but clearing the map ends it.
Ref<ColorList>* slot(std::string_view builder) {
    return &remembered().lists[std::string(builder)];
}

// A family builder: builds only when no list of its name is stored, and then keeps what it built.
Ref<ColorList> familyBuilder(std::string_view builder, std::string_view name) {
    // A stored list is not returned: the answer is then null, and the caller has to take the
    // stored one itself. Once a list is kept here, storage is no longer asked until the slots are
    // cleared.
    Ref<ColorList>* kept = slot(builder);
    if (!*kept && !userColorListNamed(name))
        *kept = patternList(name, familyEntries(name));
    return *kept;
}

// A palette builder: keeps the stored list of its name, or one built when none is stored.
Ref<ColorList> paletteBuilder(std::string_view builder, std::string_view name,
                              const std::function<Entries()>& entries) {
    // Unlike familyBuilder, this one does answer with the stored list. The entries come as a
    // function so that their names are put together only when a list has to be built.
    Ref<ColorList>* kept = slot(builder);
    if (!*kept) {
        *kept = userColorListNamed(name);
        if (!*kept)
            *kept = patternList(name, entries());
    }
    return *kept;
}

// A saving builder: the stored list of its name, or a new one that is saved at once.
Ref<ColorList> savingBuilder(std::string_view name, const std::function<Ref<ColorList>()>& build) {
    // Storage is asked at each call, with nothing remembered here. A stored list also wins over
    // the tables in this file, so a change to them does not show where a list of that name is
    // already stored.
    if (Ref<ColorList> stored = userColorListNamed(name))
        return stored;
    Ref<ColorList> list = build();
    if (list)
        saveColorListToUserFolder(*list);
    return list;
}

// Puts a slot in front of a saving builder, so that storage is asked once and not at each call. A
// null answer is not remembered.
Ref<ColorList> cachedWrapper(std::string_view builder, Ref<ColorList> (*answer)()) {
    Ref<ColorList>* kept = slot(builder);
    if (!*kept)
        *kept = answer();
    return *kept;
}

} // namespace

// After this the builders ask storage again. Lists that callers still hold live on through their
// own references, but slot pointers die, so this must not run from inside a builder.
void VLDColorListExt::forgetRememberedLists() {
    remembered().lists.clear();
}

// clang-format off
Ref<ColorList> VLDColorListExt::vldBuildBrickColorList() { return familyBuilder("Brick", "Brick.vmdraw"); }
// In each of these builders the first string is the slot key, which must differ from that of all
// other builders or two lists would share a slot. The second must equal a listName in families(),
// or no entries are found.
Ref<ColorList> VLDColorListExt::vldBuildMetalColorList() { return familyBuilder("Metal", "Metal.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildShimmerColorList() { return familyBuilder("Shimmer", "Shimmer.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildStoneColorList() { return familyBuilder("Stone", "Stone.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildTextureColorList() { return familyBuilder("Texture", "Texture.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildWoodColorList() { return familyBuilder("Wood", "Wood.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildBlocksColorList() { return familyBuilder("Blocks", "Blocks.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildCheckerColorList() { return familyBuilder("Checker", "Checker.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildCrossColorList() { return familyBuilder("Cross", "Cross.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildDotColorList() { return familyBuilder("Dot", "Dot.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildLinesColorList() { return familyBuilder("Lines", "Lines.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildRipplesColorList() { return familyBuilder("Ripples", "Ripples.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildSlantsColorList() { return familyBuilder("Slants", "Slants.vmdraw"); }
Ref<ColorList> VLDColorListExt::vldBuildSquaresColorList() { return familyBuilder("Squares", "Squares.vmdraw"); }
// clang-format on

Ref<ColorList> VLDColorListExt::vldBuildMacDrawOrigColorList() {
    return paletteBuilder("MacDrawOrig", "MacDrawOrig.vmdraw", macDrawOrigEntries);
}

Ref<ColorList> VLDColorListExt::vldBuildMacDrawIIColorList() {
    // One digit means no padding, so the fifty keys run from MacDrawII_3 to MacDrawII_52.
    return paletteBuilder("MacDrawII", "MacDrawII.vmdraw",
                          [] { return numberedEntries("MacDrawII_", 3, 52, 1); });
}

Ref<ColorList> VLDColorListExt::vldBuildAppleWorksWallpaperColorList() {
    return paletteBuilder("Wallpaper", "AW_Wallpaper.vmdraw", wallpaperEntries);
}

Ref<ColorList> VLDColorListExt::vldBuildDXFHatchColorList() {
    constexpr std::string_view kName = "DXF_HATCHES";
    // Tries three sources in turn: the slot, the stored list, then the list in the program's
    // resources. If none has it the slot stays empty and the next call tries again.
    Ref<ColorList>* kept = slot("DXFHatch");
    if (!*kept) {
        *kept = userColorListNamed(kName);
        if (!*kept) {
            *kept = resourceColorListNamed(kName);
            // Only a list fresh from the resources is saved; one that came from storage is left as
            // it is.
            if (*kept)
                saveColorListToUserFolder(**kept);
        }
    }
    return *kept;
}

Ref<ColorList> VLDColorListExt::nuClarisDrawColorList() {
    // The name is given twice, once to look the list up and once to build it. Both must agree, or
    // the saved list would not be found under the name asked for.
    return savingBuilder("ClarisDraw.vmdraw", [] {
        return patternList("ClarisDraw.vmdraw", numberedEntries("ClarisDraw_", 2, 63, 2));
    });
}

Ref<ColorList> VLDColorListExt::nuPatternToolbarColorList() {
    return savingBuilder("Toolbar.vmdraw",
                         [] { return patternList("Toolbar.vmdraw", patternToolbarEntries()); });
}

Ref<ColorList> VLDColorListExt::nuTextureToolbarColorList() {
    return savingBuilder("ToolbarTextures.vmdraw",
                         [] { return patternList("ToolbarTextures.vmdraw", textureToolbarEntries()); });
}

Ref<ColorList> VLDColorListExt::nuWindows16ColorList() {
    // These are plain colours and not tiles, so patternList with its removal pass and its empty
    // check is not used.
    return savingBuilder("VMD_Windows16", [] {
        Ref<ColorList> list = platform::make<ColorList>("VMD_Windows16");
        for (const auto& [key, from] : kWindows16)
            list->setColorForKey(colorFromWebSafeName(from), key);
        return list;
    });
}

RGBPixel VLDColorListExt::dxfIndexColorBytes(int index) {
    // An index outside the table takes the nearest end: -5 reads as 0, black, and 300 as 255,
    // white. The channels already lie in 0 to 255, so the narrowing casts lose nothing.
    const Rgb8 c = dxfColorBytes(std::clamp(index, 0, 255));
    return {static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
            static_cast<std::uint8_t>(c.blue)};
}

Ref<ColorList> VLDColorListExt::nuDXFColorList() {
    return savingBuilder("DXF.vmdraw", [] {
        Ref<ColorList> list = platform::make<ColorList>("DXF.vmdraw");
        // Uses the same function as dxfIndexColorBytes, so a newly built list and the direct
        // lookup agree on each number. Keys are padded to three digits, from DXF_000 to DXF_255.
        for (int n = 0; n < 256; ++n) {
            const Rgb8 c = dxfColorBytes(n);
            list->setColorForKey(Color::calibratedRGB(c.red / 255.0, c.green / 255.0, c.blue / 255.0),
                                 fmt::format("DXF_{:03}", n));
        }
        return list;
    });
}

// The vldBuild form remembers its answer, while the nu form it calls goes to storage each time.
Ref<ColorList> VLDColorListExt::vldBuildClarisDrawColorList() {
    return cachedWrapper("ClarisDraw", nuClarisDrawColorList);
}

Ref<ColorList> VLDColorListExt::vldBuildPatternToolbarColorList() {
    return cachedWrapper("PatternToolbar", nuPatternToolbarColorList);
}

Ref<ColorList> VLDColorListExt::vldBuildTextureToolbarColorList() {
    return cachedWrapper("TextureToolbar", nuTextureToolbarColorList);
}

Ref<ColorList> VLDColorListExt::vldBuildWindows16ColorList() {
    return cachedWrapper("Windows16", nuWindows16ColorList);
}

Ref<ColorList> VLDColorListExt::defaultPatternColorListWithName(std::string_view name) {
    using Builder = Ref<ColorList> (*)();
    // The names must match those the builders use themselves. The DXF entry calls the nu form
    // directly, so that list is looked up afresh at each request, and the two toolbar lists have
    // no entry and give null.
    static const std::pair<std::string_view, Builder> kBuilders[] = {
        {"Brick.vmdraw", vldBuildBrickColorList},
        {"Metal.vmdraw", vldBuildMetalColorList},
        {"Shimmer.vmdraw", vldBuildShimmerColorList},
        {"Stone.vmdraw", vldBuildStoneColorList},
        {"Texture.vmdraw", vldBuildTextureColorList},
        {"Wood.vmdraw", vldBuildWoodColorList},
        {"Blocks.vmdraw", vldBuildBlocksColorList},
        {"Checker.vmdraw", vldBuildCheckerColorList},
        {"Cross.vmdraw", vldBuildCrossColorList},
        {"Dot.vmdraw", vldBuildDotColorList},
        {"Lines.vmdraw", vldBuildLinesColorList},
        {"Ripples.vmdraw", vldBuildRipplesColorList},
        {"Slants.vmdraw", vldBuildSlantsColorList},
        {"Squares.vmdraw", vldBuildSquaresColorList},
        {"MacDrawII.vmdraw", vldBuildMacDrawIIColorList},
        {"MacDrawOrig.vmdraw", vldBuildMacDrawOrigColorList},
        {"ClarisDraw.vmdraw", vldBuildClarisDrawColorList},
        {"VMD_Windows16", vldBuildWindows16ColorList},
        {"DXF_HATCHES", vldBuildDXFHatchColorList},
        {"AW_Wallpaper.vmdraw", vldBuildAppleWorksWallpaperColorList},
        {"DXF.vmdraw", nuDXFColorList},
    };
    // Names are compared exactly, case included, and only the matching builder runs. Its answer
    // may itself be null, for instance when a family already has a stored list, so null does not
    // prove that the name is unknown.
    for (const auto& [listName, build] : kBuilders)
        if (listName == name)
            return build();
    return nullptr;
}
