/*
 * Lists the start and end colours of gradients as neighbouring keys of a colour list and offers
 * them as menu items with a small ramp. Every reader walks the keys two at a time, so a start
 * colour must have its end colour right behind it. A chosen item is found again by its title,
 * which is rebuilt from the keys in the same way as when the menu was filled.
 */
#include "attributes/VLDPairColorList.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <vector>

using platform::Color;
using platform::Image;
using platform::Ref;

namespace {

// Separates the end colour's key from the gradient code.
constexpr char kCodeSeparator = '.';

bool isCMYK(const Color& color) {
    return color.colorSpaceName() == platform::kDeviceCMYKColorSpace;
}

// The colour space decides which naming is used; whatever is not device CMYK is named as RGB, so
// callers sort out other spaces beforehand.
std::string keyForColor(const platform::ColorList& list, const Color& color) {
    return isCMYK(color) ? cmykNameWithColor(list, color) : rgbNameWithColor(list, color);
}

} // namespace

// Stores both colours or neither. One listability test is enough, since by then both colours are
// known to share a colour space.
void VLDPairColorList::addGradientFill(const VLDGradientFill& gradient) {
    const Ref<const Color>& start = gradient.startGradientColor();
    const Ref<const Color>& end = gradient.endGradientColor();
    if (!start || !end || start->colorSpaceName() != end->colorSpaceName() || !colorIsListable(*start))
        return;
    const std::vector<std::string> keys = allKeys();
    for (std::size_t i = 0; i + 1 < keys.size(); i += 2) {
        const Ref<const Color> listedStart = colorWithKey(keys[i]);
        const Ref<const Color> listedEnd = colorWithKey(keys[i + 1]);
        if (listedStart && listedEnd && colorsMatchForColorList(*listedStart, *start) &&
            colorsMatchForColorList(*listedEnd, *end))
            return;
    }
    const std::string startKey = keyForColor(*this, *start);
    // Every counter for the colour is taken: a pair stored now would overwrite another one.
    if (hasKey(startKey))
        return;
    // Stored before the end key is made, so that the end key is picked from a list that already
    // holds the start colour. With two equal colours and no gradient code, both could otherwise
    // get the same key.
    setColorForKey(start, startKey);
    std::string endKey = keyForColor(*this, *end);
    if (std::optional<std::string_view> code = gradientTypeShortCode(gradient.gradientFillType())) {
        endKey += kCodeSeparator;
        endKey += *code;
    }
    // The start colour is taken out again. Left alone, it would shift every pair added later by
    // one key, and end colours would be read as start colours.
    if (hasKey(endKey)) {
        removeColorWithKey(startKey);
        return;
    }
    setColorForKey(end, endKey);
}

void VLDPairColorList::addPairColorsToMenu(platform::Menu& menu,
                                           const platform::MenuItem::Action& action) const {
    const std::vector<std::string> keys = allKeys();
    for (std::size_t i = 0; i + 1 < keys.size(); i += 2) {
        const Ref<platform::MenuItem> item =
            platform::make<platform::MenuItem>(menuItemTitleWithKey(keys[i], keys[i + 1]), action);
        const Ref<const Color> start = colorWithKey(keys[i]);
        const Ref<const Color> end = colorWithKey(keys[i + 1]);
        // A pair with a missing colour still gets its item, just without a swatch.
        if (start && end)
            item->setImage(menuImageWithStartColor(*start, *end));
        menu.addItem(item);
    }
}

// The first pair with this title wins. If one of its colours is missing the search ends with
// nothing instead of going on to later pairs.
std::optional<VLDPairColorList::ColorPair>
VLDPairColorList::colorPairAndGradientCodeWithTitle(std::string_view title) const {
    const std::vector<std::string> keys = allKeys();
    for (std::size_t i = 0; i + 1 < keys.size(); i += 2) {
        if (menuItemTitleWithKey(keys[i], keys[i + 1]) != title)
            continue;
        ColorPair pair{colorWithKey(keys[i]), colorWithKey(keys[i + 1]), {}};
        if (!pair.startColor || !pair.endColor)
            return std::nullopt;
        // The whole code after the separator: codes are two to five characters long.
        const std::size_t separator = keys[i + 1].rfind(kCodeSeparator);
        // An end key "a_b.xyz" gives the code "xyz"; a key without a separator leaves the code
        // empty.
        if (separator != std::string::npos)
            pair.gradientCode = keys[i + 1].substr(separator + 1);
        return pair;
    }
    return std::nullopt;
}

Ref<Image> VLDPairColorList::menuImageWithStartColor(const Color& start, const Color& end) {
    const int side = static_cast<int>(kSwatchSide);
    Ref<Image> image = platform::make<Image>(platform::Size{kSwatchSide, kSwatchSide});
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(side, side, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        bitmap ? platform::GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    // Without a bitmap or context the result is an image of the right size with nothing drawn in
    // it.
    if (!context)
        return image;
    // Each column is filled whole, so that the first one is the start colour itself.
    for (int x = 0; x < side; ++x) {
        // kSwatchSide is a double, so this is no integer division: column 8 is blended 0.5 and
        // column 15 0.9375, which stops just short of the end colour. A column whose blend gives
        // no colour stays unpainted.
        if (const Ref<const Color> column = start.blendedColorWithFraction(x / kSwatchSide, end))
            context->fillRect(platform::makeRect(x, 0, 1, kSwatchSide), *column);
    }
    // Finishes the drawing before the bitmap is handed to the image.
    context->flushGraphics();
    image->addRepresentation(bitmap);
    return image;
}

// "A_1" and "B_2.ab" give "A_1/2.ab". An end key without an underscore is used whole.
std::string VLDPairColorList::menuItemTitleWithKey(std::string_view startKey, std::string_view endKey) {
    const std::size_t underscore = endKey.find('_');
    std::string title(startKey);
    title += '/';
    title += underscore == std::string_view::npos ? endKey : endKey.substr(underscore + 1);
    return title;
}
