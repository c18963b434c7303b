/*
 * Answers the DXF analysis panel's requests from the application's own objects: its windows,
 * shared panels, settings and document controller. It keeps nothing but two references, which must
 * outlive it, so each call asks for the current value. Calls are forwarded at once, except the
 * reopening of a drawing, which is put off to the run loop.
 */
#include "app/ui/VLDAppDXFAnalysisBridge.h"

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

VLDAppDXFAnalysisBridge::VLDAppDXFAnalysisBridge(VLDAppDelegate& appDelegate,
                                                 VLDDocumentWindows& drawingWindows)
    : delegate(appDelegate), windows(drawingWindows) {}

std::unique_ptr<DXFAnalysisSheetWindow> VLDAppDXFAnalysisBridge::makeSheetWindow(DXFAnalysisPanel& panel) {
    // The result is null when the panel has no drawing or that drawing has no window, so the
    // caller must be ready to get no sheet.
    VLDDocument* document = panel.graphicDocument();
    QMainWindow* parent = document ? windows.drawingWindow(*document) : nullptr;
    if (!parent)
        return nullptr;
    return std::make_unique<DXFAnalysisPanelWindow>(panel, parent);
}

platform::Ref<VLDFineScale> VLDAppDXFAnalysisBridge::pageSetupFineScale() {
    const VLDPInfoPanel* pageSetup = VLDPInfoPanel::sharedPanelController();
    // Without the shared panel there is no scale to give, and the result is null.
    return pageSetup ? pageSetup->fineScale() : nullptr;
}

platform::Ref<const platform::Cursor> VLDAppDXFAnalysisBridge::handCursor() {
    return VLDToolPanel::sharedVLDToolPanel().handCursor();
}

std::uint64_t VLDAppDXFAnalysisBridge::dxfImportStringEncoding() {
    return delegate.settings().dxfImportStringEncoding;
}

void VLDAppDXFAnalysisBridge::setDXFImportStringEncoding(std::uint64_t encoding) {
    delegate.settings().dxfImportStringEncoding = encoding;
}

void VLDAppDXFAnalysisBridge::recordAppState(const platform::PlistValue& value, std::string_view key) {
    VLDAppDelegate::recordAppState(value, key);
}

void VLDAppDXFAnalysisBridge::reOpenDoc(VLDDocument& document) {
    // From the event loop: the Open panel must not run inside the sheet's own button, whose window
    // closes with the drawing.
    const platform::Ref<VLDDocument> closing = platform::Ref<VLDDocument>::retaining(&document);
    // The copy of closing inside the lambda keeps the drawing alive until the deferred call has
    // run; documents is a bare pointer and has to stay valid that long by itself.
    VLDAppDocController* documents = delegate.appDocController();
    platform::RunLoop::main().performLater(
        documents, "reOpenDoc", [documents, closing] { documents->reOpenDoc(*closing); }, 0);
}
