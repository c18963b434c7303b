#pragma once

#include "canvas/pasteboard/CanvasPasteboardTypes.h"

#include "platform/Cursor.h"
#include "platform/DraggingSession.h"
#include "platform/Pasteboard.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VLDPattern;
class VLDPatternPanel;
namespace platform {
class BitmapImageRep;
class Color;
class Image;
class Pasteboard;
} // namespace platform

// The pattern panel's pixel editor: the tile of the panel's pattern enlarged to the whole view, one cell
// per pixel (columns from the left, rows from the top), grid lines when the cells are large enough and the
// focus pixel framed. Its tools (arrow, hand, pencil and fill, rectangle and all colours) and its drops
// hand new patterns to the panel, which applies them with undo; the view keeps no pattern of its own.
// Not flipped. Main thread only.
class VLDPatternView : public platform::View {
public:
    // Images up to this many pixels are drawn cell by cell; up to kPreciseLargeLimit when cells are
    // larger than kPreciseCellSide points; beyond that as one scaled image.
    static constexpr std::int64_t kPreciseLimit = 1023;
    static constexpr std::int64_t kPreciseLargeLimit = 4095;
    static constexpr double kPreciseCellSide = 6;
    // Per-pixel tool tips up to this many pixels; one for the view beyond.
    static constexpr std::int64_t kToolTipLimit = 1024;
    static constexpr double kBorderWidth = 2;
    // The arrow drags the pattern out once the pointer is this far from the press.
    static constexpr double kDragOutDistance = 16;
    static constexpr std::string_view kGraphicsCopyType = kCopyPasteboardType;
    static constexpr std::string_view kColorType = kColorPasteboardType;
    static constexpr std::string_view kFileNamesType = platform::kPasteboardTypeFileURL;

    explicit VLDPatternView(const platform::Rect& frame);
    ~VLDPatternView() override;

    void setPatternPanel(VLDPatternPanel* panel) { panelController = panel; }

    // What the drawing showed last, as the tests and the benchmark read it.
    struct Grid {
        std::int64_t columns = 0, rows = 0;
        double cellWidth = 0, cellHeight = 0;
    };
    // The tile's bitmap; null without one.
    static platform::Ref<platform::BitmapImageRep> bitmapImageRepWithPattern(const VLDPattern* pattern);
    Grid gridForPattern(const VLDPattern* pattern) const;
    // The rectangle of one cell at the bounds' origin; zero for an empty tile.
    platform::Rect pixelBox() const;
    platform::Rect cellRect(const Grid& grid, std::int64_t column, std::int64_t row) const;
    // The pixel under a point, not clamped: column x / W * w, row (H - y) / H * h.
    void pixelAtPoint(platform::Point point, std::int64_t* column, std::int64_t* row) const;
    static double wideLineWidth(const platform::Rect& bounds, platform::Size patternSize);
    // Whether drawing goes cell by cell.
    bool drawsCellByCell(const VLDPattern* pattern) const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void setMustDisplay();
    bool needsDisplayWithPattern(const VLDPattern* pattern) const;

    // The tool tips: one per cell, or one for the view; texts by rectangle.
    struct ToolTip {
        platform::Rect rect;
        std::string text;
    };
    void generateToolTip();
    const std::vector<ToolTip>& toolTips() const { return tips; }
    std::string toolTipAtPoint(platform::Point point) const;

    // The tools.
    void mouseDown(const platform::Event& event) override;
    bool acceptsFirstMouse(const platform::Event&) const { return true; }
    void setFocusPixelWithPoint(platform::Point point);
    // The rectangle tool's anchor while it drags; -1, -1 otherwise.
    std::int64_t acrossAnchor() const { return anchorX; }
    std::int64_t downAnchor() const { return anchorY; }

    // The cursors: chosen for the current tool and modifier keys while tracking is on.
    platform::Ref<const platform::Cursor> pencilPatternCursor();
    platform::Ref<const platform::Cursor> rectanglePatternCursor();
    platform::Ref<const platform::Cursor> cursorForModifierFlags(platform::ModifierFlags flags);
    void beginTrackingPatternView();
    void stopTrackingPatternView();
    bool tracking() const { return weAreTracking; }
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void flagsChanged(const platform::Event& event) override;
    platform::Ref<const platform::Cursor> patternViewCursor() const { return viewCursor; }

    // Rolls a copy of bitmap over columns to the right and down rows, wrapping; null for a bitmap of
    // neither 3 nor 4 bytes per pixel.
    static platform::Ref<platform::BitmapImageRep> rollBitmap(const platform::BitmapImageRep& bitmap,
                                                              std::int64_t over, std::int64_t down);

    // Drag and drop.
    static const std::vector<std::string>& dragTypesAllowed();
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    // The image becomes the tile unless it has the same pixels ("Drop Pattern Image ").
    bool loadImage(const platform::Ref<platform::Image>& image);
    void loadColor(const platform::Color& color, platform::Point point);
    // The data written for a drag out: TIFF, the pattern's list and a pattern colour.
    platform::DraggingItem draggingItemForPattern() const;

private:
    void drawPixels(platform::GraphicsContext& context, const VLDPattern& pattern);
    void preciseDrawPixels(platform::GraphicsContext& context, const platform::BitmapImageRep& bitmap);
    void drawPixelBorders(platform::GraphicsContext& context, const VLDPattern& pattern);
    void markFocusPixel(platform::GraphicsContext& context, const VLDPattern& pattern);
    bool panelWindowVisible() const;
    const VLDPattern* target() const;

    void arrowMouseDown(const platform::Event& event);
    void handMouseDown(const platform::Event& event);
    void pencilMouseDown(const platform::Event& event);
    void rectMouseDown(const platform::Event& event);
    void fillMouseDown(const platform::Event& event, bool touching);
    platform::Point pointOf(const platform::Event& event) const;
    void clampPixel(std::int64_t* column, std::int64_t* row, std::int64_t slack) const;
    void resetPatternTool();
    void chooseCursor(platform::ModifierFlags flags);
    platform::Ref<platform::Image> imageFromPasteboard(platform::Pasteboard& pasteboard) const;

    VLDPatternPanel* panelController = nullptr;
    platform::Ref<const platform::Cursor> viewCursor;
    platform::Ref<const platform::Cursor> pencilCursor;
    platform::Ref<const platform::Cursor> boundsCursor;
    bool weAreTracking = false;
    bool mustDisplay = true;
    std::int64_t anchorX = -1, anchorY = -1;
    platform::ModifierFlags lastModifierFlags = 0;
    const VLDPattern* lastPatternDisplayed = nullptr;
    const platform::Image* lastImageDisplayed = nullptr;
    std::vector<ToolTip> tips;
    const VLDPattern* lastPatternTooltipped = nullptr;
    platform::Rect lastToolTippedBounds;
};
