/*
 * Drives a document through its life, from its defaults through changes, save validation and
 * revert to close and destruction, and checks the state it leaves behind. Most tests first create
 * a FakeDocumentAppHooks, which supplies application settings, windows and panel layouts to
 * documents made while it exists. It also records what they do, so expectations read its
 * lastWindow, event lists and queued completions as well as the document. The hooks therefore have
 * to exist before the document under test, and tests that examine destruction hold their own
 * references to the window, layers or graphics that must survive it.
 */
#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDTimeFormat.h"

#include "platform/Color.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/OperationQueue.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using platform::PlistValue;
using platform::Ref;

namespace {

// A stamp graphic of each kind and a plain one, on two layers of a windowed document.
struct StampedDocument {
    // Declared before the document on purpose: members are built in this order and destroyed in
    // reverse, so the hooks are there when the constructor body makes the document and still there
    // when the document goes.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    Ref<LayerShape> changeStamp = layerShape(platform::makeRect(0, 0, 5, 5), "CHANGE");
    Ref<LayerShape> saveStamp = layerShape(platform::makeRect(0, 0, 5, 5), "SAVE");
    Ref<LayerShape> plain = layerShape(platform::makeRect(0, 0, 5, 5), "PLAIN");

    StampedDocument() {
        changeStamp->changeStamp = true;
        saveStamp->saveStamp = true;
        Ref<VLDLayer> top = namedLayer("Top", VLDLayer::kLayerStateActive);
        // The guides layer counts too.
        Ref<VLDLayer> guides = namedLayer(std::string(VLDLayer::kGuidesLayerName), VLDLayer::kLayerStateOff);
        top->addGraphic(plain);
        top->addGraphic(saveStamp);
        guides->addGraphic(changeStamp);
        // The graphics are on their layers before the document takes the layers over, so the
        // stamps arrive with existing content instead of being added as later changes.
        document = documentWithLayers({top, guides});
    }
    // Returns the fake view's own list by reference, so a test can clear it before the step it
    // measures. It follows lastWindow, so it describes this document for as long as no other
    // document has opened a window.
    std::vector<VLDGraphic*>& invalidated() { return services.lastWindow->controller.view.invalidated; }
};

} // namespace

TEST(VLDDocument, NewDocumentHasItsDefaults) {
    // The flag is global to Color. It is switched on here so that the last expectation can show
    // that making a document switches it off.
    platform::Color::setIgnoresAlpha(true);
    const double before = platform::Date::now().secondsSince1970;
    const Ref<VLDDocument> document = platform::make<VLDDocument>();

    // An assertion, not an expectation, because the next line calls front(), which is undefined on
    // an empty vector.
    ASSERT_EQ(document->layers().size(), 1u);
    VLDLayer* paper = document->layers().front().get();
    EXPECT_EQ(paper->layerName(), "Paper");
    EXPECT_EQ(paper->layerState(), VLDLayer::kLayerStateActive);
    EXPECT_TRUE(paper->layerLoaded());
    EXPECT_EQ(paper->layerDoc(), document.get());
    EXPECT_EQ(document->activeLayer(), paper);
    EXPECT_EQ(document->zoomPercent(), 100);
    EXPECT_EQ(document->zoomCenter(), platform::Point());
    EXPECT_EQ(document->layerSelect(), 1);
    EXPECT_FALSE(document->layerShowActiveAbove() || document->independentLayerScales());
    EXPECT_EQ(document->nColorsToListInContextMenu(), 12u);
    EXPECT_EQ(document->nPairColorsToListInContextMenu(), 6u);
    EXPECT_EQ(document->outlineLinewidthFraction(), 1.0);
    EXPECT_FALSE(document->outlineDrawing() || document->honorPrintMirror() || document->saveWasAutosave());
    EXPECT_TRUE(document->hideExtension());
    EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseNew);
    EXPECT_FALSE(document->shuttingDown() || document->isDocumentEdited() || document->highlightersOn());
    EXPECT_TRUE(document->autosavesInPlace());

    // Without the application's services: its default settings, no window, no grid pair.
    EXPECT_EQ(document->groupEdit(), kGroupEditFixed);
    EXPECT_EQ(document->cursorMode(), kCursorModeNothing);
    EXPECT_EQ(document->pinGridRefPosition(), kGridRefTopLeft);
    EXPECT_EQ(document->layersDrawerEdgePreference(), kDrawerEdgeAuto);
    EXPECT_EQ(document->gDetailsDrawerEdgePreference(), kDrawerEdgeAuto);
    EXPECT_FALSE(document->documentWindow() || document->gridPair() || document->vldTape() ||
                 document->graphicView());
    ASSERT_TRUE(document->vldTimeFormat());

    EXPECT_GE(document->createTimeStamp().secondsSince1970, before);
    // Exact equality holds for a new document: nothing has changed it yet, so its change date is
    // its creation date, while the save date stays unset until a save.
    EXPECT_EQ(document->changeTimeStamp(), document->createTimeStamp());
    EXPECT_FALSE(document->saveTimeStamp());
    EXPECT_FALSE(platform::Color::ignoresAlpha());
}

TEST(VLDDocument, TakesTheApplicationsSettingsAndCopiesItsTimeFormat) {
    FakeDocumentAppHooks services;
    const Ref<VLDTimeFormat> appFormat = platform::make<VLDTimeFormat>();
    appFormat->setPrefixTimeFormat("Printed ");
    // The values are matched to the settings by position. Each one differs from the default
    // checked in the test above, and the two drawer edges differ from each other, so a setting
    // that was ignored or swapped with its neighbour shows up.
    services.settings = {kGroupEditSolid,  kCursorModeToRuler, kGridRefCenter, kDrawerEdgeLeft,
                         kDrawerEdgeRight, appFormat,          nullptr,        nullptr};

    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    EXPECT_EQ(document->groupEdit(), kGroupEditSolid);
    EXPECT_EQ(document->cursorMode(), kCursorModeToRuler);
    EXPECT_EQ(document->pinGridRefPosition(), kGridRefCenter);
    EXPECT_EQ(document->layersDrawerEdgePreference(), kDrawerEdgeLeft);
    EXPECT_EQ(document->gDetailsDrawerEdgePreference(), kDrawerEdgeRight);
    EXPECT_EQ(document->gridPair(), services.lastGridPair.get());
    EXPECT_EQ(document->vldTape(), services.lastTape.get());
    // A copy: changing the document's format leaves the application's alone.
    ASSERT_NE(document->vldTimeFormat().get(), appFormat.get());
    EXPECT_EQ(document->vldTimeFormat()->prefixTimeFormat(), "Printed ");
    // Writing to the document's format and then reading the application's shows that the two
    // objects share no prefix; the pointer comparison alone would not show that.
    document->vldTimeFormat()->setPrefixTimeFormat("Saved ");
    EXPECT_EQ(appFormat->prefixTimeFormat(), "Printed ");
}

TEST(VLDDocument, WindowControllerIsKeptOnlyForTheWindow) {
    {
        // No window shell: the drawing still completes loading.
        const Ref<VLDDocument> document = platform::make<VLDDocument>();
        document->makeWindowControllers();
        EXPECT_FALSE(document->documentWindow() || document->hasWindowController());
        EXPECT_EQ(document->docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
    }
    // Created after the block above has ended, so the first document ran without a window shell
    // and the documents from here on get one.
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> shown = platform::make<VLDDocument>();
    shown->makeWindowControllers();
    EXPECT_EQ(shown->documentWindow(), services.lastWindow.get());
    EXPECT_TRUE(shown->hasWindowController());
    EXPECT_EQ(shown->graphicView(), &services.lastWindow->controller.view);
    EXPECT_EQ(shown->graphicController(), &services.lastWindow->controller);
    // The flag is set on the window after the document was shown, so the document has to ask the
    // window at the time of the call and not keep an earlier answer.
    services.lastWindow->highlighters = true;
    EXPECT_TRUE(shown->highlightersOn());

    // A new drawing read from no file has nothing to print at launch; its controller is never shown.
    const Ref<VLDDocument> printed = platform::make<VLDDocument>();
    EXPECT_FALSE(printed->facelessPrint({}));
    // Printing without a face still creates a window for the document; what is missing, as the
    // next line shows, is the window controller.
    EXPECT_EQ(printed->documentWindow(), services.lastWindow.get());
    EXPECT_FALSE(printed->hasWindowController());
}

TEST(VLDDocument, ChangesRefreshTheChangeTimeStampGraphics) {
    StampedDocument stamped;
    VLDDocument& document = *stamped.document;
    // Zero is a value no current clock reading gives, so a later date above zero proves that the
    // stamp was renewed. The list is cleared afterwards to drop whatever the preparation recorded.
    document.setChangeTimeStamp(platform::Date{0});
    stamped.invalidated().clear();

    // Setting the creation date redraws nothing; any change redraws the change stamps, guides included.
    document.setCreateTimeStamp(platform::Date{5});
    EXPECT_TRUE(stamped.invalidated().empty());
    document.updateChangeCount(platform::DocumentChange::done);
    EXPECT_GT(document.changeTimeStamp().secondsSince1970, 0);
    // The whole list is compared, so a redraw of the save stamp or the plain graphic fails the
    // test too. The change stamp sits on a layer whose state is off, and it is still found.
    EXPECT_EQ(stamped.invalidated(), std::vector<VLDGraphic*>{stamped.changeStamp.get()});
    EXPECT_TRUE(document.isDocumentEdited());

    stamped.invalidated().clear();
    document.setSaveTimeStamp(platform::Date{7});
    EXPECT_EQ(document.saveTimeStamp(), platform::Date{7});
    EXPECT_EQ(stamped.invalidated(), std::vector<VLDGraphic*>{stamped.saveStamp.get()});

    // Steps of the undo manager are changes too: made, undone, redone.
    document.updateChangeCount(platform::DocumentChange::cleared);
    // A step whose undoing registers it again, as every change of the model does.
    std::function<void()> step;
    // The variable is declared first and assigned afterwards because the lambda names it. It
    // captures by reference, so step has to stay alive while undo and redo can still call it.
    step = [&] { document.undoManager()->registerUndo(&step, step); };
    // The first call registers one step, which takes the cleared change count from 0 to 1. Undo
    // brings it back to 0, so the document is unedited again, and redo returns it to 1.
    step();
    EXPECT_TRUE(document.isDocumentEdited());
    // Put back to zero after the step was made, so that the date checked below can come from the
    // undo alone.
    document.setChangeTimeStamp(platform::Date{0});
    document.undoManager()->undo();
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_GT(document.changeTimeStamp().secondsSince1970, 0);
    document.undoManager()->redo();
    EXPECT_TRUE(document.isDocumentEdited());
}

TEST(VLDDocument, MenuValidationWhileCreatingAndForSave) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    struct Case {
        const char* title;
        bool hasAction;
        bool creating;
        bool edited;
        bool enabled;
    };
    // The rows vary one condition at a time. Copy depends on having an action, whereas Save
    // depends on the document being edited and is enabled even without an action. While creation
    // is in progress both are disabled, edited or not. Save As… stays enabled on an unedited
    // document, so a title that merely begins with Save is not treated as Save.
    const Case cases[] = {
        {"Copy", true, false, false, true}, {"Copy", false, false, false, false},
        {"Copy", true, true, false, false}, {"Save", true, false, false, false},
        {"Save", true, false, true, true},  {"Save", false, false, true, true},
        {"Save", true, true, true, false},  {"Save As…", true, false, false, true},
    };
    for (const Case& c : cases) {
        services.lastWindow->creating = c.creating;
        document->updateChangeCount(c.edited ? platform::DocumentChange::done
                                             : platform::DocumentChange::cleared);
        // Copy and Save with the same flags give different answers, so the title is what tells
        // them apart. It is localized here because the document compares menu titles in the user's
        // language.
        const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(localizedAppString(c.title));
        if (c.hasAction)
            item->setAction([](platform::MenuItem&) {});
        EXPECT_EQ(document->validateMenuItem(*item), c.enabled)
            << c.title << " action " << c.hasAction << " creating " << c.creating << " edited " << c.edited;
        document->updateChangeCount(platform::DocumentChange::cleared);
    }
}

TEST(VLDDocument, DestructionAnnouncesItselfBeforeTakingAnythingApart) {
    FakeDocumentAppHooks services;
    Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 5, 5), "S");
    Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
    layer->addGraphic(shape);
    Ref<VLDDocument> document = documentWithLayers({layer, namedLayer("B")});
    // Gives the graphics their pointer to the document, which the observer expects to find still
    // set and the end of the test expects to be cleared.
    layer->setDocumentForAllGraphic(document.get());
    // A plain pointer, since a second Ref would keep the document alive and the announcement would
    // never come. After the destruction it serves for comparison only.
    const VLDDocument* address = document.get();
    const Ref<FakeDocumentWindow> window = services.lastWindow;
    // One step goes on the document's undo manager and one on the view's. Without them canUndo()
    // would be false anyway and the checks in the observer would prove nothing.
    document->undoManager()->registerUndo(nullptr, [] {});
    window->viewUndo->setGroupsByEvent(false);
    window->viewUndo->registerUndo(nullptr, [] {});

    int announcements = 0;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(&announcements, kVLDDocDeallocNotification, nullptr,
                       [&](const platform::Notification& n) {
                           ++announcements;
                           EXPECT_EQ(n.object, address);
                           // The document is already being destroyed here, so it is read through a
                           // plain pointer; taking a Ref could not keep it alive.
                           const auto* going = static_cast<const VLDDocument*>(n.object);
                           EXPECT_TRUE(going->shuttingDown());
                           // Everything is still in place, but the undo steps are gone already.
                           EXPECT_EQ(going->layers().size(), 2u);
                           EXPECT_EQ(shape->graphicLayer(), layer.get());
                           EXPECT_EQ(shape->graphicDocument(), address);
                           EXPECT_EQ(layer->layerDoc(), address);
                           EXPECT_FALSE(going->undoManager()->canUndo());
                           EXPECT_FALSE(window->viewUndo->canUndo());
                           EXPECT_EQ(window->toolbarRemovals, 1);
                           EXPECT_EQ(window->events, std::vector<std::string>{"hangDeallocatingDocument"});
                       });
    // Releases the last reference, so the destructor and with it the observer run inside this
    // statement. The expectations below see the finished state.
    document = nullptr;
    // The centre is shared by the whole process and the lambda captures locals of this test by
    // reference. Left registered, it would be called for documents destroyed in later tests, when
    // those locals no longer exist.
    center.removeObserver(&announcements);

    EXPECT_EQ(announcements, 1);
    EXPECT_FALSE(shape->graphicLayer() || shape->graphicDocument());
    EXPECT_TRUE(layer->layerGraphics().empty());
    EXPECT_FALSE(layer->layerDoc());
    // The first event was already there at the announcement; the other two must come after it,
    // because observers still find the controllers and layers connected.
    EXPECT_EQ(window->events, (std::vector<std::string>{"hangDeallocatingDocument", "cleanControllerTriad",
                                                        "documentDeallocating"}));
}

TEST(VLDDocument, ARevertThatReadsNothingKeepsTheLayersAndTheirGraphics) {
    FakeDocumentAppHooks services;
    Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 5, 5), "S");
    Ref<VLDLayer> layer = namedLayer("A", VLDLayer::kLayerStateActive);
    layer->addGraphic(shape);
    const Ref<VLDDocument> document = documentWithLayers({layer, namedLayer("B")});
    // Taken before the revert, which must return to this phase when the read fails instead of
    // leaving the document in a loading state.
    const std::int32_t phase = document->docLoadPhase();

    Ref<const platform::ErrorInfo> error;
    // The plain document reads no file, so the revert reports the failed read.
    EXPECT_FALSE(
        document->revertToContentsOfURL("/nowhere/drawing.vmdraw", "com.tobrenn.velonmar.graphic", &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(layerNames(document->layers()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(document->activeLayer(), layer.get());
    EXPECT_EQ(document->docLoadPhase(), phase);
    EXPECT_EQ(shape->graphicLayer(), layer.get());
    EXPECT_EQ(layer->layerDoc(), document.get());
    EXPECT_EQ(layer->layerGraphics().size(), 1u);
    // The view is refreshed once although nothing was read.
    EXPECT_EQ(services.lastWindow->viewRefreshes, 1);
}

TEST(VLDDocument, CloseHandsOverThePasteboardAndStopsCounting) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    document->close();
    EXPECT_EQ(services.lastWindow->pasteboardHandovers, 1);
    EXPECT_TRUE(document->isClosed());
    // On an open document this registration would mark it as edited, as the undo step in the
    // change stamp test does. After close() it no longer counts.
    document->undoManager()->registerUndo(nullptr, [] {});
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST(VLDDocument, CursorModeNames) {
    struct Case {
        std::int32_t mode;
        const char* name;
    };
    // A mode is the index of its name, so the order of the names is part of the contract: 2 gives
    // "Ruler Edge", and "Ruler Edge" gives 2.
    const Case cases[] = {{0, "Nothing"}, {1, "Full Screen"}, {2, "Ruler Edge"}, {3, "To Ruler"}};
    for (const Case& c : cases) {
        EXPECT_EQ(VLDDocument::nameFromCursorMode(c.mode, false), c.name);
        EXPECT_EQ(VLDDocument::cursorModeFromName(c.name, false), c.mode) << c.name;
    }
    // 4 is one past the last mode and -1 is below the first; both fall back to "Nothing". In the
    // other direction an unknown or empty name gives 0, and matching is case-sensitive, so "ruler
    // edge" is unknown.
    EXPECT_EQ(VLDDocument::nameFromCursorMode(4, false), "Nothing");
    EXPECT_EQ(VLDDocument::nameFromCursorMode(-1, true), localizedAppString("Nothing"));
    EXPECT_EQ(VLDDocument::cursorModeFromName("ruler edge", false), 0);
    EXPECT_EQ(VLDDocument::cursorModeFromName("", false), 0);
    EXPECT_EQ(VLDDocument::allCursorModeNames(),
              (std::vector<std::string>{"Nothing", "Full Screen", "Ruler Edge", "To Ruler"}));
}

TEST(VLDDocument, VersionBrowserPutsTheWindowBackAsItWas) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    FakeDocumentWindow& window = *services.lastWindow;
    struct Case {
        bool toolbar;
        bool attributesBar;
    };
    // The rows with one bar hidden matter most: on leaving, a bar that was hidden before must stay
    // hidden, so showing both unconditionally would fail.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        window.toolbarVisible = c.toolbar;
        window.attributesBarDisplayed = window.attributesBarShown = c.attributesBar;
        document->willEnterVersionBrowser();
        EXPECT_FALSE(window.toolbarVisible || window.attributesBarDisplayed || window.attributesBarShown);
        document->didExitVersionBrowser();
        EXPECT_EQ(window.toolbarVisible, c.toolbar) << c.toolbar << c.attributesBar;
        EXPECT_EQ(window.attributesBarShown, c.attributesBar) << c.toolbar << c.attributesBar;
    }
    // The configuration is kept under this key on entering and is still there after leaving. Three
    // rounds therefore give three restored configurations and three restored panel layouts.
    EXPECT_EQ(document->revertRestoreDict()["ConfigDictForRevert"], window.configuration);
    ASSERT_EQ(window.restoredConfigurations.size(), 3u);
    EXPECT_EQ(window.restoredConfigurations.back(), window.configuration);
    ASSERT_EQ(services.restoredLayouts.size(), 3u);
    EXPECT_EQ(services.restoredLayouts.back(), services.panelLayout);
}

TEST(VLDDocument, DuplicateOpensWithTheSourceWindowsLayout) {
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    // Keeps the window alive after the document is released, since its event list is read below.
    const Ref<FakeDocumentWindow> window = services.lastWindow;
    document->duplicateDocument();
    // The fake queues the completion instead of running it, so the test decides when the platform
    // answers.
    ASSERT_EQ(services.duplicateCompletions.size(), 1u);
    // The platform may answer after the window has let go of the document.
    document = nullptr;
    // No teardown event has arrived although the test dropped its reference: the pending
    // completion keeps the source document alive.
    EXPECT_TRUE(window->events.empty());

    services.duplicateCompletions.front()(true);
    ASSERT_EQ(services.duplicateRestores.size(), 1u);
    const PlistValue& restored = services.duplicateRestores.front();
    EXPECT_EQ(restored["Zoom"], PlistValue::real(150));
    EXPECT_EQ(restored["WindowLocation"].stringValue(), platform::stringFromRect(window->frame));
    // Dropping the completion releases the document at last, and the three teardown events from
    // the destruction test follow.
    services.duplicateCompletions.clear();
    EXPECT_EQ(window->events.size(), 3u);

    // A copy that was not made restores nothing.
    document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    document->duplicateDocument();
    services.duplicateCompletions.back()(false);
    // Still the one restore from the first half, so an answer of false added none.
    EXPECT_EQ(services.duplicateRestores.size(), 1u);
}
