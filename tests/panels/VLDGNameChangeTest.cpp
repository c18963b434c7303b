/*
 * Runs the name editor on a real drawing with the inspector panel open, and checks the model, the
 * row texts and the undo stack afterwards. Renaming registers its panel as the shared one, and its
 * rename helper opens the editor on a record, types a text and presses OK. Tests fetch rows again
 * after an edit, because the refresh may have replaced their records. The same editor also changes
 * an image's link, so the call that opens it decides which property is written.
 */
#include "panels/VLDGNameChange.h"

#include "panels/InspectorFixtures.h"
#include "panels/VLDGRecord.h"

#include "images/VLDImage.h"
#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Refusals of names are counted where they would show: on the inspector's window.
class InspectorSheet : public SheetWindow {
public:
    void beginSheetWithAlert(const Ref<platform::Alert>& alert) override {
        ++alerts;
        shown = alert;
    }
    int alerts = 0;
    Ref<platform::Alert> shown;
};

// The panel is registered in a static slot, so one instance may live at a time. The drawing is the
// first member and is therefore destroyed last.
struct Renaming {
    InspectorDrawing drawing;
    FakeInspectorOutline outline;
    VLDGInspectorPanel panel;
    InspectorSheet sheet;

    Renaming() {
        panel.setOutline(&outline);
        VLDGInspectorPanel::setSharedPanelController(&panel);
        panel.showVLDGInspectorPanelAction();
        panel.setInspectingDocument(drawing.document.get());
    }
    ~Renaming() {
        panel.setInspectingDocument(nullptr);
        // Without this reset the static slot would still point at a destroyed panel when the next
        // test runs.
        VLDGInspectorPanel::setSharedPanelController(nullptr);
    }
    VLDGRecord* layerRow(std::size_t index) const {
        return panel.rootGRecord()->gPropertyChildAtIndex(index);
    }
    VLDGNameChange& editor() { return panel.getNameChangeController(); }
    // The text is set after opening, since opening loads the record's current text into the field.
    void rename(VLDGRecord& record, std::string text) {
        editor().runGNameChangeWithGRecord(record);
        editor().setValueText(std::move(text));
        editor().okGNameChangeButton(&sheet);
    }
};

} // namespace

TEST(VLDGNameChange, NamesComeAndGoThroughTheEditor) {
    Renaming r;
    VLDGRecord* row = r.layerRow(0)->gPropertyChildAtIndex(0);
    r.editor().runGNameChangeWithGRecord(*row);
    EXPECT_EQ(r.editor().titleText(), "Name:");
    // The graphic has no name yet, so the field starts with the text its row shows.
    EXPECT_EQ(r.editor().valueText(), "Name Here");
    r.editor().setValueText("Door");
    r.editor().okGNameChangeButton(&r.sheet);
    EXPECT_EQ(r.drawing.graphic("A", 4).nameGraphic(), "Door");
    EXPECT_EQ(r.editor().gRecord(), nullptr) << "the editor closed";
    // An empty text takes the name away again.
    row = r.layerRow(0)->gPropertyChildAtIndex(0);
    r.rename(*row, "");
    EXPECT_EQ(r.drawing.graphic("A", 4).nameGraphic(), std::nullopt);
    EXPECT_EQ(r.layerRow(0)->gPropertyChildAtIndex(0)->gPropertyForKey(VLDGraphic::kGPropertyName),
              "Name Here");
}

TEST(VLDGNameChange, ALayerKeepsItsNameWhenAnotherLayerHasIt) {
    Renaming r;
    r.rename(*r.layerRow(0), "B");
    EXPECT_EQ(r.drawing.layer("A").layerName(), "A");
    ASSERT_EQ(r.sheet.alerts, 1) << "the refusal shows on the inspector";
    EXPECT_EQ(r.sheet.shown->messageText(), "Invalid Layer Name");
    EXPECT_EQ(r.layerRow(0)->gPropertyForKey(VLDGraphic::kGPropertyName), "A");
    EXPECT_EQ(r.drawing.document->undoManager()->canUndo(), false) << "nothing to undo";
}

TEST(VLDGNameChange, ACancelledLinkEditorChangesNothing) {
    Renaming r;
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setGraphicTagString("img");
    // Lands on top of the active layer A and becomes its row 0 once the report that follows has
    // rebuilt the rows.
    r.drawing.document->addGraphic(image);
    r.panel.invalidateRecords(r.drawing.document.get(), &r.drawing.layer("A"), nullptr, {}, true);
    VLDGRecord* row = r.layerRow(0)->gPropertyChildAtIndex(0);
    ASSERT_EQ(row->targetGraphic(), image.get());
    r.editor().runGProperty2ChangeWithGRecord(*row);
    EXPECT_EQ(r.editor().titleText(), "xlink:href");
    r.editor().setValueText("plan.png");
    r.editor().cancelGNameChangeButton();
    EXPECT_EQ(image->gPropertyForKey(VLDGraphic::kGPropertyProperty2), std::nullopt);
    // Opened for the name, the same editor has to switch its title back from the link.
    r.editor().runGNameChangeWithGRecord(*row);
    EXPECT_EQ(r.editor().titleText(), "Name:");
    r.editor().cancelGNameChangeButton();

    r.editor().runGProperty2ChangeWithGRecord(*row);
    r.editor().setValueText("plan.png");
    r.editor().okGNameChangeButton(&r.sheet);
    // The text read back leaves out the extension: plan.png gives plan.
    EXPECT_EQ(image->gPropertyForKey(VLDGraphic::kGPropertyProperty2), "plan");
}

TEST(VLDGNameChange, ARenameIsOneUndoStepNamedAfterTheCommand) {
    struct Case {
        const char* row;
        std::size_t layer;
        bool graphic;
    };
    for (const Case c : {Case{"layer", 1, false}, Case{"graphic", 0, true}}) {
        Renaming r;
        platform::UndoManager& undo = *r.drawing.document->undoManager();
        VLDGRecord* row = c.graphic ? r.layerRow(c.layer)->gPropertyChildAtIndex(0) : r.layerRow(c.layer);
        VLDGraphic& graphic = r.drawing.graphic("A", 4);
        VLDLayer& layer = r.drawing.layer("B");
        // Returns a copy, so before keeps the old name through the rename.
        const auto name = [&] { return c.graphic ? graphic.nameGraphic() : layer.layerName(); };
        const std::optional<std::string> before = name();
        // One group around the edit, so a single undo must take back everything the rename
        // registered.
        undo.beginUndoGrouping();
        r.rename(*row, "Doors");
        undo.endUndoGrouping();
        EXPECT_EQ(name(), "Doors") << c.row;
        EXPECT_EQ(undo.undoActionName(), "Rename") << c.row;
        ASSERT_TRUE(undo.undo()) << c.row;
        EXPECT_EQ(name(), before) << c.row;
        // In the graphic case this reads the parent layer, whose name A did not change; the
        // graphic's own row is read below.
        EXPECT_EQ(r.layerRow(c.layer)->gPropertyForKey(VLDGraphic::kGPropertyName), c.graphic ? "A" : "B")
            << "the rows show the old name again";
        if (c.graphic) {
            EXPECT_EQ(r.layerRow(0)->gPropertyChildAtIndex(0)->gPropertyForKey(VLDGraphic::kGPropertyName),
                      "Name Here");
        }
        ASSERT_TRUE(undo.redo()) << c.row;
        EXPECT_EQ(name(), "Doors") << c.row;
    }
}
