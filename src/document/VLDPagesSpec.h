#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDColorSpaceNaming.h"
#include "foundation/VLDPersistence.h"

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform
template <typename Owner> struct VLDStoredField;

// The user defaults entry of the layout new documents start from.
inline constexpr std::string_view kPagesSpecDefaultsKey = "PagesSpec.Tobrenn";

// A document's page layout: how many pages across and down and in which order they are numbered, whether
// page breaks are drawn, the canvas band around the pages and its colours, how the page background shows
// (a solid colour or a checkerboard) and whether it prints, and a few things the document window keeps
// with the drawing (rulers, attribute bar, drawer widths, full screen and its canvas margins). The page
// size itself comes from the print settings. Main thread only, except that layouts are also made while
// drawings are read in the background.
class VLDPagesSpec : public platform::Object, public VLDPersistence, public VLDColorSpaceNaming {
public:
    // How the page background shows.
    static constexpr std::int32_t kBackgroundDisplaySolid = 3876;
    static constexpr std::int32_t kBackgroundDisplayCheckerboard = 3877;

    // What a stored layout may hold: the page counts and canvas margins the program can lay out, and the
    // smallest checker square it draws.
    static constexpr std::int64_t kMaxPagesPerSide = 1000;
    static constexpr double kMaxCanvasMargin = 3000;
    static constexpr double kMinCheckerSize = 1;

    // A copy of the shared default layout.
    VLDPagesSpec();
    // The factory layout; the full-screen canvas margin is 50 mm where the locale is metric, else 3 inches.
    static platform::Ref<VLDPagesSpec> initDefaultDefault();
    // The canvas band a new drawing gets when its layout has none: the factory full-screen margin.
    static double newDrawingCanvasMargin();
    // Colours are copied by value.
    platform::Ref<VLDPagesSpec> copy() const;

    const platform::Ref<const platform::Color>& backgroundColor() const { return background; }
    void setBackgroundColor(platform::Ref<const platform::Color> color) { background = std::move(color); }
    // Whether the background colour is printed and exported; otherwise pages print on white.
    bool printBackground() const { return printsBackground; }
    void setPrintBackground(bool on) { printsBackground = on; }
    // Page counts are kept within 1…kMaxPagesPerSide, as stored layouts are read.
    std::int64_t pagesAcross() const { return across; }
    void setPagesAcross(std::int64_t count) { across = std::clamp<std::int64_t>(count, 1, kMaxPagesPerSide); }
    std::int64_t pagesDown() const { return down; }
    void setPagesDown(std::int64_t count) { down = std::clamp<std::int64_t>(count, 1, kMaxPagesPerSide); }
    bool showPageBreaks() const { return pageBreaksShown; }
    void setShowPageBreaks(bool on) { pageBreaksShown = on; }
    bool displayRulers() const { return rulersShown; }
    void setDisplayRulers(bool on) { rulersShown = on; }
    bool displayAttributesBar() const { return attributesBarShown; }
    void setDisplayAttributesBar(bool on) { attributesBarShown = on; }
    // Pages are numbered along each row first, else down each column first.
    bool numberAcrossFirst() const { return acrossFirst; }
    void setNumberAcrossFirst(bool on) { acrossFirst = on; }
    double layersDrawerWidth() const { return layersWidth; }
    void setLayersDrawerWidth(double width) { layersWidth = vld_stored::heldLength(width, layersWidth); }
    double detailsDrawerWidth() const { return detailsWidth; }
    void setDetailsDrawerWidth(double width) { detailsWidth = vld_stored::heldLength(width, detailsWidth); }
    const platform::Ref<const platform::Color>& canvasColor() const { return canvas; }
    void setCanvasColor(platform::Ref<const platform::Color> color) { canvas = std::move(color); }
    const platform::Ref<const platform::Color>& canvasBorderColor() const { return canvasBorder; }
    void setCanvasBorderColor(platform::Ref<const platform::Color> color) { canvasBorder = std::move(color); }
    // The canvas band in use now, and the ones to use in and out of full screen; each within
    // 0…kMaxCanvasMargin.
    double canvasMargin() const { return margin; }
    void setCanvasMargin(double value) { margin = heldMargin(value, margin); }
    double fullScreenCanvasMargin() const { return fullScreenMargin; }
    void setFullScreenCanvasMargin(double value) { fullScreenMargin = heldMargin(value, fullScreenMargin); }
    double nonFullScreenCanvasMargin() const { return nonFullScreenMargin; }
    void setNonFullScreenCanvasMargin(double value) {
        nonFullScreenMargin = heldMargin(value, nonFullScreenMargin);
    }
    bool fullScreen() const { return inFullScreen; }
    void setFullScreen(bool on) { inFullScreen = on; }
    std::int32_t backgroundDisplay() const { return display; }
    // A code of neither display changes nothing.
    void setBackgroundDisplay(std::int32_t code) {
        if (code == kBackgroundDisplaySolid || code == kBackgroundDisplayCheckerboard)
            display = code;
    }
    const platform::Ref<const platform::Color>& aCheckerColor() const { return checkerA; }
    void setACheckerColor(platform::Ref<const platform::Color> color) { checkerA = std::move(color); }
    const platform::Ref<const platform::Color>& bCheckerColor() const { return checkerB; }
    void setBCheckerColor(platform::Ref<const platform::Color> color) { checkerB = std::move(color); }
    // The side of one checkerboard square, never under kMinCheckerSize.
    double sizeChecker() const { return checkerSize; }
    void setSizeChecker(double side) {
        checkerSize =
            vld_stored::heldNumber(side, checkerSize, kMinCheckerSize, vld_stored::kMaxStoredCoordinate);
    }

    // Squares of side size laid from the rect's origin, row by row, clipped to the rect; the square in row
    // r and column c takes aColor when r + c is even. Each is filled through path, emptied first. A side
    // that is not a positive number draws nothing.
    static void checkerBoardRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                 const platform::Color& aColor, const platform::Color& bColor, double size,
                                 platform::BezierPath& path);
    // Fills rect with the page background as it shows in a picture of hostRect drawn into rect: the
    // checkerboard scaled down with it, or the background colour (over white when it is translucent). A
    // checkerboard whose squares would come out under a point, or a host under 5 points, shows the colour.
    void drawBackgroundFillInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                  const platform::Rect& hostRect) const;

    // Numbers as number strings, counts as digits, flags as "YES"/"NO", colours in the form the stored-
    // form setting asks for, the background display by its English name.
    platform::PlistValue propertyListRepresentation() const override;
    // Only keys present change the layout, except that missing drawer widths read 200 and a missing
    // attribute-bar flag reads shown. Page counts are kept within 1…kMaxPagesPerSide and canvas margins
    // within 0…kMaxCanvasMargin; a checker size under kMinCheckerSize and a display name of neither
    // display are passed over.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The page layout of a drawing made from an imported file: the two counts and the two flags only.
    static platform::PlistValue pageLayoutDictionary(std::int64_t pagesAcross, std::int64_t pagesDown,
                                                     bool numberAcrossFirst, bool showPageBreaks);

    // "Background" or "Checkerboard", localised when asked; nothing for other codes.
    static std::optional<std::string> backgroundDisplayName(std::int32_t code, bool localize);
    // The code whose name equals text; 0 when neither does.
    static std::int32_t backgroundDisplayFromString(std::string_view text, bool localize);
    // The localised names of the solid and checkerboard displays.
    static const std::vector<std::string>& backgroundDisplayNameStrings();

    // Converting a drawing to another colour model: only the page background colour takes part.
    platform::PlistValue unmappedColorDictionaries() const;
    platform::PlistValue mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const;
    // An element that cannot be read leaves the colour.
    void mapWithColorDictionaries(const platform::PlistValue& dictionaries);
    // The display title of the background colour's space.
    std::optional<std::string> vldColorSpaceName() const override;

private:
    struct FactoryTag {};

public:
    explicit VLDPagesSpec(FactoryTag);

private:
    friend void copyPagesSpecFields(VLDPagesSpec& destination, const VLDPagesSpec& source);
    static std::span<const VLDStoredField<VLDPagesSpec>> storedFields();
    static double heldMargin(double value, double current) {
        return vld_stored::heldNumber(value, current, 0, kMaxCanvasMargin);
    }

    platform::Ref<const platform::Color> background;
    bool printsBackground = false;
    std::int64_t across = 1;
    std::int64_t down = 1;
    bool pageBreaksShown = false;
    bool rulersShown = false;
    bool attributesBarShown = true;
    bool acrossFirst = true;
    double layersWidth = 200;
    double detailsWidth = 200;
    platform::Ref<const platform::Color> canvas;
    platform::Ref<const platform::Color> canvasBorder;
    double margin = 0;
    double fullScreenMargin = 0;
    double nonFullScreenMargin = 0;
    bool inFullScreen = false;
    std::int32_t display = kBackgroundDisplaySolid;
    platform::Ref<const platform::Color> checkerA;
    platform::Ref<const platform::Color> checkerB;
    double checkerSize = 40;
};

// The layout new documents start from: the factory layout overlaid with the user defaults'
// "PagesSpec.Tobrenn", made at the first call and kept; the page layout panel edits it while no document
// is open.
platform::Ref<VLDPagesSpec> defaultPagesSpec();
// Builds the shared default layout afresh from the factory layout and the user defaults.
void reloadDefaultPagesSpec();
