#pragma once

#include "images/VLDImageMask.h"

#include "platform/Color.h"

#include <cstdint>

// A match colour of the RGB working bitmap; as one integer, red is the lowest byte.
struct VLDRGBPixel {
    std::uint8_t redByte = 0;
    std::uint8_t greenByte = 0;
    std::uint8_t blueByte = 0;
    friend bool operator==(const VLDRGBPixel&, const VLDRGBPixel&) = default;
};

// A match colour of the CMYK working bitmap; as one integer, cyan is the lowest byte.
struct VLDCMYKPixel {
    std::uint8_t cyanByte = 0;
    std::uint8_t magentaByte = 0;
    std::uint8_t yellowByte = 0;
    std::uint8_t blackByte = 0;
    friend bool operator==(const VLDCMYKPixel&, const VLDCMYKPixel&) = default;
};

// The mask a running instant-alpha pick grows: the clicked pixel, the tolerance reached, whether growth at
// it is complete, the time spent growing, and the tint drawn under the picture meanwhile.
class VLDAlphaImgMask : public VLDImageMask {
public:
    static constexpr std::uint64_t kUnsetPixel = 9223372036854775807ull;

    VLDAlphaImgMask() = default;
    VLDAlphaImgMask(std::uint64_t rowsHigh, std::uint64_t rowWidth) : VLDImageMask(rowsHigh, rowWidth) {}

    // Selects the 3 × 3 block around the focus pixel, whatever its colour, as far as it lies in the
    // bitmap; the tolerance is 0 and growth not done.
    void seedImageMask();
    // A fresh mask of the same class, size, focus pixel and match colour, seeded.
    virtual platform::Ref<VLDAlphaImgMask> freshSeededMask() const = 0;

    const platform::Ref<const platform::Color>& matchContrastColor() const { return contrast; }
    bool expandDone() const { return done; }
    void setExpandDone(bool value) { done = value; }
    std::uint64_t matchLimit() const { return limit; }
    void setMatchLimit(std::uint64_t value) { limit = value; }
    double expandTime() const { return seconds; }
    void setExpandTime(double value) { seconds = value; }
    std::uint64_t acrossFocusPixel() const { return across; }
    void setAcrossFocusPixel(std::uint64_t value) { across = value; }
    std::uint64_t downFocusPixel() const { return down; }
    void setDownFocusPixel(std::uint64_t value) { down = value; }

protected:
    void copyAlphaMaskInto(VLDAlphaImgMask& copied) const;
    // The tint of a match colour given in RGB: the complementary hue, the same saturation, the brightness
    // moved a quarter towards the middle's other side, 0.6 opaque.
    void loadContrastColorFromRGB(const platform::Color* rgb);

private:
    std::uint64_t limit = 0;
    platform::Ref<const platform::Color> contrast;
    std::uint64_t across = kUnsetPixel;
    std::uint64_t down = kUnsetPixel;
    double seconds = 0;
    bool done = false;
};

class VLDAlphaRGBImageMask : public VLDAlphaImgMask {
public:
    VLDAlphaRGBImageMask() = default;
    VLDAlphaRGBImageMask(std::uint64_t rowsHigh, std::uint64_t rowWidth)
        : VLDAlphaImgMask(rowsHigh, rowWidth) {}
    static platform::Ref<VLDAlphaRGBImageMask> maskWithHeight(std::uint64_t rowsHigh, std::uint64_t rowWidth);
    platform::Ref<VLDImageMask> copy() const override;
    platform::Ref<VLDAlphaImgMask> freshSeededMask() const override;

    // Keeps the match colour and computes the contrast colour from it.
    void loadMatchColorRGB(VLDRGBPixel color);
    VLDRGBPixel matchColorRGB() const { return match; }
    void setMatchColorRGB(VLDRGBPixel color) { match = color; }

private:
    VLDRGBPixel match;
};

class VLDAlphaCMYKImageMask : public VLDAlphaImgMask {
public:
    VLDAlphaCMYKImageMask() { setIsCMYK(true); }
    VLDAlphaCMYKImageMask(std::uint64_t rowsHigh, std::uint64_t rowWidth)
        : VLDAlphaImgMask(rowsHigh, rowWidth) {
        setIsCMYK(true);
    }
    static platform::Ref<VLDAlphaCMYKImageMask> maskWithHeight(std::uint64_t rowsHigh,
                                                               std::uint64_t rowWidth);
    platform::Ref<VLDImageMask> copy() const override;
    platform::Ref<VLDAlphaImgMask> freshSeededMask() const override;

    // Keeps the match colour and computes the contrast colour from its RGB form.
    void loadMatchColorCMYK(VLDCMYKPixel color);
    VLDCMYKPixel matchColorCMYK() const { return match; }
    void setMatchColorCMYK(VLDCMYKPixel color) { match = color; }

private:
    VLDCMYKPixel match;
};
