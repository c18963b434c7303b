#pragma once

#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "window/VLDDocumentWindowController.h"

#include <cstdint>
#include <functional>
#include <string>

// Document services for benchmarks that show drawings in windows: every drawing gets a real window
// controller; nothing else the application offers is there. With tags, graphics, layers and drawings
// are told apart by counted tag strings, as the program's own are.
class BenchDocumentHooks : public DocumentAppHooks {
public:
    explicit BenchDocumentHooks(bool tags = false) : tags(tags) {}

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
        if (!tags)
            return {};
        ++issued;
        if (tag)
            *tag = issued;
        return "G" + std::to_string(issued);
    }

private:
    bool tags;
    std::uint32_t issued = 0;
};
