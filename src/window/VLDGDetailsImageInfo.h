#pragma once

#include "platform/Controls.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class VLDAttributeValue;
class VLDGDetailsDrawer;
class VLDImage;

namespace platform {
class BitmapImageRep;
class Image;
} // namespace platform

// The facts the image tab's information block shows: what the picture is made of, its own size, its
// size in kilobytes, its colour space (a popup that converts it), its depth and resolution, and its
// scales and turn in the drawing.
struct VLDImageInfoFields {
    platform::Ref<platform::TextField> imageRep = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> originalWidth = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> originalHeight = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> kiloBytes = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> colorSpace = platform::make<platform::PopUpButton>();
    bool colorSpaceEnabled = true;
    platform::Ref<platform::TextField> bitsPerPixel = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> dotsPerInchX = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> dotsPerInchY = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> widthPercent = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> heightPercent = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rotation = platform::make<platform::TextField>();
};

// The information block of the details drawer's "Image" tab and the change of a bitmap's colour space
// that its popup makes. A colour-space change is one undo step; as the mapping drops the picture's source
// data, the step keeps the picture and the data it replaced, so that undo gives back the very pixels and
// the file bytes that saving writes. Main thread only.
class VLDGDetailsImageInfo {
public:
    // The picture and source data as a colour-space step found them.
    struct KeptPicture {
        platform::Ref<platform::Image> picture;
        std::shared_ptr<const platform::PlistData> data;
    };
    using ColorDictionaries = std::vector<platform::Ref<const VLDAttributeValue>>;

    explicit VLDGDetailsImageInfo(VLDGDetailsDrawer& drawer);

    VLDImageInfoFields& fields() { return info; }
    const VLDImageInfoFields& fields() const { return info; }

    // "RGB", "CMYK", "Gray" and the not-available item "--NA--".
    void buildImageImageRepPopup();
    // Fills the block for image from its picture's representations (null: it has no picture).
    void syncImageImageRepPopupWithImageRep(const std::vector<platform::Ref<platform::BitmapImageRep>>* reps,
                                            VLDImage& image);
    // Fills the block for a bitmap drawn over drawingRect.
    void loadImageRep(const platform::BitmapImageRep& rep, const platform::Rect& drawingRect,
                      VLDImage& image);
    // The depth the block shows: RGB 32 with alpha and 24 without, CMYK 40 and 32, grey 16 and 8.
    static int nominalBitsPerPixel(const platform::BitmapImageRep& rep);

    // Converts the focus image's bitmap to the space of a popup title; a title that names none, a space
    // the bitmap is in already or a picture with no bitmap only redraws it.
    void imageColorSpacePopupAction(const std::string& title);
    // Applies the dictionaries (or, when kept is given, puts back the picture and data it holds, which
    // those dictionaries gave before), registers the same step with the lists swapped as its undo, and
    // posts "ColorSpaceChange" and then "GraphicDidChange" for the document.
    void changeColorSpace(VLDImage& image, const ColorDictionaries& apply, const ColorDictionaries& inverse,
                          const std::optional<KeptPicture>& kept = std::nullopt);

private:
    // The information of a picture that is not a bitmap of its own (PDF, EPS) or of no picture.
    void loadVectorImage(VLDImage& image);
    // The scales and turn of the image's transform.
    void loadScalesAndTurn(VLDImage& image, double xScale, double yScale, double degrees);

    VLDGDetailsDrawer& drawer;
    VLDImageInfoFields info;
};
