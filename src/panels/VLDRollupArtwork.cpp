/*
 * Draws the window-shade pictures in code instead of loading them. A name is looked up in two
 * tables whose rows say which arrow, which shade length and which colouring to use; drawArtwork
 * turns a row into shapes, and rollupArtworkNamed gives it a bitmap to draw on and wraps the
 * result as an image. The levels come from VLDRollupView's zone borders, so the marks in the
 * picture lie where the clicks are told apart. Nothing is cached here: each successful call draws
 * a new image.
 */
#include "panels/VLDRollupArtwork.h"

#include "panels/VLDRollupView.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <array>

using platform::BezierPath;
using platform::Ref;

namespace {

// The 14 by 70 point icon becomes a bitmap of 28 by 140 pixels.
constexpr double kPixelsPerPoint = 2;

// Picks the arrow: none for a panel with one form, a downward one for the full form of two, a
// sideways one for the mini form.
enum class Forms { one, fullOfTwo, miniOfTwo };
enum class Length { longShade, medShade, shortShade };

// The name serves the lookup alone; drawArtwork works from the other three fields.
struct Artwork {
    std::string_view name;
    Forms forms;
    Length length;
    bool gray;
};

constexpr std::array<Artwork, 12> kArtwork = {{
    {"VLDLion_LongRollup", Forms::one, Length::longShade, false},
    {"VLDLongGrayRollup", Forms::one, Length::longShade, true},
    {"VLDLion_MedRollup", Forms::one, Length::medShade, false},
    {"VLDMedGrayRollup", Forms::one, Length::medShade, true},
    {"VLDLion_ShortRollup", Forms::one, Length::shortShade, false},
    {"VLDShortGrayRollup", Forms::one, Length::shortShade, true},
    {"VLDLion_ArwDownLongRU", Forms::fullOfTwo, Length::longShade, false},
    {"VLDArwDownLongGrayRU", Forms::fullOfTwo, Length::longShade, true},
    {"VLDLion_ArwDownMedRU", Forms::fullOfTwo, Length::medShade, false},
    {"VLDArwDownMedGrayRU", Forms::fullOfTwo, Length::medShade, true},
    {"VLDLion_ArwDownShortRU", Forms::fullOfTwo, Length::shortShade, false},
    {"VLDArwDownShortGrayRU", Forms::fullOfTwo, Length::shortShade, true},
}};

// Searched after kArtwork. No name stands in both tables, so the order of the search does not
// affect the result.
constexpr std::array<Artwork, 6> kMiniArtwork = {{
    {"VLDLion_ArwOverLongRU", Forms::miniOfTwo, Length::longShade, false},
    {"VLDArwOverLongGrayRU", Forms::miniOfTwo, Length::longShade, true},
    {"VLDLion_ArwOverMedRU", Forms::miniOfTwo, Length::medShade, false},
    {"VLDArwOverMedGrayRU", Forms::miniOfTwo, Length::medShade, true},
    {"VLDLion_ArwOverShortRU", Forms::miniOfTwo, Length::shortShade, false},
    {"VLDArwOverShortGrayRU", Forms::miniOfTwo, Length::shortShade, true},
}};

// The match is exact, case included. The result points into a table that lasts for the whole run,
// so it needs no owner.
const Artwork* artworkNamed(std::string_view name) {
    for (const Artwork& art : kArtwork)
        if (art.name == name)
            return &art;
    for (const Artwork& art : kMiniArtwork)
        if (art.name == name)
            return &art;
    return nullptr;
}

// Where the shade ends: at the level the panel is rolled to (y upward from the icon's bottom).
double shadeBottom(Length length) {
    // The further the panel is unrolled, the lower the shade ends. With the shade's top at 61, the
    // long one ends at 4 and is 57 points high, the medium one ends at 35 and is 26 high, and the
    // short one ends at 44 and is 17 high.
    switch (length) {
    case Length::longShade:
        return 4;
    case Length::medShade:
        return VLDRollupView::kMaxBorder;
    case Length::shortShade:
        return VLDRollupView::kMidBorder;
    }
    return 4;
}

void drawArtwork(platform::GraphicsContext& context, const Artwork& art) {
    const double w = kRollupIconSize.width;
    const double h = kRollupIconSize.height;
    const Ref<const platform::Color> ink = platform::Color::calibratedWhite(art.gray ? 0.6 : 0.2);
    const Ref<const platform::Color> shade = art.gray ? platform::Color::calibratedWhite(0.82)
                                                      : platform::Color::calibratedRGB(0.55, 0.68, 0.85, 1);
    const double top = VLDRollupView::kFormSwitchBorder;
    const double bottom = shadeBottom(art.length);
    // Filled first, so that the frame and the level marks lie on top of it.
    context.fillRect(platform::makeRect(3, bottom, w - 6, top - bottom), *shade);
    // The half-point sides put the one-point stroke on whole points: a line centred on x = 3.5
    // covers 3 to 4.
    Ref<BezierPath> frame = BezierPath::pathWithRect(platform::makeRect(3.5, 3.5, w - 7, top - 3.5));
    frame->setLineWidth(1);
    context.strokePath(*frame, *ink);
    // The three preset levels.
    for (const double level :
         {VLDRollupView::kMinBorder, VLDRollupView::kMidBorder, VLDRollupView::kMaxBorder}) {
        Ref<BezierPath> notch = BezierPath::path();
        notch->moveTo({1, level});
        notch->lineTo({w - 1, level});
        notch->setLineWidth(1);
        context.strokePath(*notch, *ink);
    }
    if (art.forms == Forms::one)
        return;
    // The form switch above the shade: down to the compact form, across back to the full one.
    Ref<BezierPath> arrow = BezierPath::path();
    // The full form's triangle runs from (3, 68) to (11, 68) with its tip at (7, 62), one point
    // above the shade. The mini form's has its upright side at x = 4, from 69 to 62, and its tip
    // at (11, 65.5).
    if (art.forms == Forms::fullOfTwo) {
        arrow->moveTo({3, h - 2});
        arrow->lineTo({w - 3, h - 2});
        arrow->lineTo({w / 2, top + 1});
    } else {
        arrow->moveTo({4, h - 1});
        arrow->lineTo({w - 3, (h + top) / 2});
        arrow->lineTo({4, top + 1});
    }
    arrow->closePath();
    context.fillPath(*arrow, *ink);
}

} // namespace

Ref<platform::Image> rollupArtworkNamed(std::string_view name) {
    const Artwork* art = artworkNamed(name);
    if (!art)
        return nullptr;
    const int pixelsWide = static_cast<int>(kRollupIconSize.width * kPixelsPerPoint);
    const int pixelsHigh = static_cast<int>(kRollupIconSize.height * kPixelsPerPoint);
    Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        pixelsWide, pixelsHigh, 8, 4, true, false, platform::kCalibratedRGBColorSpace);
    if (!bitmap)
        return nullptr;
    bitmap->setSize(kRollupIconSize);
    {
        Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        if (!context)
            return nullptr;
        // Drawn with y upward, as the icon measures its zones.
        context->concatenate(platform::AffineTransform::translation(0, kRollupIconSize.height));
        // Together with the translation this maps y to 70 - y: the icon's bottom, y = 0, lands on
        // 70 and its top on 0.
        context->concatenate(platform::AffineTransform::scaling(1, -1));
        drawArtwork(*context, *art);
        // Flushed while the context is still held; the block then lets go of it before the bitmap
        // is made into an image.
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize(kRollupIconSize);
    return image;
}
