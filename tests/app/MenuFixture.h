/*
 * Tests menu validation, check marks and actions against a real menu bar while the view, window,
 * drawers, palettes and services behind it are fakes. Values a test sets on the fakes decide what
 * the menus are told, and the calls the menus make are kept as strings, counters or lists for the
 * test to compare. SetUp leaves no main window and an empty document list; openDrawing fills in
 * both, and the menus see the change because they ask for the main window through a callback.
 */
#pragma once

#include "ShellFixture.h"
#include "ShellListFakes.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMainMenu.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDShellDocuments.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "model/VLDGraphicRef.h"
#include "tools/VLDMenuHooks.h"

#include "platform/Menu.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A drawing view that records what it was asked to prepare or perform.
class MenuFakeView : public VLDMenuView {
public:
    void prepareMenus() override { calls.push_back("prepareMenus"); }
    void prepareInteractiveCheckMarks() override { calls.push_back("prepareInteractiveCheckMarks"); }
    void prepareCloakCheckmarks() override { calls.push_back("prepareCloakCheckmarks"); }
    void prepareCloakLayerVerticesSubmenu() override { calls.push_back("prepareCloakLayerVerticesSubmenu"); }
    void prepareCloakLayerGuidelinesSubmenu() override {
        calls.push_back("prepareCloakLayerGuidelinesSubmenu");
    }
    void prepareOutlineLayersSubmenu() override { calls.push_back("prepareOutlineLayersSubmenu"); }
    void prepareValidateText() override { calls.push_back("prepareValidateText"); }
    void prepareParagraphAlignCheckMarks() override { calls.push_back("prepareParagraphAlignCheckMarks"); }
    void prepareBoldAndItalicCheckMarks() override { calls.push_back("prepareBoldAndItalicCheckMarks"); }
    void prepareSelectAllMenu() override { calls.push_back("prepareSelectAllMenu"); }
    void prepareGridCheckMarks() override { calls.push_back("prepareGridCheckMarks"); }
    void prepareLockCheckMarks() override { calls.push_back("prepareLockCheckMarks"); }
    void prepareGroupEditCheckmarks() override { calls.push_back("prepareGroupEditCheckmarks"); }
    void preparePaletteToFrontSubmenu() override { calls.push_back("preparePaletteToFrontSubmenu"); }
    void prepareDrawersMenus() override { calls.push_back("prepareDrawersMenus"); }
    void prepareFreeTransformOnOffMenu() override { calls.push_back("prepareFreeTransformOnOffMenu"); }
    void prepareImagesMenu() override { calls.push_back("prepareImagesMenu"); }
    bool textValidateMenuItem(const platform::MenuItem&) override { return textValid; }

    std::vector<platform::Ref<VLDGraphic>> selectedGraphics() const override { return selection; }
    void resetToolSelection() override { calls.push_back("resetToolSelection"); }

    // One flag answers the interactive, free transform and pivot questions together; only scaling
    // can be refused separately, through canGoScale.
    bool graphicCanGoInteractive(const VLDGraphic&) override { return canGoInteractive; }
    bool interactiveCanGoScale(const VLDGraphic&) override { return canGoScale; }
    bool graphicCanGoInteractiveFreeTransform(const VLDGraphic&) override { return canGoInteractive; }
    bool graphicCanGoInteractivePivot(const VLDGraphic&) override { return canGoInteractive; }
    VLDInteractiveFacts interactiveFacts(const VLDGraphic&) const override { return facts; }

    bool canFillet() override { return fillets; }
    // The title ignores the fillet and counts calls: the first is "Fillet 1", the next "Fillet 2",
    // even for the same fillet. The numbers therefore show the order in which titles were
    // requested.
    std::string filletDisplayString(const VLDFillet&) override { return "Fillet " + std::to_string(++shown); }
    // Stores the address, not a copy, so a test can check that the very same fillet came back. The
    // pointer is good only while that fillet lives.
    void performFillet(const VLDFillet& fillet) override { performed.push_back(&fillet); }

    void performRepeatAction(std::string_view action) override { calls.push_back(std::string(action)); }
    // Appends to what the caller already has in answers and clears nothing. The default adds a
    // single true; an empty enableAnswers adds no answer at all.
    void repeatActionEnabled(std::string_view, std::vector<bool>& answers) override {
        answers.insert(answers.end(), enableAnswers.begin(), enableAnswers.end());
    }

    std::vector<std::string> calls;
    std::vector<platform::Ref<VLDGraphic>> selection;
    VLDInteractiveFacts facts;
    bool canGoInteractive = true;
    bool canGoScale = true;
    bool textValid = true;
    bool fillets = true;
    int shown = 0;
    std::vector<const VLDFillet*> performed;
    std::vector<bool> enableAnswers{true};
};

// Moves straight between closed and open, with no opening or closing stage between. Closing leaves
// edge as it was, so edge says where the drawer stands only while state is open.
class MenuFakeDrawer : public VLDMenuDrawer {
public:
    std::int32_t vldDrawerState() const override { return state; }
    std::int32_t vldDrawerEdge() const override { return edge; }
    void vldOpenDrawerOnEdge(std::int32_t onEdge) override {
        state = kVLDDrawerOpen;
        edge = onEdge;
    }
    void vldCloseDrawer() override { state = kVLDDrawerClosed; }
    std::int32_t state = kVLDDrawerClosed;
    std::int32_t edge = kVLDDrawerEdgeLeft;
};

// A drawing window whose drawers follow the controller's rule: an open drawer closes; a closed one
// opens on its preferred edge, pushing away the other drawer standing there (automatic: opposite the
// other drawer).
class MenuFakeWindow : public VLDMenuWindow {
public:
    bool isPlainDocumentController() const override { return plain; }
    VLDDocument* document() const override { return drawing.get(); }
    VLDMenuView* graphicView() const override { return view; }
    bool hasToolbar() const override { return true; }
    bool isToolbarVisible() const override { return toolbarVisible; }
    void setToolbarVisible(bool visible) override { toolbarVisible = visible; }
    void runToolbarCustomizationPalette() override { ++customizations; }
    bool hasAttributeViewController() const override { return true; }
    bool attributesBarVisible() const override { return attributesVisible; }
    void syncAttributesBar() override { ++attributeSyncs; }
    // Copies the setting from the pages spec, and a drawing without a spec counts as hidden. The
    // drawing itself must be set, as it is in openDrawing.
    void setAttributesBarOn() override {
        attributesVisible = drawing->pagesSpec() && drawing->pagesSpec()->displayAttributesBar();
    }
    void setRulerOn() override { ++rulerSets; }
    void fixMainMenu() override { ++menuFixes; }
    // The accessor is const but callers need a drawer they can open and close, hence the cast; the
    // window object itself must not be const.
    VLDMenuDrawer* layersDrawer() const override { return const_cast<MenuFakeDrawer*>(&layers); }
    VLDMenuDrawer* graphicDetailsDrawer() const override { return const_cast<MenuFakeDrawer*>(&details); }
    // The drawer to toggle comes first and the one that may have to give way second;
    // openGDetailsDrawer passes them the other way round.
    void openLayersDrawer() override { toggle(layers, details, drawing->layersDrawerEdgePreference()); }
    void openGDetailsDrawer() override { toggle(details, layers, drawing->gDetailsDrawerEdgePreference()); }

    static void toggle(MenuFakeDrawer& drawer, MenuFakeDrawer& other, std::int32_t preference) {
        if (drawer.state == kVLDDrawerOpen) {
            drawer.vldCloseDrawer();
            return;
        }
        // Every preference but right starts as left, including automatic, whose edge is then
        // worked out below.
        std::int32_t edge = preference == kDrawerEdgeRight ? kVLDDrawerEdgeRight : kVLDDrawerEdgeLeft;
        // With layers open on the left, details set to automatic opens on the right and both stay
        // open; with layers closed or on the right, it opens on the left. With details set to left
        // instead, layers on the left closes first and details takes its place.
        if (preference == kDrawerEdgeAuto)
            edge = other.state == kVLDDrawerOpen && other.edge == kVLDDrawerEdgeLeft ? kVLDDrawerEdgeRight
                                                                                     : kVLDDrawerEdgeLeft;
        else if (other.state == kVLDDrawerOpen && other.edge == edge)
            other.vldCloseDrawer();
        drawer.vldOpenDrawerOnEdge(edge);
    }

    bool plain = true;
    platform::Ref<VLDDocument> drawing;
    MenuFakeView* view = nullptr;
    bool toolbarVisible = true;
    bool attributesVisible = false;
    int customizations = 0;
    int attributeSyncs = 0;
    int rulerSets = 0;
    int menuFixes = 0;
    MenuFakeDrawer layers;
    MenuFakeDrawer details;
};

// Palette and tool answers come from plain fields, while requests are recorded and have no other
// effect.
class MenuFakeServices : public VLDMenuHooks {
public:
    std::vector<platform::Rect> paletteFrames() const override { return frames; }
    bool hiddenPalettes() const override { return hidden; }
    std::int32_t windowShadePending() const override { return shadePending; }
    std::int32_t selectionTool() const override { return tool; }
    std::int32_t selectAction() const override { return action; }
    // Shares one list with performZoomAction, so order across both is kept but an entry doesn't
    // tell which of the two methods received it.
    void performSelectionToolsAction(std::string_view name) override { forwarded.emplace_back(name); }
    void performZoomAction(std::string_view name) override { forwarded.emplace_back(name); }
    void updateDragSelectButtonIcon(std::int32_t mode) override { dragSelectIcon = mode; }
    void setupFontPanel() override { ++fontPanelSetups; }
    void enqueuePagePanelSync(bool withGrid) override { pageSyncs.push_back(withGrid); }

    std::vector<platform::Rect> frames;
    bool hidden = false;
    std::int32_t shadePending = kVLDWindowShadeNone;
    std::int32_t tool = 0;
    std::int32_t action = 0;
    std::vector<std::string> forwarded;
    // Starts at -1 so that an update to mode 0 can be told from no update.
    std::int32_t dragSelectIcon = -1;
    int fontPanelSetups = 0;
    // One entry per request, holding its withGrid value, so both the number and the kind of syncs
    // can be checked.
    std::vector<bool> pageSyncs;
};

// The kind is fixed at construction, which lets one class stand for both the drawing and the
// library entries.
class MenuFakeDocument : public VLDShellDocument {
public:
    explicit MenuFakeDocument(Kind kind) : kind(kind) {}
    Kind documentKind() const override { return kind; }
    platform::Ref<platform::Object> graphicView() const override { return nullptr; }
    platform::Ref<platform::Object> graphicController() const override { return nullptr; }
    platform::PlistValue docWindowConfiguratonDictionary() const override { return {}; }
    Kind kind;
};

// The delegate with the whole menu bar installed, fake palettes and services, and no drawing open until
// openDrawing.
class MenuFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        menus = &makeDelegate().menus();
        platform::Menu::setMainMenu(buildMainMenu(*menus));
        menus->setMenuHooks(&services);
        // The callback reads mainWindow each time it is called, so a test may set or clear the
        // pointer later without installing anything again.
        menus->setMainWindowSource([this] { return mainWindow; });
        installOrderedDocumentsHooks(&openDocuments);
        // This flag and the beep count are static, not held by the fixture, so they are reset here
        // to keep one test's result out of the next.
        VLDAppMenus::setFileMenusPrepared(false);
        platform::Sound::resetBeepCount();
    }

    void TearDown() override {
        // Withdrawn while openDocuments still exists. The delegate is released next, after which
        // menus must not be used.
        installOrderedDocumentsHooks(nullptr);
        delegate.reset();
        platform::Menu::setMainMenu(nullptr);
        ShellFixture::TearDown();
    }

    // A drawing open and main, with its view.
    void openDrawing() {
        window.drawing = platform::make<VLDDocument>();
        // A fresh spec with default settings; a test changes it through window.drawing.
        window.drawing->setPagesSpec(platform::make<VLDPagesSpec>());
        window.view = &view;
        // Only the drawing is listed; a test that needs the library adds libraryDocument to
        // documents itself.
        documents = {&drawingDocument};
        mainWindow = &window;
    }

    static platform::MenuItem& item(std::int64_t tag) {
        platform::MenuItem* found = VLDAppMenus::menuItemWithTag(tag);
        if (!found)
            ADD_FAILURE() << "no item " << tag;
        // A missing tag is reported as a failure, yet the test carries on with this placeholder
        // instead of a null reference. It is static, so state set on it stays for later lookups
        // that miss.
        static const platform::Ref<platform::MenuItem> none = platform::make<platform::MenuItem>("none");
        return found ? *found : *none;
    }
    static platform::Menu& submenu(std::int64_t tag) {
        platform::Menu* found = VLDAppMenus::submenuWithTag(tag);
        if (!found)
            ADD_FAILURE() << "no submenu " << tag;
        static const platform::Ref<platform::Menu> none = platform::make<platform::Menu>();
        return found ? *found : *none;
    }
    // Asks the menus to validate the item now, so the answer follows the present state of the
    // fakes.
    bool enabled(std::int64_t tag) { return menus->validateMenuItem(item(tag)); }
    // Reads the mark already on the item, so whatever sets the check marks has to run first.
    static bool checked(std::int64_t tag) { return item(tag).state() == platform::ControlState::on; }

    VLDAppMenus* menus = nullptr;
    MenuFakeServices services;
    MenuFakeView view;
    MenuFakeWindow window;
    VLDMenuWindow* mainWindow = nullptr;
    MenuFakeDocument drawingDocument{VLDShellDocument::Kind::drawing};
    MenuFakeDocument libraryDocument{VLDShellDocument::Kind::library};
    // Declared ahead of openDocuments, which is constructed from it.
    std::vector<VLDShellDocument*> documents;
    OrderedDocumentsFake openDocuments{documents};
};
