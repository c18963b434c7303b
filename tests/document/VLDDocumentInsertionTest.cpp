/*
 * Exercises a VLDDocument's handling of graphics: putting them in, taking them out, replacing,
 * moving and sending them, giving them tags and finding them by tag. Tests build a small Drawing
 * from layer names and shape names, act through the document, then compare the layer's order as a
 * string of tags read from the bottom up. Undo and redo are then run to see the same states
 * return. Two pieces of shared state steer the tag tests: nextTag in the fake services sets the
 * number the generator offers next, and the static counter LayerShape::tagsMatched shows how many
 * tag comparisons a step cost, so it is reset before a measured step.
 */
#include "document/VLDDocument.h"

#include "document/DocumentFakes.h"
#include "document/LayerSelectModes.h"
#include "document/LayerShape.h"
#include "images/VLDSharedData.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroup.h"
#include "shapes/VLDGuideLine.h"

#include "platform/AttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>

using platform::kNotFound;
using platform::Ref;

namespace {

// Layers from the top down, the first one active, each holding its shapes tagged by name.
struct Drawing {
    // Declared before the document, so it is constructed first and destroyed last. The document is
    // never handed it explicitly, yet tests steer the document through it, for example with
    // nextTag.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    // Borrowed from the document, which must outlive any use of it; it stays null until the
    // constructor has built the document.
    platform::UndoManager* undo = nullptr;

    using Layers = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // The first layer named becomes the active one because the list is still empty when its state
    // is chosen; the later ones are merely on. Index 0 is therefore both the top layer and the
    // active layer in a fresh Drawing.
    explicit Drawing(const Layers& layers) {
        std::vector<Ref<VLDLayer>> list;
        for (const auto& [name, shapes] : layers)
            list.push_back(namedLayer(
                name, list.empty() ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn, shapes));
        document = documentWithLayers(std::move(list));
        undo = document->undoManager();
    }
    // There is no range check: the index must be below the number of layers. It counts places in
    // the document's list, so it names a different layer once layers have been moved.
    VLDLayer& layer(std::size_t index) const { return *document->layers()[index]; }
    // Joins the tag strings with single spaces, lowest graphic first, so "a1 a2" means a2 lies
    // above a1. A layer with no graphics gives an empty string.
    std::string tagsIn(std::size_t index) const {
        std::string text;
        for (const std::string& tag : graphicTags(layer(index).layerGraphics()))
            text += (text.empty() ? "" : " ") + tag;
        return text;
    }
    // Returns an owning reference, so a test can still question a graphic after the document has
    // let go of it.
    Ref<VLDGraphic> graphic(std::size_t layerIndex, std::size_t index) const {
        return layer(layerIndex).layerGraphics()[index];
    }
};

// A text area contained in host: the layer keeps it directly above the host.
Ref<LayerShape> textFor(VLDGraphic& host, std::string tag) {
    // The text is only connected to its host here and lies in no layer yet. The caller inserts it,
    // at the host's index plus one, to get the order the document keeps.
    Ref<LayerShape> text = layerShape(platform::makeRect(0, 0, 5, 5), std::move(tag));
    text->textArea = true;
    host.registerConnectionFromGraphic(*text);
    return text;
}

// Each graphic caches its own place in the layer. Insertions and removals shift the graphics above
// them, so a cached index that was not renumbered shows up here as a mismatch.
bool indicesInStep(const VLDLayer& layer) {
    for (std::size_t i = 0; i < layer.layerGraphics().size(); ++i)
        if (layer.layerGraphics()[i]->graphicLayerIndex() != i)
            return false;
    return true;
}

} // namespace

TEST(VLDDocumentInsertion, InsertingPastTheEndLandsOnTopWithUndoAtTheClampedIndex) {
    Drawing drawing({{"A", {"a1", "a2", "a3"}}});
    const Ref<LayerShape> added = layerShape(platform::makeRect(0, 0, 1, 1), "new");
    // The layer holds three graphics, so 1000 is brought down to 3, the place just above a3.
    drawing.document->insertGraphic(added, 1000);
    EXPECT_EQ(drawing.layer(0).layerGraphics().size(), 4u);
    EXPECT_EQ(drawing.graphic(0, 3).get(), added.get());
    EXPECT_EQ(added->graphicLayerIndex(), 3u);
    EXPECT_EQ(added->graphicDocument(), drawing.document.get());

    // The undo has to find the graphic at index 3, where it really went; working from the 1000
    // that was asked for would miss it.
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(drawing.tagsIn(0), "a1 a2 a3");
    EXPECT_EQ(added->graphicDocument(), nullptr);
    ASSERT_TRUE(drawing.undo->redo());
    EXPECT_EQ(drawing.graphic(0, 3).get(), added.get());
    EXPECT_TRUE(indicesInStep(drawing.layer(0)));
}

TEST(VLDDocumentInsertion, EnteringGraphicsGetTagsNoOtherGraphicHas) {
    Drawing drawing({{"A", {"a1", "a2"}}});
    // Tags 7 and 8 are now taken in the drawing, which the cases below and the skipping check at
    // the end rely on.
    drawing.graphic(0, 0)->setGraphicTag(7);
    drawing.graphic(0, 1)->setGraphicTag(8);
    // The tag and tag string a graphic arrives with, and whether both survive. The two are kept or
    // replaced together: a free tag 11 with an empty string loses its number as well.
    struct Case {
        const char* name;
        std::uint32_t tag;
        const char* tagString;
        bool keeps;
    };
    const Case cases[] = {
        {"free tag and string", 9, "mine", true},        {"tag held by another graphic", 7, "dup", false},
        {"empty string with a free tag", 11, "", false}, {"tag 0", 0, "zero", false},
        {"all bits set", 4294967295u, "ones", false},
    };
    for (const Case& c : cases) {
        const Ref<LayerShape> graphic = layerShape(platform::makeRect(0, 0, 1, 1), c.tagString);
        graphic->setGraphicTag(c.tag);
        // Called on a graphic that is in no layer, and it stays outside afterwards. The tags
        // handed out or kept in this loop are therefore never held by the drawing.
        drawing.document->createTagForGraphic(*graphic);
        if (c.keeps) {
            EXPECT_EQ(graphic->graphicTag(), c.tag) << c.name;
            EXPECT_EQ(graphic->graphicTagString(), c.tagString) << c.name;
        } else {
            // A fresh tag with the string made with that very tag.
            EXPECT_EQ("T" + std::to_string(graphic->graphicTag()), graphic->graphicTagString()) << c.name;
            EXPECT_TRUE(drawing.document->isUniqueTag(graphic->graphicTag(), graphic.get())) << c.name;
        }
    }
    // The generator may hand out a taken tag: it is skipped for the next one.
    drawing.services.nextTag = 8;
    // The generator offers 8, which a2 holds, so the graphic gets 9. The first case kept 9 too,
    // but its graphic never entered the drawing, so 9 is still free.
    const Ref<LayerShape> late = layerShape(platform::makeRect(0, 0, 1, 1), "");
    drawing.document->createTagForGraphic(*late);
    EXPECT_EQ(late->graphicTag(), 9u);
    EXPECT_EQ(late->graphicTagString(), "T9");

    // Zero and the value with all bits set are refused even though no graphic was given them, so
    // neither can serve as a real tag.
    EXPECT_FALSE(drawing.document->isUniqueTag(0, nullptr));
    EXPECT_FALSE(drawing.document->isUniqueTag(4294967295u, nullptr));
    EXPECT_FALSE(drawing.document->isUniqueTag(7, nullptr));
    // The second argument is the graphic left out of the check. Tag 7 is held by a1 alone, so it
    // is unique when a1 itself asks and taken when nobody is named.
    EXPECT_TRUE(drawing.document->isUniqueTag(7, drawing.graphic(0, 0).get()));
}

// Fresh tags for a few graphics are checked against the drawing, for many against its tags counted once:
// either way none is a tag a graphic of the drawing holds, on its layer or inside a group.
TEST(VLDDocumentInsertion, FreshTagsForFewOrManyGraphicsMissEveryTagHeld) {
    Drawing drawing({{"A", {"a1", "a2"}}});
    drawing.graphic(0, 0)->setGraphicTag(7);
    const Ref<LayerShape> member = layerShape(platform::makeRect(0, 0, 1, 1), "m");
    member->setGraphicTag(8);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({member});
    // Index 5 is past the end, so the group lands on top. Its member's tag 8 is now held by the
    // drawing, though no graphic directly on the layer bears it.
    drawing.document->insertGraphic(group, 5);
    // Two stays within the number checked one by one, while the second value is one above it and
    // brings in the count. Only the announced number differs; both runs tag just two graphics.
    for (const std::size_t graphics : {std::size_t{2}, VLDDocument::kCheckedWithoutCensus + 1}) {
        SCOPED_TRACE(graphics);
        // Set back for both runs so that they can be compared. The fresh graphics of the first run
        // were never inserted, so 9 and 10 are free again in the second.
        drawing.services.nextTag = 7;
        std::vector<std::uint32_t> given;
        drawing.document->withTagsCounted(graphics, [&] {
            // Each fresh graphic asks for a tag that is held, so both need a new one. The
            // generator starts at 7, finds 7 and 8 taken and gives 9, then 10 to the next graphic.
            for (const std::uint32_t held : {7u, 8u}) {
                const Ref<LayerShape> fresh = layerShape(platform::makeRect(0, 0, 1, 1), "fresh");
                drawing.document->setTagStringForGraphic(*fresh, held, "held");
                given.push_back(fresh->graphicTag());
            }
        });
        EXPECT_EQ(given, (std::vector<std::uint32_t>{9, 10}));
    }
}

// Replacing more graphics than are checked one by one counts the drawing's tags for that replacement alone,
// as do its undo and redo: a tag that a graphic staying in the drawing holds (on the layer, another layer,
// inside a group) is given up, one held only by graphics leaving, in its own run or a later one, is kept.
TEST(VLDDocumentInsertion, ManyGraphicsReplacedTakeTagsNoGraphicStayingHoldsThroughUndoAndRedo) {
    constexpr std::uint32_t kKept = 11;
    constexpr std::uint32_t kOtherLayer = 12;
    constexpr std::uint32_t kMember = 13;
    constexpr std::size_t kRuns = 24;
    Drawing drawing({{"A", {"kept"}}, {"B", {"other"}}});
    drawing.graphic(0, 0)->setGraphicTag(kKept);
    drawing.graphic(1, 0)->setGraphicTag(kOtherLayer);
    const Ref<LayerShape> member = layerShape(platform::makeRect(0, 0, 1, 1), "member");
    member->setGraphicTag(kMember);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    const Ref<LayerShape> beside = layerShape(platform::makeRect(2, 0, 1, 1), "beside");
    // The second member holds 14, a tag no incoming graphic asks for; it is there to be checked
    // for uniqueness along with the rest.
    beside->setGraphicTag(kMember + 1);
    group->groupAddGraphics({member, beside});
    // Goes into the lower layer, which is not the active one, so tag 13 is held two steps away
    // from the layer being changed: on another layer and inside a group.
    drawing.document->insertGraphicIntoLayer(group, 1, &drawing.layer(1));
    // Makes a graphic that already bears its tag and a matching string but lies in no layer.
    const auto tagged = [](std::uint32_t tag) {
        const Ref<LayerShape> graphic =
            layerShape(platform::makeRect(tag % 50, 0, 1, 1), "G" + std::to_string(tag));
        graphic->setGraphicTag(tag);
        return graphic;
    };
    std::vector<GraphicReplacement> replacements;
    // Each leaving graphic goes in at its own run number, so they take indices 0 to 23 and push
    // "kept" up to 24. Run i can then be read back as the graphic at index i.
    for (std::size_t i = 0; i < kRuns; ++i) {
        const Ref<VLDGraphic> leaving = tagged(1000 + static_cast<std::uint32_t>(i));
        drawing.document->insertGraphic(leaving, i);
        replacements.push_back({{leaving}, {tagged(5000 + static_cast<std::uint32_t>(i))}});
    }
    struct Case {
        std::uint32_t tag;
        bool keeps;
    };
    // Case i is given to the graphic coming in with run i. Tag 1003 goes to run 3, whose own
    // leaving graphic holds it. Tag 1010 goes to run 4 while its holder leaves with run 10, so the
    // whole set of leavers must be known before the first tag is judged.
    const Case cases[] = {{kKept, false}, {kOtherLayer, false}, {kMember, false}, {1003, true}, {1010, true}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        replacements[i].in.front()->setGraphicTag(cases[i].tag);
    // Drops the steps recorded while setting up, so the one undo below can only take back the
    // replacement.
    drawing.undo->removeAllActions();
    drawing.document->replaceGraphics(drawing.layer(0), replacements);

    // One graphic leaves and one comes in for each run, so the indices do not shift and index i
    // still belongs to case i.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(drawing.graphic(0, i)->graphicTag() == cases[i].tag, cases[i].keeps) << cases[i].tag;
    // Every graphic, the group's members too, holds a tag of its own and is found by it.
    const auto expectEachTagOnce = [&drawing, &group](const char* when) {
        std::vector<const VLDGraphic*> all;
        for (const Ref<VLDGraphic>& inside : group->groupArray())
            all.push_back(inside.get());
        for (std::size_t layer = 0; layer < 2; ++layer)
            for (const Ref<VLDGraphic>& graphic : drawing.layer(layer).layerGraphics())
                all.push_back(graphic.get());
        std::set<std::uint32_t> tags;
        for (const VLDGraphic* graphic : all) {
            tags.insert(graphic->graphicTag());
            EXPECT_EQ(drawing.document->graphicWithTag(graphic->graphicTag()), graphic) << when;
        }
        EXPECT_EQ(tags.size(), all.size()) << when;
    };
    expectEachTagOnce("replaced");
    // The tags made by the replacement are remembered because a redo has to bring back these same
    // numbers, not draw new ones from the generator.
    std::vector<std::uint32_t> madeTags;
    for (std::size_t i = 0; i < kRuns; ++i)
        madeTags.push_back(drawing.graphic(0, i)->graphicTag());
    // The graphics put back held tags 1000 to 1023 before, and those are free again only because
    // the incoming ones, two of which bear 1003 and 1010, leave in the same step.
    ASSERT_TRUE(drawing.undo->undo());
    for (std::size_t i = 0; i < kRuns; ++i)
        EXPECT_EQ(drawing.graphic(0, i)->graphicTag(), 1000 + i) << "back as it was";
    expectEachTagOnce("undone");
    ASSERT_TRUE(drawing.undo->redo());
    for (std::size_t i = 0; i < kRuns; ++i)
        EXPECT_EQ(drawing.graphic(0, i)->graphicTag(), madeTags[i]) << "again as made";
    expectEachTagOnce("redone");
}

// Many shapes each hold a text. Either each text gives way to a copy bearing its tag (as a turned copy
// does) while the shape stays, still naming the text it held, or each shape and its text go into a group
// of their own (as an interactive scale wraps them). Each graphic coming in is checked against a count of
// the drawing's tags, in the replacement, its undo and its redo: counted along with its shape as well, a
// text coming held its own tag, or one leaving kept it held, and every check went over the whole drawing.
TEST(VLDDocumentInsertion, TextsOfShapesComeAndGoWithoutASearchOfTheDrawingEach) {
    constexpr std::size_t kShapes = 40;
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "each pair into a group" : "each text to a copy");
        Drawing drawing(Drawing::Layers{{"A", {"a1"}}});
        VLDDocument& document = *drawing.document;
        std::vector<GraphicReplacement> replacements;
        // What each replacement takes out and puts in, and the tags those taken out hold.
        std::vector<std::vector<Ref<VLDGraphic>>> outs, ins;
        // The shape a1 holds index 0 and each pair fills two places, so pair i goes in at 2 * i +
        // 1: 1, 3, 5 and so on.
        for (std::size_t i = 0; i < kShapes; ++i) {
            const ShapeWithText pair = shapeWithText(platform::makeRect(i * 10.0, 0, 5, 5));
            pair.shape->setGraphicTagString("S" + std::to_string(i));
            pair.text->setGraphicTagString("T" + std::to_string(i));
            pair.text->setGraphicTag(900000 + static_cast<std::uint32_t>(i));
            // The text comes in with its shape, just above it.
            document.insertGraphic(pair.shape, 2 * i + 1);
            if (grouped) {
                const Ref<VLDGroup> group = platform::make<VLDGroup>();
                group->setGraphicTagString("G" + std::to_string(i));
                // The group takes the pair while both still lie on the layer. The replacement then
                // names them as leaving and, at the same time, brings them in as members of the
                // group, so their tags must not count as held against themselves.
                group->groupAddGraphics({pair.shape, pair.text});
                outs.push_back({pair.shape, pair.text});
                ins.push_back({group});
            } else {
                const Ref<LayerShape> copy = layerShape(pair.text->shape, pair.text->graphicTagString());
                copy->textArea = true;
                // The copy bears the very tag of the text it replaces. It can keep it only if that
                // text is counted as leaving, although its shape stays and still refers to it.
                copy->setGraphicTag(pair.text->graphicTag());
                outs.push_back({pair.text});
                ins.push_back({copy});
            }
            replacements.push_back({outs.back(), ins.back()});
        }
        // Setting up recorded insertions of its own; with them gone, undo and redo below act on
        // the replacement alone.
        drawing.undo->removeAllActions();
        std::vector<std::uint32_t> tagsOut;
        for (const std::vector<Ref<VLDGraphic>>& out : outs)
            for (const Ref<VLDGraphic>& graphic : out)
                tagsOut.push_back(graphic->graphicTag());
        // Runs one step and checks its cost and its result. The first list holds what must be in
        // the document afterwards, the second what must have left the layer; undo swaps the two.
        const auto expectIn = [&](const std::vector<std::vector<Ref<VLDGraphic>>>& in,
                                  const std::vector<std::vector<Ref<VLDGraphic>>>& out, const char* step,
                                  const std::function<void()>& run) {
            // The counter is static and keeps adding up across shapes and steps, so it is cleared
            // right before the step being measured.
            LayerShape::tagsMatched = 0;
            run();
            // The size is read after the step. With texts copied, the layer holds 1 + 2 * 40 = 81
            // graphics, which allows fewer than 324 comparisons; a full search for each of the 40
            // copies would need about 3240.
            EXPECT_LT(LayerShape::tagsMatched, 4 * drawing.layer(0).layerGraphics().size()) << step;
            std::set<std::uint32_t> tags;
            for (std::size_t i = 0; i < kShapes; ++i) {
                for (const Ref<VLDGraphic>& graphic : in[i]) {
                    EXPECT_EQ(graphic->graphicDocument(), &document) << step << " #" << i;
                    EXPECT_EQ(document.graphicWithTag(graphic->graphicTag()), graphic.get()) << step;
                    tags.insert(graphic->graphicTag());
                }
                // Compared with the layer instead of null, since a shape that went into a group
                // has left the layer without having left the drawing.
                for (const Ref<VLDGraphic>& graphic : out[i])
                    EXPECT_NE(graphic->graphicLayer(), &drawing.layer(0)) << step << " #" << i;
            }
            // The lists are told apart by address. Groups coming in bear 40 tags for 80 graphics
            // taken out; in the other steps as many graphics come in as went out, so the number of
            // tags matches too.
            EXPECT_EQ(tags.size(), grouped && &in == &ins ? kShapes : tagsOut.size()) << step;
        };
        expectIn(ins, outs, "replaced", [&] { document.replaceGraphics(drawing.layer(0), replacements); });
        // A failed ASSERT_TRUE only leaves the small function it stands in, so the checks in
        // expectIn still run after it.
        expectIn(outs, ins, "undone", [&] { ASSERT_TRUE(drawing.undo->undo()); });
        // The texts and shapes are the same objects as before, so this catches an undo that puts
        // them back in place but hands them new tags.
        std::vector<std::uint32_t> tagsBack;
        for (const std::vector<Ref<VLDGraphic>>& out : outs)
            for (const Ref<VLDGraphic>& graphic : out)
                tagsBack.push_back(graphic->graphicTag());
        EXPECT_EQ(tagsBack, tagsOut) << "back with their own tags";
        expectIn(ins, outs, "redone", [&] { ASSERT_TRUE(drawing.undo->redo()); });
    }
}

// A step of many small replacements, each too small to count the drawing's tags for itself (as a command
// over many layers makes, one for each layer): undone or redone, the step counts them once its checks
// against the whole drawing pile up, and the count goes with the step's end.
TEST(VLDDocumentInsertion, AStepOfManySmallReplacementsChecksTheirTagsAgainstOneCountWhenUndone) {
    constexpr std::size_t kShapes = 60;
    Drawing drawing(Drawing::Layers{{"A", {"a1"}}});
    VLDDocument& document = *drawing.document;
    std::vector<Ref<VLDGraphic>> shapes, replaced;
    for (std::size_t i = 0; i < kShapes; ++i) {
        shapes.push_back(layerShape(platform::makeRect(i * 10.0, 0, 5, 5), "S" + std::to_string(i)));
        // The shape a1 stays at index 0, so shape i goes in at i + 1.
        document.insertGraphic(shapes.back(), i + 1);
        replaced.push_back(layerShape(platform::makeRect(i * 10.0, 0, 5, 5), "R" + std::to_string(i)));
    }
    drawing.undo->removeAllActions();
    // The group joins the 60 single replacements into one undo step, so one undo runs through them
    // all.
    drawing.undo->beginUndoGrouping();
    for (std::size_t i = 0; i < kShapes; ++i)
        document.replaceGraphics(drawing.layer(0), {{{shapes[i]}, {replaced[i]}}});
    drawing.undo->endUndoGrouping();
    const std::size_t drawingSize = drawing.layer(0).layerGraphics().size();
    const auto expectIn = [&](const std::vector<Ref<VLDGraphic>>& in, const char* step) {
        // Leaves room for kCheckedWithoutCensus checks over the whole drawing before the count is
        // made, and for two more passes. Checking each of the 60 graphics against all 61 in the
        // layer would come to 3660 comparisons.
        EXPECT_LT(LayerShape::tagsMatched, (VLDDocument::kCheckedWithoutCensus + 2) * drawingSize) << step;
        std::set<std::uint32_t> tags;
        for (const Ref<VLDGraphic>& graphic : in) {
            EXPECT_EQ(document.graphicWithTag(graphic->graphicTag()), graphic.get()) << step;
            tags.insert(graphic->graphicTag());
        }
        EXPECT_EQ(tags.size(), kShapes) << step;
    };
    // Only the undo is to be measured; making the replacements has already raised the counter.
    LayerShape::tagsMatched = 0;
    ASSERT_TRUE(drawing.undo->undo());
    expectIn(shapes, "undone");
    LayerShape::tagsMatched = 0;
    ASSERT_TRUE(drawing.undo->redo());
    expectIn(replaced, "redone");
    // Outside the step a graphic put in is checked against the drawing itself, there being no count.
    LayerShape::tagsMatched = 0;
    document.insertGraphic(layerShape(platform::makeRect(0, 0, 1, 1), "late"), 0);
    // Fewer comparisons than this would mean the new graphic was checked against a count left over
    // from the redo, which goes stale as soon as the drawing changes outside the step.
    EXPECT_GE(LayerShape::tagsMatched, drawingSize - 1);
}

// In a batch of lookups the drawing answers each tag from its index as the search would: the first bearer
// of a tag borne on several layers, whichever is active, and one on an off layer too.
TEST(VLDDocumentInsertion, ABatchOfTagLookupsFindsWhatTheSearchFinds) {
    Drawing drawing({{"A", {"x", "a1"}}, {"B", {"x", "b1"}}, {"C", {"x", "c1"}}});
    drawing.layer(2).setLayerState(VLDLayer::kLayerStateOff);
    for (const std::size_t active : {std::size_t{0}, std::size_t{1}}) {
        // Either A or B ends up active and the other on, while C stays off throughout. All three
        // bear "x", so the active layer could sway which bearer is found.
        drawing.layer(active).setLayerState(VLDLayer::kLayerStateActive);
        drawing.layer(1 - active).setLayerState(VLDLayer::kLayerStateOn);
        for (const char* tag : {"x", "a1", "b1", "c1", "none", ""}) {
            // The plain search has to come first, while no batch is open. The batch below ends
            // with each pass of the loop, so the search for the next tag is again made without the
            // index.
            VLDGraphic* searched = drawing.document->graphicWithTagString(tag);
            const VLDDocument::TagLookupBatch batch(drawing.document->tagLookups());
            EXPECT_EQ(drawing.document->graphicWithTagString(tag), searched) << tag << ", layer " << active;
        }
    }
    // Pins one answer outright. The comparisons above would also hold if the search and the index
    // both failed to find a graphic on the off layer.
    const VLDDocument::TagLookupBatch batch(drawing.document->tagLookups());
    EXPECT_EQ(drawing.document->graphicWithTagString("c1"), drawing.graphic(2, 1).get())
        << "on the off layer";
}

// Tags looked up together answer what a search for each answers: a tag borne on two layers by whichever
// the search meets first under the active layer and the select mode, a group's member, one on an off
// layer, unset and unknown tags, and a tag asked twice.
TEST(VLDDocumentInsertion, TagsLookedUpTogetherFindWhatEachSearchFinds) {
    Drawing drawing({{"A", {"a0", "a1"}}, {"B", {"b0"}}, {"C", {"c0"}}});
    drawing.layer(2).setLayerState(VLDLayer::kLayerStateOff);
    // The same tag is put on a1 in the top layer and b0 in the middle one, so the right answer
    // depends on which of them a search reaches first.
    drawing.graphic(0, 1)->setGraphicTag(7);
    drawing.graphic(1, 0)->setGraphicTag(7);
    drawing.graphic(2, 0)->setGraphicTag(11);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    const Ref<LayerShape> member = platform::make<LayerShape>();
    member->setGraphicTag(9);
    group->groupAddGraphics({member});
    group->setGraphicTag(8);
    drawing.layer(1).addGraphic(group);
    // Holds the shared tag 7 at both ends, the group member 9, the group 8, 11 on the off layer,
    // then 0 and a tag no graphic bears.
    const std::vector<std::uint64_t> tags{7, 9, 8, 11, 0, 12345, 7};
    for (const std::int32_t mode : {kLayerSelectActiveOnly, kLayerSelectSelectAll, kLayerSelectShowAll})
        for (const std::size_t active : {std::size_t{0}, std::size_t{1}}) {
            drawing.document->setLayerSelect(mode);
            drawing.layer(active).setLayerState(VLDLayer::kLayerStateActive);
            drawing.layer(1 - active).setLayerState(VLDLayer::kLayerStateOn);
            // The answer has one entry for each tag asked, in the order asked. Repeats are not
            // folded together, and a tag that is not found still takes up its place.
            const std::vector<VLDGraphic*> found = drawing.document->graphicsWithTags(tags);
            ASSERT_EQ(found.size(), tags.size());
            for (std::size_t i = 0; i < tags.size(); ++i)
                EXPECT_EQ(found[i], drawing.document->graphicWithTag(tags[i]))
                    << "tag " << tags[i] << ", mode " << mode << ", layer " << active;
        }
    // Checked against known graphics, since the loop only shows that both ways agree. The member
    // of the group on B comes first because 9 was asked first, not because of where it lies.
    const std::vector<VLDGraphic*> found = drawing.document->graphicsWithTags({9, 11});
    EXPECT_EQ(found, (std::vector<VLDGraphic*>{member.get(), drawing.graphic(2, 0).get()}));
    EXPECT_TRUE(drawing.document->graphicsWithTags({}).empty());
}

// Graphics moved to a layer together land where moving them one by one puts them: those from the layer
// above on top in turn, those from below each under the ones before it; one named twice or already on the
// layer moves once or not at all, and one undo step puts them all back.
TEST(VLDDocumentInsertion, GraphicsMovedToALayerTogetherLandAsMovedOneByOne) {
    const auto shapes = [](const std::string& prefix) {
        std::vector<std::string> names;
        for (int i = 0; i < 20; ++i)
            names.push_back(prefix + std::to_string(i));
        return names;
    };
    Drawing drawing({{"A", shapes("a")}, {"B", shapes("b")}, {"C", shapes("c")}});
    std::vector<Ref<VLDGraphic>> moving;
    // More than a few, so that they are gathered rather than moved one by one.
    for (std::size_t i = 0; i < 20; i += 2) {
        moving.push_back(drawing.graphic(0, i));
        moving.push_back(drawing.graphic(2, 19 - i));
    }
    // Adds the awkward entries: a0 for a second time, b5, which is already on the target layer,
    // and c1, which the last pass of the loop has already named.
    moving.push_back(drawing.graphic(0, 0));
    moving.push_back(drawing.graphic(1, 5));
    moving.push_back(drawing.graphic(2, 1));
    const auto state = [&drawing] {
        return drawing.tagsIn(0) + " | " + drawing.tagsIn(1) + " | " + drawing.tagsIn(2);
    };
    const std::string before = state();
    // The single moves are made first to get the expected order, grouped so that one undo restores
    // the start. The index -1 means that no place was asked for.
    drawing.undo->beginUndoGrouping();
    for (const Ref<VLDGraphic>& graphic : moving)
        drawing.document->moveGraphic(graphic, &drawing.layer(1), -1);
    drawing.undo->endUndoGrouping();
    const std::string oneByOne = state();
    // Stops here if nothing moved; otherwise the comparison with the joint move would pass without
    // proving anything.
    ASSERT_NE(oneByOne, before);
    ASSERT_TRUE(drawing.undo->undo());
    ASSERT_EQ(state(), before);

    drawing.undo->beginUndoGrouping();
    EXPECT_TRUE(drawing.document->moveGraphics(moving, &drawing.layer(1)));
    drawing.undo->endUndoGrouping();
    EXPECT_EQ(state(), oneByOne);
    // Each round begins in the moved state, so indices and layers are checked once after the move
    // itself and once after a redo.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t layer = 0; layer < 3; ++layer) {
            EXPECT_TRUE(indicesInStep(drawing.layer(layer))) << "layer " << layer << ", round " << round;
            for (const Ref<VLDGraphic>& graphic : drawing.layer(layer).layerGraphics())
                EXPECT_EQ(graphic->graphicLayer(), &drawing.layer(layer));
        }
        ASSERT_TRUE(drawing.undo->undo());
        EXPECT_EQ(state(), before);
        ASSERT_TRUE(drawing.undo->redo());
        EXPECT_EQ(state(), oneByOne);
    }
    // Every graphic named is already on the target layer, so nothing moves and the call reports
    // that by returning false.
    EXPECT_FALSE(drawing.document->moveGraphics(drawing.layer(1).layerGraphics(), &drawing.layer(1)));
}

TEST(VLDDocumentInsertion, GraphicsAreFoundByTagOnOffLayersToo) {
    Drawing drawing({{"A", {"a1"}}, {"B", {"b1"}}});
    drawing.layer(1).setLayerState(VLDLayer::kLayerStateOff);
    drawing.graphic(1, 0)->setGraphicTag(42);
    EXPECT_EQ(drawing.document->graphicWithTag(42), drawing.graphic(1, 0).get());
    EXPECT_EQ(drawing.document->graphicWithTagString("b1"), drawing.graphic(1, 0).get());
    // An empty string and tag 0 stand for no tag, so they find nothing. Tag 43 is a proper tag
    // that no graphic here bears.
    EXPECT_EQ(drawing.document->graphicWithTagString(""), nullptr);
    EXPECT_EQ(drawing.document->graphicWithTag(0), nullptr);
    EXPECT_EQ(drawing.document->graphicWithTag(43), nullptr);

    // The document's own tag string is never empty, and asking again gives the same one; a string
    // made anew at each call would fail the second check.
    const std::string root = drawing.document->getDocumentTagString();
    EXPECT_FALSE(root.empty());
    EXPECT_EQ(drawing.document->getDocumentTagString(), root);
}

TEST(VLDDocumentInsertion, ContainedTextLeavesAndReturnsWithItsHost) {
    Drawing drawing({{"A", {"a1", "host", "a3"}}});
    const Ref<VLDGraphic> host = drawing.graphic(0, 1);
    const Ref<LayerShape> text = textFor(*host, "text");
    // The text goes in straight through the layer, so the caller has to give the place itself: the
    // host is at 1, hence 2.
    drawing.layer(0).insertGraphic(text, 2);
    ASSERT_EQ(drawing.tagsIn(0), "a1 host text a3");

    // Only the host is named. The text leaves through its connection to the host, and a single
    // undo brings both back in their order.
    drawing.document->removeGraphic(host);
    EXPECT_EQ(drawing.tagsIn(0), "a1 a3");
    EXPECT_EQ(host->graphicDocument(), nullptr);
    EXPECT_EQ(text->graphicDocument(), nullptr);
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(drawing.tagsIn(0), "a1 host text a3");
    EXPECT_TRUE(indicesInStep(drawing.layer(0)));
    ASSERT_TRUE(drawing.undo->redo());
    EXPECT_EQ(drawing.tagsIn(0), "a1 a3");
}

TEST(VLDDocumentInsertion, StaleIndexRemovesTheRightGraphic) {
    Drawing drawing({{"A", {"a1", "a2", "a3"}}});
    // a2 carries an index past the layer: it is found by that index, not the graphic at some slot.
    const Ref<VLDGraphic> a2 = drawing.graphic(0, 1);
    a2->setGraphicLayerIndex(7);
    // Slot 7 does not exist in a layer of three. Taken as a position it would reach past the end,
    // and brought down to the last slot it would take a3; the graphic itself has to decide which
    // one goes.
    drawing.document->removeGraphic(a2, 7);
    EXPECT_EQ(drawing.tagsIn(0), "a1 a3");
    EXPECT_TRUE(indicesInStep(drawing.layer(0)));
}

TEST(VLDDocumentInsertion, UndoingARemovalPutsTheGraphicBackIntoItsOwnLayer) {
    Drawing drawing({{"A", {"a1", "a2"}}, {"B", {"b1", "b2", "b3"}}});
    // Lies in the lower layer while A is active, so an undo that simply inserts into the active
    // layer would put it in the wrong list.
    const Ref<VLDGraphic> b2 = drawing.graphic(1, 1);
    drawing.document->removeGraphic(b2);
    EXPECT_EQ(drawing.tagsIn(1), "b1 b3");

    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(drawing.tagsIn(0), "a1 a2") << "not into the active layer";
    ASSERT_EQ(drawing.layer(1).layerGraphics().size(), 3u);
    EXPECT_EQ(drawing.graphic(1, 1).get(), b2.get());
    EXPECT_EQ(b2->graphicDocument(), drawing.document.get());
    EXPECT_TRUE(indicesInStep(drawing.layer(1)));
    // The redo must take the graphic out of B again and leave the active layer as it was.
    ASSERT_TRUE(drawing.undo->redo());
    EXPECT_EQ(drawing.layer(1).layerGraphics().size(), 2u);
    EXPECT_EQ(drawing.tagsIn(0), "a1 a2");
}

TEST(VLDDocumentInsertion, ManyGraphicsLeaveTheirOwnLayersAtOnceAndComeBackInPlace) {
    Drawing drawing({{"A", {"a1", "a2", "host", "a4", "a5"}}, {"B", {"b1", "b2", "b3", "other", "b5"}}});
    const Ref<VLDGraphic> host = drawing.graphic(0, 2);
    // The host is at 2, so the text goes to 3 and a4 and a5 move up to 4 and 5, which is why a5 is
    // picked as index 5 below.
    drawing.layer(0).insertGraphic(textFor(*host, "text"), 3);
    ASSERT_EQ(drawing.tagsIn(0), "a1 a2 host text a4 a5");
    // A host with its text in the layer that is not active, the text named as well.
    const Ref<VLDGraphic> other = drawing.graphic(1, 3);
    drawing.layer(1).insertGraphic(textFor(*other, "its"), 4);
    ASSERT_EQ(drawing.tagsIn(1), "b1 b2 b3 other its b5");
    // These are copies of the lists, not views of them. Comparing them later checks that the very
    // same objects stand in the same places, which equal tags alone would not show.
    const std::vector<Ref<VLDGraphic>> firstBefore = drawing.layer(0).layerGraphics();
    const std::vector<Ref<VLDGraphic>> secondBefore = drawing.layer(1).layerGraphics();
    // Scattered, out of order, across both layers, with one graphic named twice and one in no layer.
    const Ref<LayerShape> outside = layerShape(platform::makeRect(0, 0, 1, 1), "outside");
    // Names a5, b2, host, its, other and a1, then a5 again and a graphic that no layer holds. The
    // text of host is not named but goes along, which leaves a2 and a4 above and b1, b3 and b5
    // below.
    const std::vector<Ref<VLDGraphic>> leaving = {
        drawing.graphic(0, 5), drawing.graphic(1, 1), host,   drawing.graphic(1, 4), other,
        drawing.graphic(0, 0), drawing.graphic(0, 5), outside};
    drawing.undo->beginUndoGrouping();
    drawing.document->removeGraphics(leaving);
    drawing.undo->endUndoGrouping();
    EXPECT_EQ(drawing.tagsIn(0), "a2 a4");
    EXPECT_EQ(drawing.tagsIn(1), "b1 b3 b5");
    EXPECT_EQ(other->graphicDocument(), nullptr);
    EXPECT_TRUE(indicesInStep(drawing.layer(0)));
    EXPECT_TRUE(indicesInStep(drawing.layer(1)));
    EXPECT_EQ(host->graphicDocument(), nullptr);
    EXPECT_EQ(leaving[1]->graphicLayer(), nullptr);

    // The second round shows that a redo records an undo as complete as the first one was.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(drawing.undo->undo());
        EXPECT_EQ(drawing.layer(0).layerGraphics(), firstBefore);
        EXPECT_EQ(drawing.layer(1).layerGraphics(), secondBefore)
            << "back into its own layer, not the active one";
        EXPECT_TRUE(indicesInStep(drawing.layer(0)));
        EXPECT_TRUE(indicesInStep(drawing.layer(1)));
        EXPECT_EQ(leaving[1]->graphicDocument(), drawing.document.get());
        // Entry 4 of the saved list is the text "its". Coming back in place is not enough: the
        // host must still know it as the text it contains.
        EXPECT_EQ(other->textContained(), secondBefore[4].get());
        ASSERT_TRUE(drawing.undo->redo());
        EXPECT_EQ(drawing.layer(0).layerGraphics().size(), 2u);
        EXPECT_EQ(drawing.layer(1).layerGraphics().size(), 3u);
        // B now holds b1, b3 and b5, so index 1 is b3, which stood at index 2 before.
        EXPECT_EQ(drawing.graphic(1, 1).get(), secondBefore[2].get());
    }
    // On its own, the host with its text goes back into its own layer too.
    ASSERT_TRUE(drawing.undo->undo());
    // The loop ends with the graphics removed, so they were brought back just above. This time the
    // host goes alone by name and takes its text with it, leaving four of six.
    drawing.undo->beginUndoGrouping();
    drawing.document->removeGraphic(other);
    drawing.undo->endUndoGrouping();
    EXPECT_EQ(drawing.layer(1).layerGraphics().size(), 4u);
    EXPECT_EQ(other->graphicDocument(), nullptr);
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(drawing.layer(0).layerGraphics(), firstBefore);
    EXPECT_EQ(drawing.layer(1).layerGraphics(), secondBefore)
        << "back into its own layer, not the active one";
    EXPECT_TRUE(indicesInStep(drawing.layer(1)));
}

TEST(VLDDocumentInsertion, GraphicsOnManyLayersLeaveTheirOwnLayersAfterTheLayersMove) {
    Drawing::Layers layers;
    for (char name = 'A'; name <= 'L'; ++name) {
        // The shapes are named after their layer in lower case, so layer C holds c1, c2 and c3. A
        // graphic in the wrong layer can then be told from its tag.
        const std::string prefix(1, static_cast<char>(name + ('a' - 'A')));
        layers.push_back({std::string(1, name), {prefix + "1", prefix + "2", prefix + "3"}});
    }
    Drawing drawing(layers);
    // The layers' places change before the graphics are asked for theirs.
    drawing.document->moveLayer(drawing.document->layers()[11], 0);
    // After the two moves a layer's place no longer follows its letter, so a layer index
    // remembered from before would now point to another layer.
    drawing.document->moveLayer(drawing.document->layers()[4], 9);
    std::vector<std::vector<Ref<VLDGraphic>>> before;
    for (std::size_t i = 0; i < 12; ++i)
        before.push_back(drawing.layer(i).layerGraphics());
    // The middle graphic of every layer, from the bottom layer up, and the whole of one layer.
    std::vector<Ref<VLDGraphic>> leaving;
    // The decrement sits in the condition because the index is unsigned: the body sees 11 down to
    // 0, and the loop stops without stepping below zero.
    for (std::size_t i = 12; i-- > 0;)
        leaving.push_back(drawing.graphic(i, 1));
    // Together with the middle one taken in the loop, these are all three graphics of the layer at
    // index 6, which ends up empty.
    leaving.push_back(drawing.graphic(6, 0));
    leaving.push_back(drawing.graphic(6, 2));
    drawing.undo->beginUndoGrouping();
    drawing.document->removeGraphics(leaving);
    drawing.undo->endUndoGrouping();
    for (std::size_t i = 0; i < 12; ++i) {
        // The expected tags come from the layer's own name, not from its index, because the layers
        // were moved after they were made.
        const std::string name = *drawing.layer(i).layerName();
        const std::string prefix(1, static_cast<char>(name[0] + ('a' - 'A')));
        EXPECT_EQ(drawing.tagsIn(i), i == 6 ? "" : prefix + "1 " + prefix + "3") << name;
    }
    ASSERT_TRUE(drawing.undo->undo());
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(drawing.layer(i).layerGraphics(), before[i]) << "back into its own layer";
        EXPECT_TRUE(indicesInStep(drawing.layer(i)));
    }
}

TEST(VLDDocumentInsertion, PreparedGraphicsGoInAsARunAndLeaveWithUndo) {
    Drawing drawing({{"A", {"a1", "a2", "a3"}}});
    const std::vector<Ref<VLDGraphic>> run = {layerShape(platform::makeRect(0, 0, 1, 1), "r1"),
                                              layerShape(platform::makeRect(0, 0, 1, 1), "r2"),
                                              layerShape(platform::makeRect(0, 0, 1, 1), "r3")};
    // The run goes in between a1 and a2. The three graphics take indices 1 to 3 in the order
    // given, and a2 and a3 move up by three.
    drawing.document->insertPreparedGraphics(run, 1);
    EXPECT_EQ(drawing.tagsIn(0), "a1 r1 r2 r3 a2 a3") << "the first lowest, at the index";
    EXPECT_TRUE(indicesInStep(drawing.layer(0)));
    EXPECT_EQ(run[2]->graphicDocument(), drawing.document.get());

    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(drawing.tagsIn(0), "a1 a2 a3");
    EXPECT_TRUE(indicesInStep(drawing.layer(0)));
    // After the undo the graphic no longer points to the layer it was in, although the test still
    // holds it.
    EXPECT_EQ(run[0]->graphicLayer(), nullptr);
    ASSERT_TRUE(drawing.undo->redo());
    EXPECT_EQ(drawing.tagsIn(0), "a1 r1 r2 r3 a2 a3");
}

// A guide line among prepared graphics goes into the guides layer, the active layer staying active; with no
// guides layer it goes in with the others.
TEST(VLDDocumentInsertion, PreparedGuideLinesGoIntoTheGuidesLayer) {
    for (const bool withGuides : {true, false}) {
        SCOPED_TRACE(withGuides);
        // The two drawings differ only in the name of the second layer, which decides whether
        // there is a guides layer to receive the guide.
        Drawing drawing(withGuides ? Drawing::Layers{{"A", {"a1"}}, {"Guides", {}}}
                                   : Drawing::Layers{{"A", {"a1"}}, {"B", {}}});
        const Ref<LayerShape> guide = layerShape(platform::makeRect(0, 0, 1, 1), "g1");
        // The shape is an ordinary test shape; this flag is what makes it pass for a guide line.
        guide->guideLine = true;
        drawing.document->insertPreparedGraphics({layerShape(platform::makeRect(0, 0, 1, 1), "r1"), guide},
                                                 0);
        EXPECT_EQ(drawing.tagsIn(0), withGuides ? "r1 a1" : "r1 g1 a1");
        EXPECT_EQ(drawing.tagsIn(1), withGuides ? "g1" : "");
        EXPECT_EQ(drawing.document->activeLayer(), &drawing.layer(0));
        EXPECT_EQ(guide->graphicDocument(), drawing.document.get());
    }
}

TEST(VLDDocumentInsertion, MovesBetweenLayersGoToTheNearerSide) {
    // The graphic moved is the lowest of the source layer. Going down from A to C, a1 enters on
    // top of c1 and c2; going up from C to A, c1 enters at the bottom under a1 and a2. An index of
    // -1 or one past the end leaves the choice to that rule, while a valid one is used as given.
    struct Case {
        const char* name;
        std::size_t from;
        std::size_t to;
        std::int64_t index;
        const char* target;
    };
    const Case cases[] = {
        {"down to a lower layer", 0, 2, -1, "c1 c2 a1"},
        {"up to a higher layer", 2, 0, -1, "c1 a1 a2"},
        {"past the end counts as no index", 0, 2, 99, "c1 c2 a1"},
        {"at an index", 0, 2, 1, "c1 a1 c2"},
    };
    for (const Case& c : cases) {
        Drawing drawing({{"A", {"a1", "a2"}}, {"B", {"b1"}}, {"C", {"c1", "c2"}}});
        const Ref<VLDGraphic> moved = drawing.graphic(c.from, 0);
        const std::string before = drawing.tagsIn(c.from);
        drawing.document->moveGraphic(moved, &drawing.layer(c.to), c.index);
        EXPECT_EQ(drawing.tagsIn(c.to), c.target) << c.name;
        EXPECT_EQ(moved->graphicLayer(), &drawing.layer(c.to)) << c.name;
        ASSERT_TRUE(drawing.undo->undo()) << c.name;
        EXPECT_EQ(drawing.tagsIn(c.from), before) << c.name;
    }
}

TEST(VLDDocumentInsertion, SendingNeverSplitsAHostFromItsText) {
    // The index is counted with the moved graphic already taken out. Sending x0 to 1 leaves "host
    // text x3 x4", where 1 falls between host and text, so x0 goes above the text. Sending x4 to 2
    // meets the same gap from above and goes below the host.
    struct Case {
        const char* name;
        const char* moved;
        std::size_t index;
        const char* order;
    };
    // The layer: x0 host text x3 x4, text contained in host.
    const Case cases[] = {
        {"onto the host from below", "x0", 1, "host text x0 x3 x4"},
        {"onto the text from above", "x4", 2, "x0 x4 host text x3"},
        {"past the end", "x0", 50, "host text x3 x4 x0"},
        {"the host moves with its text", "host", 3, "x0 x3 x4 host text"},
        {"the host to the bottom", "host", 0, "host text x0 x3 x4"},
    };
    for (const Case& c : cases) {
        Drawing drawing({{"A", {"x0", "host", "x3", "x4"}}});
        const Ref<LayerShape> text = textFor(*drawing.graphic(0, 1), "text");
        drawing.layer(0).insertGraphic(text, 2);
        ASSERT_EQ(drawing.tagsIn(0), "x0 host text x3 x4");
        VLDGraphic* moved = drawing.document->graphicWithTagString(c.moved);
        ASSERT_NE(moved, nullptr) << c.name;
        drawing.document->sendGraphic(Ref<VLDGraphic>::retaining(moved), c.index);
        EXPECT_EQ(drawing.tagsIn(0), c.order) << c.name;
        EXPECT_TRUE(indicesInStep(drawing.layer(0))) << c.name;
        // Takes back however many steps the send recorded. The text was put in straight through
        // its layer and is still there at the end, as the expected order shows.
        while (drawing.undo->canUndo())
            drawing.undo->undo();
        EXPECT_EQ(drawing.tagsIn(0), "x0 host text x3 x4") << c.name;
    }
}

TEST(VLDDocumentInsertion, GraphicsSentInTurnLandAsSentOneByOne) {
    // Where the order is null no result was worked out by hand, and the case only demands that
    // both ways of sending agree and that undo and redo hold.
    struct Case {
        const char* name;
        std::vector<std::string> sent;
        std::size_t index;
        // Both layers after the sends, when worked out by hand.
        const char* order;
    };
    // The part before the bar is layer A, the one the sends mostly concern, and the part after it
    // is the active layer B, though B comes first in the document.
    const char* const start = "a0 a1 h1 t1 a2 a3 h2 t2 a4 a5 h3 t3 a6 tx | b0 hb tb b1 b2 hx";
    // Each t is the text of the h before it; tx, the text of hx, lies in the other layer.
    const Case cases[] = {
        {"shapes from both sides onto one place",
         {"a0", "a5", "a2", "a6", "a1"},
         4,
         "h1 t1 a5 a6 a1 a2 a0 a3 h2 t2 a4 h3 t3 tx | b0 hb tb b1 b2 hx"},
        {"hosts with their texts",
         {"h1", "a4", "h3", "a0"},
         6,
         "a1 a2 a3 h2 t2 h3 t3 a0 a4 h1 t1 a5 a6 tx | b0 hb tb b1 b2 hx"},
        {"onto a host from below and its text from above",
         {"a0", "a6", "a1", "a5"},
         2,
         "a6 a5 h1 t1 a1 a0 a2 a3 h2 t2 a4 h3 t3 tx | b0 hb tb b1 b2 hx"},
        {"a host whose text lies in another layer goes alone",
         {"hx", "b0"},
         0,
         "a0 a1 h1 t1 a2 a3 h2 t2 a4 a5 h3 t3 a6 tx | b0 hx hb tb b1 b2"},
        {"a text sent alone and then its host", {"t2", "a1", "h2"}, 3, nullptr},
        {"to the bottom", {"a6", "h3", "a3", "a1"}, 0, nullptr},
        {"past the end", {"a0", "h1", "a3", "a6"}, 99, nullptr},
        {"every graphic of both layers",
         {"a0", "b0", "a1", "h1", "hb", "a2", "a3", "h2", "b1", "a4", "a5", "h3", "b2", "a6", "hx", "tx"},
         5,
         nullptr},
    };
    // B is the active layer, so that A's sends are sends in a layer that is not.
    const auto drawingWithTexts = [] {
        auto drawing = std::make_unique<Drawing>(
            Drawing::Layers{{"B", {"b0", "hb", "b1", "b2", "hx"}},
                            {"A", {"a0", "a1", "h1", "a2", "a3", "h2", "a4", "a5", "h3", "a6"}}});
        // Each entry gives the layer, the host and the place of its text. The order matters, as
        // earlier texts push later hosts up: h2 starts at 5, stands at 6 once t1 is in, and so
        // gets its text at 7. The text of hx goes on top of the other layer, at 13.
        for (const auto& [layer, host, at] :
             {std::tuple{1, "h1", 3}, {1, "h2", 7}, {1, "h3", 11}, {0, "hb", 2}, {1, "hx", 13}}) {
            VLDGraphic* shape = drawing->document->graphicWithTagString(host);
            // Adding 1 to the pointer skips the leading h, so "h1" gives the text "t1" and "hx"
            // gives "tx".
            drawing->layer(layer).insertGraphic(textFor(*shape, std::string("t") + (host + 1)), at);
        }
        return drawing;
    };
    for (const Case& c : cases) {
        std::vector<std::string> states;
        // Both ways start from a fresh drawing. The single sends run first, so states[0] holds
        // their result and states[1] that of the joint call.
        for (const bool inTurn : {false, true}) {
            const std::unique_ptr<Drawing> drawing = drawingWithTexts();
            const auto state = [&drawing] { return drawing->tagsIn(1) + " | " + drawing->tagsIn(0); };
            ASSERT_EQ(state(), start);
            std::vector<Ref<VLDGraphic>> sent;
            for (const std::string& tag : c.sent)
                sent.push_back(Ref<VLDGraphic>::retaining(drawing->document->graphicWithTagString(tag)));
            // One group around the sends lets a single undo take back either way, however many
            // steps were recorded inside it.
            drawing->undo->beginUndoGrouping();
            if (inTurn)
                drawing->document->sendGraphicsInTurn(sent, c.index);
            else
                for (const Ref<VLDGraphic>& graphic : sent)
                    drawing->document->sendGraphic(graphic, c.index);
            drawing->undo->endUndoGrouping();
            states.push_back(state());
            // In the first case the sends to 4 build up in turn: a0 lands above a2, a5 goes under
            // a0, a2 between them, a6 above a5, and a1 above a6. That gives a5 a6 a1 a2 a0 above
            // h1 and t1.
            if (c.order)
                EXPECT_EQ(states.back(), c.order) << c.name << (inTurn ? ", in turn" : ", one by one");
            for (std::size_t layer = 0; layer < 2; ++layer)
                EXPECT_TRUE(indicesInStep(drawing->layer(layer))) << c.name;
            ASSERT_TRUE(drawing->undo->undo()) << c.name;
            EXPECT_EQ(state(), start) << c.name << (inTurn ? ", in turn" : ", one by one");
            ASSERT_TRUE(drawing->undo->redo()) << c.name;
            EXPECT_EQ(state(), states.back()) << c.name;
        }
        EXPECT_EQ(states[1], states[0]) << c.name;
    }
}

TEST(VLDDocumentInsertion, SharedDataGoesWithItsLastSubscriber) {
    Drawing drawing(Drawing::Layers{{"A", {}}});
    VLDDocument& document = *drawing.document;
    document.sharedData().subscribeGraphicWithTag(std::string("g1"), std::string("pdf"), {1, 2, 3});
    // The second subscriber brings other bytes for the same tag. There is still one entry, and it
    // keeps the first bytes, 1, 2 and 3.
    document.sharedData().subscribeGraphicWithTag(std::string("g2"), std::string("pdf"), {9});
    ASSERT_TRUE(document.sharedData().sharedDataArray());
    ASSERT_EQ(document.sharedData().sharedDataArray()->size(), 1u);
    const std::vector<std::uint8_t>* data = document.sharedData().sharedDataDataWithTag(std::string("pdf"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*data, (std::vector<std::uint8_t>{1, 2, 3}));

    // Leaving a tag that was never subscribed to changes nothing. After the next line g2 is still
    // a subscriber, so the data has to stay.
    document.sharedData().unsubscribeGraphicWithTag(std::string("g1"), std::string("other"));
    document.sharedData().unsubscribeGraphicWithTag(std::string("g1"), std::string("pdf"));
    EXPECT_NE(document.sharedData().sharedDataWithTag(std::string("pdf")), nullptr);
    document.sharedData().unsubscribeGraphicWithTag(std::string("g2"), std::string("pdf"));
    EXPECT_EQ(document.sharedData().sharedDataWithTag(std::string("pdf")), nullptr);
    // Once the last entry goes, the array itself is gone and not merely empty, so callers must
    // test it before looking inside.
    EXPECT_FALSE(document.sharedData().sharedDataArray());
    EXPECT_EQ(document.sharedData().sharedDataWithTag(std::nullopt), nullptr);
}

TEST(VLDDocumentInsertion, BroadcastIsSilentWhileSyncIsHeldOff) {
    Drawing drawing(Drawing::Layers{{"A", {"a1"}}});
    int heard = 0;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The address of the counter serves as the observer's identity, and only notices about this
    // document are heard.
    center.addObserver(&heard, "GraphicViewSelectionDidChange", drawing.document.get(),
                       [&](auto&&...) { ++heard; });
    FakeDocumentWindow& window = *drawing.services.lastWindow;
    window.controller.layersDrawer = kDrawerStateOpen;

    // The graphic still goes in while syncing is held off; just the notice about the selection is
    // withheld, and it is not sent later, as the count of one after the second shape shows.
    window.window.holdOff = true;
    drawing.document->addGraphic(layerShape(platform::makeRect(0, 0, 1, 1), "quiet"));
    EXPECT_EQ(heard, 0);
    window.window.holdOff = false;
    drawing.document->addGraphic(layerShape(platform::makeRect(0, 0, 1, 1), "loud"));
    EXPECT_EQ(heard, 1);
    EXPECT_GT(window.layersDrawerSyncs, 0);
    // The center is shared by the whole process and the handler refers to a local counter, so it
    // has to be removed before the test returns. The checks above are all of the kind that carry
    // on after a failure, so this line is still reached.
    center.removeObserver(&heard);
}

TEST(VLDDocumentInsertion, EveryInsertionAndItsUndoRefreshTheOpenLayersDrawerEvenWhileHeldOff) {
    Drawing drawing(Drawing::Layers{{"A", {"a1"}}});
    FakeDocumentWindow& window = *drawing.services.lastWindow;
    window.controller.layersDrawer = kDrawerStateOpen;
    // The drawer's counts are read later, once the hold-off is over: the refresh is still asked for.
    window.window.holdOff = true;
    VLDDocument& document = *drawing.document;
    const Ref<LayerShape> shape = layerShape(platform::makeRect(0, 0, 1, 1), "s");
    const Ref<LayerShape> copy = layerShape(platform::makeRect(0, 0, 1, 1), "c");
    const Ref<LayerShape> member = layerShape(platform::makeRect(0, 0, 1, 1), "m");
    const std::vector<Ref<VLDGraphic>> pair = {layerShape(platform::makeRect(0, 0, 1, 1), "p"),
                                               layerShape(platform::makeRect(0, 0, 1, 1), "t")};
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The cases run in this order on one drawing and depend on each other: each undo or redo acts
    // on the step before it, and the removal needs the shape that the redo has just put back.
    const Case cases[] = {
        {"insert", [&] { document.insertGraphic(shape, 0); }},
        {"undo of the insertion", [&] { drawing.undo->undo(); }},
        {"redo of the insertion", [&] { drawing.undo->redo(); }},
        {"remove", [&] { document.removeGraphic(shape); }},
        {"undo of the removal", [&] { drawing.undo->undo(); }},
        {"prepared insertion", [&] { document.insertPreparedGraphics({copy}, 0); }},
        {"undo of the prepared insertion", [&] { drawing.undo->undo(); }},
        {"a group's member put back", [&] { document.insertUngroupGraphic(member, 0); }},
        {"a shape and its text", [&] { document.insertConnectedGraphicPair(pair, 0); }},
        {"a shape and its text taken away", [&] { document.removeConnectedGraphicPair(pair); }},
        {"undo of taking them away", [&] { drawing.undo->undo(); }},
    };
    for (const Case& test : cases) {
        // Compared case by case instead of as a total, so a step that asks for no refresh cannot
        // hide behind one that asks twice.
        const int before = window.layersDrawerSyncs;
        test.act();
        EXPECT_GT(window.layersDrawerSyncs, before) << test.name;
    }
}

// Taken away and put back, a shape and its text stand where they stood, also when the text does not lie
// directly above its shape.
TEST(VLDDocumentInsertion, UndoOfTakingAwayAShapeAndItsTextPutsEachBackInItsPlace) {
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "the text apart" : "the text directly above");
        Drawing drawing(Drawing::Layers{{"A", {"a1", "a2", "a3"}}});
        VLDDocument& document = *drawing.document;
        // The two are not connected to each other; they count as a pair only because they are
        // passed together, the shape first.
        const Ref<VLDGraphic> shape = layerShape(platform::makeRect(0, 0, 1, 1), "p");
        const Ref<VLDGraphic> text = layerShape(platform::makeRect(0, 0, 1, 1), "t");
        document.insertGraphic(shape, 1);
        // The shape is at 1 and the layer holds four graphics by now. Index 2 gives "a1 p t a2
        // a3", while 4 puts the text on top: "a1 p a2 a3 t".
        document.insertGraphic(text, apart ? 4 : 2);
        // Returns a copy of the list, so the one saved as before does not change along with the
        // layer.
        const auto list = [&document] { return document.layers()[0]->layerGraphics(); };
        const std::vector<Ref<VLDGraphic>> before = list();
        ASSERT_EQ(before[apart ? 4 : 2], text);
        drawing.undo->removeAllActions();
        drawing.undo->beginUndoGrouping();
        // The places of both must be recorded one by one. If the undo put the text back right
        // above the shape, the case with the text apart would fail.
        document.removeConnectedGraphicPair({shape, text});
        drawing.undo->endUndoGrouping();
        EXPECT_EQ(drawing.tagsIn(0), "a1 a2 a3");
        ASSERT_TRUE(drawing.undo->undo());
        EXPECT_EQ(list(), before);
        ASSERT_TRUE(drawing.undo->redo());
        EXPECT_EQ(drawing.tagsIn(0), "a1 a2 a3");
    }
}

namespace {

// A text area whose text can be set.
class TextShape : public LayerShape {
public:
    platform::Ref<const platform::AttributedString> vldContents() const override { return contents; }
    // Null until a test sets it, and the document treats such a text as empty.
    platform::Ref<const platform::AttributedString> contents;
};

} // namespace

TEST(VLDDocumentInsertion, OneCheckRemovesTheTextsStillEmpty) {
    Drawing drawing(Drawing::Layers{{"A", {"a1"}}});
    std::vector<Ref<TextShape>> texts;
    for (const char* tag : {"empty", "refilled"}) {
        texts.push_back(platform::make<TextShape>());
        texts.back()->setGraphicTagString(tag);
        // The size is read after the shape was added to the list, so the two texts get tags 501
        // and 502.
        texts.back()->setGraphicTag(static_cast<std::uint32_t>(500 + texts.size()));
        texts.back()->textArea = true;
        drawing.document->addGraphic(texts.back());
        // Both are marked while they have no contents. A mark only asks for a later look and
        // removes nothing by itself.
        drawing.document->markEmptyTextForRemoval(texts.back());
    }
    EXPECT_TRUE(drawing.document->emptyTextCheckPending());
    // Filled after it was marked, so the check must read the contents again and not rely on the
    // mark.
    texts[1]->contents = platform::make<platform::AttributedString>(std::string_view("typed"));

    drawing.document->checkForEmptyText();
    // One check deals with all the marks: the text still empty is removed, the other is kept, and
    // neither stays pending.
    EXPECT_FALSE(drawing.document->emptyTextCheckPending());
    EXPECT_EQ(drawing.tagsIn(0), "a1 refilled");
    EXPECT_EQ(drawing.undo->undoActionName(), "Delete Empty Text");
    // One undo puts the removed text back at index 1, under "refilled", where it stood before.
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(drawing.tagsIn(0), "a1 empty refilled");
}

TEST(VLDDocumentInsertion, AddingAGuideMakesTheGuidesLayerAndPutsItThere) {
    Drawing drawing({{"A", {"a"}}, {"B", {}}});
    FakeDocumentGridPair& grids = *drawing.services.lastGridPair;
    const Ref<VLDVerticalGuide> guide = VLDVerticalGuide::defaultLine({120, 0}, {120, 10});
    // The drawing has no guides layer yet, so adding the guide has to make one first and then
    // choose it over the active layer.
    drawing.document->addGraphic(guide);
    VLDLayer* guides = drawing.document->guidesLayer();
    ASSERT_NE(guides, nullptr);
    EXPECT_TRUE(guides->isGuidesLayer());
    ASSERT_EQ(guides->layerGraphics().size(), 1u);
    EXPECT_EQ(guides->layerGraphics().front().get(), guide.get());
    // Adding the guide also switches on the grid settings for wanting a guides layer and for
    // snapping to guide lines.
    EXPECT_TRUE(grids.wantsGuidesLayer);
    EXPECT_TRUE(grids.snapsToGuidelines);
    EXPECT_EQ(drawing.tagsIn(0), "a") << "the active layer is left alone";
    EXPECT_EQ(drawing.document->activeGraphicLayer(), &drawing.layer(0));

    // Undone, as a paste of it is, the guide goes; redone, it is back.
    drawing.undo->endEventGroup();
    // The event's undo group is closed just before, so that the undo meets a finished step. The
    // pointer to the guides layer was taken before the undo, and only the guide is checked to have
    // gone, not the layer.
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_TRUE(guides->layerGraphics().empty());
    ASSERT_TRUE(drawing.undo->redo());
    ASSERT_EQ(guides->layerGraphics().size(), 1u);
    EXPECT_EQ(guides->layerGraphics().front().get(), guide.get());
}
