/*
 * Holds the candidate images of an ICO export and turns named combinations of them into include
 * flags and back. The default set is a fixed grid of sides and depths. Loading a standard set
 * clears the flags, switches on the images a constant table lists and moves the focus; the reverse
 * check compares the flags with the same table. Images are found by size and depth, but the focus
 * is a position, so list order matters. Replacing the list, setting the focus and loading stored
 * settings all end in one check that keeps the focus valid.
 */
#include "exchange/export/VLDIconImageSet.h"

#include "exchange/export/ExportSettingsPlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"

#include <algorithm>
#include <array>
#include <span>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

using Spec = VLDIconImageSpec;

constexpr std::string_view kSpecsKey = "IconImageSpecs";
constexpr std::string_view kFocusKey = "FocusImageSpec";

// The sides of the default images, each at the four depths in this order.
constexpr std::uint64_t kDefaultSides[] = {16, 24, 32, 48, 64};
// This order fixes list positions: an image stands at 4 × side index + depth index. The focus
// constants below count on it, so a new depth or a side before 32 changes them.
constexpr std::int32_t kDefaultDepths[] = {Spec::kColorDepth16Colors, Spec::kColorDepth256Colors,
                                           Spec::kColorDepth16Million, Spec::kColorDepthXPAlpha};
// The default images included: the favicon images.
constexpr std::uint64_t kDefaultIncludedSides[] = {16, 32};

constexpr VLDCodeName kSetNames[] = {
    {VLDIconImageSet::kFavicon1Image, "Favicon - 1 Image"},
    {VLDIconImageSet::kFavicon2Image, "Favicon - 2 Image"},
    {VLDIconImageSet::kFavicon4Image, "Favicon - 4 Image"},
    {VLDIconImageSet::kAllWindowsPlatforms, "All Windows Platforms"},
    {VLDIconImageSet::kWindowsXP, "Windows XP"},
    {VLDIconImageSet::kWindows2000NT, "Windows 2000 & NT"},
    {VLDIconImageSet::kWindowsMe98, "Windows ME and 98"},
    {VLDIconImageSet::kWindowsCE, "Windows CE"},
    {VLDIconImageSet::kAllWindowsSingleResolution, "All Windows, Single Resolution"},
    {VLDIconImageSet::kWindowsXPSingleResolution, "Windows XP, Single Resolution"},
    {VLDIconImageSet::kWindows2000NTSingleResolution, "Windows 2000 & NT, Single Resolution"},
};
// The second argument is the code answered for a name that matches no entry. kNoStandardIconSet
// has no entry, so it is not among the names.
constexpr VLDCodeNameTable kSetTable(kSetNames, VLDIconImageSet::kFavicon1Image);

// One standard set: its images (square sides at depths) and the focus it asks for, if any.
struct StandardImage {
    std::uint64_t side;
    std::int32_t depth;
};
struct StandardSet {
    std::int32_t code;
    std::span<const StandardImage> images;
    // A position in the list, not a side or depth. Without one the focus stays at 0, where loading
    // a set first puts it.
    std::optional<std::uint64_t> focus;
};

constexpr std::int32_t k16 = Spec::kColorDepth16Colors;
constexpr std::int32_t k256 = Spec::kColorDepth256Colors;
constexpr std::int32_t k24Bits = Spec::kColorDepth16Million;
constexpr std::int32_t k32Bits = Spec::kColorDepthXPAlpha;

constexpr StandardImage kFavicon1[] = {{16, k16}};
constexpr StandardImage kFavicon2[] = {{16, k16}, {16, k256}};
constexpr StandardImage kFavicon4[] = {{16, k16}, {16, k256}, {32, k16}, {32, k256}};
constexpr StandardImage kAllWindows[] = {{16, k16},     {16, k256}, {16, k32Bits}, {32, k16},    {32, k256},
                                         {32, k32Bits}, {48, k16},  {48, k256},    {48, k32Bits}};
constexpr StandardImage kXP[] = {{16, k16},     {16, k32Bits}, {32, k16},
                                 {32, k32Bits}, {48, k16},     {48, k32Bits}};
constexpr StandardImage k2000[] = {{16, k16}, {16, k256}, {32, k16}, {32, k256}, {48, k16}, {48, k256}};
constexpr StandardImage kMe98[] = {{16, k16},     {16, k24Bits}, {32, k16},
                                   {32, k24Bits}, {48, k16},     {48, k24Bits}};
constexpr StandardImage kCE[] = {{16, k16}, {32, k16}};
constexpr StandardImage kSingle256[] = {{32, k256}};
constexpr StandardImage kSingle32Bits[] = {{32, k32Bits}};

// Focus indices of the default list: 32 × 32 at 256 colours and at 32 bits.
constexpr std::uint64_t kFocus32At256 = 9;
// 32 is the third side, so its images start at 2 × 4 = 8. 256 colours is the second depth, giving
// 8 + 1 = 9, and 32 bits the fourth, giving 8 + 3 = 11. These positions hold only for a list in
// the default order.
constexpr std::uint64_t kFocus32At32Bits = 11;

// checkForStandardIconSet() searches this from the end, so order decides between sets with the
// same images: kSingle256 serves two codes. The images within a set must differ from each other,
// because that check compares their number with the number of included images. The spans own
// nothing; they view the constant arrays above.
const std::array<StandardSet, 11> kStandardSets{{
    {VLDIconImageSet::kFavicon1Image, kFavicon1, std::nullopt},
    {VLDIconImageSet::kFavicon2Image, kFavicon2, std::nullopt},
    {VLDIconImageSet::kFavicon4Image, kFavicon4, std::nullopt},
    {VLDIconImageSet::kAllWindowsPlatforms, kAllWindows, std::nullopt},
    {VLDIconImageSet::kWindowsXP, kXP, std::nullopt},
    {VLDIconImageSet::kWindows2000NT, k2000, std::nullopt},
    {VLDIconImageSet::kWindowsMe98, kMe98, std::nullopt},
    {VLDIconImageSet::kWindowsCE, kCE, std::nullopt},
    {VLDIconImageSet::kAllWindowsSingleResolution, kSingle256, kFocus32At256},
    {VLDIconImageSet::kWindowsXPSingleResolution, kSingle32Bits, kFocus32At32Bits},
    {VLDIconImageSet::kWindows2000NTSingleResolution, kSingle256, kFocus32At256},
}};

// All three values must match exactly. Of two equal images only the earlier is reachable. The
// pointer is borrowed and stays good only while the list, or another reference, holds the image.
Spec* firstSpec(const std::vector<Ref<Spec>>& specs, std::uint64_t width, std::uint64_t height,
                std::int32_t depth) {
    for (const Ref<Spec>& spec : specs)
        if (spec->widthWIS() == width && spec->heightWIS() == height && spec->colorDepthWIS() == depth)
            return spec.get();
    return nullptr;
}

} // namespace

Ref<VLDIconImageSet> VLDIconImageSet::defaultICOImagesWithZone() {
    std::vector<Ref<Spec>> specs;
    for (const std::uint64_t side : kDefaultSides) {
        const bool sideIncluded =
            std::find(std::begin(kDefaultIncludedSides), std::end(kDefaultIncludedSides), side) !=
            std::end(kDefaultIncludedSides);
        // Side 16 fills positions 0 to 3 with 0 and 1 included; side 24 fills 4 to 7 with none.
        // The five sides give 20 images, four of them included, which are exactly those of
        // kFavicon4, so checkForStandardIconSet() answers kFavicon4Image for a fresh default set.
        for (const std::int32_t depth : kDefaultDepths)
            specs.push_back(Spec::ICOImageSpecWithZone(side, side, depth,
                                                       sideIncluded && (depth == k16 || depth == k256)));
    }
    Ref<VLDIconImageSet> set = make();
    // The list goes in before the focus: on a set still empty, the check would turn 0 back into
    // kNoFocus.
    set->setIconImageSpecs(std::move(specs));
    set->setIndexFocusImageSpec(0);
    return set;
}

Ref<VLDIconImageSet> VLDIconImageSet::copy() const {
    Ref<VLDIconImageSet> made = make();
    copyAttributeUsedFlag(*made, *this);
    for (const Ref<Spec>& spec : specs)
        made->specs.push_back(spec->copy());
    // Needs no check: the copied list has the same length, so a focus valid here is valid there.
    made->focus = focus;
    return made;
}

void VLDIconImageSet::setIconImageSpecs(std::vector<Ref<Spec>> value) {
    specs = std::move(value);
    checkIndexFocusImageSpec();
}

void VLDIconImageSet::setIndexFocusImageSpec(std::uint64_t value) {
    focus = value;
    checkIndexFocusImageSpec();
}

// kNoFocus is the largest signed 64-bit number, so when an empty set gains images it counts as
// beyond the list and becomes 0. Code that writes specs or focus directly must call this
// afterwards, unless it knows that the two fit.
void VLDIconImageSet::checkIndexFocusImageSpec() {
    if (specs.empty())
        focus = kNoFocus;
    else if (focus >= specs.size())
        focus = 0;
}

VLDIconImageSpec* VLDIconImageSet::focusIconImageSpec() const {
    return focus < specs.size() ? specs[focus].get() : nullptr;
}

std::vector<Ref<Spec>> VLDIconImageSet::activeIconImageSpecs() const {
    std::vector<Ref<Spec>> active;
    for (const Ref<Spec>& spec : specs)
        if (spec->includeIconImage())
            active.push_back(spec);
    return active;
}

std::size_t VLDIconImageSet::nIncludedImages() const {
    return static_cast<std::size_t>(std::count_if(
        specs.begin(), specs.end(), [](const Ref<Spec>& spec) { return spec->includeIconImage(); }));
}

void VLDIconImageSet::setAllToInclude(bool include) {
    for (const Ref<Spec>& spec : specs)
        spec->setIncludeIconImage(include);
}

void VLDIconImageSet::setInclued(bool include, std::uint64_t width, std::uint64_t height,
                                 std::int32_t colorDepth) {
    if (Spec* spec = firstSpec(specs, width, height, colorDepth))
        spec->setIncludeIconImage(include);
}

bool VLDIconImageSet::includedImageWithWidth(std::uint64_t width, std::uint64_t height,
                                             std::int32_t colorDepth) const {
    const Spec* spec = firstSpec(specs, width, height, colorDepth);
    return spec && spec->includeIconImage();
}

void VLDIconImageSet::loadStandardICO_IconSet(std::int32_t code) {
    // For a code that no set has, kNoStandardIconSet included, nothing is switched on again and
    // the focus is left at the start.
    setAllToInclude(false);
    setIndexFocusImageSpec(0);
    for (const StandardSet& set : kStandardSets) {
        if (set.code != code)
            continue;
        // Images the list lacks are passed over. The included images are then fewer than the set
        // names, and checkForStandardIconSet() does not answer this code.
        for (const StandardImage& image : set.images)
            setInclued(true, image.side, image.side, image.depth);
        if (set.focus)
            setIndexFocusImageSpec(*set.focus);
    }
}

std::int32_t VLDIconImageSet::checkForStandardIconSet() const {
    const std::size_t included = nIncludedImages();
    // From the last set: the two single-resolution sets of 256 colours hold the same image, and such a
    // list is the later one.
    for (auto set = kStandardSets.rbegin(); set != kStandardSets.rend(); ++set) {
        // Equal numbers, plus every named image being included, leave no room for an extra one.
        // With 16 and 32 pixels included at 16 colours, the number 2 lets through the Windows CE
        // and two-image favicon sets, and only Windows CE passes the next test.
        if (set->images.size() != included)
            continue;
        if (std::all_of(set->images.begin(), set->images.end(), [this](const StandardImage& image) {
                return includedImageWithWidth(image.side, image.side, image.depth);
            }))
            return set->code;
    }
    return kNoStandardIconSet;
}

void VLDIconImageSet::validateImageSetWithDocument(const VLDDocument& document) {
    for (const Ref<Spec>& spec : specs)
        spec->validateImageSpecWithDocument(document);
    if (nIncludedImages() < 2 && !specs.empty())
        specs.front()->setIncludeIconImage(true);
}

const std::vector<std::string>& VLDIconImageSet::allIconSets() {
    // Built on the first call and kept: the returned reference stays valid, and a later change of
    // language does not alter the names.
    static const std::vector<std::string> names = kSetTable.localizedNames();
    return names;
}

std::optional<std::string> VLDIconImageSet::nameWithICO_IconSet(std::int32_t code, bool localize) {
    return kSetTable.name(code, localize);
}

std::int32_t VLDIconImageSet::icoIconSetWithName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kSetTable.fromString(name, localize));
}

std::span<const VLDStoredField<VLDIconImageSet>> VLDIconImageSet::storedFields() {
    using S = VLDIconImageSet;
    using Field = VLDStoredField<S>;
    static constexpr Field fields[] = {
        // An empty list leaves the images as they are.
        Field::custom(
            kSpecsKey,
            [](const S& set, platform::PlistDictionary& list, std::string_view key) {
                PlistArray lists;
                lists.reserve(set.specs.size());
                for (const Ref<Spec>& spec : set.specs)
                    lists.push_back(PlistValue::dictionary(spec->propertyListRepresentation()));
                list.set(std::string(key), PlistValue::array(std::move(lists)));
            },
            [](S& set, const PlistValue& list, std::string_view key) {
                const PlistArray* stored = list[key].asArray();
                if (!stored || stored->empty())
                    return;
                std::vector<Ref<Spec>> read;
                read.reserve(stored->size());
                for (const PlistValue& item : *stored) {
                    Ref<Spec> spec = Spec::make();
                    spec->loadPropertyListRepresentation(item);
                    read.push_back(std::move(spec));
                }
                set.specs = std::move(read);
            }),
        // Brought into the list once the whole set is read.
        Field::custom(
            kFocusKey,
            [](const S& set, platform::PlistDictionary& list, std::string_view key) {
                list.set(std::string(key),
                         PlistValue::string(std::to_string(static_cast<std::int64_t>(set.focus))));
            },
            [](S& set, const PlistValue& list, std::string_view key) {
                // A value that is not a string leaves the old focus. Negative text such as "-1"
                // wraps to a huge unsigned number, which the later check turns into 0.
                if (const PlistValue& stored = list[key]; stored.isString())
                    set.focus =
                        static_cast<std::uint64_t>(platform::stringIntegerValue(stored.stringValue()));
            }),
    };
    return fields;
}

// A set without images writes nothing.
PlistValue VLDIconImageSet::propertyListRepresentation() const {
    if (specs.empty())
        return {};
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDIconImageSet::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), exportSettingsEntries(list, {kSpecsKey}), *this);
    // The field readers write specs and focus directly. A stored focus of 15 with 6 images becomes
    // 0 here, and without a stored focus the old one is checked against the new list.
    checkIndexFocusImageSpec();
}
