/*
 * Runs the real menu bar, drawing document and window controller together, with fakes for the app
 * services, the screen and the list of open documents. After SetUp has installed the hooks, a test
 * calls openDrawing or openUntitledDrawing; either one has the document create its controller
 * through ControllerAppHooks, then runs windowDidLoad by hand. The controller kept in
 * services.made is what controller() and the main window hook both answer, so neither is usable
 * before a drawing is opened.
 */
#pragma once

#include "ShellFixture.h"
#include "ShellListFakes.h"
#include "app/MainWindowDocumentControllerHooks.h"
#include "app/VLDAppDocController.h"
#include "app/VLDAppMenus.h"
#include "app/VLDDrawingMenuBridge.h"
#include "app/VLDMainMenu.h"
#include "app/VLDShellDocuments.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "model/VLDGraphic.h"
#include "platform/ScreenFakes.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Menu.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A window controller of another kind of drawing window.
class OtherWindowController : public VLDDocumentWindowController {
public:
    using VLDDocumentWindowController::VLDDocumentWindowController;
};

// Keeps a reference to the last controller made, replacing the previous one. Set otherKind before
// opening the drawing, since it is read only while a controller is being created.
class ControllerAppHooks : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        if (otherKind)
            made = platform::make<OtherWindowController>(document);
        else
            made = platform::make<VLDDocumentWindowController>(document);
        return made;
    }
    bool otherKind = false;
    platform::Ref<VLDDocumentWindowController> made;
};

// A list entry that answers its kind and nothing else: no view, no controller and an empty
// configuration.
class ShellDrawing : public VLDShellDocument {
public:
    Kind documentKind() const override { return Kind::drawing; }
    platform::Ref<platform::Object> graphicView() const override { return nullptr; }
    platform::Ref<platform::Object> graphicController() const override { return nullptr; }
    platform::PlistValue docWindowConfiguratonDictionary() const override { return {}; }
};

// The whole menu bar over a real drawing window, main and listed as the open drawing, reached through
// the links the program installs.
class DrawingWindowFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // One 1440 by 900 screen at the origin holds the 900 by 700 window the open methods load
        // at (100, 100), which reaches 1000 across and 800 up.
        installFakeScreenFrames(std::vector<platform::Rect>{platform::makeRect(0, 0, 1440, 900)});
        menus = &makeDelegate().menus();
        platform::Menu::setMainMenu(buildMainMenu(*menus));
        links = std::make_unique<VLDDrawingMenuBridge>(*menus);
        // Must be set before the hook is installed, because mainWindowDocumentController follows
        // this pointer without testing it.
        mainController.services = &services;
        installMainWindowDocumentControllerHooks(&mainController);
        installOrderedDocumentsHooks(&openDocuments);
    }

    void TearDown() override {
        // The hooks hold addresses of fixture members, so they are withdrawn first. The links were
        // built on the delegate's menus, and the document and controllers are released as well,
        // before the delegate goes.
        installOrderedDocumentsHooks(nullptr);
        installMainWindowDocumentControllerHooks(nullptr);
        links.reset();
        document = nullptr;
        services.made = nullptr;
        services.hungControllers.clear();
        delegate.reset();
        platform::Menu::setMainMenu(nullptr);
        platform::installScreenFramesHooks(nullptr);
        ShellFixture::TearDown();
    }

    void openDrawing() {
        document = platform::make<VLDDocument>();
        platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(false);
        pages->setLayersDrawerWidth(200);
        pages->setDetailsDrawerWidth(250);
        // The spec is in place before the controller exists, so the window is built and loaded
        // with rulers off and drawer widths of 200 and 250.
        document->setPagesSpec(pages);
        document->makeWindowControllers();
        services.made->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        // The list gets the shellDrawing entry, not the document just made; the real drawing is
        // reached through the main window hook.
        documents = {&shellDrawing};
    }

    // The shape, text and image classes register with the lower layers' hooks; the graphic model's own
    // (groups among them) when the first graphic is read.
    static void registerEveryGraphicClass() {
        VLDAppDelegate::installLowerLayerHooks();
        VLDGraphic::graphicWithPropertyListRepresentation(platform::PlistValue::dictionary({}), nullptr);
    }

    // A new drawing as New opens it, its window loaded and listed among the open documents; its view.
    VLDDocumentView& openUntitledDrawing() {
        VLDAppDocController& controller = *delegate->appDocController();
        document = controller.openUntitledDocumentAndDisplay(nullptr);
        services.made->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        // Here the list comes from the app's own document controller, so shellDrawing takes no
        // part.
        documents = controller.shellDocuments();
        auto* view = dynamic_cast<VLDDocumentView*>(document->graphicView());
        EXPECT_NE(view, nullptr);
        return *view;
    }

    static platform::MenuItem& item(std::int64_t tag) {
        platform::MenuItem* found = VLDAppMenus::menuItemWithTag(tag);
        EXPECT_NE(found, nullptr) << tag;
        return *found;
    }
    static bool checked(std::int64_t tag) { return item(tag).state() == platform::ControlState::on; }
    VLDDocumentWindowController& controller() { return *services.made; }

    ControllerAppHooks services;
    VLDAppMenus* menus = nullptr;
    std::unique_ptr<VLDDrawingMenuBridge> links;
    ShellDrawing shellDrawing;
    std::vector<VLDShellDocument*> documents;
    OrderedDocumentsFake openDocuments{documents};
    // The controller the services made last is the main window's.
    struct MainController final : MainWindowDocumentControllerHooks {
        VLDDocumentController* mainWindowDocumentController() const override { return services->made.get(); }
        const ControllerAppHooks* services = nullptr;
    } mainController;
    platform::Ref<VLDDocument> document;
};
