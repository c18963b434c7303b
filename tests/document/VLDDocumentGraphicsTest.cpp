/*
 * Checks which graphics a document's layer queries return, and in what order, for small layouts
 * written as text. A Fixture turns such a text into a loaded document, a table row names the layer
 * mode, the query and the expected tags, and the answer is joined into one string, so that a wrong
 * member and a wrong order both fail. Layouts list layers from the top down, while most answers
 * run from the bottom layer up. The rows depend on the layer states, on the mode set with
 * setLayerSelect and, for guides, on a flag or on snapping.
 */
#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;
using Query = Graphics (*)(const VLDDocument&);

// The graphics each layer of the fixture holds: A a1 a2, B b1, C c1 c2 (c2 a dimension), Guides g1.
const std::map<std::string, std::vector<std::string>> kFixtureGraphics = {
    {"A", {"a1", "a2"}}, {"B", {"b1"}}, {"C", {"c1", "c2"}}, {"Guides", {"g1"}}};

// A loaded document of layers described as "name:state[:flags]" from the top down; flag L locks the
// layer, H makes it hide its dimensions.
struct Fixture {
    // Declared ahead of the document, so the hooks exist before it is made and outlive it.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;

    // Words are split at spaces and their parts at colons: "C:On:H" gives the name C, the state On
    // and the flags H. The name must be a key of kFixtureGraphics, since at() throws for any
    // other.
    explicit Fixture(const std::string& description) {
        std::vector<Ref<VLDLayer>> layers;
        std::vector<std::int32_t> states;
        std::istringstream words(description);
        for (std::string word; words >> word;) {
            std::istringstream parts(word);
            // Fresh strings for each word matter: for "A:On" the third getline finds the stream at
            // its end and leaves flags as it was, which here means empty.
            std::string name, state, flags;
            std::getline(parts, name, ':');
            std::getline(parts, state, ':');
            std::getline(parts, flags, ':');
            states.push_back(VLDLayer::layerStateFromName(state, false));
            layers.push_back(namedLayer(name, states.back(), kFixtureGraphics.at(name)));
            layers.back()->setLayerLock(flags.find('L') != std::string::npos);
            layers.back()->setHideDimensions(flags.find('H') != std::string::npos);
            for (const Ref<VLDGraphic>& graphic : layers.back()->layerGraphics())
                static_cast<LayerShape&>(*graphic).dimension = graphic->graphicTagString() == "c2";
        }
        // The vector is passed on without being moved from, because the loop below still needs the
        // layers to put their states back.
        document = documentWithLayers(layers);
        // The states as described, even a layout with no Active layer.
        for (std::size_t i = 0; i < layers.size(); ++i)
            layers[i]->setLayerState(states[i]);
    }
};

// Joins the tags with single spaces and no trailing one; an empty answer gives "", which the
// tables use for no graphics.
std::string tagsOf(const Graphics& graphics) {
    std::string text;
    for (const std::string& tag : graphicTags(graphics))
        text += (text.empty() ? "" : " ") + tag;
    return text;
}

// The graphics of the layers the mode shows from layer down, in that order.
Graphics graphicsIncludingAndBelow(const VLDDocument& document, const VLDLayer* layer) {
    Graphics found;
    for (const VLDLayer* each : document.layerGraphics().layersIncludingAndBelowLayer(layer))
        found.insert(found.end(), each->layerGraphics().begin(), each->layerGraphics().end());
    return found;
}

} // namespace

TEST(VLDDocumentGraphics, QueriesTakeTheirLayersInTheirOrder) {
    struct Case {
        const char* layout;
        std::int32_t mode;
        bool activeAbove;
        const char* query;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // document as its argument and returns its own list.
        Query run;
        const char* graphics;
    };
    const char* abc = "A:On B:Active C:On";
    // Most answers go from the bottom up, so C's graphics come first. The below and above queries
    // instead start at the active layer and move away from it, giving "b1 c1 c2" and "b1 a1 a2".
    // Their plain forms skip layers that are Off, and the "all" forms take those too. With the
    // active layer shown above, b1 moves to the end of the visible list.
    const Case cases[] = {
        {abc, 1, false, "active",
         [](const VLDDocument& d) { return Graphics(d.layerGraphics().graphicsForActiveLayer()); }, "b1"},
        {abc, 1, false, "on",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOnLayersIncludeGuides(false); },
         "c1 c2 b1 a1 a2"},
        {"A:Off B:Active C:On", 1, false, "on",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOnLayersIncludeGuides(false); },
         "c1 c2 b1"},
        {"A:Off B:Active C:Off", 1, false, "off",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOffLayersIncludeGuides(false); },
         "c1 c2 a1 a2"},
        {abc, 2, false, "visible",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForVisibleLayersIncludeGuides(false); },
         "c1 c2 b1 a1 a2"},
        {abc, 2, true, "visible",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForVisibleLayersIncludeGuides(false); },
         "c1 c2 a1 a2 b1"},
        {abc, 1, false, "visible",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForVisibleLayersIncludeGuides(false); },
         "b1"},
        {"A:On B:Active C:On:H", 2, false, "visible without dimensions",
         [](const VLDDocument& d) {
             // Only C carries the H flag, so its dimension c2 drops out while c1 stays.
             return d.layerGraphics().graphicsForVisibleLayersRespectingHideDimensions();
         },
         "c1 b1 a1 a2"},
        {"A:On:L B:Active:L C:Off", 1, false, "unlocked",
         [](const VLDDocument& d) {
             // A is locked and drops out; B is locked too but stays because it is the active
             // layer. C counts although it is Off.
             return d.layerGraphics().graphicsForAllInstantiatedUnlockedLayersIncludeGuides(false);
         },
         "c1 c2 b1"},
        {"A:Off B:Active C:Off:L", 1, false, "all instantiated",
         [](const VLDDocument& d) {
             // Neither the Off state nor C's lock takes a layer out of this query.
             return d.layerGraphics().graphicsForAllInstantiatedLayersIncludeGuides(false);
         },
         "c1 c2 b1 a1 a2"},
        {"A:Off B:Active C:Off", 1, false, "all",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAllLayersIncludeGuides(false); },
         "c1 c2 b1 a1 a2"},
        {abc, 1, false, "below",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForBelowLayersIncludeGuides(false); },
         "b1 c1 c2"},
        {"A:On B:Active C:Off", 1, false, "below",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForBelowLayersIncludeGuides(false); },
         "b1"},
        {"A:On B:Active C:Off", 1, false, "all below",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAllBelowLayersIncludeGuides(false); },
         "b1 c1 c2"},
        {abc, 1, false, "above",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAboveLayersIncludeGuides(false); },
         "b1 a1 a2"},
        {"A:Off B:Active C:On", 1, false, "above",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAboveLayersIncludeGuides(false); },
         "b1"},
        {"A:Off B:Active C:On", 1, false, "all above",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAllAboveLayersIncludeGuides(false); },
         "b1 a1 a2"},
        {"A:On B:On C:On", 1, false, "above without an Active layer",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAllAboveLayersIncludeGuides(false); },
         ""},
        {"A:On B:On C:On", 1, false, "below without an Active layer",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForBelowLayersIncludeGuides(false); },
         ""},
    };
    for (const Case& c : cases) {
        // A new document for each row keeps the mode and the active-above setting of one case from
        // reaching the next.
        Fixture fixture(c.layout);
        fixture.document->setLayerSelect(c.mode);
        fixture.document->setLayerShowActiveAbove(c.activeAbove);
        EXPECT_EQ(tagsOf(c.run(*fixture.document)), c.graphics)
            << c.query << " of " << c.layout << " mode " << c.mode;
    }
}

TEST(VLDDocumentGraphics, ActiveLayerQueryAnswersTheLayersOwnList) {
    Fixture fixture("A:On B:Active C:On");
    // Addresses are compared, so a query that returned an equal copy would fail. The tables wrap
    // this query in Graphics(...) because their function type returns by value.
    EXPECT_EQ(&fixture.document->layerGraphics().graphicsForActiveLayer(),
              &fixture.document->activeLayer()->layerGraphics());
}

TEST(VLDDocumentGraphics, TheGuidesLayerGoesByTheFlagUnlessItIsActive) {
    struct Case {
        const char* layout;
        const char* query;
        Query run;
        const char* graphics;
    };
    const char* guidesBelow = "A:On B:Active C:On Guides:On";
    // With the guides layer active, only the drawing-list queries leave it out.
    const char* guidesActive = "A:On Guides:Active C:On";
    // In the first layout the flag alone decides whether g1 appears. In the second, g1 is there
    // even with the flag false, except in the visible queries, where it still needs true.
    const Case cases[] = {
        {guidesBelow, "on without",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOnLayersIncludeGuides(false); },
         "c1 c2 b1 a1 a2"},
        {guidesBelow, "on with",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOnLayersIncludeGuides(true); },
         "g1 c1 c2 b1 a1 a2"},
        {"A:On B:Active Guides:Off", "off without",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOffLayersIncludeGuides(false); }, ""},
        {"A:On B:Active Guides:Off", "off with",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOffLayersIncludeGuides(true); },
         "g1"},
        {guidesBelow, "below without",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForBelowLayersIncludeGuides(false); },
         "b1 c1 c2"},
        {guidesBelow, "all below with",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAllBelowLayersIncludeGuides(true); },
         "b1 c1 c2 g1"},
        {guidesActive, "on",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForOnLayersIncludeGuides(false); },
         "c1 c2 g1 a1 a2"},
        {guidesActive, "unlocked",
         [](const VLDDocument& d) {
             // The active guides layer stays in with the flag false, at its own place between C
             // and A.
             return d.layerGraphics().graphicsForAllInstantiatedUnlockedLayersIncludeGuides(false);
         },
         "c1 c2 g1 a1 a2"},
        {guidesActive, "all",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAllLayersIncludeGuides(false); },
         "c1 c2 g1 a1 a2"},
        {guidesActive, "above",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForAboveLayersIncludeGuides(false); },
         "g1 a1 a2"},
        {guidesActive, "below",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForBelowLayersIncludeGuides(false); },
         "g1 c1 c2"},
        {guidesActive, "visible",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForVisibleLayersIncludeGuides(false); },
         "c1 c2 a1 a2"},
        {guidesActive, "visible with",
         [](const VLDDocument& d) { return d.layerGraphics().graphicsForVisibleLayersIncludeGuides(true); },
         "c1 c2 g1 a1 a2"},
        {guidesActive, "visible without dimensions",
         [](const VLDDocument& d) {
             // This query takes no guides flag and leaves g1 out even though its layer is active.
             // c2 remains, as C does not hide its dimensions here.
             return d.layerGraphics().graphicsForVisibleLayersRespectingHideDimensions();
         },
         "c1 c2 a1 a2"},
    };
    for (const Case& c : cases) {
        Fixture fixture(c.layout);
        // Mode 2 lets the visible queries reach layers other than the active one; under mode 1
        // they would answer only that layer.
        fixture.document->setLayerSelect(2);
        EXPECT_EQ(tagsOf(c.run(*fixture.document)), c.graphics) << c.query << " of " << c.layout;
    }
}

TEST(VLDDocumentGraphics, LayersIncludingAndBelowALayerFollowTheMode) {
    struct Case {
        const char* layout;
        std::int32_t mode;
        const char* from;
        const char* graphics;
    };
    // The starting layer is included and comes last. From A, mode 2 skips C when it is Off and
    // mode 3 takes it anyway; mode 6 leaves out C below the active layer, and mode 12 leaves out A
    // above it. A mode with no meaning, 99, answers nothing.
    const Case cases[] = {
        {"A:On B:Active C:On", 2, "B", "c1 c2 b1"},
        {"A:On B:Active C:Off", 2, "A", "b1 a1 a2"},
        {"A:On B:Active C:Off", 3, "A", "c1 c2 b1 a1 a2"},
        {"A:On B:Active C:On", 6, "A", "b1 a1 a2"},
        {"A:On B:Active C:On", 12, "A", "c1 c2 b1"},
        {"A:On B:Active C:On", 99, "A", ""},
        // Mode 1 answers the active layer's graphics, whatever layer is given.
        {"A:On B:Active C:On", 1, "C", "b1"},
        {"A:On B:Active C:On", 2, "Removed", ""},
        {"A:On B:Active C:On", 1, "Removed", "b1"},
    };
    for (const Case& c : cases) {
        Fixture fixture(c.layout);
        fixture.document->setLayerSelect(c.mode);
        // This layer never joins the document, so it stands for one no longer in the drawing; the
        // Ref keeps it alive while the raw pointer is in use.
        const Ref<VLDLayer> removed = namedLayer("Removed");
        const VLDLayer* from =
            c.from == std::string("Removed") ? removed.get() : fixture.document->layerWithName(c.from);
        EXPECT_EQ(tagsOf(graphicsIncludingAndBelow(*fixture.document, from)), c.graphics)
            << c.layout << " mode " << c.mode << " from " << c.from;
    }
    // A single layer answers its graphics.
    Fixture single("B:Active");
    single.document->setLayerSelect(3);
    // With one layer in the document, even a null starting layer gives that layer's graphics.
    EXPECT_EQ(tagsOf(graphicsIncludingAndBelow(*single.document, nullptr)), "b1");
}

TEST(VLDDocumentGraphics, SelectionCheckPicksTheQueryOfTheMode) {
    struct Case {
        std::int32_t mode;
        bool includeGuides;
        bool snapping;
        const char* graphics;
    };
    // In mode 2 g1 needs both the guides flag and snapping, as the three rows for that mode show.
    // Modes 4 and 13 take it on the flag alone, with snapping off. A is Off, so a1 and a2 appear
    // only in modes 5 and 11, whereas mode 7 stops at b1.
    const Case cases[] = {
        {1, true, true, "b1"},
        {2, true, true, "b1 g1"},
        {2, false, true, "b1"},
        {2, true, false, "b1"},
        {3, false, false, "b1"},
        {0, true, true, "b1 g1"},
        {12, true, true, "b1 g1"},
        {4, false, false, "c1 c2 b1"},
        {4, true, false, "g1 c1 c2 b1"},
        {5, false, false, "c1 c2 b1 a1 a2"},
        {7, false, false, "b1"},
        {9, false, false, "b1 c1 c2"},
        {11, false, false, "b1 a1 a2"},
        {13, false, false, "b1 c1 c2"},
        {13, true, false, "b1 c1 c2 g1"},
        {99, true, true, ""},
    };
    // One document serves all the rows, because a row changes nothing but the snapping and the
    // mode, and both are set again before each query.
    Fixture fixture("A:Off B:Active C:On Guides:On");
    for (const Case& c : cases) {
        // Snapping is switched on the grid pair the fake hooks hold, not on the document, so this
        // fixture's own services must be used.
        fixture.services.lastGridPair->snapsToGuidesLayer = c.snapping;
        fixture.document->setLayerSelect(c.mode);
        EXPECT_EQ(
            tagsOf(fixture.document->layerGraphics().graphicsForSelectionCheckIncludeGuides(c.includeGuides)),
            c.graphics)
            << "mode " << c.mode << " guides " << c.includeGuides << " snapping " << c.snapping;
    }
}
