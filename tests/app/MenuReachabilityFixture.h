#pragma once

// The main menu over a drawing window with the commands the program installs at start-up, and a walk
// over its items as the user opens each menu; the list of items nothing answers.

#include "app/DrawingWindowFixture.h"
#include "app/VLDAppDocController.h"
#include "app/VLDDocumentSheetCommands.h"
#include "app/VLDPaletteCommands.h"
#include "app/VLDPaletteLayoutCommands.h"
#include "app/VLDPanelCommandTable.h"
#include "app/VLDPanelCommandTargets.h"
#include "app/VLDPendingWindowShade.h"
#include "app/VLDShellCommands.h"
#include "app/VLDSpellingCommands.h"
#include "app/VLDToolbarLayoutCommands.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "model/VLDGroup.h"
#include "model/VLDHighlightRange.h"
#include "panels/VLDPanelCommands.h"
#include "panels/VLDTransMorphPanel.h"
#include "preferences/VLDShellActionRouter.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "tools/VLDToolPaletteCommands.h"
#include "tools/VLDToolPalettes.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDFind.h"

#include "platform/Alert.h"
#include "platform/Menu.h"
#include "platform/RunLoop.h"
#include "platform/SavePanel.h"
#include "platform/UndoManager.h"
#include "preferences/VLDFindMenuTags.h"
#include "preferences/VLDMenuTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace menureachability {

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

// No palette window is open: the palette commands are installed over an empty window system.
class NoWindows : public VLDWindowServer {
public:
    std::vector<VLDOrderedWindow*> applicationWindows() const override { return {}; }
    std::vector<std::int64_t> windowNumbersFrontToBack() const override { return {}; }
    void orderFront(VLDOrderedWindow&) override {}
    void orderBelow(VLDOrderedWindow&, VLDOrderedWindow&) override {}
    void beep() override {}
};
class NoPanels : public VLDArrangedPanels {
public:
    VLDArrangedPanel* panel(Panel) override { return nullptr; }
    std::int32_t form(Panel) const override { return VLDPanel::kPanelFormFull; }
    void setForm(Panel, std::int32_t) override {}
    void setupFontPanel() override {}
    void syncFontPanel() override {}
};

// The router holds what the program installs at start-up.
class VLDMenuReachabilityTest : public DrawingWindowFixture {
protected:
    static void SetUpTestSuite() { registerEveryGraphicClass(); }

    void SetUp() override {
        DrawingWindowFixture::SetUp();
        delegate->applicationWillFinishLaunching();
        menus->setupMenuWatch();
        installShellCommands(router, *delegate);
        installPanelCommands(router);
        installToolPaletteCommands(router);
        paletteLayouts = std::make_unique<VLDPaletteLayoutCommands>(paletteOrder, arrangement,
                                                                    delegate->settings(), layoutHooks);
        installPaletteCommands(router, paletteOrder, *paletteLayouts, shade, {});
        VLDPanelCommandTable::install(router, programPanelCommandTarget);
        toolbarLayouts = std::make_unique<VLDToolbarLayoutCommands>(delegate->settings(), layoutHooks);
        installToolbarLayoutCommands(router, *toolbarLayouts);
        spelling = std::make_unique<VLDSpellingCommands>(delegate->settings(), spellingHooks);
        installSpellingCommands(router, *spelling);
        installFindAndSpellingCommands(router, [this]() -> VLDDocumentWindowController* {
            VLDDocument* front = delegate->appDocController()->currentDocument();
            return front ? dynamic_cast<VLDDocumentWindowController*>(front->documentWindow()) : nullptr;
        });
        installDocumentSheetCommands(router, *delegate, nullptr);
        Menu::setActionRouter(&router);
    }
    void TearDown() override {
        Menu::setActionRouter(nullptr);
        DrawingWindowFixture::TearDown();
    }

    // A new drawing, as New opens it, with one graphic of every registered graphic class selected; a
    // group holds two rectangles.
    VLDDocumentView& openDrawingWithEveryKindSelected() {
        VLDDocumentView& view = openUntitledDrawing();
        std::vector<Ref<VLDGraphic>> graphics;
        for (const std::string& name : VLDArchiveClassRegistry::graphicClassNames()) {
            const Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(name);
            auto* graphic = dynamic_cast<VLDGraphic*>(made.get());
            if (!graphic) {
                ADD_FAILURE() << name << " makes no graphic";
                continue;
            }
            if (auto* group = dynamic_cast<VLDGroup*>(graphic))
                group->groupAddGraphics({platform::make<VLDRectangle>(), platform::make<VLDRectangle>()});
            document->addGraphic(Ref<VLDGraphic>::retaining(graphic));
            graphics.push_back(Ref<VLDGraphic>::retaining(graphic));
            kinds.push_back(name);
        }
        view.selectGraphics(graphics);
        // As a drawing just opened: nothing to undo.
        document->undoManager()->removeAllActions();
        return view;
    }

    struct Listed {
        std::string topMenu;
        std::string path;
        const MenuItem* item;
        bool shownEnabled;
    };

    // Takes an item of the main menu with its top menu's title and its path ("File \u25B8 Close"); false
    // ends the walk.
    using ItemVisit =
        std::function<bool(const Ref<MenuItem>& item, const std::string& topMenu, const std::string& path)>;

    // Opens every menu in turn, as the user would, and hands each item that is neither a separator nor a
    // submenu to visit, until it answers false.
    static void forEachMenuItem(const ItemVisit& visit) {
        for (const Ref<MenuItem>& top : std::vector<Ref<MenuItem>>(Menu::mainMenu()->items()))
            if (top->submenu() && !walkMenu(*top->submenu(), top->title(), top->title(), visit))
                return;
    }
    static bool walkMenu(Menu& menu, const std::string& topMenu, const std::string& path,
                         const ItemVisit& visit) {
        menu.update();
        // A copy: menus that list the drawing's layers make their items again as they are opened.
        for (const Ref<MenuItem>& item : std::vector<Ref<MenuItem>>(menu.items())) {
            if (item->isSeparatorItem())
                continue;
            const std::string here = path + " \u25B8 " + item->title();
            if (item->submenu() ? !walkMenu(*item->submenu(), topMenu, here, visit)
                                : !visit(item, topMenu, here))
                return false;
        }
        return true;
    }

    // Lists the disabled items nothing answers.
    void collectMainMenu() {
        forEachMenuItem(
            [this](const Ref<MenuItem>& item, const std::string& topMenu, const std::string& path) {
                if (!item->isAnswered())
                    unanswered.push_back({topMenu, path, item.get(), item->isEnabled()});
                return true;
            });
    }

    // One line per item, each top menu's items together under its name.
    std::string listing() const {
        std::string text;
        std::string group;
        for (const Listed& listed : unanswered) {
            if (listed.topMenu != group) {
                text += (text.empty() ? "" : "\n") + listed.topMenu + "\n";
                group = listed.topMenu;
            }
            text +=
                listed.path + (listed.shownEnabled ? " (shown enabled, but nothing performs it)" : "") + "\n";
        }
        return text;
    }
    bool isListed(const std::string& action) const {
        return std::any_of(unanswered.begin(), unanswered.end(),
                           [&action](const Listed& listed) { return listed.item->actionName() == action; });
    }

    // Performs each enabled command on a new drawing of every kind of graphic, all of them selected or none,
    // then undoes and redoes it (see the tests below).
    void performEveryEnabledCommand(bool selected);

    VLDShellActionRouter router;
    NoWindows noWindows;
    NoPanels noPanels;
    VLDPaletteOrder paletteOrder{noWindows};
    VLDPanelArrangement arrangement{noPanels};
    VLDPendingWindowShade shade;
    // The layout commands' application side: no toolbar, no libraries, nothing recorded or shown.
    struct QuietLayoutHooks final : VLDPaletteLayoutHooks, VLDToolbarLayoutHooks {
        void recordPersistentOpenDirectories() override {}
        platform::PlistValue openLibsArray() const override { return {}; }
        void alert(const platform::ErrorInfo&) override {}
        void enqueuePrepareMenus() override {}
        void panelsRearranged() override {}
        std::int64_t now() const override { return 0; }
        VLDWindowToolbar* mainDrawingToolbar() const override { return nullptr; }
    } layoutHooks;
    std::unique_ptr<VLDPaletteLayoutCommands> paletteLayouts;
    std::unique_ptr<VLDToolbarLayoutCommands> toolbarLayouts;
    // The spelling commands' window side: no panel, nothing to sync or tell.
    struct QuietSpellingHooks final : VLDSpellingCommands::Hooks {
        VLDSpellingCommands::Panel* spellingPanel() override { return nullptr; }
        void prepareTextSpellingMenus() override {}
        VLDDeferredSyncTarget* switchesPanel() override { return nullptr; }
        void enqueueSync(VLDDeferredSyncTarget*) override {}
        void flushSync() override {}
        void switchesChanged() override {}
    } spellingHooks;
    std::unique_ptr<VLDSpellingCommands> spelling;
    std::vector<std::string> kinds;
    std::vector<Listed> unanswered;
};

} // namespace menureachability
