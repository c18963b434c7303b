#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class VLDDocument;
class VLDGraphic;
namespace platform {
class GraphicsContext;
} // namespace platform

// What zooming, the visibility tests, printing, previews and saving ask of the parts around a document:
// its window's scroll area and palettes, the grids of its grid pair and the export controller. The window
// and grid classes implement them; tests use fakes. A document whose window or grid pair offers none
// does without: no zoom is shown, nothing counts as on screen, no grid is drawn, and no export type can
// be written.

// The window's side of zooming and of the on-screen tests. Rectangles of the clip view are in screen
// points; all others are in canvas coordinates.
class DocumentZoomWindow {
public:
    virtual ~DocumentZoomWindow() = default;
    // The canvas point at the middle of the visible area.
    virtual platform::Point currentScreenCenter() const = 0;
    // Whether the drawing view sits in a clip view yet, and that clip view's bounds.
    virtual bool hasClipView() const = 0;
    virtual platform::Rect clipViewBounds() const = 0;
    // A canvas rectangle in the clip view's coordinates.
    virtual platform::Rect convertRectToClipView(const platform::Rect& rect) const = 0;
    // The drawing view's selection, in its order.
    virtual std::vector<platform::Ref<VLDGraphic>> selectedGraphics() const = 0;
    // The zoom palette has the window apply the new zoom and centre and updates its fields; the user tool
    // palettes reload which tools this window enables.
    virtual void zoomPercentChanged() = 0;
    virtual void reloadUserToolEnables() = 0;
    // The rulers rebuild their marks, and the ruler and grid panels are queued for a sync.
    virtual void refreshRulers() = 0;
    // The scroll area redraws and the zoom bar's view is marked for redrawing.
    virtual void redisplayScrollView() = 0;
    // Where the drawing view starts the major grid.
    virtual platform::Point originForGrid() const = 0;
    // Whether a text is being edited in the drawing view; ends that editing.
    virtual void endEditing() = 0;
};

// The two grids of a grid pair as drawing, printing and previews see them.
class DocumentGrids {
public:
    virtual ~DocumentGrids() = default;
    virtual bool showsGrid(bool major) const = 0;
    virtual void setShowsGrid(bool major, bool shows) = 0;
    virtual bool printsGrid(bool major) const = 0;
    virtual void setPrintsGrid(bool major, bool prints) = 0;
    // The major grid follows the rulers' marks.
    virtual bool linkGridToRulers() const = 0;
    virtual bool gridAboveGraphics() const = 0;
    virtual void setGridOrigin(platform::Point origin) = 0;
    virtual void drawGridPairInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                    bool printing) = 0;
};

// The window's export controller: the bytes of an export type and of SVG, and the export panel.
class DocumentExportController {
public:
    virtual ~DocumentExportController() = default;
    // The file of an export type code; false with the error slot possibly filled when none can be made.
    virtual bool exportDataWithType(std::int32_t type, platform::PlistData* data,
                                    platform::Ref<const platform::ErrorInfo>* error) = 0;
    // The same file as pieces to be written in order, so that a large one need not be joined first; by
    // default the one piece exportDataWithType makes.
    virtual bool exportPiecesWithType(std::int32_t type, std::vector<platform::PlistData>* pieces,
                                      platform::Ref<const platform::ErrorInfo>* error) {
        platform::PlistData data;
        if (!exportDataWithType(type, &data, error))
            return false;
        pieces->push_back(std::move(data));
        return true;
    }
    // The drawing as SVG text; false when none can be made, with the error slot filled when a reason is
    // known (a picture file beside the export that could not be written).
    virtual bool svgDataForDocument(platform::PlistData* data,
                                    platform::Ref<const platform::ErrorInfo>* error) = 0;
    // Runs the export panel for the type.
    virtual void runExportDocumentWithFileType(std::int32_t type) = 0;
    // The window's export settings as the drawing keeps them: their property list once an export or a
    // drawing read used them, null before.
    virtual platform::PlistValue exportSettingsForDrawing() const = 0;
    // The settings a drawing kept: the window's export settings start from them.
    virtual void loadExportSettingsFromDrawing(const platform::PlistValue& list) = 0;
    // The layer that defines the export's image set, and the single image to write (none for all).
    virtual void iconSetAction(std::optional<std::string>, std::optional<std::string>) {}
};
