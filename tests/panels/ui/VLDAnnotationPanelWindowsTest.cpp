/*
 * Works the real Qt windows of the annotation and dimension panels against a fake document and
 * checks that edits reach the selected path and can be undone. A test attaches an annotation to a
 * path, makes that path the selection, loads the window and calls syncPanel to fill the controls.
 * Edits then go through the widgets or the text view, and results are read from the path. Updates
 * of the window after an edit or undo can be deferred, so the tests flush them before reading the
 * controls.
 */
#include "panels/ui/VLDAnnotatePanelWindow.h"
#include "panels/ui/VLDDimensionPanelWindow.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "panels/PanelFakes.h"
#include "panels/PanelGraphicFakes.h"
#include "tools/VLDToolPalettes.h"

#include "platform/AttributedString.h"
#include "platform/UndoManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// A path that agrees to carry a dimension, which the dimension panel test needs for its selection.
class DimensionPath : public VLDBezier {
public:
    bool acceptsDimension() const override { return true; }
};

// The windows are made as in the program, through the palettes' window factory.
class AnnotationPanelWindowsTest : public ::testing::Test {
protected:
    // The factory has to be installed before loadWindow is called, because the panels get their
    // windows from it.
    void SetUp() override { installPanelWindows(); }

    template <typename Window, typename Panel> Window& windowOf(Panel& panel) {
        EXPECT_TRUE(panel.loadWindow());
        auto* window = dynamic_cast<Window*>(panel.window());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Types text into field and ends the edit, as the user does.
    static void type(QLineEdit* field, const char* text) {
        field->setText(QString::fromUtf8(text));
        // In Qt, setText clears the modified flag and does not emit editingFinished. Both are
        // supplied by hand to match an edit made at the keyboard.
        field->setModified(true);
        Q_EMIT field->editingFinished();
    }

    VLDToolPalettes palettes;
    FakeDocument doc;
};

TEST_F(AnnotationPanelWindowsTest, TheAnnotationWindowPassesTypedFieldsAndDroppedTextToThePath) {
    const Ref<FakeSelectionPanel<VLDAnnotatePanel>> panel =
        platform::make<FakeSelectionPanel<VLDAnnotatePanel>>();
    const Ref<VLDBezier> path = squareIn(doc);
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    // The annotation starts hidden so that the test can see the drop turn it on.
    annotation->setAnnotationShow(VLDAnnotation::kShowHide);
    path->setAnnotation(annotation);
    panel->selection = {path};
    auto& window = windowOf<VLDAnnotatePanelWindow>(*panel);
    panel->syncPanel();

    QMimeData rich;
    rich.setData(QStringLiteral("text/rtf"), QByteArray(R"({\rtf1\ansi Along the path})"));
    ASSERT_TRUE(VLDAnnoTextHost::dropMimeData(panel->annotateTextView(), rich));
    // The annotation is fetched from the path again after the change, since an edit may put
    // another object in place of the one set above.
    const auto& changed = static_cast<const VLDAnnotation&>(*path->annotation());
    EXPECT_EQ(changed.annotateText()->utf8String(), "Along the path");
    EXPECT_EQ(changed.annotationShow(), VLDAnnotation::kShowShow);

    type(window.fieldAt(VLDAnnotatePanelWindow::kPosition), "50%");
    EXPECT_DOUBLE_EQ(static_cast<const VLDAnnotation&>(*path->annotation()).annotatePosition(), 50);
    // The field must show the panel's own wording of the value after the edit, not simply the text
    // that was typed.
    EXPECT_EQ(window.fieldAt(VLDAnnotatePanelWindow::kPosition)->text().toStdString(),
              panel->panelState().position.text);

    type(window.fieldAt(VLDAnnotatePanelWindow::kWidth), "");
    EXPECT_DOUBLE_EQ(static_cast<const VLDAnnotation&>(*path->annotation()).annotateWidth(),
                     VLDAnnotation::kDefaultAnnotateWidth)
        << "an empty field is refused";
}

TEST_F(AnnotationPanelWindowsTest, UndoOfTypingSelectsWhereTheEditBeganAndRedoWhereItEnded) {
    const Ref<FakeSelectionPanel<VLDAnnotatePanel>> panel =
        platform::make<FakeSelectionPanel<VLDAnnotatePanel>>();
    const Ref<VLDBezier> path = squareIn(doc);
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view("xy")));
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    path->setAnnotation(annotation);
    panel->selection = {path};
    auto& window = windowOf<VLDAnnotatePanelWindow>(*panel);
    window.show();
    panel->syncPanel();
    ASSERT_TRUE(panel->windowShows());

    VLDAnnoTextView& view = panel->annotateTextView();
    // The caret stands between x and y. Inserting "ab" gives "xaby" and moves the caret from 1 to
    // 1 + 2 = 3, and these are the two positions that undo and redo must restore.
    view.setSelectedRange(platform::makeRange(1, 0));
    // The explicit group makes the insertion one step, so a single undo takes it back whole.
    doc.undo->beginUndoGrouping();
    ASSERT_TRUE(view.readDroppedString("ab"));
    doc.undo->endUndoGrouping();
    EXPECT_EQ(view.string(), u"xaby");
    EXPECT_EQ(view.selectedRange().location, 3u) << "typing leaves the caret after the text";

    ASSERT_TRUE(doc.undo->undo());
    // Undo changes the path at once, but the text view follows in the deferred sync. Without the
    // flush the view could still hold the old text and caret.
    flushDeferredPanelSync();
    EXPECT_EQ(static_cast<const VLDAnnotation&>(*path->annotation()).annotateText()->utf8String(), "xy");
    EXPECT_EQ(view.string(), u"xy");
    EXPECT_EQ(view.selectedRange().location, 1u);
    ASSERT_TRUE(doc.undo->redo());
    flushDeferredPanelSync();
    EXPECT_EQ(view.string(), u"xaby");
    EXPECT_EQ(view.selectedRange().location, 3u);
}

TEST_F(AnnotationPanelWindowsTest, TheDimensionWindowListsReportsAndChangesTheForm) {
    const Ref<FakeSelectionPanel<VLDDimensionPanel>> panel =
        platform::make<FakeSelectionPanel<VLDDimensionPanel>>();
    const Ref<DimensionPath> path = squareIn<DimensionPath>(doc);
    path->setAnnotation(VLDDimension::initDefaultDefault());
    panel->selection = {path};
    auto& window = windowOf<VLDDimensionPanelWindow>(*panel);
    panel->syncPanel();
    EXPECT_EQ(window.showPopup()->count(),
              static_cast<int>(VLDDimension::dimensionReportNameStrings().size()));

    // The entry is looked up by its displayed name, so the test does not depend on the order of
    // the list.
    QComboBox* forms = window.formPopup();
    const int fractions =
        forms->findText(QString::fromStdString(*VLDDimension::dimensionFormName(854, true)));
    ASSERT_GE(fractions, 0);
    // Setting the index in code does not emit textActivated, which Qt keeps for a choice made by
    // the user, so the signal is sent separately.
    forms->setCurrentIndex(fractions);
    Q_EMIT forms->textActivated(forms->itemText(fractions));
    EXPECT_EQ(static_cast<const VLDDimension&>(*path->annotation()).dimensionForm(),
              VLDDimension::kFormFractions);
    // The precision list depends on the form and is refilled by the deferred sync, so it is
    // counted after the flush.
    flushDeferredPanelSync();
    EXPECT_EQ(window.precisionPopup()->count(), 7) << "the fraction precisions";
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(static_cast<const VLDDimension&>(*path->annotation()).dimensionForm(),
              VLDDimension::kFormDecimal);
}

} // namespace
