/*
 * Turns mouse presses, modifier keys and drops on the pattern editor into changes of the panel's
 * pattern. mouseDown picks a handler by the panel's current tool, and the arrow, hand, pencil and
 * rectangle handlers pull drag events from the event source themselves until the button comes up,
 * so the gesture is over when mouseDown returns. Points become pixels through pixelAtPoint and
 * clampPixel, and edits go out through the panel's changePattern with a name for the undo step.
 * Drops end in loadImage or loadColor, and the hand tool shares loadImage. The cursor code follows
 * the same tool and modifier choice as mouseDown.
 */
#include "panels/VLDPatternView.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDImageTiles.h"
#include "attributes/VLDPattern.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "panels/VLDPatternPanel.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/ArchiveStream.h"
#include "platform/BinaryPropertyList.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/EventSource.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

// The tracking loops wait for these two kinds only. They treat whatever is not a drag as the end
// of the gesture.
constexpr platform::EventMask kTrackMask = platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask;
// One of these three keys is enough to switch a tool to its second behaviour; Shift is not among
// them.
constexpr platform::ModifierFlags kToolModifiers =
    platform::kControlKeyFlag | platform::kOptionKeyFlag | platform::kCommandKeyFlag;
// Dropped files beyond this size are not read: no tile needs them.
// The pencil redraws the cells it touches grown by this much.
constexpr double kPencilRedrawMargin = 6;
// 64 shifted left by 20 bits is 67,108,864 bytes. imageFromFile compares the file's size with it
// before it allocates the buffer.
constexpr std::streamoff kMaxDroppedFileBytes = std::streamoff(64) << 20;

// Shared by mouseDown and cursorForModifierFlags, so the paint bucket cursor appears under the
// same keys that make a press fill.
bool withModifier(platform::ModifierFlags flags) {
    return (flags & kToolModifiers) != 0;
}

// An image decoded within the bitmap limits; null for data that holds none.
Ref<platform::Image> decodedImage(const std::vector<std::uint8_t>& data) {
    if (data.empty())
        return nullptr;
    // An image object can exist and still be invalid, so both are tested here and callers need
    // only a null check.
    Ref<platform::Image> image = platform::Image::imageWithData(data.data(), data.size());
    return image && image->isValid() ? image : nullptr;
}

// Gives null for a file that cannot be opened, is empty, is over the limit, cannot be read in full
// or does not decode.
Ref<platform::Image> imageFromFile(const std::string& path) {
    // Opening at the end makes tellg report the file's size; the seek to 0 below is then needed
    // before reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return nullptr;
    const std::streamoff size = in.tellg();
    // A failed tellg returns -1, which this test rejects together with empty files, so the cast to
    // size_t below never sees a negative number.
    if (size <= 0 || size > kMaxDroppedFileBytes)
        return nullptr;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that stops short of size sets the stream's fail state, so a truncated file is dropped
    // rather than decoded in part.
    return in ? decodedImage(bytes) : nullptr;
}

} // namespace

// The null view stands for window coordinates, in which events report their location.
Point VLDPatternView::pointOf(const platform::Event& event) const {
    return convertPointFromView(event.locationInWindow(), nullptr);
}

// Needed because pixelAtPoint does not clamp: a point on the right edge of an 8 pixel wide tile
// gives column 8. With slack 0 the result is held to 0 to 7, with slack 1 to 0 to 8. Without a
// pattern or with an empty tile and slack 0 both values become 0, so callers that index pixels
// still have to know that a tile exists.
void VLDPatternView::clampPixel(std::int64_t* column, std::int64_t* row, std::int64_t slack) const {
    const VLDPattern* pattern = target();
    const platform::Size size = pattern ? pattern->imageSizePattern() : platform::Size{};
    const std::int64_t w = static_cast<std::int64_t>(size.width), h = static_cast<std::int64_t>(size.height);
    *column = std::clamp<std::int64_t>(*column, 0, std::max<std::int64_t>(w - 1 + slack, 0));
    *row = std::clamp<std::int64_t>(*row, 0, std::max<std::int64_t>(h - 1 + slack, 0));
}

// The handlers called from here use panelController without testing it, so this null check covers
// them all.
void VLDPatternView::mouseDown(const platform::Event& event) {
    if (!panelController)
        return;
    const bool modified = withModifier(event.modifierFlags());
    switch (panelController->patternTool()) {
    case VLDPatternPanel::Tool::arrow:
        arrowMouseDown(event);
        // Clearing the stick flag makes the resetPatternTool call below take effect after an arrow
        // press.
        panelController->setStickPatternTool(false);
        break;
    case VLDPatternPanel::Tool::hand:
        handMouseDown(event);
        break;
    case VLDPatternPanel::Tool::pencil:
        // With a modifier the pencil fills the area touching the pixel, while the rectangle tool
        // fills all matching pixels; the last argument tells the two apart.
        if (modified)
            fillMouseDown(event, true);
        else
            pencilMouseDown(event);
        break;
    case VLDPatternPanel::Tool::rectangle:
        if (modified)
            fillMouseDown(event, false);
        else
            rectMouseDown(event);
        break;
    }
    // Runs after the handler has finished its drag, so the tool does not change in the middle of a
    // gesture. A tool the user made stick stays selected.
    resetPatternTool();
}

void VLDPatternView::resetPatternTool() {
    if (panelController && !panelController->stickPatternTool())
        panelController->resetPatternTools();
}

// Changes which pixel has the focus, not its colour. It needs a panel; mouseDown and
// concludeDragOperation check for one before they get here.
void VLDPatternView::setFocusPixelWithPoint(Point point) {
    std::int64_t column = 0, row = 0;
    pixelAtPoint(point, &column, &row);
    // A point on the right or top edge acts on the last column or row.
    clampPixel(&column, &row, 0);
    const Ref<const VLDPattern> pattern = panelController->patternTarget();
    setFocusPixelForPattern(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), pattern);
    panelController->syncPanel();
    panelController->nameUndoStep("Focus Pattern Pixel");
    setNeedsDisplay(true);
}

// The press moves the focus at once. What follows decides whether the gesture is a click, which
// ends there, or a drag that carries the pattern out of the view.
void VLDPatternView::arrowMouseDown(const platform::Event& event) {
    const Point start = pointOf(event);
    setFocusPixelWithPoint(start);
    // With a modifier the arrow picks up a colour: the focus pixel's colour goes to the panel's
    // paint well. This must come after the focus has moved, or the colour of the previously
    // focused pixel would be taken.
    if (withModifier(event.modifierFlags()))
        if (const Ref<const Color>& focus = panelController->focusPixelPatternColor())
            panelController->paintColorWellAction(focus);
    platform::EventSource* events = eventSource();
    // Without an event source the loop ends at once and the press counts as a plain click.
    while (std::optional<platform::Event> next = events ? events->nextEvent(kTrackMask) : std::nullopt) {
        if (next->type() != platform::EventType::leftMouseDragged)
            return;
        const Point at = pointOf(*next);
        // Distance is measured in a straight line from the press: 12 points across and 12 up is
        // about 17 and starts a drag, 10 and 10 is about 14 and does not. Leaving the view starts
        // one at any distance, which matters for presses close to an edge.
        if (std::hypot(at.x - start.x, at.y - start.y) > kDragOutDistance || !platform::pointInRect(at, bounds())) {
            platform::DraggingSession::beginDraggingSession(*this, draggingItemForPattern(), event,
                                                            platform::DragOperation::copy,
                                                            platform::DragOperation::none);
            return;
        }
    }
}

Ref<platform::BitmapImageRep> VLDPatternView::rollBitmap(const platform::BitmapImageRep& bitmap, std::int64_t over,
                                                        std::int64_t down) {
    const int spp = bitmap.samplesPerPixel();
    // The sample buffer below has room for four values, and the loop expects interleaved 8 bit
    // samples, so other layouts are refused before any pixel is read.
    if (bitmap.bitsPerSample() != 8 || bitmap.isPlanar() || (spp != 3 && spp != 4))
        return nullptr;
    Ref<platform::BitmapImageRep> rolled = bitmap.copy();
    const std::int64_t w = bitmap.pixelsWide(), h = bitmap.pixelsHigh();
    if (w < 1 || h < 1)
        return rolled;
    // The % operator keeps the sign of its left side, so n is added before a second %. With n = 8,
    // -1 gives -1, then 7, then 7; 9 gives 1. A plain % would produce negative positions for rolls
    // to the left or up.
    const auto wrap = [](std::int64_t v, std::int64_t n) { return ((v % n) + n) % n; };
    unsigned samples[4] = {};
    for (std::int64_t row = 0; row < h; ++row)
        for (std::int64_t column = 0; column < w; ++column) {
            bitmap.getPixel(static_cast<int>(column), static_cast<int>(row), samples);
            // Reads come from bitmap and writes go to the copy. Rolling in place would overwrite
            // pixels that have not been moved yet.
            rolled->setPixel(samples, static_cast<int>(wrap(column + over, w)), static_cast<int>(wrap(row + down, h)));
        }
    return rolled;
}

// Drags the tile's content around under the pointer, wrapping at the edges. Each step replaces the
// whole tile through loadImage.
void VLDPatternView::handMouseDown(const platform::Event& event) {
    std::int64_t startColumn = 0, startRow = 0;
    pixelAtPoint(pointOf(event), &startColumn, &startRow);
    const Ref<const VLDPattern> pattern = panelController->patternTarget();
    const Ref<platform::BitmapImageRep> start = bitmapImageRepWithPattern(pattern.get());
    if (!start)
        return;
    // Every step rolls this snapshot by the total distance from the press. Rolling the current
    // tile instead would add the distances up, so moving one pixel and then a second would shift
    // by three.
    const Ref<platform::BitmapImageRep> startCopy = start->copy();
    // Starting from the pressed pixel means that a press without movement to another pixel changes
    // nothing.
    std::int64_t lastColumn = startColumn, lastRow = startRow;
    platform::EventSource* events = eventSource();
    while (std::optional<platform::Event> next = events ? events->nextEvent(kTrackMask) : std::nullopt) {
        if (next->type() != platform::EventType::leftMouseDragged)
            return;
        std::int64_t column = 0, row = 0;
        pixelAtPoint(pointOf(*next), &column, &row);
        // The slack of 1 lets the pointer reach one past the last pixel. On an 8 pixel wide tile,
        // a drag from column 0 to 8 is a full turn, which wraps to a shift of 0 and restores the
        // starting pixels.
        clampPixel(&column, &row, 1);
        if (column == lastColumn && row == lastRow)
            continue;
        lastColumn = column;
        lastRow = row;
        if (const Ref<platform::BitmapImageRep> rolled = rollBitmap(*startCopy, column - startColumn, row - startRow)) {
            Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(rolled);
            // The size comes from the pattern as it was at the press, so the steps of one drag all
            // use the same size.
            image->setSize(pattern->imageSizePattern());
            // loadImage skips a roll that leaves the pixels as they are, such as one on a tile of
            // a single colour.
            loadImage(image);
        }
        setNeedsDisplay(true);
    }
}

// Paints the pixel under the press and then each further pixel that a drag event lands on, and
// moves the focus along with it.
void VLDPatternView::pencilMouseDown(const platform::Event& event) {
    const Ref<const VLDPattern> start = panelController->patternTarget();
    const Ref<const Color>& well = panelController->paintPatternColor();
    // The well's colour is matched to the tile's image once, before the loop, and used for the
    // whole stroke. No pattern, no well colour or no match means that nothing is painted.
    const Ref<const Color> paint = start && well ? start->copyColorMatchedToImageWithColor(*well) : nullptr;
    if (!paint)
        return;
    setNeedsDisplay(true);
    std::int64_t lastColumn = -1, lastRow = -1;
    // The press itself is the first event handled, so a click without a drag still paints one
    // pixel.
    std::optional<platform::Event> current = event;
    platform::EventSource* events = eventSource();
    while (current) {
        if (current->type() != platform::EventType::leftMouseDown &&
            current->type() != platform::EventType::leftMouseDragged)
            return;
        std::int64_t column = 0, row = 0;
        pixelAtPoint(pointOf(*current), &column, &row);
        clampPixel(&column, &row, 0);
        // Drag events within the same cell are skipped, which avoids a pattern change for each
        // small movement. The starting value of -1 cannot equal a clamped pixel, so the first cell
        // always passes.
        if (column != lastColumn || row != lastRow) {
            const std::int64_t previousColumn = lastColumn, previousRow = lastRow;
            lastColumn = column;
            lastRow = row;
            const Ref<const VLDPattern> changed = panelController->changePattern(
                [&](VLDMutablePattern& p) {
                    p.setFocusPixelColor(*paint, static_cast<std::uint64_t>(column), static_cast<std::uint64_t>(row));
                },
                "Pencil Pixel Color");
            // The focus is set on the pattern that changePattern returned, since start is still
            // the one from before the stroke.
            setFocusPixelForPattern(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), changed);
            // Only the cells of the pixels painted before and now, with room for the focus frame.
            const Grid grid = gridForPattern(changed.get());
            // The previous cell is included so that the focus frame drawn there is cleared. On the
            // first pass it is -1, -1 and is left out by the test on x.
            for (const auto& [x, y] : {std::pair{previousColumn, previousRow}, std::pair{column, row}})
                if (x >= 0)
                    setNeedsDisplayInRect(platform::intersectionRect(
                        platform::insetRect(cellRect(grid, x, y), -kPencilRedrawMargin, -kPencilRedrawMargin),
                        bounds()));
        }
        current = events ? events->nextEvent(kTrackMask) : std::nullopt;
    }
}

// Paints the cells between the press and the pointer as the drag goes on. The press only sets the
// anchor, so a click without a drag paints nothing.
void VLDPatternView::rectMouseDown(const platform::Event& event) {
    const Ref<const Color>& well = panelController->paintPatternColor();
    Ref<const Color> paint = pixelColorForPatterns(well.get());
    // A calibrated white colour that pixelColorForPatterns turns down gets a second chance as
    // calibrated RGB. Other colours without a result end in the beep.
    if (!paint && well && well->colorSpaceName() == platform::kCalibratedWhiteColorSpace)
        paint = well->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    if (!paint) {
        platform::Sound::beep();
        return;
    }
    // The anchor lives in members so that acrossAnchor and downAnchor can report it during the
    // drag. It is not clamped here; the corner calculation below does that.
    pixelAtPoint(pointOf(event), &anchorX, &anchorY);
    const VLDPattern* pattern = target();
    const platform::Size size = pattern ? pattern->imageSizePattern() : platform::Size{};
    const std::int64_t w = static_cast<std::int64_t>(size.width), h = static_cast<std::int64_t>(size.height);
    // One byte per pixel, row by row: on a tile 8 wide, column 3 of row 2 is entry 2 * 8 + 3 = 19.
    // It records what this gesture has painted.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(std::max<std::int64_t>(w * h, 0)), 0);
    std::int64_t lastColumn = -1, lastRow = -1;
    platform::EventSource* events = eventSource();
    while (std::optional<platform::Event> next = events ? events->nextEvent(kTrackMask) : std::nullopt) {
        // This leaves the loop instead of returning, because the anchor must be reset after it.
        if (next->type() != platform::EventType::leftMouseDragged)
            break;
        std::int64_t column = 0, row = 0;
        pixelAtPoint(pointOf(*next), &column, &row);
        clampPixel(&column, &row, 0);
        if (column == lastColumn && row == lastRow)
            continue;
        lastColumn = column;
        lastRow = row;
        // Taking the smaller and larger value lets the drag go in any direction: anchor 5 and
        // pointer 2 give columns 2 to 5. The clamp brings an anchor on the far edge, 8 on a tile 8
        // wide, back to 7.
        const std::int64_t x0 = std::clamp<std::int64_t>(std::min(anchorX, column), 0, w - 1);
        const std::int64_t x1 = std::clamp<std::int64_t>(std::max(anchorX, column), 0, w - 1);
        const std::int64_t y0 = std::clamp<std::int64_t>(std::min(anchorY, row), 0, h - 1);
        const std::int64_t y1 = std::clamp<std::int64_t>(std::max(anchorY, row), 0, h - 1);
        panelController->changePattern(
            [&](VLDMutablePattern& p) {
                for (std::int64_t y = y0; y <= y1; ++y)
                    for (std::int64_t x = x0; x <= x1; ++x) {
                        std::uint8_t& painted = mask[static_cast<std::size_t>(y * w + x)];
                        // Pixels painted in an earlier step are skipped, so a growing rectangle
                        // only costs its new cells. Nothing is painted back either: when the
                        // pointer returns towards the anchor, the cells already covered keep the
                        // new colour.
                        if (painted)
                            continue;
                        p.setFocusPixelColor(*paint, static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y));
                        painted = 1;
                    }
            },
            "Rectangle Pixel Color");
        setNeedsDisplay(true);
    }
    // Returning to -1 tells readers of the anchor that no rectangle is being dragged; the redraw
    // that follows shows the view in that state.
    anchorX = anchorY = -1;
    setNeedsDisplay(true);
}

// Acts once on the press and does not track the drag. The pixel under the pointer supplies the
// colour to replace: touching limits the change to the area connected with it, otherwise matching
// pixels all over the tile change.
void VLDPatternView::fillMouseDown(const platform::Event& event, bool touching) {
    std::int64_t column = 0, row = 0;
    pixelAtPoint(pointOf(event), &column, &row);
    clampPixel(&column, &row, 0);
    const Ref<const Color>& paint = panelController->paintPatternColor();
    if (!paint)
        return;
    const auto x = static_cast<std::uint64_t>(column), y = static_cast<std::uint64_t>(row);
    const Ref<const VLDPattern> changed = panelController->changePattern(
        [&](VLDMutablePattern& p) {
            if (touching)
                p.changeAllColorsTouchingFocusPixelToColor(*paint, x, y);
            else
                p.changeAllColorsMatchingFocusPixelToColor(*paint, x, y);
        },
        "Focus Pattern Pixel");
    // Only the touching fill moves the focus to the pressed pixel; the matching fill leaves it
    // where it was.
    if (touching && changed)
        setFocusPixelForPattern(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), changed);
    setNeedsDisplay(true);
}

// ---- Cursors

Ref<const platform::Cursor> VLDPatternView::pencilPatternCursor() {
    return namedCursor(pencilCursor, "vldPencilCursor", {3, 14});
}

Ref<const platform::Cursor> VLDPatternView::rectanglePatternCursor() {
    return namedCursor(boundsCursor, "VLDBoundsCursor", {4, 4});
}

// Mirrors the switch in mouseDown, so a tool added there needs its cursor here. Without a panel
// the result is the plain arrow.
Ref<const platform::Cursor> VLDPatternView::cursorForModifierFlags(platform::ModifierFlags flags) {
    if (!panelController)
        return platform::Cursor::arrowCursor();
    Ref<const platform::Cursor> chosen;
    switch (panelController->patternTool()) {
    case VLDPatternPanel::Tool::arrow:
        break;
    case VLDPatternPanel::Tool::hand:
        chosen = VLDToolPanel::sharedVLDToolPanel().handCursor();
        break;
    case VLDPatternPanel::Tool::pencil:
        chosen = withModifier(flags) ? VLDSelectionTools::sharedSelectionToolPanelController().paintBucketCursor() : pencilPatternCursor();
        break;
    case VLDPatternPanel::Tool::rectangle:
        chosen = withModifier(flags) ? VLDSelectionTools::sharedSelectionToolPanelController().paintBucketCursor() : rectanglePatternCursor();
        break;
    }
    // Covers the arrow tool, which chooses nothing above, and a tool whose own cursor could not be
    // had.
    return chosen ? chosen : platform::Cursor::arrowCursor();
}

// The flags are stored even while tracking is off, so that beginTrackingPatternView can start with
// the cursor for the keys last seen.
void VLDPatternView::chooseCursor(platform::ModifierFlags flags) {
    lastModifierFlags = flags;
    viewCursor = weAreTracking ? cursorForModifierFlags(flags) : platform::Cursor::arrowCursor();
    setCursor(viewCursor);
}

void VLDPatternView::beginTrackingPatternView() {
    weAreTracking = true;
    chooseCursor(lastModifierFlags);
}

void VLDPatternView::stopTrackingPatternView() {
    // Must come before chooseCursor, which gives the arrow only when tracking is already off. The
    // 0 also forgets the stored modifier keys.
    weAreTracking = false;
    chooseCursor(0);
}

// Not tied to tracking: while it is off this shows the arrow but still records the keys held on
// entry.
void VLDPatternView::mouseEntered(const platform::Event& event) {
    chooseCursor(event.modifierFlags());
}

void VLDPatternView::mouseExited(const platform::Event&) {
    // Cleared even when tracking is off, so that keys held during this visit do not choose the
    // cursor when tracking begins later.
    lastModifierFlags = 0;
    if (weAreTracking)
        chooseCursor(0);
}

void VLDPatternView::flagsChanged(const platform::Event& event) {
    if (weAreTracking)
        chooseCursor(event.modifierFlags());
}

// ---- Drag and drop

const std::vector<std::string>& VLDPatternView::dragTypesAllowed() {
    // Built on the first call and then shared. draggingUpdated and concludeDragOperation both ask
    // with this list, so hovering and dropping look for the same types.
    static const std::vector<std::string> types{std::string(platform::kPasteboardTypeTIFF),
                                                std::string(platform::kPasteboardTypePNG),
                                                std::string(kColorType),
                                                std::string(kFileNamesType),
                                                std::string(platform::kPasteboardTypeURL),
                                                std::string(kGraphicsCopyType)};
    return types;
}

platform::DragOperation VLDPatternView::draggingUpdated(const platform::DraggingInfo& info) {
    // A drag that starts in the panel's own window, this editor's included, is not taken back.
    if (info.fromSameWindow)
        return platform::DragOperation::none;
    // The source has to allow copying, because copy is the only operation this view offers.
    if (!info.pasteboard || !info.sourceAllowsCopy || !info.pasteboard->availableTypeFromArray(dragTypesAllowed()))
        return platform::DragOperation::none;
    return platform::DragOperation::copy;
}

// TIFF is tried before PNG, and TIFF data that does not decode does not end the search: the PNG
// data still gets its turn.
Ref<platform::Image> VLDPatternView::imageFromPasteboard(platform::Pasteboard& pasteboard) const {
    for (std::string_view type : {platform::kPasteboardTypeTIFF, platform::kPasteboardTypePNG})
        if (const std::optional<std::vector<std::uint8_t>> data = pasteboard.dataForType(type))
            if (Ref<platform::Image> image = decodedImage(*data))
                return image;
    return nullptr;
}

// Takes the type that the pasteboard reports for the allowed list and follows that one branch.
// Data that cannot be read or decoded leaves the pattern as it is.
void VLDPatternView::concludeDragOperation(const platform::DraggingInfo& info) {
    if (!panelController || !info.pasteboard)
        return;
    platform::Pasteboard& pasteboard = *info.pasteboard;
    const std::optional<std::string> type = pasteboard.availableTypeFromArray(dragTypesAllowed());
    if (!type)
        return;
    if (*type == platform::kPasteboardTypeTIFF || *type == platform::kPasteboardTypePNG) {
        if (const Ref<platform::Image> image = imageFromPasteboard(pasteboard))
            loadImage(image);
        return;
    }
    if (*type == kColorType) {
        Ref<platform::Object> object;
        const std::optional<std::vector<std::uint8_t>> data = pasteboard.dataForType(kColorType);
        // The archive may hold an object of another class, so the cast decides whether it is a
        // colour; anything else is ignored.
        if (data && platform::unarchiveObject(*data, &object, nullptr))
            if (const auto* color = dynamic_cast<const Color*>(object.get()))
                loadColor(*color, convertPointFromView(info.locationInWindow, nullptr));
        return;
    }
    if (*type == kFileNamesType || *type == platform::kPasteboardTypeURL) {
        // The first URL only, and only when it names a local file: nothing is fetched over the network.
        const std::vector<std::string> lines = linesOnPasteboard(pasteboard, *type);
        // An empty list is tested first because front() on an empty vector is undefined.
        const std::optional<std::string> path = lines.empty() ? std::nullopt : pathOfFileURL(lines.front());
        if (const Ref<platform::Image> image = path ? imageFromFile(*path) : nullptr)
            loadImage(image);
    }
}

// Returns true only when the tile was replaced. loadColor depends on this to know whether there is
// an undo step to rename.
bool VLDPatternView::loadImage(const Ref<platform::Image>& image) {
    const Ref<const VLDPattern> pattern = panelController ? panelController->patternTarget() : nullptr;
    if (!image || !pattern)
        return false;
    // Equal pixels stop here, before changePattern, so dropping the same image again makes no
    // change.
    if (pattern->imagePattern() && imagesHaveEqualPixels(*image, *pattern->imagePattern()))
        return false;
    panelController->changePattern([&](VLDMutablePattern& p) { p.setImagePattern(image); }, "Drop Pattern Image ");
    setNeedsDisplay(true);
    return true;
}

// A colour usable for a single pixel paints the one under the point. A colour that carries a
// pattern image replaces the whole tile. Any other colour beeps.
void VLDPatternView::loadColor(const Color& color, Point point) {
    if (pixelColorForPatterns(&color)) {
        setFocusPixelWithPoint(point);
        const Ref<const VLDPattern> pattern = panelController->patternTarget();
        std::uint64_t x = 0, y = 0;
        // setFocusPixelWithPoint has already converted and clamped the point, so its result is
        // read back from the pattern instead of being worked out again.
        focusPixelForPattern(pattern.get(), &x, &y);
        const Ref<const VLDPattern> changed = panelController->changePattern(
            [&](VLDMutablePattern& p) { p.setFocusPixelColor(color, x, y); }, "Drop Pixel Color");
        setFocusPixelForPattern(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), changed);
    } else if (color.patternImage()) {
        // loadImage has just named the step as an image drop; this puts the colour's name in its
        // place, and only if the tile did change.
        if (loadImage(color.patternImage()))
            panelController->nameUndoStep("Drop Pattern Color");
    } else {
        platform::Sound::beep();
    }
}

// Without a pattern or tile image the item comes back empty. The three representations are
// independent: one that cannot be written is left out and the others still go along.
platform::DraggingItem VLDPatternView::draggingItemForPattern() const {
    platform::DraggingItem item;
    const Ref<const VLDPattern> pattern = panelController ? panelController->patternTarget() : nullptr;
    if (!pattern || !pattern->imagePattern())
        return item;
    item.data.push_back({std::string(platform::kPasteboardTypeTIFF), pattern->imagePattern()->TIFFRepresentation()});
    Ref<const VLDPattern> overlay = pattern;
    // The list always describes a pattern with overlay on and fill off. A pattern already in that
    // state is used directly; for the other combinations the flags are set on a mutable copy, so
    // dragging out does not alter the panel's pattern.
    if (!pattern->patternOverlay() || pattern->patternFill()) {
        const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*pattern);
        copy->setPatternOverlay(true);
        copy->setPatternFill(false);
        overlay = VLDPattern::withPattern(*copy);
    }
    platform::PlistData list;
    if (platform::writeBinaryPropertyList(overlay->immutablePropertyList(), &list, nullptr))
        item.data.push_back({std::string(VLDPatternPanel::kPropertyDragType), std::move(list)});
    platform::PlistData colorData;
    const Ref<const Color> patternColor = Color::patternWithImage(pattern->imagePattern());
    if (patternColor && platform::archivedDataWithObject(patternColor.get(), &colorData, nullptr))
        item.data.push_back({std::string(kColorType), std::move(colorData)});
    // panelController cannot be null here, since a pattern was only obtained through it. Without a
    // dragging image the frame keeps its default.
    item.image = panelController->propertyDraggingImage();
    if (item.image) {
        const platform::Size size = item.image->size();
        item.frame = platform::makeRect(0, 0, size.width, size.height);
    }
    return item;
}
