#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDDrawingMenuLinks.h"
#include "app/VLDMainMenu.h"
#include "app/VLDRepeatCommand.h"
#include "app/VLDShellActionRouter.h"
#include "app/VLDShellDocuments.h"
#include "app/VLDShellSaving.h"
#include "canvas/CanvasRepeat.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentLinks.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDWindowConfiguration.h"
#include "platform/CupsPrintingSystem.h"
#include "platform/Menu.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UndoManager.h"
#include "platform/qt/Application.h"
#include "platform/qt/MenuBar.h"
#include "tools/VLDPaletteLinks.h"
#include "tools/ui/VLDToolPaletteWindows.h"
#include "window/VLDDocumentWindowController.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include <QMainWindow>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// What documents ask of the application until the shell's document controller takes this over: a window
// controller of our own for each drawing, the application's default settings, and no grid pair, cursor
// readout, duplication or panels yet.
class EntryDocumentServices : public DocumentServices {
public:
    NewDocumentSettings newDocumentSettings() override { return {}; }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        return platform::make<VLDDocumentWindowController>(document);
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override { return nullptr; }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument&) override { return nullptr; }
    VLDDeferredSyncTarget* gridPanel() override { return nullptr; }
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>& controller) override {
        hung.push_back(controller);
    }
    platform::PlistValue panelStatesLayout() override { return {}; }
    void restorePanelStatesLayout(const platform::PlistValue&) override {}
    void duplicateDocument(VLDDocument&, std::function<void(bool)> completion) override { completion(false); }
    void restoreMainWindowAfterDuplicate(const platform::PlistValue&) override {}
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) override {
        const std::uint32_t made = nextTag++;
        if (tag)
            *tag = made;
        return std::to_string(made);
    }
    void countCreatedGraphic() override {}

private:
    std::vector<platform::Ref<DocumentWindow>> hung;
    std::uint32_t nextTag = 1;
};

// The window configuration of a new drawing by the application's mode, on the screens there are now.
platform::PlistValue newDrawingConfiguration() {
    NewDrawingEnvironment environment;
    environment.screens.mainVisibleFrame = platform::Screen::mainScreenVisibleFrame();
    for (const platform::Rect& frame : platform::Screen::screenFrames())
        environment.screens.visibleFrames.push_back(frame);
    return newDrawingWindowConfigDictionary(environment);
}

// The drawing view's repeatable commands reach the Edit menu's Repeat item.
class EntryCanvasRepeat : public CanvasRepeat {
public:
    explicit EntryCanvasRepeat(VLDRepeatCommand& repeat) : repeat(repeat) {}
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName) override {
        repeat.logRepeatWithViewAction(action, enableQuery, menuName);
    }

private:
    VLDRepeatCommand& repeat;
};

// The open drawing as the shell's document list shows it to the menus.
class EntryShellDrawing : public VLDShellDocument {
public:
    explicit EntryShellDrawing(platform::Ref<VLDDocumentWindowController> controller)
        : controller(std::move(controller)) {}
    Kind documentKind() const override { return Kind::drawing; }
    platform::Ref<platform::Object> graphicView() const override {
        return platform::Ref<platform::Object>::retaining(controller->documentView());
    }
    platform::Ref<platform::Object> graphicController() const override { return controller; }
    platform::PlistValue docWindowConfiguratonDictionary() const override {
        return controller->docWindowConfiguratonDictionary();
    }

private:
    platform::Ref<VLDDocumentWindowController> controller;
};

} // namespace

int main(int argc, char** argv) {
    // Before anything can start a thread: timers, deferred calls and completions belong to this one.
    platform::RunLoop::bindMainThread();
    platform::qt::Application application(argc, argv);
    QApplication::setApplicationName("Velonmar");
    // Localised texts and the hooks lower layers ask through, before any window exists.
    VLDAppDelegate::initialize(QCoreApplication::applicationDirPath().toStdString() + "/Resources");
    // Printers and papers come from CUPS.
    platform::installPrintingSystem(&platform::cupsPrintingSystem());
    // Every setting at its default, then the early stored states.
    VLDAppDelegate delegate;
    delegate.hooks().terminate = [] { QApplication::quit(); };
    delegate.applicationWillFinishLaunching();
    EntryDocumentServices services;
    installDocumentServices(&services);
    VLDDocumentWindowController::setUISizeSource(
        [](int index) { return VLDAppDelegate::appUserInterfaceTheme()->uiSize(index); });

    // The drawing named on the command line, or an empty untitled drawing on the default page with its
    // rulers shown.
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    bool opened = false;
    if (argc > 1) {
        platform::Ref<const platform::ErrorInfo> error;
        opened = openDrawing(*document, argv[1], &error);
        if (!opened) {
            std::fprintf(stderr, "velonmar: %s: %s\n", argv[1],
                         error ? error->localizedDescription().c_str() : "cannot be read");
            document = platform::make<VLDDocument>();
        }
    }
    if (!opened) {
        platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(true);
        document->setPagesSpec(pages);
        document->setVLDPrintInfo(platform::make<VLDPrintInfo>());
    }
    document->makeWindowControllers();
    platform::Ref<VLDDocumentWindowController> controller = platform::refCast<VLDDocumentWindowController>(
        platform::Ref<DocumentWindow>::retaining(document->documentWindow()));
    if (!opened)
        controller->setDocumentConfigDictionary(newDrawingConfiguration());
    VLDAppDelegate::setMainWindowDocumentControllerSource([&controller]() -> VLDDocumentController* {
        return controller && controller->windowIsMain() ? controller.get() : nullptr;
    });

    // The menus reach the drawing window and the palettes.
    EntryShellDrawing shellDrawing(controller);
    setOrderedDocumentsSource([&shellDrawing] { return std::vector<VLDShellDocument*>{&shellDrawing}; });
    VLDDrawingMenuLinks drawingMenus(delegate.menus());
    VLDPaletteLinks paletteLinks(delegate.menus());

    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(
        document->fileURL().empty() ? "Untitled"
                                    : std::filesystem::path(document->fileURL()).filename().string()));
    // The menu bar from the menu model; the shell performs the commands it names that are built so far.
    VLDShellActionRouter router;
    router.setAction("vmdrawTerminate:", [&delegate] { delegate.vmdrawTerminate(); });
    router.setAction(
        "undo:", [&document] { document->undoManager()->undo(); },
        [&document] { return document->undoManager()->canUndo(); });
    router.setAction(
        "redo:", [&document] { document->undoManager()->redo(); },
        [&document] { return document->undoManager()->canRedo(); });
    const auto retitle = [&window, &document] {
        if (!document->fileURL().empty())
            window.setWindowTitle(
                QString::fromStdString(std::filesystem::path(document->fileURL()).filename().string()));
    };
    router.setAction("saveDocument:", [&document, retitle] {
        if (saveDrawing(*document, false))
            retitle();
    });
    router.setAction("saveDocumentAs:", [&document, retitle] {
        if (saveDrawing(*document, true))
            retitle();
    });
    // The drawing view's commands act on the window's view.
    VLDDocumentView* view = controller->documentView();
    const auto hasSelection = [view] { return view && !view->selectedGraphics().empty(); };
    const auto onView = [view](void (VLDDocumentView::*command)()) {
        return [view, command] {
            if (view)
                (view->*command)();
        };
    };
    router.setAction("delete:", onView(&VLDDocumentView::deleteSelection), hasSelection);
    router.setAction("selectAll:", onView(&VLDDocumentView::selectAll));
    router.setAction("deselectAll:", onView(&VLDDocumentView::deselectAll));
    router.setAction("dashSelectSpecial:", onView(&VLDDocumentView::dashSelectSpecial));
    router.setAction("arrowSelectSpecial:", onView(&VLDDocumentView::arrowSelectSpecial));
    router.setAction("gradientSelectSpecial:", onView(&VLDDocumentView::gradientSelectSpecial));
    router.setAction("patternSelectSpecial:", onView(&VLDDocumentView::patternSelectSpecial));
    router.setAction("fillSelectSpecial:", onView(&VLDDocumentView::fillSelectSpecial));
    router.setAction("noFillSelectSpecial:", onView(&VLDDocumentView::noFillSelectSpecial));
    EntryCanvasRepeat canvasRepeatItem(delegate.menus().repeat());
    installCanvasRepeat(&canvasRepeatItem);
    platform::Menu::setActionRouter(&router);
    platform::Menu::setMainMenu(buildMainMenu(delegate.menus()));
    platform::qt::installMenuBar(window, platform::Menu::mainMenu());
    auto* content = new VLDDocumentWindowWidget(controller, platform::makeRect(100, 100, 900, 700));
    window.setCentralWidget(content);
    content->adoptModelFrame();

    // The rest of the launch: stored panel and application states, theme, timers of the launch.
    delegate.applicationDidFinishLaunching();
    window.show();
    showMainToolPalette();
    const int status = application.exec();
    VLDAppDelegate::setMainWindowDocumentControllerSource({});
    setOrderedDocumentsSource(nullptr);
    platform::Menu::setActionRouter(nullptr);
    installCanvasRepeat(nullptr);
    delete window.takeCentralWidget();
    controller = nullptr;
    document = nullptr;
    installDocumentServices(nullptr);
    return status;
}
