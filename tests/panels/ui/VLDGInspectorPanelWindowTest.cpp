/*
 * Runs the inspector window on a small document and checks that its outline follows edits, opens
 * the right editor and accepts only its own drags. The window is registered both as the shared
 * panel and as the graphic inspector, so changes in the model reach the outline as they happen.
 * Tests find a row by its path from the top, act on the view or its model, and then compare the
 * document with the rows. The order of rows is the reverse of the order in a layer's array: the
 * front graphic is the first row but the last element.
 */
#include "panels/ui/VLDGInspectorPanelWindow.h"

#include "document/DocumentFakes.h"
#include "document/LayerShape.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/ui/QtApplicationEnvironment.h"
#include "images/VLDImage.h"
#include "model/GraphicInspector.h"
#include "model/GraphicTagFake.h"
#include "model/VLDGroup.h"
#include "panels/VLDDataSourceGInspector.h"
#include "panels/VLDGRecord.h"

#include <QAbstractItemModelTester>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

using platform::Ref;

namespace {

// Layer A holds g0, g1, a group of m0 and m1, and a bitmap image; below it the paper layer. The window
// inspects the drawing and hears the model's reports as the program's inspector does.
class InspectorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the source of graphic tags with a counter. A call that wants a number takes
        // two: the first such call stores 1 in the tag and returns "T2". A call with a null
        // pointer takes one, and would return "T1" if it came first.
        tags.emplace([this](std::uint32_t* tag) {
            if (tag)
                *tag = ++issued;
            return "T" + std::to_string(++issued);
        });
        const Ref<VLDLayer> a = namedLayer("A", VLDLayer::kLayerStateActive, {"g0", "g1"});
        group = platform::make<VLDGroup>();
        group->setGroupArray({layerShape(platform::makeRect(0, 0, 10, 10), "m0"),
                              layerShape(platform::makeRect(20, 0, 10, 10), "m1")});
        group->setGraphicTagString("grp");
        group->invalidateBounds();
        a->addGraphic(group);
        image = platform::make<VLDImage>();
        image->setGraphicTagString("img");
        image->setHiddenBounds(platform::makeRect(40, 40, 20, 20));
        a->addGraphic(image);
        document = documentWithLayers({a, VLDLayer::paperLayer()});
        // The window is made known as panel and inspector before it is given the document, so it
        // can hear reports from then on.
        VLDGInspectorPanel::setSharedPanelController(&window);
        installGraphicInspector(&window);
        window.showVLDGInspectorPanelAction();
        window.setInspectingDocument(document.get());
    }
    void TearDown() override {
        // The document is released first, then both global pointers to the window are cleared,
        // because the window is a member that dies with the fixture. The tag source goes last.
        window.setInspectingDocument(nullptr);
        installGraphicInspector(nullptr);
        VLDGInspectorPanel::setSharedPanelController(nullptr);
        tags.reset();
    }
    // Optional, so that the fake is in force from SetUp() to TearDown() and not for the whole life
    // of the fixture.
    std::optional<GraphicTagFake> tags;

    // Follows the row numbers down from the root, so {0, 2} is the third child of the first row.
    // The walk stays in column 0, where the children hang, and the wanted column is applied at the
    // end.
    QModelIndex rowIndex(std::initializer_list<int> path, int column = 0) const {
        QModelIndex index;
        for (const int row : path)
            index = window.outlineView()->model()->index(row, 0, index);
        return index.siblingAtColumn(column);
    }
    // The row is selected before the signal, as a real double click would do it.
    void doubleClick(const QModelIndex& index) {
        window.outlineView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        Q_EMIT window.outlineView()->doubleClicked(index);
    }
    QDialog* editor() const { return window.nameChangeDialog(); }
    // There is no dialog until a row has opened one, so the pointer is tested before the
    // visibility.
    bool editorOpen() const { return editor() && editor()->isVisible(); }

    FakeLayerAppHooks layerAppHooks;
    FakeDocumentAppHooks services;
    std::uint32_t issued = 0;
    Ref<VLDGroup> group;
    Ref<VLDImage> image;
    Ref<VLDDocument> document;
    // Declared last and so destroyed first, while the document and the hooks still exist.
    VLDGInspectorPanelWindow window;
};

} // namespace

TEST_F(InspectorWindowTest, TheOutlineStaysAConsistentModelThroughEdits) {
    // The tester listens to the model's signals and, in Fatal mode, ends the program at the first
    // inconsistency. The edits below are therefore checked even where no expectation follows them.
    QAbstractItemModelTester tester(window.outlineView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Repeated after each edit, so that the rows below new or changed parents are opened and the
    // tester sees them too.
    window.outlineView()->expandAll();
    VLDLayer& layer = *document->layerWithName("A");
    // Added and removed graphics, and a member regrouped into another group by a drop.
    document->addGraphic(layerShape(platform::makeRect(5, 5, 5, 5), "g2"));
    window.outlineView()->expandAll();
    // The reference is taken before the removal, so the graphic stays alive while the document
    // lets go of it. It is g0, the first element and therefore the backmost.
    document->removeGraphic(Ref<VLDGraphic>::retaining(layer.layerGraphics().front().get()));
    window.outlineView()->expandAll();
    VLDDataSourceGInspector source;
    source.setRootGRecord(window.rootGRecord());
    VLDGRecord* layerRow = window.rootGRecord()->gPropertyChildAtIndex(0);
    VLDGRecord* groupRow = nullptr;
    VLDGRecord* plain = nullptr;
    // Rows are recognised by the graphic they stand for, not by position, as the edits above have
    // shifted them. The plain row is the first one that is neither the group nor the image.
    for (std::size_t i = 0; i < layerRow->childRecordCount(); ++i) {
        VLDGRecord* row = layerRow->gPropertyChildAtIndex(i);
        if (row->targetGraphic() == group.get())
            groupRow = row;
        else if (!plain && row->targetGraphic() != image.get())
            plain = row;
    }
    ASSERT_TRUE(groupRow && plain);
    // The data goes straight to the data source, without the view. Index -1 means onto the group
    // itself and not between its members.
    ASSERT_TRUE(source.acceptDrop(source.writeItems({plain}), groupRow, -1));
    EXPECT_EQ(group->groupArray().size(), 3u);
    window.outlineView()->expandAll();
    // Layer A began with four rows, gained g2, lost g0 and gave one graphic to the group: 4 + 1 -
    // 1 - 1 = 3.
    EXPECT_EQ(window.outlineView()->model()->rowCount(rowIndex({0})), 3);
}

TEST_F(InspectorWindowTest, ADoubleClickOpensTheEditorTheRowAllows) {
    // Rows of layer A from the front: the image, the group, g1, g0.
    const int property2 = 3;
    doubleClick(rowIndex({1}, property2));
    EXPECT_FALSE(editor()) << "the paper layer keeps its name";

    // The same column opens different editors: the image row edits its link, while the plain
    // graphic below edits its name.
    doubleClick(rowIndex({0, 0}, property2));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(window.nameChangeLabel()->text(), QStringLiteral("xlink:href"));
    editor()->reject();
    EXPECT_EQ(image->gPropertyForKey(VLDGraphic::kGPropertyProperty2), std::nullopt)
        << "a cancelled link editor changes nothing";

    doubleClick(rowIndex({0, 2}, property2));
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(window.nameChangeLabel()->text(), QStringLiteral("Name:"));
    window.nameChangeField()->setText(QStringLiteral("Post"));
    editor()->accept();
    // Row 2 of four graphics is element 4 - 1 - 2 = 1 of the array, which is g1. The new name must
    // show in the document and, through the model, in column 1 of the row.
    EXPECT_EQ(document->layerWithName("A")->layerGraphics()[1]->nameGraphic(), "Post");
    EXPECT_EQ(window.outlineView()->model()->data(rowIndex({0, 2}, 1)).toString(), QStringLiteral("Post"));
}

TEST_F(InspectorWindowTest, RowsDropOnlyFromThisOutline) {
    QAbstractItemModel* model = window.outlineView()->model();
    const QModelIndex layer = rowIndex({0});
    const QModelIndex g1 = rowIndex({0, 2});
    std::unique_ptr<QMimeData> own(model->mimeData({g1}));
    ASSERT_TRUE(own);
    // Row and column -1 with a parent mean a drop onto the layer's row itself.
    EXPECT_TRUE(model->canDropMimeData(own.get(), Qt::MoveAction, -1, -1, layer));
    // The same bytes from elsewhere (another program's drag of the type) are not read.
    QMimeData foreign;
    // Copies each format byte for byte, so the two objects differ in identity and not in content.
    for (const QString& format : own->formats())
        foreign.setData(format, own->data(format));
    EXPECT_FALSE(model->canDropMimeData(&foreign, Qt::MoveAction, -1, -1, layer));
    // The drop is tried as well as the question, because dropMimeData() can be called without
    // canDropMimeData() and has to refuse by itself.
    EXPECT_FALSE(model->dropMimeData(&foreign, Qt::MoveAction, -1, -1, layer));
}
