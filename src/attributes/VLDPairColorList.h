#pragma once

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Menu.h"
#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

class VLDGradientFill;
namespace platform {
class Image;
}

// The colour pairs of the gradients of a drawing, for the drawing view's context menu: keys come in
// pairs, a gradient's start colour under key 2k and its end colour under key 2k + 1, the end key carrying
// the gradient type's short code after a ".". Choosing a pair hands its two colours and the code to the
// gradient panel.
class VLDPairColorList : public platform::ColorList {
public:
    // The swatch of a pair is this many points a side.
    static constexpr double kSwatchSide = 16;

    struct ColorPair {
        platform::Ref<const platform::Color> startColor;
        platform::Ref<const platform::Color> endColor;
        // The gradient type's short code; empty when the pair has none.
        std::string gradientCode;
    };

    explicit VLDPairColorList(std::string name = {}) : platform::ColorList(std::move(name)) {}

    // Adds the gradient's start and end colours as a pair, unless a pair of the same colours (within
    // 1/128) is listed, whatever its type. Both colours must be RGB (calibrated or device, the same) or
    // both device CMYK; other gradients are not listed.
    void addGradientFill(const VLDGradientFill& gradient);
    // One item per pair, in list order, titled as menuItemTitleWithKey and showing the pair's swatch.
    void addPairColorsToMenu(platform::Menu& menu, const platform::MenuItem::Action& action) const;
    // The pair whose title is title; nothing when none is.
    std::optional<ColorPair> colorPairAndGradientCodeWithTitle(std::string_view title) const;

    // A 16 × 16 point ramp: column x in the start colour blended x/16 of the way to the end colour.
    static platform::Ref<platform::Image> menuImageWithStartColor(const platform::Color& start,
                                                                  const platform::Color& end);
    // The start key, "/", then the end key from the character after its first "_".
    static std::string menuItemTitleWithKey(std::string_view startKey, std::string_view endKey);
};
