/*
 * Checks the tree of records behind the inspector's rows against a real drawing, without a panel.
 * A root record made on the document yields layer records, and those yield graphic records,
 * front-most first; a child is created when its index is first asked for, and its parent keeps it.
 * Texts are cached in a record as they are read, so the tests use the cached count to see what a
 * clear removed. After a change of the model, clearing by layer tag or by target makes the
 * affected texts be read anew.
 */
#include "panels/VLDGRecord.h"

#include "panels/InspectorFixtures.h"

#include "model/VLDGraphic.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Takes a reference of its own, so the record and the drawing both hold the document.
Ref<VLDGRecord> recordOn(VLDDocument& document) {
    return platform::make<VLDGRecord>(Ref<VLDDocument>::retaining(&document));
}

// Refusals of layer names are only counted.
class CountingSheet : public SheetWindow {
public:
    void beginSheetWithAlert(const Ref<platform::Alert>&) override { ++alerts; }
    int alerts = 0;
};

} // namespace

TEST(VLDGRecord, ChildrenBindOnlyWhenAskedFrontMostFirst) {
    InspectorDrawing drawing;
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    // The count comes from the document's layers and is known before a child record has been
    // created.
    ASSERT_EQ(root->childRecordCount(), 3u);
    VLDGRecord* layerA = root->gPropertyChildAtIndex(0);
    ASSERT_NE(layerA, nullptr);
    EXPECT_EQ(layerA->targetLayer(), &drawing.layer("A"));
    // loadedChildAtIndex looks without creating, unlike gPropertyChildAtIndex, so a test can tell
    // which rows were bound.
    EXPECT_EQ(root->loadedChildAtIndex(1), nullptr) << "layer B was never asked for";
    ASSERT_EQ(layerA->childRecordCount(), 5u);
    VLDGRecord* front = layerA->gPropertyChildAtIndex(0);
    // Row i stands for graphic 4 - i: row 0 is index 4, the last and topmost in the layer.
    EXPECT_EQ(front->targetGraphic(), &drawing.graphic("A", 4));
    EXPECT_EQ(front->parentRecord(), layerA);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(layerA->loadedChildAtIndex(i), nullptr) << i;
    // The same row keeps its record (and its expanded flag) while the parent stays installed.
    front->setIsExpanded(true);
    EXPECT_EQ(layerA->gPropertyChildAtIndex(0), front);
    EXPECT_TRUE(front->isExpanded());
    // Five graphics fill rows 0 to 4, so 5 is past the end and yields null.
    EXPECT_EQ(layerA->gPropertyChildAtIndex(5), nullptr);
}

TEST(VLDGRecord, RowTextsOfDocumentLayersAndGraphics) {
    InspectorDrawing drawing;
    // Named before the records exist, so no older text can be cached.
    drawing.graphic("A", 4).setNameGraphic("Door");
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    struct Case {
        const char* row;
        VLDGRecord* record;
        std::string_view key;
        std::optional<std::string> text;
    };
    VLDGRecord* a = root->gPropertyChildAtIndex(0);
    VLDGRecord* c = root->gPropertyChildAtIndex(2);
    // Each pair of record and key appears once. A second read would find the text cached, and the
    // count checked below would not rise by one.
    const Case cases[] = {
        {"document type", root.get(), VLDGraphic::kGPropertyType, "Drawing"},
        {"document count", root.get(), VLDGraphic::kGPropertySecond, "Layers: 3"},
        {"document second", root.get(), VLDGraphic::kGPropertyProperty2, std::nullopt},
        {"layer name", a, VLDGraphic::kGPropertyName, "A"},
        {"layer type", a, VLDGraphic::kGPropertyType, "Layer"},
        {"layer count", a, VLDGraphic::kGPropertySecond, "5 graphics"},
        {"active layer", a, VLDGraphic::kGPropertyProperty2, "Active"},
        {"hidden layer", c, VLDGraphic::kGPropertyProperty2, "Off"},
        {"named graphic", a->gPropertyChildAtIndex(0), VLDGraphic::kGPropertyName, "Door"},
        {"unnamed graphic", a->gPropertyChildAtIndex(1), VLDGraphic::kGPropertyName, "Name Here"},
        {"graphic tag", a->gPropertyChildAtIndex(1), VLDGraphic::kGPropertyTag, "g3"},
        {"third column", a->gPropertyChildAtIndex(1), VLDGraphic::kGPropertyProperty3, std::nullopt},
    };
    for (const Case& row : cases) {
        const std::size_t cached = row.record->cachedPropertyCount();
        EXPECT_EQ(row.record->gPropertyForKey(row.key), row.text) << row.row;
        // Nothing is kept for a missing value.
        EXPECT_EQ(row.record->cachedPropertyCount(), cached + (row.text ? 1 : 0)) << row.row;
    }
}

TEST(VLDGRecord, CachedTextsStayUntilTheRecordRenames) {
    InspectorDrawing drawing;
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    VLDGRecord* row = root->gPropertyChildAtIndex(0)->gPropertyChildAtIndex(0);
    EXPECT_EQ(row->gPropertyForKey(VLDGraphic::kGPropertyName), "Name Here");
    // A change behind the record's back is not seen: the value was cached.
    drawing.graphic("A", 4).setNameGraphic("Window");
    EXPECT_EQ(row->gPropertyForKey(VLDGraphic::kGPropertyName), "Name Here");
    // Renaming through the record also renews its own cached text, which the direct change above
    // did not. No window is needed here, as the name is accepted.
    EXPECT_TRUE(row->changeName("Door", nullptr));
    EXPECT_EQ(row->gPropertyForKey(VLDGraphic::kGPropertyName), "Door");
    // An empty text removes the name.
    EXPECT_TRUE(row->changeName(std::nullopt, nullptr));
    EXPECT_EQ(row->gPropertyForKey(VLDGraphic::kGPropertyName), "Name Here");
}

TEST(VLDGRecord, RecordWithoutTargetKeepsItsFreshTag) {
    InspectorDrawing drawing;
    const Ref<VLDGRecord> empty = platform::make<VLDGRecord>();
    EXPECT_EQ(empty->gPropertyForKey(VLDGraphic::kGPropertyName), "Nothing");
    EXPECT_EQ(empty->gPropertyForKey(VLDGraphic::kGPropertyType), "Nothing");
    // With no target to take a tag from, the record makes one, and it must stay the same from one
    // read to the next.
    const std::optional<std::string> tag = empty->gPropertyForKey(VLDGraphic::kGPropertyTag);
    ASSERT_TRUE(tag && !tag->empty());
    EXPECT_EQ(empty->gPropertyForKey(VLDGraphic::kGPropertyTag), tag);
    EXPECT_EQ(empty->gPropertyChildrenCount(), 0u);
    EXPECT_FALSE(empty->gPropertyIsExpandable());
    EXPECT_FALSE(empty->nameChangeAllowed());
    EXPECT_FALSE(empty->changeName("x", nullptr));
}

TEST(VLDGRecord, ClearingThroughTheLayerTagFindsTheShownRecord) {
    InspectorDrawing drawing;
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    VLDGRecord* layerA = root->gPropertyChildAtIndex(0);
    VLDGRecord* row = layerA->gPropertyChildAtIndex(0);
    // Reading is what fills the cache: these two texts give the row the count of 2 from which the
    // clears below take away.
    row->gPropertyForKey(VLDGraphic::kGPropertyDrawGraphic);
    row->gPropertyForKey(VLDGraphic::kGPropertySecond);
    layerA->gPropertyForKey(VLDGraphic::kGPropertySecond);
    const std::string tag = drawing.layer("A").getLayerTagString();

    // A graphic no shown record holds, or a layer tag no row has, changes nothing.
    EXPECT_EQ(root->clearChildWithTag(tag, &drawing.graphic("A", 0), VLDGraphic::kGPropertyDrawGraphic),
              nullptr);
    EXPECT_EQ(root->clearChildWithTag("none", &drawing.graphic("A", 4), VLDGraphic::kGPropertyDrawGraphic),
              nullptr);
    EXPECT_EQ(row->cachedPropertyCount(), 2u);

    // The tag picks the layer's row and the pointer picks the graphic under it; the record found
    // is returned. The count goes from 2 to 1, since just the named key is dropped.
    EXPECT_EQ(root->clearChildWithTag(tag, &drawing.graphic("A", 4), VLDGraphic::kGPropertyDrawGraphic), row);
    EXPECT_EQ(row->cachedPropertyCount(), 1u);
    // Another key clears only the graphic's own row.
    EXPECT_EQ(root->clearChildWithTag(tag, &drawing.graphic("A", 4), VLDGraphic::kGPropertySecond), row);
    EXPECT_EQ(row->cachedPropertyCount(), 0u);
    EXPECT_EQ(layerA->cachedPropertyCount(), 2u) << "the layer keeps its own texts (and its tag)";
}

TEST(VLDGRecord, ClearingAWholeRecordRebuildsItsChildren) {
    InspectorDrawing drawing;
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    VLDGRecord* layerA = root->gPropertyChildAtIndex(0);
    // Binds the record of g4, so the null at index 0 after the clear shows that the old child was
    // dropped.
    layerA->gPropertyChildAtIndex(0);
    // The model changes first and the clear comes second, so the rebuilt count of 4 is that of the
    // layer as it is now.
    drawing.document->removeGraphic(Ref<VLDGraphic>::retaining(&drawing.graphic("A", 4)));
    // A null graphic and an empty key mean the layer's record as a whole, which is then also the
    // record returned.
    EXPECT_EQ(root->clearChildWithTag(drawing.layer("A").getLayerTagString(), nullptr, {}), layerA);
    EXPECT_EQ(layerA->childRecordCount(), 4u);
    EXPECT_EQ(layerA->loadedChildAtIndex(0), nullptr);
    EXPECT_EQ(layerA->gPropertyChildAtIndex(0)->targetGraphic(), &drawing.graphic("A", 3));
}

TEST(VLDGRecord, AChildFindsItsRowOnlyUnderItsOwnParent) {
    InspectorDrawing drawing;
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    VLDGRecord* layerA = root->gPropertyChildAtIndex(0);
    VLDGRecord* layerC = root->gPropertyChildAtIndex(2);
    for (std::size_t i = 0; i < layerA->childRecordCount(); ++i)
        EXPECT_EQ(layerA->indexOfChild(layerA->gPropertyChildAtIndex(i)), i) << "row " << i;
    EXPECT_EQ(root->indexOfChild(layerC), 2u);
    // The test needs its own reference: clearGRecord lets the layer's child records go, and a bare
    // pointer would dangle in the check after it.
    const Ref<VLDGRecord> dropped = Ref<VLDGRecord>::retaining(layerA->gPropertyChildAtIndex(3));
    EXPECT_FALSE(root->indexOfChild(dropped.get())) << "a grandchild is not a child";
    EXPECT_FALSE(layerC->indexOfChild(layerA)) << "a sibling is not a child";
    EXPECT_FALSE(root->indexOfChild(nullptr));
    // Rebuilt rows are new records; the old one, still held by an editor, has no row any more.
    layerA->clearGRecord();
    EXPECT_FALSE(layerA->indexOfChild(dropped.get()));
    EXPECT_EQ(layerA->indexOfChild(layerA->gPropertyChildAtIndex(3)), 3u);
}

TEST(VLDGRecord, WhatEachRowMayChange) {
    InspectorDrawing drawing;
    // The paper layer goes in after A, B and C and so becomes row 3.
    drawing.document->insertLayer(VLDLayer::paperLayer(), 3);
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    VLDGRecord* layerA = root->gPropertyChildAtIndex(0);
    VLDGRecord* paper = root->gPropertyChildAtIndex(3);
    VLDGRecord* graphic = layerA->gPropertyChildAtIndex(0);
    EXPECT_FALSE(root->nameChangeAllowed());
    EXPECT_FALSE(root->property2ChangeAllowed());
    EXPECT_TRUE(layerA->nameChangeAllowed());
    EXPECT_FALSE(layerA->property2ChangeAllowed());
    EXPECT_FALSE(paper->nameChangeAllowed());
    EXPECT_TRUE(graphic->nameChangeAllowed());
    // The shape offers no second property to edit, while an image has one, its link.
    EXPECT_FALSE(graphic->property2ChangeAllowed());

    // A layer refuses the name of another layer, and the document says why on the given window.
    CountingSheet sheet;
    EXPECT_FALSE(layerA->changeName("B", &sheet));
    EXPECT_EQ(sheet.alerts, 1);
    EXPECT_EQ(drawing.layer("A").layerName(), "A");
    EXPECT_TRUE(layerA->changeName("Doors", &sheet));
    EXPECT_EQ(layerA->gPropertyForKey(VLDGraphic::kGPropertyName), "Doors");
    // No other layer is called Other, so this refusal comes from the kind of layer and not from a
    // clash of names.
    EXPECT_FALSE(paper->changeName("Other", &sheet));
}

TEST(VLDGRecord, ADrawingChangeClearsThePicturesOnTheWayDown) {
    InspectorDrawing drawing;
    const Ref<VLDGRecord> root = recordOn(*drawing.document);
    VLDGRecord* layerA = root->gPropertyChildAtIndex(0);
    VLDGRecord* row = layerA->gPropertyChildAtIndex(0);
    VLDGRecord* other = layerA->gPropertyChildAtIndex(1);
    // The pictures count as drawn once their key was read; each row keeps its name besides.
    for (VLDGRecord* record : {root.get(), layerA, row, other}) {
        // Read on the whole branch and on one sibling, so that each has a picture the clear could
        // remove.
        ASSERT_TRUE(record->gPropertyForKey(VLDGraphic::kGPropertyDrawGraphic)) << record->description();
        record->gPropertyForKey(VLDGraphic::kGPropertyName);
    }
    // The counts are compared with a base because the two parents may have cached more than these
    // two texts.
    const std::size_t rootCached = root->cachedPropertyCount();
    const std::size_t layerCached = layerA->cachedPropertyCount();

    // The walk goes from the root through layer A to the graphic's row and drops the picture in
    // each, since all three show that graphic. Row 1 is off this path and keeps both its texts.
    EXPECT_EQ(
        root->regressClearRecordWithTarget(&drawing.graphic("A", 4), VLDGraphic::kGPropertyDrawGraphic, true),
        row);
    EXPECT_EQ(row->cachedPropertyCount(), 1u) << "the name stays";
    EXPECT_EQ(layerA->cachedPropertyCount(), layerCached - 1);
    EXPECT_EQ(root->cachedPropertyCount(), rootCached - 1);
    EXPECT_EQ(other->cachedPropertyCount(), 2u) << "a sibling's picture is still current";

    // A graphic no shown record holds changes nothing.
    EXPECT_EQ(
        root->regressClearRecordWithTarget(&drawing.graphic("A", 0), VLDGraphic::kGPropertyDrawGraphic, true),
        nullptr);
    EXPECT_EQ(other->cachedPropertyCount(), 2u);
}
