// The menu commands the program answers: undo and redo name their step, the toolbar's panel buttons
// reach the built panels, the Transform item toggles its panel, the Text menu's find items follow the
// drawing, each export item writes its format, and every enabled command performs on every kind of graphic
// and undoes. The list of items nothing answers is made with the window code, in the ui test program.

#include "app/MenuReachabilityFixture.h"

#include "TestTempPath.h"
#include "exchange/export/ExportResourceHooks.h"
#include "model/VLDWeld.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDPaletteWindowHooks.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/TextAttributes.h"

using platform::Menu;
using platform::MenuItem;
using platform::Ref;
using namespace menureachability;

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
          "showVLDStyleAction:", "showShadowAction:", "showGradientFillAction:", "transformMenuAction:",
          "showVLDHatchAction:"})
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
    // Asked before the makers the program installs; static, so that a failed assertion leaves none
    // dangling.
    struct ShownMorphWindows final : VLDPaletteWindowHooks {
        std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) override {
            if (dynamic_cast<VLDTransMorphPanel*>(&controller))
                return std::make_unique<ShownWindow>();
            return nullptr;
        }
        platform::Ref<platform::Image> imageNamed(std::string_view) override { return nullptr; }
    };
    static ShownMorphWindows morphWindows;
    VLDToolPalettes::current().addWindowHooks(&morphWindows);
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
    VLDToolPalettes::current().removeWindowHooks(&morphWindows);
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
        {kExportPDFItemTag, "pdf", "%PDF-"},
        {kExportEPSItemTag, "eps", "%!PS-Adobe"},
        {kExportTIFFItemTag, "tiff", "II*\0"s},
        {kExportJPEGItemTag, "jpg", "\xFF\xD8\xFF"},
        {kExportPNGItemTag, "png", "\x89PNG\r\n"},
        {kExportGIFItemTag, "gif", "GIF89a"},
        {kExportBMPItemTag, "bmp", "BM"},
        {kExportICOItemTag, "ico", "\0\0\1\0"s},
        {kExportSVGItemTag, "svg", "<?xml"},
        {kExportCSVItemTag, "csv", ""},
        {kExportDXFItemTag, "dxf", "0\nSECTION\n2\nHEADER\n"},
    };
    // The release templates the DXF export fills, from the checkout.
    struct CheckoutResources final : ExportResourceHooks {
        std::optional<std::filesystem::path> resourcePath(std::string_view folder,
                                                          std::string_view name) const override {
            return std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / "resources" / "shared" /
                   std::string(folder) / std::string(name);
        }
    } checkoutResources;
    installExportResourceHooks(&checkoutResources);
    openDrawingWithEveryKindSelected();
    // The new kinds lie at the canvas's corner, in the margin around the page, which exports leave out:
    // something is drawn on the page too.
    const platform::Point corner = document->boundsOfDrawing().origin;
    const Ref<VLDRectangle> onPage = platform::make<VLDRectangle>();
    onPage->bezCreateWithRect(platform::makeRect(corner.x + 20, corner.y + 20, 100, 60));
    document->addGraphic(onPage);
    const std::filesystem::path folder = uniqueTempPath("export-menu-items");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> offered;
    std::optional<std::filesystem::path> answer;
    answerSavePanelsWith([&](platform::SavePanel& panel) {
        offered = panel.allowedFileTypes();
        return answer ? std::optional<std::vector<std::filesystem::path>>({*answer}) : std::nullopt;
    });
    std::vector<std::string> alerts;
    answerAlertsWith([&alerts](const platform::Alert& alert) {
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
    // Cancelled: nothing more is written.
    answer.reset();
    router.performAction(*exports.itemWithTag(kExportPNGItemTag));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), std::size(cases));
    answerSavePanelsWith(nullptr);
    answerAlertsWith(nullptr);
    installExportResourceHooks(nullptr);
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

void menureachability::VLDMenuReachabilityTest::performEveryEnabledCommand(bool selected) {
    const std::set<std::string> outside = {
        "vmdrawTerminate:",  "performClose:",          "printDocument:",
        "openManualAction:", "checkForUpdatesAction:", "onlineResourcesAction:",
        "showHelp:",         "runPageLayout:",         "terminate:"};
    answerSavePanelsWith([](platform::SavePanel&) -> std::optional<std::vector<std::filesystem::path>> {
        return std::nullopt;
    });
    answerAlertsWith([](const platform::Alert&) { return platform::kAlertSecondButtonReturn; });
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
    answerSavePanelsWith(nullptr);
    answerAlertsWith(nullptr);
}

// Ctrl+B and Ctrl+I act on the text selected now, though the Text menu last opened over a rectangle: its
// items are judged on the selection as the key is pressed, and the italic key stays on Italic.
TEST_F(VLDMenuReachabilityTest, BoldAndItalicKeysActOnTheTextSelectedAsTheyArePressed) {
    VLDDocumentView& view = openUntitledDrawing();
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(platform::makeRect(0, 0, 50, 50));
    const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("Plan", 100);
    const Ref<platform::MutableAttributedString> plain = text->textContents()->mutableCopy();
    plain->addAttribute(platform::kFontAttributeName,
                        platform::Font::withFamilyAndFace("DejaVu Sans", "Book", 12),
                        platform::makeRange(0, plain->length()));
    text->setTextContents(plain->attributedSubstringFromRange(platform::makeRange(0, plain->length())));
    document->addGraphic(rectangle);
    document->addGraphic(text);
    const auto traits = [&text] { return text->textContents()->attributesAtIndex(0).font()->traits(); };
    const auto press = [](const char* key) {
        return Menu::mainMenu()->performKeyEquivalent(platform::Event::keyEvent(
            platform::EventType::keyDown, {}, platform::kCommandKeyFlag, 0, key, key, false, 0));
    };
    view.selectGraphics({rectangle});
    Menu::mainMenu()->itemWithTagInTree(kTextMenuTag)->submenu()->update();
    view.clearSelection();
    view.selectGraphics({text});
    struct Step {
        const char* key;
        platform::FontTraitMask traits;
    };
    const Step steps[] = {{"b", platform::kBoldFontMask},
                          {"i", platform::kBoldFontMask | platform::kItalicFontMask},
                          {"b", platform::kItalicFontMask},
                          {"i", 0}};
    for (const Step& step : steps) {
        EXPECT_TRUE(press(step.key)) << step.key;
        EXPECT_EQ(traits() & (platform::kBoldFontMask | platform::kItalicFontMask), step.traits) << step.key;
    }
}
