/*
 * Connects the DXF analysis code to the running application: sheets are placed over drawing
 * windows, while the scale, cursor and text encoding come from shared panels and settings. Values
 * are fetched on every call and not cached here, so a change elsewhere shows at the next request.
 * The delegate and the windows object are held by reference and must live longer than this object.
 */
#include "app/ui/VLDAppDXFAnalysisHooks.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/ui/VLDDocumentWindows.h"
#include "document/VLDDocument.h"
#include "exchange/dxf/analysis/DXFAnalysisPanel.h"
#include "exchange/ui/DXFAnalysisPanelWindow.h"
#include "foundation/VLDFineScale.h"
#include "panels/VLDPInfoPanel.h"
#include "tools/VLDToolPanel.h"

#include "platform/Cursor.h"
#include "platform/RunLoop.h"

#include <QMainWindow>

VLDAppDXFAnalysisHooks::VLDAppDXFAnalysisHooks(VLDAppDelegate& appDelegate,
                                               VLDDocumentWindows& drawingWindows)
    : delegate(appDelegate), windows(drawingWindows) {}

std::unique_ptr<DXFAnalysisSheetWindow> VLDAppDXFAnalysisHooks::makeSheetWindow(DXFAnalysisPanel& panel) {
    VLDDocument* document = panel.graphicDocument();
    QMainWindow* parent = document ? windows.drawingWindow(*document) : nullptr;
    // Covers both a panel without a drawing and a drawing without a window: no sheet is made
    // without a parent to stand over.
    if (!parent)
        return nullptr;
    return std::make_unique<DXFAnalysisPanelWindow>(panel, parent);
}

platform::Ref<VLDFineScale> VLDAppDXFAnalysisHooks::pageSetupFineScale() {
    const VLDPInfoPanel* pageSetup = VLDPInfoPanel::sharedPanelController();
    return pageSetup ? pageSetup->fineScale() : nullptr;
}

platform::Ref<const platform::Cursor> VLDAppDXFAnalysisHooks::handCursor() {
    return VLDToolPanel::sharedVLDToolPanel().handCursor();
}

std::uint64_t VLDAppDXFAnalysisHooks::dxfImportStringEncoding() {
    return delegate.settings().dxfImportStringEncoding;
}

void VLDAppDXFAnalysisHooks::setDXFImportStringEncoding(std::uint64_t encoding) {
    // Nothing is recorded here; that takes a separate call to recordAppState.
    delegate.settings().dxfImportStringEncoding = encoding;
}

void VLDAppDXFAnalysisHooks::recordAppState(const platform::PlistValue& value, std::string_view key) {
    VLDAppDelegate::recordAppState(value, key);
}

void VLDAppDXFAnalysisHooks::reOpenDoc(VLDDocument& document) {
    // From the event loop: the Open panel must not run inside the sheet's own button, whose window
    // closes with the drawing.
    const platform::Ref<VLDDocument> closing = platform::Ref<VLDDocument>::retaining(&document);
    VLDAppDocController* documents = delegate.appDocController();
    // The caller gets control back before the drawing is reopened, so it must not count on the
    // result. The captured reference holds the drawing until then.
    platform::RunLoop::main().performLater(
        documents, "reOpenDoc", [documents, closing] { documents->reOpenDoc(*closing); }, 0);
}
