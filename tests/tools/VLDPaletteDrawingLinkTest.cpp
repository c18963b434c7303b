/*
 * Checks the link that lets the palettes act on whichever drawing is main. The fixture builds a
 * document and its window controller, loads the window by hand and names that controller main,
 * then installs the link into the palettes. The tests press palette actions and read the document
 * or the window's toolbar for the result.
 */
#include "ToolsFixture.h"
#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "tools/VLDPaletteDrawingBridge.h"
#include "tools/VLDZoomPanel.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDWindowToolbar.h"

namespace {

class LinkServices : public FakeDocumentAppHooks {
public:
    // Keeps the controller under its concrete type, since the fixture needs windowDidLoad() and
    // toolbar() from it after the document has asked for its window.
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        made = platform::make<VLDDocumentWindowController>(document);
        return made;
    }
    platform::Ref<VLDDocumentWindowController> made;
};

// A loaded drawing window, main for the application delegate, and the palettes' link to it installed.
class PaletteDrawingLinkTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        document->makeWindowControllers();
        // Works only after makeWindowControllers(), which is what fills services.made.
        services.made->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        app.mainController = services.made.get();
        palettes->installToolsHooks(&link);
    }
    void TearDown() override {
        // mainController is a plain pointer taken from services.made, so it is cleared before that
        // reference is released.
        app.mainController = nullptr;
        document = nullptr;
        services.made = nullptr;
        services.hungControllers.clear();
        ToolsFixture::TearDown();
    }

    LinkServices services;
    platform::Ref<VLDDocument> document;
    VLDPaletteDrawingBridge link;
};

} // namespace

TEST_F(PaletteDrawingLinkTest, TheZoomPaletteZoomsTheMainDrawing) {
    VLDZoomPanel& zoom = palettes->zoomPanel();
    const double before = document->zoomPercent();
    EXPECT_DOUBLE_EQ(zoom.zoomPercent(), before);
    zoom.zoomInAction();
    EXPECT_DOUBLE_EQ(document->zoomPercent(), before * 2);

    link.setCalibrationSource([] { return 101.6; });
    EXPECT_DOUBLE_EQ(link.mainDrawing()->screenCalibrationZoomPercent(), 101.6);

    app.mainController = nullptr;
    EXPECT_EQ(link.mainDrawing(), nullptr);
    // The link looks up the main controller at each call, so this press reaches no document: the
    // zoom stays at twice the starting value rather than four times it.
    zoom.zoomInAction();
    EXPECT_DOUBLE_EQ(document->zoomPercent(), before * 2) << "no drawing is main";
}

TEST_F(PaletteDrawingLinkTest, SelectionTapeAndToolbarOfTheMainDrawing) {
    VLDPaletteDrawing* drawing = link.mainDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->selectedGraphicCount(), 0u);
    EXPECT_EQ(drawing->selectableGraphicCount(), 0u);
    EXPECT_FALSE(drawing->tapeCursorActive());
    EXPECT_EQ(drawing->cursorMode(), 0);
    services.made->toolbar()->setSelectedItemIdentifier("ColorPicker");
    drawing->clearToolbarSelection();
    EXPECT_TRUE(services.made->toolbar()->selectedItemIdentifier().empty());
}
