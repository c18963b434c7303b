#include "app/VLDAppDelegate.h"
#include "document/DocumentLinks.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDWindowConfiguration.h"
#include "platform/CupsPrintingSystem.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/qt/Application.h"
#include "tools/ui/VLDToolPaletteWindows.h"
#include "window/VLDDocumentWindowController.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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

    // An empty untitled drawing on the default page, its rulers shown.
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
    pages->setDisplayRulers(true);
    document->setPagesSpec(pages);
    document->setVLDPrintInfo(platform::make<VLDPrintInfo>());
    document->makeWindowControllers();
    platform::Ref<VLDDocumentWindowController> controller = platform::refCast<VLDDocumentWindowController>(
        platform::Ref<DocumentWindow>::retaining(document->documentWindow()));
    controller->setDocumentConfigDictionary(newDrawingConfiguration());
    VLDAppDelegate::setMainWindowDocumentControllerSource([&controller]() -> VLDDocumentController* {
        return controller && controller->windowIsMain() ? controller.get() : nullptr;
    });

    QMainWindow window;
    window.setWindowTitle("Untitled");
    QMenu* fileMenu = window.menuBar()->addMenu(QObject::tr("&File"));
    QAction* quit = fileMenu->addAction(QObject::tr("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QAction::triggered, &application, [&delegate] { delegate.vmdrawTerminate(); });
    auto* content = new VLDDocumentWindowWidget(controller, platform::makeRect(100, 100, 900, 700));
    window.setCentralWidget(content);
    content->adoptModelFrame();

    // The rest of the launch: stored panel and application states, theme, timers of the launch.
    delegate.applicationDidFinishLaunching();
    window.show();
    showMainToolPalette();
    const int status = application.exec();
    VLDAppDelegate::setMainWindowDocumentControllerSource({});
    delete window.takeCentralWidget();
    controller = nullptr;
    document = nullptr;
    installDocumentServices(nullptr);
    return status;
}
