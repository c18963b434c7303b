/*
 * Tests a drawing's layer list: which layers are shown and selectable, how edits and undo change
 * the list, and which names are allowed. Most tests write layers as a short text such as "A:Active
 * B C:Off", which describedLayers turns into layer objects and documentWithLayers puts into a
 * document. The test then acts on the document and compares space-joined names, so an expected
 * list reads like the text it came from. Where the window or the grid pair matters, a
 * FakeDocumentAppHooks is declared before the document, and its lastWindow and lastGridPair are
 * read once the document exists.
 */
#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"
#include "document/VLDDocumentLayerNames.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <sstream>

using platform::kNotFound;
using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::int32_t kOn = VLDLayer::kLayerStateOn;
constexpr std::int32_t kOff = VLDLayer::kLayerStateOff;
constexpr std::int32_t kActive = VLDLayer::kLayerStateActive;

// Layers from "name:state" words, state one of On, Off, Active ("A:Active B C:Off").
std::vector<Ref<VLDLayer>> describedLayers(const std::string& description) {
    // Words are split at white space and at the first colon, so a name here can hold neither. Each
    // call makes new layer objects: the same text given twice yields layers with equal names but
    // different identities.
    std::vector<Ref<VLDLayer>> layers;
    std::istringstream words(description);
    for (std::string word; words >> word;) {
        const std::size_t colon = word.find(':');
        // Without a colon, find gives npos and substr(0, npos) takes the whole word: "T0" becomes
        // name T0, state On, while "T1:Off" becomes name T1, state Off.
        const std::string name = word.substr(0, colon);
        const std::string state = colon == std::string::npos ? "On" : word.substr(colon + 1);
        layers.push_back(namedLayer(name, VLDLayer::layerStateFromName(state, false)));
    }
    return layers;
}

std::string spaced(const std::vector<std::string>& names) {
    // An empty list gives "". The separator depends on the text so far, so an empty name at the
    // front leaves no trace in the result.
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

std::string listedNames(const VLDDocument& document) {
    return spaced(layerNames(document.layers()));
}

std::string visibleNames(const VLDDocument& document) {
    // Asks for the list used for drawing, whose order can differ from the list's own. This is a
    // separate path from visibleLayer, which answers for one layer at a time.
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    return spaced(layerNames(visible));
}

// The layers of the list, in order, for which test answers true.
template <typename Test> std::string namesWhere(const VLDDocument& document, Test test) {
    // The name of an accepted layer is dereferenced, so each layer that passes the test must have
    // one.
    std::vector<std::string> names;
    for (const Ref<VLDLayer>& layer : document.layers()) {
        if (test(layer.get()))
            names.push_back(*layer->layerName());
    }
    return spaced(names);
}

std::string activeName(const VLDDocument& document) {
    // "(null)" means there is no active layer, "(none)" that there is one without a name, so a
    // failure tells the two apart.
    return document.activeLayer() ? document.activeLayer()->layerName().value_or("(none)") : "(null)";
}

} // namespace

TEST(VLDDocumentLayers, ModesDecideWhichLayersAreShownAndSelectable) {
    // The active layer stands in the middle with an On and an Off layer before it and an On and an
    // Off layer after it, so a mode that goes by place and one that goes by state give different
    // rows.
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("T0 T1:Off A:Active B3 B4:Off"));
    struct Case {
        std::int32_t mode;
        const char* drawn;
        const char* visible;
        const char* selectable;
    };
    // How the rows run: 0 and 1 take the active layer alone, 2 to 5 the whole list, 6, 7, 10 and
    // 11 the active layer and those before it, 8, 9, 12 and 13 the active layer and those after
    // it. Modes 3, 5 and 10 to 13 also show Off layers. With mode 6, "T0 A" is shown but just A
    // can be selected; mode 7 shows the same and lets both be selected.
    const Case cases[] = {
        {0, "A", "A", "A"},
        {1, "A", "A", "A"},
        {2, "T0 A B3", "T0 A B3", "A"},
        {3, "T0 T1 A B3 B4", "T0 T1 A B3 B4", "A"},
        {4, "T0 A B3", "T0 A B3", "T0 A B3"},
        {5, "T0 T1 A B3 B4", "T0 T1 A B3 B4", "T0 T1 A B3 B4"},
        {6, "T0 A", "T0 A", "A"},
        {7, "T0 A", "T0 A", "T0 A"},
        {8, "A B3", "A B3", "A"},
        {9, "A B3", "A B3", "A B3"},
        {10, "T0 T1 A", "T0 T1 A", "A"},
        {11, "T0 T1 A", "T0 T1 A", "T0 T1 A"},
        {12, "A B3 B4", "A B3 B4", "A"},
        {13, "A B3 B4", "A B3 B4", "A B3 B4"},
        {99, "", "A", "A"},
    };
    for (const Case& c : cases) {
        document->setLayerSelect(c.mode);
        EXPECT_EQ(visibleNames(*document), c.drawn) << "mode " << c.mode;
        // Checked apart from the drawing list because the two can disagree: in mode 99 nothing is
        // drawn, yet the active layer still counts as visible and selectable.
        EXPECT_EQ(namesWhere(*document, [&](const VLDLayer* l) { return document->visibleLayer(l); }),
                  c.visible)
            << "mode " << c.mode;
        EXPECT_EQ(namesWhere(*document, [&](const VLDLayer* l) { return document->selectableLayer(l); }),
                  c.selectable)
            << "mode " << c.mode;
    }
    // A layer outside the list is neither shown nor selectable by its place.
    const Ref<VLDLayer> stranger = namedLayer("X");
    document->setLayerSelect(11);
    EXPECT_FALSE(document->visibleLayer(stranger.get()) || document->selectableLayer(stranger.get()));
    // Mode 11 compares places with the active layer, and a layer outside the list has none. Mode 5
    // takes layers whatever their place or state, so here even the stranger passes.
    document->setLayerSelect(5);
    EXPECT_TRUE(document->visibleLayer(stranger.get()) && document->selectableLayer(stranger.get()));
}

TEST(VLDDocumentLayers, DrawingListRulesBesideTheModes) {
    FakeDocumentAppHooks services;
    struct Case {
        const char* layers;
        std::int32_t mode;
        // The first name in the drawn list is the topmost layer. Moving the active layer to the
        // front, as from "T0 T1 A B3" to "A T0 T1 B3", therefore means it is painted over the
        // others.
        bool activeAbove;
        bool guidesSnapping;
        const char* drawn;
    };
    const Case cases[] = {
        // Active above: the active layer is drawn last, whatever its place.
        {"T0 T1:Off A:Active B3", 3, true, false, "A T0 T1 B3"},
        {"T0 A:Active B:Off", 12, true, false, "A B"},
        {"T0 A:Active B", 1, true, false, "A"},
        // A single layer is drawn in every mode and state.
        {"Only:Off", 1, false, false, "Only"},
        {"Only:Off", 99, true, true, "Only"},
        // Snapping to the guides layer shows it in the modes that go layer by layer.
        {"T0 A:Active Guides:Off", 1, false, true, "A Guides"},
        {"T0 A:Active Guides:Off", 1, false, false, "A"},
        {"Guides:Off A:Active B", 8, false, true, "Guides A B"},
        {"Guides:Off A:Active B", 8, false, false, "A B"},
        {"T0 A:Active Guides:Off", 99, false, true, "Guides"},
        {"T0 A:Active Guides:Off", 2, true, true, "A T0 Guides"},
    };
    for (const Case& c : cases) {
        // A new document for each row, made before the grid pair is touched, since lastGridPair
        // stands for the pair of the latest document.
        const Ref<VLDDocument> document = documentWithLayers(describedLayers(c.layers));
        // The states as described, even a single layer that is not Active.
        const std::vector<Ref<VLDLayer>> described = describedLayers(c.layers);
        // Installing a list makes one of its layers active, so "Only:Off" would no longer be Off
        // at this point. The second set of layers was not installed and still has the states as
        // written, which are copied over by index.
        for (std::size_t i = 0; i < described.size(); ++i)
            document->layers()[i]->setLayerState(described[i]->layerState());
        services.lastGridPair->snapsToGuidesLayer = c.guidesSnapping;
        document->setLayerSelect(c.mode);
        document->setLayerShowActiveAbove(c.activeAbove);
        EXPECT_EQ(visibleNames(*document), c.drawn) << c.layers << " mode " << c.mode;
    }

    // Until the layers of a drawing are installed, nothing is drawn.
    const Ref<VLDDocument> loading = platform::make<VLDDocument>();
    EXPECT_EQ(visibleNames(*loading), "");
    // Making the window gives the empty document its first layer, named Paper.
    loading->makeWindowControllers();
    EXPECT_EQ(visibleNames(*loading), "Paper");
}

TEST(VLDDocumentLayers, InsertRemoveAndMoveWithUndoAndRedo) {
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B C"));
    platform::UndoManager& undo = *document->undoManager();

    // The name B is taken, so the new layer is renamed to B--1 on its way in.
    document->insertLayer(namedLayer("B"), 1);
    EXPECT_EQ(listedNames(*document), "A B--1 B C");
    // kNotFound as the place means the end of the list. The wanted name B--1 is taken by now, so
    // the count goes on to B--2 rather than adding a second suffix.
    document->insertLayer(namedLayer("B--1"), kNotFound);
    EXPECT_EQ(listedNames(*document), "A B--1 B C B--2");
    // Each insertion is a step of its own: two undos take out both layers, and one redo brings
    // back just the first, under the name it was given.
    undo.undo();
    undo.undo();
    EXPECT_EQ(listedNames(*document), "A B C");
    undo.redo();
    EXPECT_EQ(listedNames(*document), "A B--1 B C");

    // Index 3 is C, which goes to the front and pushes the others down by one.
    document->moveLayer(document->layers()[3], 0);
    EXPECT_EQ(listedNames(*document), "C A B--1 B");
    undo.undo();
    EXPECT_EQ(listedNames(*document), "A B--1 B C");
    undo.redo();
    EXPECT_EQ(listedNames(*document), "C A B--1 B");
    // Moves that do nothing register nothing.
    const std::size_t steps = undo.undoCount();
    document->moveLayer(document->layers()[0], 0);
    document->moveLayer(document->layers()[0], 4);
    document->moveLayer(namedLayer("Stranger"), 1);
    EXPECT_EQ(undo.undoCount(), steps);

    // Removing registers the insertion back at the same place.
    document->removeLayer(document->layers()[2].get());
    EXPECT_EQ(listedNames(*document), "C A B");
    undo.undo();
    EXPECT_EQ(listedNames(*document), "C A B--1 B");
    // A was not itself moved or removed, so it is still active although its index changed from 0
    // to 1.
    EXPECT_EQ(activeName(*document), "A");
}

TEST(VLDDocumentLayers, AddedLayersGoToTheBottomAndNeverActive) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B"));
    // Taken after the document is made, so that the updates from setting it up are not counted.
    const int updatesBefore = services.lastWindow->controller.view.onScreenUpdates;
    // The incoming B clashes twice: its name is taken and it claims to be active. It becomes B--1
    // and On, which leaves A as the one active layer.
    document->addLayers(describedLayers("B:Active C"));
    EXPECT_EQ(listedNames(*document), "A B B--1 C");
    EXPECT_EQ(document->layers()[2]->layerState(), kOn);
    EXPECT_EQ(activeName(*document), "A");
    EXPECT_EQ(services.lastWindow->controller.view.onScreenUpdates, updatesBefore + 3);
    EXPECT_GE(services.lastWindow->viewRefreshes, 2);
}

TEST(VLDDocumentLayers, RemovingALayerMovesTheActiveLayerAndRefusesTheLastAndThePaper) {
    struct Case {
        const char* layers;
        std::size_t index;
        const char* left;
        const char* active;
    };
    // When the active layer goes, the one that moves into its place becomes active: A at 0 gives
    // B. At the end of the list there is none, so the new last layer is taken: D at 3 gives C.
    // Removing another layer leaves the active one alone. The remaining rows are refused and
    // change nothing: the last layer left, the layer named Paper, an index equal to the list's
    // size, and kNotFound.
    const Case cases[] = {
        {"A:Active B C D", 0, "B C D", "B"},       {"A B C D:Active", 3, "A B C", "C"},
        {"A B:Active C", 2, "A B", "B"},           {"A:Active", 0, "A", "A"},
        {"Paper:Active B", 0, "Paper B", "Paper"}, {"A:Active B", 2, "A B", "A"},
        {"A:Active B", kNotFound, "A B", "A"},
    };
    for (const Case& c : cases) {
        const Ref<VLDDocument> document = documentWithLayers(describedLayers(c.layers));
        document->removeLayerAtIndex(c.index);
        EXPECT_EQ(listedNames(*document), c.left) << c.layers << " at " << c.index;
        EXPECT_EQ(activeName(*document), c.active) << c.layers << " at " << c.index;
        // The new active layer must also carry the Active state; being returned by activeLayer is
        // not enough.
        EXPECT_EQ(document->activeLayer()->layerState(), kActive) << c.layers << " at " << c.index;
    }
    // A layer not in the list is no index.
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B"));
    // This layer has the same name as one in the list but is another object. Removal goes by
    // identity, so the B in the list stays.
    document->removeLayer(namedLayer("B").get());
    EXPECT_EQ(listedNames(*document), "A B");
}

TEST(VLDDocumentLayers, ReorderingSwapsWholeListsUnderOneName) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B C"));
    platform::UndoManager& undo = *document->undoManager();
    // A copy, so reversing it leaves the document's own list as it is until the swap.
    std::vector<Ref<VLDLayer>> reordered = document->layers();
    std::reverse(reordered.begin(), reordered.end());

    document->swapWithUndoNewLayers(reordered, document->layers());
    EXPECT_EQ(listedNames(*document), "C B A");
    // The swap back is registered under the same name, so the name moves to the redo side after an
    // undo and returns to the undo side after a redo.
    EXPECT_EQ(undo.undoActionName(), localizedAppString("Re-order Layers"));
    undo.undo();
    EXPECT_EQ(listedNames(*document), "A B C");
    EXPECT_EQ(undo.redoActionName(), localizedAppString("Re-order Layers"));
    undo.redo();
    EXPECT_EQ(listedNames(*document), "C B A");
    EXPECT_EQ(undo.undoActionName(), localizedAppString("Re-order Layers"));
    // The active layer is kept by identity, not by place: A was at index 0 and is now at index 2.
    EXPECT_EQ(activeName(*document), "A");
}

TEST(VLDDocumentLayers, InstallingAListKeepsOneActiveLayer) {
    struct Case {
        const char* layers;
        const char* active;
        const char* activeStates;
    };
    // With several Active layers the first wins and the later ones lose the state. With none, the
    // first layer is made active even if it was Off.
    const Case cases[] = {
        {"A B:Active C:Active", "B", "B"},
        {"A:Off B C:Off", "A", "A"},
        {"A:Active", "A", "A"},
    };
    for (const Case& c : cases) {
        const Ref<VLDDocument> document = documentWithLayers(describedLayers("Old:Active"));
        // Held here so the layer outlives its removal from the list and its state can still be
        // read. It was Active and must come out as On.
        const Ref<VLDLayer> old = document->layers().front();
        document->setLayers(describedLayers(c.layers));
        EXPECT_EQ(activeName(*document), c.active) << c.layers;
        EXPECT_EQ(namesWhere(*document, [](const VLDLayer* l) { return l->layerState() == kActive; }),
                  c.activeStates)
            << c.layers;
        EXPECT_EQ(old->layerState(), kOn) << c.layers;
        for (const Ref<VLDLayer>& layer : document->layers())
            EXPECT_EQ(layer->layerDoc(), document.get()) << c.layers;
    }
    // A drawing always has a layer.
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B"));
    // An empty list is refused as a whole: the layers and the active one stay as they were.
    document->setLayers({});
    EXPECT_EQ(listedNames(*document), "A B");
    EXPECT_EQ(activeName(*document), "A");
}

// A drawing read after its window opened replaces the one layer the window was shown with: the window's
// layer menu is rebuilt from the list as it is once the layers are in.
TEST(VLDDocumentLayers, NewLayersResyncTheWindowsLayerMenuOnceTheyAreIn) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("Paper:Active"));
    FakeDocumentWindow& window = *services.lastWindow;
    // Opening the window has already filled the menu for the single Paper layer; those counts are
    // dropped so that just the ones from setLayers remain.
    window.menuLayerCounts.clear();
    document->setLayers(describedLayers("Doors:Active Walls Paper"));
    ASSERT_FALSE(window.menuLayerCounts.empty());
    // Only the last count matters: the menu may be rebuilt along the way, but the final rebuild
    // must see all three layers.
    EXPECT_EQ(window.menuLayerCounts.back(), 3u);
}

TEST(VLDDocumentLayers, ActivatingALayerResyncsTheWindowAndScalesWhenIndependent) {
    FakeDocumentAppHooks services;
    FakeLayerAppHooks layerAppHooks;
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B C"));
    FakeDocumentWindow& window = *services.lastWindow;
    // The address of this counter also serves as the observer's key. The callback refers to the
    // local by reference, so the observer has to be removed before the test returns.
    int scaleNotices = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&scaleNotices, kVLDScaleChangedNotification,
                                                              nullptr, [&](const platform::Notification& n) {
                                                                  // Counts just the notices that name no object.
                                                                  if (!n.object)
                                                                      ++scaleNotices;
                                                              });

    const int clears = window.selectionClears;
    const int menus = window.layersMenuSyncs;
    document->setActiveLayer(document->layers()[2].get());
    EXPECT_EQ(activeName(*document), "C");
    EXPECT_EQ(document->layers()[0]->layerState(), kOn);
    EXPECT_EQ(window.selectionClears, clears + 1);
    EXPECT_EQ(window.layersMenuSyncs, menus + 1);
    // While the layers share one scale, switching between them changes no scale, so no notice goes
    // out.
    EXPECT_EQ(scaleNotices, 0);

    // With a scale for each layer, a switch may change the scale in force. It then also sends the
    // notice, clears the layer name the scale panel was inspecting and invalidates the window.
    document->setIndependentLayerScales(true);
    document->setScalePanelInspectingLayerName("A");
    document->setActiveLayer(document->layers()[1].get());
    // The panel's sync is deferred and has to be run here before its record can be checked.
    flushDeferredPanelSync();
    EXPECT_EQ(scaleNotices, 1);
    EXPECT_FALSE(document->scalePanelInspectingLayerName());
    EXPECT_EQ(window.window.invalidations, 1);
    EXPECT_EQ(layerAppHooks.panel.syncs, std::vector<std::string>{"syncPanel"});

    // Null and strangers are ignored.
    document->setActiveLayer(nullptr);
    document->setActiveLayer(namedLayer("X").get());
    EXPECT_EQ(activeName(*document), "B");
    platform::NotificationCenter::defaultCenter().removeObserver(&scaleNotices);
}

TEST(VLDDocumentLayers, NameRules) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("Floor:Active Roof"));
    struct Case {
        std::optional<std::string> name;
        const char* reason; // null when accepted
    };
    // An absent name and an empty one are different cases: both are refused, but only the empty
    // one gets a worded reason. Reserved names are matched by exact case, so "guides" passes where
    // "Guides" does not. "Top-Left" passes because a single hyphen is no copy mark.
    const Case cases[] = {
        {"Floor 1", nullptr},
        {"Étage", nullptr},
        {std::nullopt, ""},
        {"", "no name was entered."},
        {" Floor", " names cannot begin with white space."},
        {"\tFloor", " names cannot begin with white space."},
        {"1st floor", "names cannot begin with numbers."},
        {"\xd9\xa1 floor", "names cannot begin with numbers."},          // an Arabic-Indic one
        {"Floor\xcd\xb8", "an illegal character was used in the name."}, // unassigned U+0378
        {"Floor\xff", "an illegal character was used in the name."},
        {"Top--Left", "-- is a unique identifier used when the application when duplicating layers."},
        {"Top-Left", nullptr},
        {"Floor\x01", "a control character was used in the name."},
        {"Roof", "that name is already used."},
        {"Floor", "that name is already used."},
        {"Paper", "it is a reserved layer name."},
        {"Guides", "it is a reserved layer name."},
        {"guides", nullptr},
        // The first failing rule gives the reason.
        {"1--\x01", "names cannot begin with numbers."},
        {"A--\x01", "-- is a unique identifier used when the application when duplicating layers."},
    };
    FakeDocumentWindow& window = *services.lastWindow;
    for (const Case& c : cases) {
        const std::string label = c.name.value_or("(absent)");
        // Without a window the answer is the same and nothing is shown.
        EXPECT_EQ(VLDDocumentLayerNames(*document).isAcceptableLayerName(c.name, nullptr),
                  c.reason == nullptr)
            << label;
        // The window serves all rows, so alerts from earlier names have to go before this one is
        // counted.
        window.alerts.clear();
        EXPECT_EQ(VLDDocumentLayerNames(*document).isAcceptableLayerName(c.name, &window),
                  c.reason == nullptr)
            << label;
        if (!c.reason) {
            EXPECT_TRUE(window.alerts.empty()) << label;
            // An accepted name has a null reason, which must not reach the string building below.
            continue;
        }
        // Stops the test if there is no alert, since front() on an empty list is undefined.
        ASSERT_EQ(window.alerts.size(), 1u) << label;
        const platform::Alert& alert = *window.alerts.front();
        EXPECT_EQ(alert.messageText(), "Invalid Layer Name") << label;
        // The reason is put in as it stands, with a space after it. Roof gives "The file name
        // ---Roof--- is invalid because that name is already used. ", and an absent name gives six
        // hyphens in a row and no reason.
        EXPECT_EQ(alert.informativeText(),
                  "The file name ---" + c.name.value_or("") + "--- is invalid because " + c.reason + " ")
            << label;
        EXPECT_EQ(alert.alertStyle(), platform::AlertStyle::informational) << label;
        EXPECT_EQ(alert.buttons(), std::vector<std::string>{"OK"}) << label;
    }
}

TEST(VLDDocumentLayers, DistinctNamesNumberTheirCopies) {
    struct Case {
        const char* layers;
        std::optional<std::string> name;
        std::optional<std::string> distinct;
    };
    // A name that is free, or absent, is left alone. Otherwise the part after "--" is read as a
    // number and counted up until the name is free: with Detail--1 to Detail--3 in the list,
    // Detail--1 becomes Detail--4. A tail that is no number, as in A--x, is dropped and the count
    // starts at 1. A number too large to read stays part of the name, which then gets its own --1.
    const Case cases[] = {
        {"Detail:Active", "Detail", "Detail--1"},
        {"Detail:Active Detail--1", "Detail", "Detail--2"},
        {"Detail:Active Detail--1", "Detail--1", "Detail--2"},
        {"Detail--1:Active Detail--2 Detail--3", "Detail--1", "Detail--4"},
        {"Plan:Active", "Detail", "Detail"},
        {"A--x:Active", "A--x", "A--1"},
        {"A---1:Active A--0 A--1", "A---1", "A--2"}, // -1 counts on to 0, then 1 and 2
        {"A--99999999999999999999:Active", "A--99999999999999999999", "A--99999999999999999999--1"},
        {"Plan:Active", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Ref<VLDDocument> document = documentWithLayers(describedLayers(c.layers));
        // The layer is not in the document, so an equal name in the list belongs to another layer
        // and counts as taken.
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(c.name);
        VLDDocumentLayerNames(*document).insureDistinctNameForLayer(*layer);
        EXPECT_EQ(layer->layerName(), c.distinct) << c.layers << " / " << c.name.value_or("(absent)");
    }
}

TEST(VLDDocumentLayers, LookupsByNameAndIdentity) {
    // Installing a whole list keeps equal names, unlike insertLayer, which is why two layers can
    // be called Twin here.
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active Twin B Twin"));
    // Of two layers with the same name the later one is found, 3 and not 1. Lookup by identity
    // below still tells them apart.
    EXPECT_EQ(document->indexOfLayerWithName("Twin"), 3u);
    EXPECT_EQ(document->layerWithName("Twin"), document->layers()[3].get());
    EXPECT_EQ(document->indexOfLayerWithName("None"), kNotFound);
    EXPECT_EQ(document->indexOfLayerWithName(std::nullopt), kNotFound);
    EXPECT_EQ(document->indexForLayer(document->layers()[1].get()), 1u);
    EXPECT_EQ(document->indexForLayer(nullptr), kNotFound);
    document->layers()[2]->setLayerState(kOff);
    // An Active layer counts as on, so A is in this list too.
    EXPECT_EQ(spaced(layerNames(document->onLayers())), "A Twin Twin");
    EXPECT_EQ(spaced(layerNames(document->offLayers())), "B");
}

// Past the few layers that are searched, places come from a table made after the list changes.
TEST(VLDDocumentLayers, PlacesOfManyLayersFollowEveryChangeOfTheList) {
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B C D E F G H I J K L"));
    platform::UndoManager& undo = *document->undoManager();
    const Ref<VLDLayer> stranger = namedLayer("Stranger");
    // Run after each change, this checks the new places and also leaves a table behind for the
    // next change to outdate. A place kept from before the change would then show up as a wrong
    // index.
    const auto placesHold = [&](const std::string& step) {
        const auto& layers = document->layers();
        for (std::size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(document->indexForLayer(layers[i].get()), i) << step << ", " << *layers[i]->layerName();
            EXPECT_EQ(document->indexOfLayer(layers[i].get()), i) << step << ", " << *layers[i]->layerName();
        }
        EXPECT_EQ(document->indexForLayer(stranger.get()), kNotFound) << step;
    };
    placesHold("as made");
    document->insertLayer(namedLayer("Top"), 0);
    placesHold("a layer put in on top");
    // With Top there are 13 layers, so index 12 is L. The list becomes Top A L B C D E F G H I J
    // K.
    document->moveLayer(document->layers()[12], 2);
    placesHold("the bottom layer moved up");
    // Index 5 is D. Holding it keeps its address from being given to a layer made later, which
    // would make the lookup of a removed layer meaningless.
    const Ref<VLDLayer> gone = document->layers()[5];
    document->removeLayer(gone.get());
    placesHold("a layer taken out");
    EXPECT_EQ(document->indexForLayer(gone.get()), kNotFound);
    // A list of the same length, one layer new and the others reversed.
    std::vector<Ref<VLDLayer>> reversed(document->layers().rbegin(), document->layers().rend());
    // Reversed, the list starts K J I H, so H is the layer replaced. The length stays at 12, so a
    // changed length cannot be what tells that the places are out of date.
    const Ref<VLDLayer> replaced = reversed[3];
    reversed[3] = namedLayer("New");
    document->setLayers(reversed);
    placesHold("the list replaced");
    EXPECT_EQ(document->indexForLayer(replaced.get()), kNotFound);
    // Turns the list back to its former order, with New in place of H, so that undoing the removal
    // puts D back at index 5 between C and E. setLayers adds no undo step of its own: the next
    // undo is that of the removal.
    document->setLayers(std::vector<Ref<VLDLayer>>(reversed.rbegin(), reversed.rend()));
    undo.undo();
    placesHold("the removal undone");
    EXPECT_EQ(document->indexForLayer(gone.get()), 5u);
}

TEST(VLDDocumentLayers, GuidesLayerFollowsTheGridPair) {
    FakeDocumentAppHooks services;
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B"));
    FakeDocumentGridPair& grids = *services.lastGridPair;
    FakeDocumentWindow& window = *services.lastWindow;
    auto scale = platform::make<VLDScale>();
    scale->setScaleScale(48);
    document->activeLayer()->setVLDScale(scale);

    // Not wanted and none there: nothing is made.
    document->syncGuidesLayer();
    EXPECT_EQ(listedNames(*document), "A B");
    // The window's layers drawer is synced on each call, even when nothing changed; after four
    // calls the count below is 4.
    EXPECT_EQ(window.layersDrawerSyncs, 1);

    grids.wantsGuidesLayer = true;
    document->syncGuidesLayer();
    EXPECT_EQ(listedNames(*document), "A B Guides");
    // A plain pointer, good as long as the layer lives; the steps below rely on the same layer
    // being kept when guides are switched off and on.
    VLDLayer* guides = document->guidesLayer();
    ASSERT_EQ(guides, document->layers()[2].get());
    EXPECT_EQ(guides->layerState(), kOn);
    EXPECT_TRUE(guides->layerLoaded());
    EXPECT_EQ(guides->layerDoc(), document.get());
    EXPECT_EQ(guides->vldScale()->scaleScale(), 48);
    // The new layer gets the active layer's scale value in an object of its own, so changing one
    // scale later does not change the other.
    EXPECT_NE(guides->vldScale().get(), scale.get());
    EXPECT_TRUE(grids.snapsToGuidelines);

    // Guides no longer wanted turns the layer Off but keeps it in the list, along with what is
    // drawn on it. Wanting them again turns the same layer On instead of adding a second.
    grids.wantsGuidesLayer = false;
    document->syncGuidesLayer();
    EXPECT_EQ(guides->layerState(), kOff);
    grids.wantsGuidesLayer = true;
    document->syncGuidesLayer();
    EXPECT_EQ(listedNames(*document), "A B Guides");
    EXPECT_EQ(guides->layerState(), kOn);
    EXPECT_EQ(window.layersDrawerSyncs, 4);

    // Guide lines recompute their bounds; other graphics keep theirs.
    const Ref<LayerShape> line = layerShape(platform::makeRect(0, 0, 1, 100), "LINE");
    line->guideLine = true;
    const Ref<LayerShape> other = layerShape(platform::makeRect(0, 0, 1, 100), "OTHER");
    guides->addGraphic(line);
    guides->addGraphic(other);
    (void)line->hiddenBounds();
    (void)other->hiddenBounds();
    // The calls above made both graphics remember bounds 100 high. Changing the shape does not
    // reach those by itself, as OTHER still answers 100 at the end; only the guide line is made to
    // work them out again.
    line->shape = other->shape = platform::makeRect(0, 0, 1, 200);
    document->invalidateGuides();
    EXPECT_EQ(line->hiddenBounds().size.height, 200);
    EXPECT_EQ(other->hiddenBounds().size.height, 100);

    // Removing it tells the grid pair and the grids panel.
    document->removeLayer(guides);
    EXPECT_EQ(listedNames(*document), "A B");
    // Cleared along with the layer; if it stayed set, the next syncGuidesLayer would bring the
    // layer straight back.
    EXPECT_FALSE(grids.wantsGuidesLayer);
    flushDeferredPanelSync();
    EXPECT_EQ(services.gridPanelTarget.syncs, std::vector<std::string>{"syncPanel"});
    // A single layer has no guides layer, whatever its name.
    const Ref<VLDDocument> lone = documentWithLayers(describedLayers("Guides:Active"));
    EXPECT_FALSE(lone->guidesLayer());
}

TEST(VLDDocumentLayers, LayerStatesAreRecordedAndRestoredWithUndo) {
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B C:Off"));
    document->layers()[1]->setHideDimensions(true);
    document->layers()[1]->layerColorMod().setOnColorMod(true);
    const PlistArray record = VLDDocument::recordLayerStates(document->layers());
    // Three layers with four values each. The name comes first in a group and the state second, so
    // the group of B takes 4 to 7.
    ASSERT_EQ(record.size(), 12u);
    EXPECT_EQ(record[4], PlistValue::string("B"));
    EXPECT_EQ(record[5], PlistValue::integer(kOn));
    EXPECT_EQ(record[7], PlistValue::boolean(true));

    // The user changes states, deletes C and adds D.
    document->setActiveLayer(document->layers()[1].get());
    document->layers()[0]->setLayerState(kOff);
    document->layers()[1]->setHideDimensions(false);
    document->layers()[1]->layerColorMod().setOnColorMod(false);
    document->removeLayerAtIndex(2);
    document->addLayer(namedLayer("D"));
    // The states the undo has to come back to: A Off, B Active and D On.
    const PlistArray changed = VLDDocument::recordLayerStates(document->layers());

    // The group of C is skipped, and so is a trailing partial group.
    PlistArray restored = record;
    // Two values are less than a group of four, so D is not touched and is still On afterwards.
    restored.push_back(PlistValue::string("D"));
    restored.push_back(PlistValue::integer(kOff));
    // Groups are matched to layers by name, not by place. The states from before the restore are
    // registered for undo.
    document->setValuesForLayersWithRecordArray(restored);
    EXPECT_EQ(activeName(*document), "A");
    EXPECT_EQ(namesWhere(*document, [](const VLDLayer* l) { return l->layerState() == kActive; }), "A");
    EXPECT_TRUE(document->layers()[1]->hideDimensions());
    EXPECT_TRUE(document->layers()[1]->layerColorMod().onColorMod());
    EXPECT_EQ(document->layers()[2]->layerState(), kOn);

    document->undoManager()->undo();
    EXPECT_EQ(VLDDocument::recordLayerStates(document->layers()), changed);
    EXPECT_EQ(activeName(*document), "B");
    document->undoManager()->redo();
    EXPECT_EQ(activeName(*document), "A");

    // Too short a record changes nothing but still registers its undo.
    const std::size_t steps = document->undoManager()->undoCount();
    // Two values again make no full group, so A keeps its state although Off is asked for.
    document->setValuesForLayersWithRecordArray({PlistValue::string("A"), PlistValue::integer(kOff)});
    EXPECT_EQ(activeName(*document), "A");
    EXPECT_EQ(document->undoManager()->undoCount(), steps + 1);
}

// A command switching layers graphic by graphic takes each switch back to the states before it, the layer
// switched to keeping the state it had (even Off), and forward again, step by step.
TEST(VLDDocumentLayers, ALayerSwitchGoesBackToTheStatesBeforeItWithUndo) {
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B C:Off"));
    // Gives C a setting other than its state, so comparing whole records also shows that switching
    // leaves it alone.
    document->layers()[2]->layerColorMod().setOnColorMod(true);
    const PlistArray before = VLDDocument::recordLayerStates(document->layers());
    platform::UndoManager& undo = *document->undoManager();
    // The groups are opened and closed by hand below, which makes each switch one undo step.
    undo.setGroupsByEvent(false);
    std::vector<PlistArray> afterEach;
    // First to C, which is Off, then to B. The states go from A Active, B On, C Off to A On, B On,
    // C Active, and then to A On, B Active, C On.
    for (const std::size_t to : {std::size_t{2}, std::size_t{1}}) {
        undo.beginUndoGrouping();
        const VLDDocument::LayerSwitchBack back = document->switchActiveLayer(*document->layers()[to]);
        // The way back is copied into the action because the local ends with this pass of the
        // loop; the document is taken by reference and outlives the undos below.
        undo.registerUndo(document.get(), [&document, back] { document->returnFromLayerSwitch(back); });
        undo.endUndoGrouping();
        afterEach.push_back(VLDDocument::recordLayerStates(document->layers()));
    }
    EXPECT_EQ(activeName(*document), "B");
    EXPECT_EQ(document->layers()[2]->layerState(), kOn) << "the layer left is On";

    undo.undo();
    EXPECT_EQ(VLDDocument::recordLayerStates(document->layers()), afterEach[0]);
    undo.undo();
    EXPECT_EQ(VLDDocument::recordLayerStates(document->layers()), before) << "C is Off again, A active";
    // Redo works because returnFromLayerSwitch, when run by an undo, registers the way forward in
    // turn.
    undo.redo();
    EXPECT_EQ(VLDDocument::recordLayerStates(document->layers()), afterEach[0]);
    undo.redo();
    EXPECT_EQ(VLDDocument::recordLayerStates(document->layers()), afterEach[1]);

    // A layer gone from the drawing is left alone; the others still go back.
    const Ref<VLDLayer> c = document->layers()[2];
    const VLDDocument::LayerSwitchBack back = document->switchActiveLayer(*c);
    // C is active when it is removed, and as it was last in the list, B takes over. Returning from
    // the switch then finds no C to set back to its earlier state.
    document->removeLayerAtIndex(2);
    document->returnFromLayerSwitch(back);
    EXPECT_EQ(activeName(*document), "B");
    EXPECT_EQ(listedNames(*document), "A B");
}

namespace {

// Counts the rebuilds of a document's records in a shown inspector.
class RecordingInspector : public GraphicInspector {
public:
    // The inspector is shared by the whole program, so it is installed for the life of this object
    // and taken out again in the destructor, which leaves no pointer to a dead object for later
    // tests.
    RecordingInspector() { installGraphicInspector(this); }
    ~RecordingInspector() override { installGraphicInspector(nullptr); }
    bool sharedPanelVisible() const override { return true; }
    void invalidateGRecWithDocument(GraphicDocument* document, GraphicLayer* layer, Target target,
                                    std::string_view property, bool clearSelection) override {
        // No layer, no graphic, no property and a cleared selection together mean the whole
        // document is rebuilt. The target is read only when the layer is null; std::get throws if
        // the target holds another type.
        const bool wholeDocument = layer == nullptr && std::get<VLDGraphic*>(target) == nullptr &&
                                   property.empty() && clearSelection;
        if (document == expected && wholeDocument)
            ++rebuilds;
    }
    GraphicDocument* expected = nullptr;
    int rebuilds = 0;
};

} // namespace

TEST(VLDDocumentLayers, ListChangesRebuildTheInspectorsRecordsOfTheDocument) {
    // Declared before the document so that it is destroyed after it and can still take calls while
    // the document goes away.
    RecordingInspector inspector;
    const Ref<VLDDocument> document = documentWithLayers(describedLayers("A:Active B"));
    // Set once the document is made, so rebuilds from installing its first layers are not counted.
    inspector.expected = document.get();
    document->insertLayer(namedLayer("C"), 0);
    document->removeLayerAtIndex(0);
    document->swapWithUndoNewLayers({document->layers()[1], document->layers()[0]}, document->layers());
    // One rebuild for each of the three changes: the insertion, the removal and the swap.
    EXPECT_EQ(inspector.rebuilds, 3);
}
