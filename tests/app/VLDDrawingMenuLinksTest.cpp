#include "app/VLDDrawingMenuLinks.h"
#include "ShellFixture.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMainMenu.h"
#include "app/VLDMenuTags.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDShellDocuments.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDDrawer.h"

#include "platform/Menu.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window controller of another kind of drawing window.
class OtherWindowController : public VLDDocumentWindowController {
public:
    using VLDDocumentWindowController::VLDDocumentWindowController;
};

class ControllerServices : public FakeDocumentServices {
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

class ShellDrawing : public VLDShellDocument {
public:
    Kind documentKind() const override { return Kind::drawing; }
    platform::Ref<platform::Object> graphicView() const override { return nullptr; }
    platform::Ref<platform::Object> graphicController() const override { return nullptr; }
    platform::PlistValue docWindowConfiguratonDictionary() const override { return {}; }
};

// The whole menu bar over a real drawing window, main and listed as the open drawing, reached through
// the links the program installs.
class VLDDrawingMenuLinksTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::Screen::setScreenFramesSource(
            [] { return std::vector<platform::Rect>{platform::makeRect(0, 0, 1440, 900)}; });
        menus = &makeDelegate().menus();
        platform::Menu::setMainMenu(buildMainMenu(*menus));
        links = std::make_unique<VLDDrawingMenuLinks>(*menus);
        VLDAppDelegate::setMainWindowDocumentControllerSource(
            [this]() -> VLDDocumentController* { return services.made.get(); });
        setOrderedDocumentsSource([this] { return documents; });
    }

    void TearDown() override {
        setOrderedDocumentsSource(nullptr);
        VLDAppDelegate::setMainWindowDocumentControllerSource({});
        links.reset();
        document = nullptr;
        services.made = nullptr;
        services.hungControllers.clear();
        delegate.reset();
        platform::Menu::setMainMenu(nullptr);
        platform::Screen::setScreenFramesSource(nullptr);
        ShellFixture::TearDown();
    }

    void openDrawing() {
        document = platform::make<VLDDocument>();
        platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(false);
        pages->setLayersDrawerWidth(200);
        pages->setDetailsDrawerWidth(250);
        document->setPagesSpec(pages);
        document->makeWindowControllers();
        services.made->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        documents = {&shellDrawing};
    }

    static platform::MenuItem& item(std::int64_t tag) {
        platform::MenuItem* found = VLDAppMenus::menuItemWithTag(tag);
        EXPECT_NE(found, nullptr) << tag;
        return *found;
    }
    static bool checked(std::int64_t tag) { return item(tag).state() == platform::ControlState::on; }
    VLDDocumentWindowController& controller() { return *services.made; }

    ControllerServices services;
    VLDAppMenus* menus = nullptr;
    std::unique_ptr<VLDDrawingMenuLinks> links;
    ShellDrawing shellDrawing;
    std::vector<VLDShellDocument*> documents;
    platform::Ref<VLDDocument> document;
};

} // namespace

TEST_F(VLDDrawingMenuLinksTest, AnOpenDrawingWindowEnablesTheDrawingItems) {
    for (std::int64_t tag : {kLayersDrawerItemTag, kGraphicDetailsDrawerItemTag, kRulersItemTag})
        EXPECT_FALSE(item(tag).validate()) << tag << " without a drawing";
    EXPECT_EQ(menus->mainWindowController(), nullptr);

    openDrawing();
    for (std::int64_t tag : {kLayersDrawerItemTag, kGraphicDetailsDrawerItemTag, kRulersItemTag})
        EXPECT_TRUE(item(tag).validate()) << tag;
    VLDMenuWindow* window = menus->mainAppMainWindowController();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->document(), document.get());
    ASSERT_NE(menus->mainDrawingView(), nullptr);
    EXPECT_TRUE(menus->mainDrawingView()->selectedGraphics().empty());
    // The deselect and add items of the select submenu ask the drawing's selection.
    EXPECT_FALSE(item(kSelectAddItemTag).validate());
    EXPECT_TRUE(window->hasToolbar());
    EXPECT_FALSE(window->hasAttributeViewController());
}

TEST_F(VLDDrawingMenuLinksTest, RulersDrawersAndToolbarCommandsReachTheWindow) {
    openDrawing();
    // The toolbar belongs to the window: hiding it leaves the drawing unchanged.
    item(kToggleToolbarItemTag).performAction();
    EXPECT_FALSE(controller().isToolbarVisible());
    EXPECT_EQ(item(kToggleToolbarItemTag).title(), "Show Toolbar");
    EXPECT_FALSE(document->isDocumentEdited());

    item(kRulersItemTag).performAction();
    EXPECT_TRUE(document->pagesSpec()->displayRulers());
    EXPECT_TRUE(controller().graphicRuler()->isRulerOn());
    EXPECT_TRUE(checked(kRulersItemTag));
    EXPECT_TRUE(document->isDocumentEdited());

    // Layers on the left opens the closed layers drawer there; the details drawer then opens on the
    // right of its own accord, and choosing Left for it moves it across, closing the layers drawer.
    item(9720001).performAction();
    EXPECT_TRUE(controller().layersDrawer()->isOpen());
    EXPECT_EQ(controller().layersDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeLeft);
    EXPECT_TRUE(checked(kLayersDrawerItemTag));
    item(kGraphicDetailsDrawerItemTag).performAction();
    EXPECT_TRUE(controller().gDetailsDrawer()->isOpen());
    EXPECT_EQ(controller().gDetailsDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeRight);
    EXPECT_TRUE(checked(kGraphicDetailsDrawerItemTag));
    item(9720005).performAction();
    EXPECT_EQ(controller().gDetailsDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeLeft);
    EXPECT_FALSE(controller().layersDrawer()->isOpen());
    EXPECT_FALSE(checked(kLayersDrawerItemTag));
}

TEST_F(VLDDrawingMenuLinksTest, AnotherKindOfDrawingWindowIsNotTheMainDrawing) {
    services.otherKind = true;
    openDrawing();
    ASSERT_NE(menus->mainWindowController(), nullptr);
    EXPECT_EQ(menus->mainAppMainWindowController(), nullptr);
    item(kRulersItemTag).performAction();
    EXPECT_FALSE(document->pagesSpec()->displayRulers());
    EXPECT_FALSE(controller().graphicRuler()->isRulerOn());
}
