// Which items of the main menu nothing in the program answers yet. With a drawing open and one graphic of
// every registered class selected, each menu is brought up to date as it would be when opened, and every
// item that stays disabled because no responder handles its action (rather than because its validation
// refuses it now) is written to unanswered-menu-items.txt in the working directory and printed, with any
// item shown enabled though nothing would perform it marked as such. The list itself never fails the test;
// an answered item in it does.

#include "DrawingWindowFixture.h"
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
#include "model/VLDWeld.h"
#include "model/VLDHighlightRange.h"
#include "panels/VLDPanelCommands.h"
#include "panels/VLDTransMorphPanel.h"
#include "preferences/VLDShellActionRouter.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "tools/ToolPaletteHooks.h"
#include "tools/VLDToolPaletteCommands.h"
#include "tools/VLDToolPalettes.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDFind.h"

#include "platform/Alert.h"
#include "platform/BezierPath.h"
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

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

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
        paletteLayouts = std::make_unique<VLDPaletteLayoutCommands>(
            paletteOrder, arrangement, delegate->settings(), VLDPaletteLayoutHooks{});
        installPaletteCommands(router, paletteOrder, *paletteLayouts, shade, {});
        VLDPanelCommandTable::install(router, programPanelCommandTarget);
        toolbarLayouts =
            std::make_unique<VLDToolbarLayoutCommands>(delegate->settings(), VLDToolbarLayoutHooks{});
        installToolbarLayoutCommands(router, *toolbarLayouts);
        spelling = std::make_unique<VLDSpellingCommands>(delegate->settings(), VLDSpellingCommands::Hooks{});
        installSpellingCommands(router, *spelling);
        installFindAndSpellingCommands(router, [this]() -> VLDDocumentWindowController* {
            VLDDocument* front = delegate->appDocController()->currentDocument();
            return front ? dynamic_cast<VLDDocumentWindowController*>(front->documentWindow()) : nullptr;
        });
        installDocumentSheetCommands(router, *delegate, {});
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
    std::unique_ptr<VLDPaletteLayoutCommands> paletteLayouts;
    std::unique_ptr<VLDToolbarLayoutCommands> toolbarLayouts;
    std::unique_ptr<VLDSpellingCommands> spelling;
    std::vector<std::string> kinds;
    std::vector<Listed> unanswered;
};

} // namespace

TEST_F(VLDMenuReachabilityTest, ListsTheItemsNothingAnswersApartFromThoseTheirRulesDisable) {
    VLDDocumentView& view = openDrawingWithEveryKindSelected();
    for (const char* kind : {"VLDRectangle", "VLDBezier", "VLDTextArea", "VLDImage", "VLDGroup"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind << " is not registered";
    EXPECT_EQ(view.selectedGraphics().size(), kinds.size());
    collectMainMenu();

    const std::string text = listing();
    const std::filesystem::path file = std::filesystem::current_path() / "unanswered-menu-items.txt";
    std::ofstream(file) << text;
    std::printf("Menu items nothing answers yet (%zu, written to %s):\n%s", unanswered.size(),
                file.string().c_str(), text.c_str());

    // The classifier: a listed item's action has no handler, and no responder would perform it.
    for (const Listed& listed : unanswered) {
        EXPECT_FALSE(router.respondsToAction(listed.item->actionName())) << listed.path;
        EXPECT_FALSE(listed.item->action()) << listed.path;
    }
    // Handled commands are never listed, enabled or not: Undo has nothing to undo, so its rule disables it.
    EXPECT_FALSE(platform::Menu::mainMenu()->itemWithTagInTree(301000)->isEnabled());
    for (const char* action :
         {"undo:", "redo:", "copy:", "cut:", "paste:", "selectAll:", "saveDocument:", "newDocument:",
          "groupGraphicsAction:", "reversePathMenuAction:", "exportGIF:", "exportBMP:", "exportICO:",
          "exportCSV:", "findSheet:", "findNext:", "replaceAll:", "findClearHighlights:", "checkSpelling:",
          "unweldGraphics:", "convertToHybridPath:", "showHelp:"})
        EXPECT_FALSE(isListed(action)) << action;
    // Unweld and the hybrid path conversion have their items, the group among the selection offered to
    // Unweld; no path of the selection holds a straight curve, so nothing is offered to the conversion.
    MenuItem* unweld = Menu::mainMenu()->itemWithTagInTree(kUnweldItemTag);
    MenuItem* hybrid = Menu::mainMenu()->itemWithTagInTree(kHybridPathItemTag);
    ASSERT_TRUE(unweld && hybrid);
    EXPECT_EQ(unweld->actionName(), "unweldGraphics:");
    EXPECT_TRUE(unweld->isEnabled());
    EXPECT_EQ(hybrid->actionName(), "convertToHybridPath:");
    EXPECT_EQ(hybrid->isEnabled(), view.anyHybridBezier());
    // Commands the program does not perform yet are.
    for (const char* action : {"printPreviewAction:", "performMiniaturize:"})
        EXPECT_TRUE(isListed(action)) << action;
}

TEST_F(VLDMenuReachabilityTest, UnweldAndTheHybridPathConversionPerformFromTheirItemsAndNameTheirStep) {
    // A weld of two lines and a path whose first piece is a straight curve.
    VLDDocumentView& view = openUntitledDrawing();
    const Ref<VLDWeld> weld = platform::make<VLDWeld>();
    for (const platform::Point end : {platform::Point{100, 0}, platform::Point{100, 100}}) {
        const Ref<VLDBezier> line = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->moveTo({end.x, end.y - 100 * (end.y > 0)});
        outline->lineTo(end);
        line->setBezPath(outline);
        weld->groupAddGraphics({line});
    }
    const Ref<VLDBezier> hybrid = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({0, 200});
    outline->curveTo({20, 200}, {40, 200}, {60, 200});
    outline->lineTo({100, 250});
    hybrid->setBezPath(outline);
    document->addGraphic(weld);
    document->addGraphic(hybrid);
    struct Case {
        std::int64_t tag;
        Ref<VLDGraphic> selected;
        const char* undoName;
    };
    const Case cases[] = {{kUnweldItemTag, weld, "Unweld"}, {kHybridPathItemTag, hybrid, "Convert"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName);
        view.selectGraphics({c.selected});
        MenuItem& entry = *Menu::mainMenu()->itemWithTagInTree(c.tag);
        entry.menu()->update();
        ASSERT_TRUE(entry.isEnabled());
        router.performAction(entry);
        document->undoManager()->endEventGroup();
        EXPECT_EQ(document->undoManager()->undoActionName(), c.undoName);
        EXPECT_EQ(document->activeLayer()->layerGraphics().size(), 3u);
    }
    // The weld gave way to its two lines; the path gave way to one whose straight curve is a line.
    for (const Ref<VLDGraphic>& graphic : document->activeLayer()->layerGraphics())
        EXPECT_TRUE(graphic.get() != weld.get() && graphic.get() != hybrid.get());
    const Ref<VLDGraphic>& rebuilt = document->activeLayer()->layerGraphics().back();
    EXPECT_EQ(rebuilt->bezPath()->elementAt(1), platform::PathElement::lineTo);
}

TEST_F(VLDMenuReachabilityTest, UndoAndRedoNameTheStepTheyWouldTake) {
    openDrawingWithEveryKindSelected();
    platform::UndoManager& undo = *document->undoManager();
    MenuItem& undoItem = *Menu::mainMenu()->itemWithTagInTree(301000);
    MenuItem& redoItem = *Menu::mainMenu()->itemWithTagInTree(302000);
    const auto titlesOnOpening = [&] {
        Menu::mainMenu()->itemWithTagInTree(301000)->menu()->update();
        return undoItem.title() + " | " + redoItem.title();
    };
    EXPECT_EQ(titlesOnOpening(), "Undo | Redo");
    // Each run registers its own inverse, as every undoable change does.
    int value = 1;
    std::function<void()> flip = [&] {
        value = 1 - value;
        undo.registerUndo(&value, flip);
    };
    undo.beginUndoGrouping();
    undo.registerUndo(&value, flip);
    undo.setActionName("Move");
    undo.endUndoGrouping();
    EXPECT_EQ(titlesOnOpening(), "Undo Move | Redo");
    EXPECT_TRUE(undoItem.isEnabled());
    undo.undo();
    EXPECT_EQ(titlesOnOpening(), "Undo | Redo Move");
    EXPECT_TRUE(redoItem.isEnabled());
}

TEST_F(VLDMenuReachabilityTest, TheToolbarsPanelButtonsReachTheBuiltPanels) {
    // The toolbar names some panels by other actions than the menus do; each must still open its panel.
    for (const char* action :
         {"showVLDArrowAction:", "showVLDWallSpecAction:", "showVLDTabletPanelAction:", "showVLDTabAction:",
          "showVLDParagraphAction:", "showVLDGridAction:", "showRulerPanelAction:", "showVLDDashesAction:",
          "showVLDStyleAction:", "showShadowAction:", "transformMenuAction:"})
        EXPECT_TRUE(router.respondsToAction(action)) << action;
}

TEST_F(VLDMenuReachabilityTest, TheTransformItemTogglesTheMorphPanelWithItsCheckMark) {
    // A window that only records whether it shows.
    struct ShownWindow : VLDPaletteWindow {
        bool shown = false;
        platform::Rect frame() const override { return platform::makeRect(0, 0, 200, 240); }
        void setFrame(const platform::Rect&, bool) override {}
        bool isVisible() const override { return shown; }
        bool isKeyWindow() const override { return false; }
        void orderFront() override { shown = true; }
        void orderOut() override { shown = false; }
    };
    VLDToolsHooks& hooks = VLDToolPalettes::current().hooks();
    const auto keptMaker = hooks.makeWindow;
    hooks.makeWindow = [keptMaker](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
        if (dynamic_cast<VLDTransMorphPanel*>(&controller))
            return std::make_unique<ShownWindow>();
        return keptMaker ? keptMaker(controller) : nullptr;
    };
    openDrawingWithEveryKindSelected();
    MenuItem* item = Menu::mainMenu()->itemWithTag(kToolsMenuTag);
    for (const std::int64_t tag : {kTransformSubmenuTag, kTransMorphPanelItemTag})
        item = item && item->submenu() ? item->submenu()->itemWithTag(tag) : nullptr;
    ASSERT_NE(item, nullptr);
    item->menu()->update();
    EXPECT_TRUE(item->isEnabled());
    VLDTransMorphPanel& panel = VLDTransMorphPanel::sharedPanelController();
    for (const bool shows : {true, false, true}) {
        router.performAction(*item);
        EXPECT_EQ(panel.isWindowVisible(), shows);
        EXPECT_EQ(item->state(), shows ? platform::ControlState::on : platform::ControlState::off);
    }
    // Closed by the window's own button: the mark goes too.
    panel.window()->orderOut();
    panel.windowWillClose();
    EXPECT_EQ(item->state(), platform::ControlState::off);
    hooks.makeWindow = keptMaker;
}

TEST_F(VLDMenuReachabilityTest, TheTextMenusFindItemsAskTheDrawingAndTheFindSheet) {
    // Each row: the drawing and the find sheet, then Find…, Find Next, Find Previous, Replace, Replace &
    // Find Next, Replace & Find Previous, Replace All and Clear Find Highlights as the opened menu shows
    // them.
    struct Case {
        const char* name;
        bool text, highlighted, rectangleSelected, pattern, replacement, findCodeClearedFlag;
        const char* enabled;
    };
    const Case cases[] = {
        {"an empty drawing, the sheet holding a replacement", false, false, false, true, true, false,
         "00000010"},
        {"an empty drawing and an empty sheet", false, false, false, false, false, false, "00000000"},
        {"text without highlights", true, false, false, true, true, false, "10000010"},
        {"highlights and a pattern", true, true, false, true, false, false, "11100001"},
        {"highlights, pattern and replacement", true, true, false, true, true, false, "11111111"},
        {"highlights but nothing typed yet", true, true, false, false, false, false, "10000001"},
        {"the find code gave up on highlights", true, true, false, true, true, true, "10000010"},
        {"a selection without text", true, true, true, true, true, false, "01111111"},
    };
    VLDAppDocController& docs = *delegate->appDocController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document = docs.openUntitledDocumentAndDisplay(nullptr);
        services.made->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        documents = docs.shellDocuments();
        auto* controller = dynamic_cast<VLDDocumentWindowController*>(document->documentWindow());
        ASSERT_NE(controller, nullptr);
        VLDDocumentView& view = *controller->documentView();
        const Ref<VLDTextArea> area = VLDTextArea::textAreaWithString("the cat", 120);
        if (c.text) {
            if (c.highlighted)
                area->addHighlightRange(VLDHighlightRange(platform::makeRange(4, 3)));
            document->addGraphic(area);
        }
        if (c.rectangleSelected) {
            const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
            document->addGraphic(rectangle);
            view.selectGraphic(rectangle);
        }
        VLDFind& find = *controller->findSheet();
        find.findString = c.pattern ? u"cat" : u"";
        find.replaceString = c.replacement ? u"dog" : u"";
        find.grabFindText();
        view.setAnyFindHighlightsPossible(!c.findCodeClearedFlag);
        view.prepareMenus();

        platform::Menu& text = *platform::Menu::mainMenu()->itemWithTagInTree(kTextMenuTag)->submenu();
        text.update();
        platform::Menu& findMenu = *text.itemWithTagInTree(kFindSubmenuTag)->submenu();
        findMenu.update();
        std::string shown;
        for (std::int64_t tag = kFindPanelItemTag; tag <= kClearFindHighlightsItemTag; ++tag)
            shown += findMenu.itemWithTagInTree(tag)->isEnabled() ? '1' : '0';
        EXPECT_EQ(shown, c.enabled);
        if (c.text && !c.highlighted && !c.rectangleSelected) {
            // A find marks its hit without changing the selection; reopening the submenu shows it.
            area->addHighlightRange(VLDHighlightRange(platform::makeRange(4, 3)));
            view.setAnyFindHighlightsPossible(true);
            findMenu.update();
            EXPECT_TRUE(findMenu.itemWithTagInTree(kFindNextItemTag)->isEnabled());
            EXPECT_TRUE(findMenu.itemWithTagInTree(kClearFindHighlightsItemTag)->isEnabled());
        }
        document->close();
        documents = docs.shellDocuments();
    }
}

// Each File ▸ Export item, performed as the menu performs it, offers its own extension and writes a file of
// its format through the drawing window's export panel.
TEST_F(VLDMenuReachabilityTest, EachExportItemWritesAFileOfItsOwnFormat) {
    struct Case {
        std::int64_t tag;
        const char* extension;
        std::string leading; // the format's first bytes
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {kExportPDFItemTag, "pdf", "%PDF-"},       {kExportEPSItemTag, "eps", "%!PS-Adobe"},
        {kExportTIFFItemTag, "tiff", "II*\0"s},    {kExportJPEGItemTag, "jpg", "\xFF\xD8\xFF"},
        {kExportPNGItemTag, "png", "\x89PNG\r\n"}, {kExportGIFItemTag, "gif", "GIF89a"},
        {kExportBMPItemTag, "bmp", "BM"},          {kExportICOItemTag, "ico", "\0\0\1\0"s},
        {kExportSVGItemTag, "svg", "<?xml"},       {kExportCSVItemTag, "csv", ""},
    };
    openDrawingWithEveryKindSelected();
    const std::filesystem::path folder = uniqueTempPath("export-menu-items");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> offered;
    std::optional<std::filesystem::path> answer;
    platform::SavePanel::setPresenter([&](platform::SavePanel& panel) {
        offered = panel.allowedFileTypes();
        return answer ? std::optional<std::vector<std::filesystem::path>>({*answer}) : std::nullopt;
    });
    std::vector<std::string> alerts;
    platform::Alert::setPresenter([&alerts](const platform::Alert& alert) {
        alerts.push_back(alert.messageText() + " " + alert.informativeText());
        return platform::kAlertFirstButtonReturn;
    });
    Menu& exports = *item(kExportSubmenuTag).submenu();
    exports.update();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        MenuItem* entry = exports.itemWithTag(c.tag);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        answer = folder / (std::string("Plan.") + c.extension);
        offered.clear();
        alerts.clear();
        router.performAction(*entry);
        EXPECT_EQ(offered, std::vector<std::string>{c.extension});
        EXPECT_TRUE(alerts.empty()) << (alerts.empty() ? "" : alerts[0]);
        std::ifstream in(*answer, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_GT(bytes.size(), c.leading.size());
        EXPECT_EQ(bytes.substr(0, c.leading.size()), c.leading);
    }
    // DXF has no writer: its item stays disabled.
    EXPECT_FALSE(exports.itemWithTag(kExportDXFItemTag)->isEnabled());
    // Cancelled: nothing more is written.
    answer.reset();
    router.performAction(*exports.itemWithTag(kExportPNGItemTag));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), std::size(cases));
    platform::SavePanel::setPresenter(nullptr);
    platform::Alert::setPresenter(nullptr);
    std::filesystem::remove_all(folder);
}

// The drawing's layers and, in each, its graphics' classes and where they stand, in order; the bounds are
// made afresh so that they tell the graphics themselves rather than what their caches last held. Sizes are
// left out: a page stamp sizes its box to its text only when the text changes, which a move there and back
// does.
std::string drawingSummary(const VLDDocument& drawing) {
    std::string summary;
    for (const Ref<VLDLayer>& layer : drawing.layers()) {
        summary += layer->layerName().value_or("?") + ":";
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            graphic->invalidateBounds();
            const platform::Rect r = graphic->hiddenBounds();
            summary += " " + std::string(graphic->className());
            // To a thousandth of a point: a circle of no size comes back a hair's breadth wide.
            for (const double value : {r.origin.x, r.origin.y}) {
                char number[32];
                std::snprintf(number, sizeof number, " %.3f", std::round(value * 1000) / 1000 + 0.0);
                summary += number;
            }
        }
        summary += "\n";
    }
    return summary;
}

// Every menu command the program answers, performed as the menu performs it on a drawing with one graphic of
// every kind selected, twice over as a user repeats a command, leaves a drawing whose every step undoes and
// redoes. Commands that end the program, close the drawing or reach outside it (printing, the manual and the
// web pages) are left out; questions are cancelled.
TEST_F(VLDMenuReachabilityTest, EveryEnabledCommandPerformsOnEveryKindOfGraphicAndUndoes) {
    performEveryEnabledCommand(true);
}

TEST_F(VLDMenuReachabilityTest, EveryEnabledCommandPerformsWithNothingSelectedAndUndoes) {
    performEveryEnabledCommand(false);
}

void VLDMenuReachabilityTest::performEveryEnabledCommand(bool selected) {
    const std::set<std::string> outside = {
        "vmdrawTerminate:",  "performClose:",          "printDocument:",
        "openManualAction:", "checkForUpdatesAction:", "onlineResourcesAction:",
        "showHelp:",         "runPageLayout:",         "terminate:"};
    platform::SavePanel::setPresenter(
        [](platform::SavePanel&) -> std::optional<std::vector<std::filesystem::path>> {
            return std::nullopt;
        });
    platform::Alert::setPresenter([](const platform::Alert&) { return platform::kAlertSecondButtonReturn; });
    struct Command {
        std::string path;
        std::string action;
        std::int64_t tag;
    };
    std::vector<Command> commands;
    VLDDocumentView& first = openDrawingWithEveryKindSelected();
    if (!selected)
        first.clearSelection();
    forEachMenuItem([&](const Ref<MenuItem>& entry, const std::string&, const std::string& path) {
        if (entry->isEnabled() && entry->isAnswered() && !outside.count(entry->actionName()))
            commands.push_back({path, entry->actionName(), entry->tag()});
        return true;
    });
    EXPECT_GT(commands.size(), selected ? 200u : 100u);
    for (const Command& command : commands) {
        SCOPED_TRACE(command.path);
        // A crash tells no trace: the command performed last is named on the way.
        std::fprintf(stderr, "performing %s\n", command.path.c_str());
        VLDDocumentView& view = openDrawingWithEveryKindSelected();
        if (!selected)
            view.clearSelection();
        // The same item in the drawing's menus, found anew each time: menus that list the drawing's layers
        // make their items again as they are opened.
        Ref<MenuItem> found;
        const auto find = [&] {
            found = nullptr;
            forEachMenuItem([&](const Ref<MenuItem>& candidate, const std::string&, const std::string&) {
                if (candidate->actionName() == command.action && candidate->tag() == command.tag &&
                    candidate->isEnabled())
                    found = candidate;
                return !found;
            });
        };
        const Ref<VLDDocument> drawing = document;
        const std::string before = drawingSummary(*drawing);
        platform::UndoManager& undo = *drawing->undoManager();
        // Twice, as a user repeats a command: the second acts on what the first left.
        for (int time = 0; time < 2; ++time) {
            find();
            if (!found)
                break;
            router.performAction(*found);
            platform::RunLoop::main().runOnce();
            undo.endEventGroup();
        }
        const std::string after = drawingSummary(*drawing);
        int steps = 0;
        for (; steps < 20 && undo.canUndo(); ++steps)
            undo.undo();
        EXPECT_EQ(drawingSummary(*drawing), before);
        for (int redone = 0; redone < steps && undo.canRedo(); ++redone)
            undo.redo();
        EXPECT_EQ(drawingSummary(*drawing), after) << "redone";
        VLDAppDocController& controller = *delegate->appDocController();
        while (VLDDocument* open = controller.currentDocument())
            controller.closeDocument(*open);
    }
    platform::SavePanel::setPresenter(nullptr);
    platform::Alert::setPresenter(nullptr);
}
