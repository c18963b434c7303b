#pragma once

#include "exchange/dxf/analysis/DXFAnalysisHooks.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"

#include "platform/Cursor.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>
#include <vector>

// A graphic that is nothing but its bounds.
class AnalysisBoundsGraphic : public VLDGraphic {
public:
    explicit AnalysisBoundsGraphic(const platform::Rect& bounds) {
        setHiddenBounds(bounds);
        setHiddenBoundsValid(true);
    }
};

// The sheet's window and the application as the DXF analysis sheet sees them, recording what it asks.
class FakeSheetWindow : public DXFAnalysisSheetWindow {
public:
    explicit FakeSheetWindow(std::vector<std::string>* log) : events(log) {}
    void beginSheet() override { events->push_back("begin"); }
    void endSheet() override { events->push_back("end"); }
    void controlsDidChange() override { ++*reloads; }
    std::vector<std::string>* events;
    int* reloads = nullptr;
};

class FakeAnalysisHooks : public DXFAnalysisHooks {
public:
    FakeAnalysisHooks() {
        pageSetup->setUnitsFineScale(VLDUnits::points());
        installDXFAnalysisHooks(this);
    }
    ~FakeAnalysisHooks() override { installDXFAnalysisHooks(nullptr); }
    std::unique_ptr<DXFAnalysisSheetWindow> makeSheetWindow(DXFAnalysisPanel& panel) override {
        lastPanel = &panel;
        auto window = std::make_unique<FakeSheetWindow>(&events);
        window->reloads = &reloads;
        return window;
    }
    platform::Ref<VLDFineScale> pageSetupFineScale() override { return pageSetup; }
    platform::Ref<const platform::Cursor> handCursor() override { return nullptr; }
    std::uint64_t dxfImportStringEncoding() override { return encoding; }
    void setDXFImportStringEncoding(std::uint64_t value) override { encoding = value; }
    void recordAppState(const platform::PlistValue& value, std::string_view key) override {
        events.push_back(std::string(key) + "=" +
                         (value.isNull() ? std::string("(removed)") : std::string(value.stringValue())));
    }
    void reOpenDoc(VLDDocument&) override { events.push_back("reopen"); }

    platform::Ref<VLDFineScale> pageSetup = platform::make<VLDFineScale>();
    std::uint64_t encoding = VLDExport::kEncodingASCII;
    std::vector<std::string> events;
    int reloads = 0;
    DXFAnalysisPanel* lastPanel = nullptr;
};
