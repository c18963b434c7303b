#pragma once

#include "exchange/export/VLDIconImageSpec.h"

#include "foundation/VLDAttributeUsed.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
template <typename Owner> struct VLDStoredField;

// The candidate images of an ICO export in list order, each with its include flag, and the image the
// export panel shows (the focus). Knows the standard combinations of images by name. Main thread only.
class VLDIconImageSet : public VLDAttributeUsed {
public:
    // The focus index of a set without images.
    static constexpr std::uint64_t kNoFocus =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Standard sets, and the answer for a list that is none of them.
    enum : std::int32_t {
        kFavicon1Image = 9982,
        kFavicon2Image = 9983,
        kFavicon4Image = 9984,
        kAllWindowsPlatforms = 9985,
        kWindowsXP = 9986,
        kWindows2000NT = 9987,
        kWindowsMe98 = 9988,
        kWindowsCE = 9989,
        kAllWindowsSingleResolution = 9990,
        kWindowsXPSingleResolution = 9991,
        kWindows2000NTSingleResolution = 9992,
        kNoStandardIconSet = 9993,
    };

    // A set without images.
    static platform::Ref<VLDIconImageSet> make() { return platform::make<VLDIconImageSet>(); }
    // The 20 images 16, 24, 32, 48 and 64 pixels square at 16 colours, 256 colours, 24 and 32 bits, the
    // favicon images of 16 and 32 pixels at 16 and 256 colours included; focus on the first.
    static platform::Ref<VLDIconImageSet> defaultICOImagesWithZone();
    // Every image copied, the same focus and used flag.
    platform::Ref<VLDIconImageSet> copy() const;

    const std::vector<platform::Ref<VLDIconImageSpec>>& iconImageSpecs() const { return specs; }
    void setIconImageSpecs(std::vector<platform::Ref<VLDIconImageSpec>> value);
    std::uint64_t indexFocusImageSpec() const { return focus; }
    void setIndexFocusImageSpec(std::uint64_t value);
    // A focus beyond the list becomes 0; a set without images has kNoFocus.
    void checkIndexFocusImageSpec();
    // Null for none.
    VLDIconImageSpec* focusIconImageSpec() const;

    // The included images in list order, and their count.
    std::vector<platform::Ref<VLDIconImageSpec>> activeIconImageSpecs() const;
    std::size_t nIncludedImages() const;
    void setAllToInclude(bool include);
    // The first image of that size and depth; nothing (or NO) when the list has none.
    void setInclued(bool include, std::uint64_t width, std::uint64_t height, std::int32_t colorDepth);
    bool includedImageWithWidth(std::uint64_t width, std::uint64_t height, std::int32_t colorDepth) const;

    // Includes exactly the standard set's images (those the list holds) and focuses as the set says.
    void loadStandardICO_IconSet(std::int32_t code);
    // The standard set whose images are exactly the included ones; kNoStandardIconSet for none.
    std::int32_t checkForStandardIconSet() const;
    // Before an export: every image's palette and source checked; a set of one image or none included
    // includes its first image too.
    void validateImageSetWithDocument(const VLDDocument& document);

    // The localised names of the standard sets in code order.
    static const std::vector<std::string>& allIconSets();
    static std::optional<std::string> nameWithICO_IconSet(std::int32_t code, bool localize);
    // The first set of that name; the first set for a name that matches none.
    static std::int32_t icoIconSetWithName(std::string_view name, bool localize);

    // Null for a set without images.
    platform::PlistValue propertyListRepresentation() const;
    // A non-empty list of images replaces the set's; the focus follows, brought into the list. Missing or
    // unusable entries leave the set as it is.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

private:
    static std::span<const VLDStoredField<VLDIconImageSet>> storedFields();

    std::vector<platform::Ref<VLDIconImageSpec>> specs;
    std::uint64_t focus = kNoFocus;
};
