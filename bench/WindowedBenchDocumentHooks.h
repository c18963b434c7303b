#pragma once

#include "document/DocumentHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <string>

// Document hooks that give each new drawing the window controller the program gives it, so that panels and
// commands find the drawing view; everything else answers nothing.
class WindowedBenchDocumentHooks : public DocumentAppHooks {
public:
    NewDocumentSettings newDocumentSettings() override { return {}; }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        return platform::make<VLDDocumentWindowController>(document);
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument&) override { return nullptr; }
    VLDDeferredSyncTarget* gridPanel() override { return nullptr; }
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>&) override {}
    platform::PlistValue panelStatesLayout() override { return {}; }
    void restorePanelStatesLayout(const platform::PlistValue&) override {}
    void duplicateDocument(VLDDocument&, std::function<void(bool)> completion) override { completion(false); }
    void restoreMainWindowAfterDuplicate(const platform::PlistValue&) override {}
    // Each graphic a drawing tags gets a tag of its own, as the application's counter gives them.
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) override {
        ++lastTag;
        if (tag)
            *tag = lastTag;
        return "G" + std::to_string(lastTag);
    }

private:
    std::uint32_t lastTag = 0;
};
