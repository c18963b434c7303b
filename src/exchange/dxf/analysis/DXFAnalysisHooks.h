#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <memory>
#include <string_view>

class DXFAnalysisPanel;
class VLDDocument;
class VLDFineScale;
namespace platform {
class Cursor;
} // namespace platform

// The window of the DXF analysis sheet, made by the user interface: it shows the sheet's controls over
// the drawing's window and the preview view inside it.
class DXFAnalysisSheetWindow {
public:
    virtual ~DXFAnalysisSheetWindow() = default;
    virtual void beginSheet() = 0;
    virtual void endSheet() = 0;
    // The sheet changed what its controls show.
    virtual void controlsDidChange() = 0;
};

// What the DXF analysis sheet asks of the panels, the tool palettes and the application, installed by
// the application at start-up. Without it no sheet is shown and a DXF drawing opens as read.
class DXFAnalysisHooks {
public:
    virtual ~DXFAnalysisHooks() = default;
    // Null when the sheet cannot be shown.
    virtual std::unique_ptr<DXFAnalysisSheetWindow> makeSheetWindow(DXFAnalysisPanel& panel) = 0;
    // The page-setup panel's fine scale, whose units the prepress fields show; null without the panel.
    virtual platform::Ref<VLDFineScale> pageSetupFineScale() = 0;
    // The tool palette's hand, shown over the preview's paper; null for the system's open hand.
    virtual platform::Ref<const platform::Cursor> handCursor() = 0;
    // The application's DXF import text encoding, and its record among the application's states.
    virtual std::uint64_t dxfImportStringEncoding() = 0;
    virtual void setDXFImportStringEncoding(std::uint64_t encoding) = 0;
    virtual void recordAppState(const platform::PlistValue& value, std::string_view key) = 0;
    // Closes the drawing and offers the Open panel again.
    virtual void reOpenDoc(VLDDocument& document) = 0;
};

// Main thread only; null uninstalls.
void installDXFAnalysisHooks(DXFAnalysisHooks* hooks);
// Null while none is installed.
DXFAnalysisHooks* dxfAnalysisHooks();
