/*
 * Gives a document a window, grids and an export controller whose answers a test sets and whose
 * calls it can count. OutputAppHooks is the way in: when a document asks for its window or grid
 * pair, it makes the output version, keeps a reference for the test and returns it. The document
 * then reaches the zoom window, exporter and grids through those two objects, which own them by
 * value. setPagesOfDocument fixes paper and page layout, and pdfMediaBoxes reads page sizes back
 * from the finished PDF.
 */
#pragma once

#include "document/DocumentFakes.h"
#include "document/DocumentOutputHooks.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"

#include "platform/GraphicsContext.h"

#include <cstdint>
#include <string>
#include <vector>

// The window's zoom side, the grids and the export controller as printing, previews, zooming and saving
// see them, recording what they are asked; and documents whose window and grid pair offer them.

class FakeZoomWindow : public DocumentZoomWindow {
public:
    platform::Point currentScreenCenter() const override { return screenCenter; }
    bool hasClipView() const override { return clipView; }
    platform::Rect clipViewBounds() const override { return clip; }
    // The clip view shows the canvas from its origin at the zoom.
    platform::Rect convertRectToClipView(const platform::Rect& rect) const override {
        // Origin and size are both scaled: at a zoomFactor of 2, a rect at (10, 20) of 30 by 40
        // becomes one at (20, 40) of 60 by 80. The position of clip is not subtracted.
        const double f = zoomFactor;
        return platform::makeRect(rect.origin.x * f, rect.origin.y * f, rect.size.width * f,
                                  rect.size.height * f);
    }
    std::vector<platform::Ref<VLDGraphic>> selectedGraphics() const override { return selection; }
    void zoomPercentChanged() override { ++zoomChanges; }
    void reloadUserToolEnables() override { ++toolReloads; }
    void refreshRulers() override { ++rulerRefreshes; }
    void redisplayScrollView() override { ++redisplays; }
    platform::Point originForGrid() const override { return {}; }
    void endEditing() override {}

    platform::Point screenCenter{300, 200};
    bool clipView = true;
    platform::Rect clip = platform::makeRect(0, 0, 648, 864);
    double zoomFactor = 1;
    std::vector<platform::Ref<VLDGraphic>> selection;
    int zoomChanges = 0;
    int toolReloads = 0;
    int rulerRefreshes = 0;
    int redisplays = 0;
};

class FakeGrids : public DocumentGrids {
public:
    // Index 0 holds the major grid and index 1 the other, in both arrays. With the defaults below,
    // both grids show but only the major one prints.
    bool showsGrid(bool major) const override { return shows[major ? 0 : 1]; }
    void setShowsGrid(bool major, bool value) override { shows[major ? 0 : 1] = value; }
    bool printsGrid(bool major) const override { return prints[major ? 0 : 1]; }
    void setPrintsGrid(bool major, bool value) override { prints[major ? 0 : 1] = value; }
    bool linkGridToRulers() const override { return linked; }
    bool gridAboveGraphics() const override { return false; }
    void setGridOrigin(platform::Point) override {}
    // One call stands for the pair, so gridDrawings counts drawing passes and not single grids.
    void drawGridPairInRect(platform::GraphicsContext&, const platform::Rect&, bool) override {
        ++gridDrawings;
    }

    bool shows[2] = {true, true};
    bool prints[2] = {true, false};
    bool linked = true;
    int gridDrawings = 0;
};

class FakeExportController : public DocumentExportController {
public:
    bool exportDataWithType(std::int32_t type, platform::PlistData* data,
                            platform::Ref<const platform::ErrorInfo>*) override {
        // The type is recorded before the outcome is known, so failed exports are listed too.
        // Emptying exportBytes is how a test makes an export fail: data is then left as it was,
        // the result is false and no error is filled in.
        exportedTypes.push_back(type);
        if (!exportBytes.empty())
            *data = exportBytes;
        return !exportBytes.empty();
    }
    // Differs from the export above in that data is overwritten even when svg is empty and the
    // result is false. The call is not recorded anywhere.
    bool svgDataForDocument(platform::PlistData* data, platform::Ref<const platform::ErrorInfo>*) override {
        *data = platform::PlistData(svg.begin(), svg.end());
        return !svg.empty();
    }
    // Kept in a list of its own, so a test can tell an opened export panel from data that was
    // really exported.
    void runExportDocumentWithFileType(std::int32_t type) override { exportPanels.push_back(type); }
    platform::PlistValue exportSettingsForDrawing() const override { return {}; }
    void loadExportSettingsFromDrawing(const platform::PlistValue&) override {}

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    platform::PlistData exportBytes = {'E', 'X'};
    std::vector<std::int32_t> exportedTypes;
    std::vector<std::int32_t> exportPanels;
};

class OutputWindow : public FakeDocumentWindow {
public:
    // The zoom window and exporter are members of this window, so their pointers must not be used
    // after it is gone.
    DocumentZoomWindow* zoomWindow() const override { return const_cast<FakeZoomWindow*>(&zoom); }
    DocumentExportController* exportController() const override {
        return const_cast<FakeExportController*>(&exporter);
    }
    void clearHighlights() override { ++highlightClears; }

    FakeZoomWindow zoom;
    FakeExportController exporter;
    int highlightClears = 0;
};

class OutputGridPair : public FakeDocumentGridPair {
public:
    DocumentGrids* grids() const override { return const_cast<FakeGrids*>(&gridPair); }
    FakeGrids gridPair;
};

// Each document gets an output window and a grid pair with grids.
class OutputAppHooks : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        // The field holds only the newest window. When a test makes a second document with the
        // same hooks, it has to save the first window beforehand if it wants to read its counters.
        window = platform::make<OutputWindow>();
        window->controller.doc = &document;
        return window;
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override {
        // As with the window, a second document replaces the pair kept here.
        gridPair = platform::make<OutputGridPair>();
        return gridPair;
    }

    platform::Ref<OutputWindow> window;
    platform::Ref<OutputGridPair> gridPair;
};

// Print settings on the virtual printer with paper of exactly this size, and a page layout of pages across
// and down with the margin.
inline void setPagesOfDocument(VLDDocument& document, double width, double height, std::int64_t across,
                               std::int64_t down, double margin, bool acrossFirst = true) {
    platform::Ref<VLDPrintInfo> print = platform::make<VLDPrintInfo>();
    // The paper size goes in as a property list that the new print settings load, the same route
    // stored settings take.
    print->loadPropertyListRepresentation(VLDPrintInfo::printInfoDictionaryForPaperSize(width, height));
    document.setVLDPrintInfo(print);
    // A new layout replaces the document's own, so anything not set below has a fresh
    // VLDPagesSpec's value and nothing carries over from earlier calls.
    platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
    pages->setPagesAcross(across);
    pages->setPagesDown(down);
    pages->setCanvasMargin(margin);
    pages->setNumberAcrossFirst(acrossFirst);
    document.setPagesSpec(pages);
}

// The pages of a PDF and their media boxes, read from its page objects.
std::vector<std::string> pdfMediaBoxes(const platform::PlistData& pdf);
