#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>

class VLDColorModification;
class VLDImage;
namespace platform {
class Color;
class GraphicsContext;
class Image;
class PdfImageRep;
} // namespace platform

// The bitmap an image graphic drawn from vector data shows when a tint or an opacity must be applied:
// the page rendered once with the modification, kept while the opacity and tint stay within a small
// step of what it was made for.
class VLDVectorPageBitmap {
public:
    VLDVectorPageBitmap();
    ~VLDVectorPageBitmap();
    VLDVectorPageBitmap(const VLDVectorPageBitmap&) = delete;
    VLDVectorPageBitmap& operator=(const VLDVectorPageBitmap&) = delete;
    // The page tinted and made translucent for fraction (the graphic's opacity times the modification's)
    // and tint; null when the page cannot be rendered.
    platform::Ref<platform::Image> bitmapFor(const platform::PdfImageRep& rep, std::size_t page,
                                             double fraction, double tint,
                                             const VLDColorModification& modification);
    // Draws graphic with the page bitmap in place of its picture when the graphic's opacity or the
    // modification's tint asks for it; false, drawing nothing, when the page is to be drawn as vectors.
    bool drawModified(const VLDImage& graphic, const platform::PdfImageRep& rep, std::size_t page,
                      platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& modification, bool toImage);
    void clear();

private:
    platform::Ref<platform::Image> bitmap;
    double keyOpacity = 1;
    double keyTint = 0;
    platform::Ref<const platform::Color> keyTintColor;
};

// Opacity or tint further than this from plain drawing needs the bitmap.
inline constexpr double kVectorPageModificationStep = 0.02;
