#pragma once

#include "window/WindowFixture.h"

#include "preferences/AppHooksFakes.h"
#include "window/VLDDocToolbarDelegate.h"
#include "window/VLDToolbarItem.h"
#include "window/VLDWindowToolbar.h"

#include "platform/Menu.h"
#include "platform/UserDefaults.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Answers every named action and records the ones performed, so toolbar items are enabled by their own
// rules and their clicks can be counted.
class RecordingRouter : public platform::MenuActionRouter {
public:
    RecordingRouter() : previous(platform::Menu::actionRouter()) { platform::Menu::setActionRouter(this); }
    ~RecordingRouter() override { platform::Menu::setActionRouter(previous); }
    bool validateAction(const platform::MenuItem& item) override {
        return enabled && !item.actionName().empty();
    }
    void performAction(platform::MenuItem& item) override { performed.push_back(item.actionName()); }
    bool respondsToAction(const std::string&) const override { return true; }

    std::vector<std::string> performed;
    bool enabled = true;

private:
    platform::MenuActionRouter* previous;
};

// A drawing window whose toolbar is loaded, the application states in memory, the toolbar artwork of the
// source tree and no saved toolbar configuration.
class ToolbarFixture : public WindowFixture {
protected:
    void SetUp() override {
        clearConfiguration();
        setToolbarImageFolder(
            (std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / "resources" / "shared" / "Toolbar")
                .lexically_normal()
                .string());
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        controller->setViews();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        clearConfiguration();
    }
    static void clearConfiguration() {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            VLDWindowToolbar::configurationKey("DocumentToolbar"));
    }
    // A second drawing with its window loaded, as a new window of the application.
    // prepare sees the drawing before its window loads.
    SizedWindowController* openAnotherWindow(platform::Ref<VLDDocument>* keep,
                                             const std::function<void(VLDDocument&)>& prepare = {}) {
        *keep = platform::make<VLDDocument>();
        if (prepare)
            prepare(**keep);
        platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(false);
        (*keep)->setPagesSpec(pages);
        (*keep)->makeWindowControllers();
        SizedWindowController* other = services.lastController.get();
        other->windowDidLoad(platform::makeRect(150, 150, 800, 600));
        other->setViews();
        return other;
    }
    VLDWindowToolbar& toolbar() { return *controller->toolbar(); }
    VLDDocToolbarDelegate& delegate() { return *controller->toolbarDelegate(); }
    platform::Ref<VLDToolbarItem> build(std::string_view identifier) {
        return delegate().itemForItemIdentifier(identifier, true);
    }

    FakeAppHooks app;
    RecordingRouter router;
};
