/*
 * Checks that a drawing's grid pair is written into the document dictionary and read back into
 * another drawing, and that the snap command toggles grid snapping. Both drawings are given a pair
 * by makeDocumentGridPair before anything is stored or loaded.
 */
#include "app/VLDGridHooks.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "canvas/grids/VLDGridPair.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

TEST(VLDGridHooks, EveryDrawingStoresItsGridPair) {
    Ref<VLDDocument> drawing = platform::make<VLDDocument>();
    drawing->setGridPair(makeDocumentGridPair(*drawing));
    auto* pair = dynamic_cast<VLDGridPair*>(drawing->gridPair());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->graphicDocument(), drawing.get());
    EXPECT_EQ(pair->majorGrid()->graphicDocument(), drawing.get());
    pair->majorGrid()->setShowsGrid(true);
    pair->setSnapRadiusGrid(5);
    const PlistValue stored = documentDictionaryForDocument(*drawing, false, DocumentSaveSettings{});
    ASSERT_TRUE(stored["VLDGrids"].isDictionary());
    EXPECT_EQ(stored["VLDGrids"], pair->propertyListRepresentation());

    Ref<VLDDocument> opened = platform::make<VLDDocument>();
    opened->setGridPair(makeDocumentGridPair(*opened));
    loadControllerProperties(*opened, stored);
    auto* read = dynamic_cast<VLDGridPair*>(opened->gridPair());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->majorGrid()->showsGrid());
    EXPECT_EQ(read->snapRadiusGrid(), 5);
    // The pair read back must point at the drawing that opened it, not at the one that stored it.
    EXPECT_EQ(read->majorGrid()->graphicDocument(), opened.get());
}

TEST(VLDGridHooks, SnapToGridSwitchesSnapping) {
    Ref<VLDGridPair> pair = VLDGridPair::initDefaultDefault();
    switchSnapToGrid(*pair);
    EXPECT_TRUE(pair->majorGrid()->snapsToGrid());
    switchSnapToGrid(*pair);
    EXPECT_FALSE(pair->majorGrid()->snapsToGrid());
    // While only the minor grid snaps, the command switches grid snapping off.
    pair->minorGrid()->setSnapsToGrid(true);
    // Either grid snapping counts as on: the major grid is off here, yet the call turns the minor
    // one off instead of turning the major one on.
    switchSnapToGrid(*pair);
    EXPECT_FALSE(pair->majorGrid()->snapsToGrid());
    EXPECT_FALSE(pair->minorGrid()->snapsToGrid());
}

} // namespace
