#pragma once

#include "exchange/dxf/analysis/DXFAnalysisHooks.h"

class VLDAppDelegate;
class VLDDocumentWindows;

// The DXF analysis sheet as the application shows it: over the drawing's window, in the page-setup
// panel's units, with the tool palette's hand, and with the application's DXF text encoding.
class VLDAppDXFAnalysisBridge : public DXFAnalysisHooks {
public:
    VLDAppDXFAnalysisBridge(VLDAppDelegate& delegate, VLDDocumentWindows& windows);

    std::unique_ptr<DXFAnalysisSheetWindow> makeSheetWindow(DXFAnalysisPanel& panel) override;
    platform::Ref<VLDFineScale> pageSetupFineScale() override;
    platform::Ref<const platform::Cursor> handCursor() override;
    std::uint64_t dxfImportStringEncoding() override;
    void setDXFImportStringEncoding(std::uint64_t encoding) override;
    void recordAppState(const platform::PlistValue& value, std::string_view key) override;
    void reOpenDoc(VLDDocument& document) override;

private:
    VLDAppDelegate& delegate;
    VLDDocumentWindows& windows;
};
