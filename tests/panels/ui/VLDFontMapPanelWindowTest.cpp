/*
 * Edits a font map through its window: rows are added, moved by drag data, given a character map,
 * and read back from the stored set. The window works on a VLDFontMapController and on the active
 * font map set, so the set is made active before the window is built. Widget changes made by code
 * do not emit the signals of user input, and the tests therefore emit them after each change.
 */
#include "panels/ui/VLDFontMapPanelWindow.h"

#include "exchange/fontmaps/FontMapTestSupport.h"
#include "foundation/ui/QtApplicationEnvironment.h"

#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "foundation/VLDLocalization.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FontMapPanelWindowTest : public SupportFolderTest {
protected:
    // The base fixture goes first, then the set is loaded and made active, then the window is
    // built on both. TearDown() runs in the opposite order, so the window is gone before the
    // active set is cleared.
    void SetUp() override {
        SupportFolderTest::SetUp();
        setActiveFontMapSet(loadFontMapSetNamed(std::string("Default")));
        window = std::make_unique<VLDFontMapPanelWindow>(panel);
    }
    void TearDown() override {
        window.reset();
        setActiveFontMapSet(nullptr);
        SupportFolderTest::TearDown();
    }
    // Types a mapped name, picks a system font and presses Add, as the user does.
    void addRow(const QString& mapped, int fontIndex) {
        // Neither setText() nor setCurrentIndex() emits the signal for a user's action, so
        // textEdited() and activated() follow by hand. Without them the Add button would be
        // pressed on values that the controller has not been told about.
        window->mappedFontField()->setText(mapped);
        Q_EMIT window->mappedFontField()->textEdited(mapped);
        window->osxFontPopUp()->setCurrentIndex(fontIndex);
        Q_EMIT window->osxFontPopUp()->activated(fontIndex);
        window->addRecordButton()->click();
    }

    // The window is built on this controller, so it is declared first and outlives it.
    VLDFontMapController panel;
    std::unique_ptr<VLDFontMapPanelWindow> window;
};

} // namespace

TEST_F(FontMapPanelWindowTest, TheWindowEditsRowsAndTakesDropsOnlyBetweenThem) {
    // addRow() picks system font 0, so the pop-up must offer at least one.
    ASSERT_GE(window->osxFontPopUp()->count(), 1);
    addRow(QStringLiteral("Frutiger"), 0);
    addRow(QStringLiteral("Univers"), 0);
    QAbstractItemModel* rows = window->rowsTable()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(1, 1).data().toString(), QStringLiteral("Univers"));
    // The entered row exactly: nothing to add, and the button says it would replace.
    EXPECT_FALSE(window->addRecordButton()->isEnabled());
    EXPECT_EQ(window->addRecordButton()->text().toStdString(), localizedAppString("Replace"));

    // The drag holds both cells of row 1, as selecting the whole row would. mimeData() gives its
    // result to the caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> dragged(rows->mimeData({rows->index(1, 0), rows->index(1, 1)}));
    ASSERT_TRUE(dragged);
    // In Qt's drop convention, row -1 with a valid parent means onto that item, which is refused.
    // Row 0 with no parent means the gap above the first row, which is accepted.
    EXPECT_FALSE(rows->canDropMimeData(dragged.get(), Qt::CopyAction, -1, -1, rows->index(0, 0)));
    EXPECT_TRUE(rows->canDropMimeData(dragged.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    ASSERT_TRUE(rows->dropMimeData(dragged.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    EXPECT_EQ(rows->index(0, 1).data().toString(), QStringLiteral("Univers"));
    // The drop moves the row although the action is a copy: "Univers" is now first and the count
    // is still 2, not 3.
    EXPECT_EQ(rows->rowCount(), 2);
    // The move was written to the set's file.
    const platform::Ref<VLDFontMapSet> stored = loadFontMapSetNamed(std::string("Default"));
    EXPECT_EQ(stored->fontMapWithFileType(kDocumentTypeSVG, kFontMapDirectionImport)
                  ->fontMapRecords()
                  .front()
                  ->mappedNameFontMap(),
              "Univers");

    // Another file type shows its own, empty, map.
    window->fileTypePopUp()->setCurrentText(QStringLiteral("pdf"));
    Q_EMIT window->fileTypePopUp()->activated(window->fileTypePopUp()->currentIndex());
    EXPECT_EQ(rows->rowCount(), 0);
}

// The character-map pop-up ends in the preview item: titled after the entered row's font and enabled
// only while the row has a map.
TEST_F(FontMapPanelWindowTest, ThePreviewItemFollowsTheEnteredRowsMap) {
    ASSERT_GE(window->osxFontPopUp()->count(), 1);
    addRow(QStringLiteral("Symbol"), 0);
    QComboBox* maps = window->characterMapPopUp();
    // The preview is found as the last item, whatever the number of maps, and its enabled state is
    // read from the model's flags.
    const auto previewEnabled = [maps] {
        return maps->model()->index(maps->count() - 1, 0).flags().testFlag(Qt::ItemIsEnabled);
    };
    EXPECT_FALSE(previewEnabled());
    const int symbol = maps->findText(QStringLiteral("Symbol"));
    // Item 0 is the choice of no map, as the end of the test shows, so a real map must come after
    // it. findText() gives -1 if there is none, which fails here too.
    ASSERT_GT(symbol, 0);
    maps->setCurrentIndex(symbol);
    Q_EMIT maps->activated(symbol);
    EXPECT_EQ(panel.focusFontMapRecord()->characterMapName(), "Symbol");
    EXPECT_EQ(maps->currentText(), QStringLiteral("Symbol"));
    EXPECT_TRUE(previewEnabled());
    EXPECT_TRUE(maps->itemText(maps->count() - 1)
                    .startsWith(QString::fromStdString(localizedAppString("Preview") + " -> ") +
                                window->osxFontPopUp()->itemText(0)));
    // Choosing item 0 removes the map from the record, which leaves its name unset and disables
    // the preview again.
    maps->setCurrentIndex(0);
    Q_EMIT maps->activated(0);
    EXPECT_FALSE(panel.focusFontMapRecord()->characterMapName());
    EXPECT_FALSE(previewEnabled());
}
