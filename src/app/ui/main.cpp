#include "app/AboutFaceHooks.h"
#include "app/ApplicationWindowsHooks.h"
#include "app/MainWindowDocumentControllerHooks.h"
#include "app/OrderedDocumentsHooks.h"
#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/VLDAppForeignContent.h"
#include "app/VLDAppMenus.h"
#include "app/VLDCommandLine.h"
#include "app/VLDContextStripCommands.h"
#include "app/VLDDrawerCommands.h"
#include "app/VLDDrawingMenuBridge.h"
#include "app/VLDFontMapShell.h"
#include "app/VLDGridHooks.h"
#include "app/VLDMainMenu.h"
#include "app/VLDNumeratePanel.h"
#include "app/VLDOpenRecentMenu.h"
#include "app/VLDPaletteShellWindows.h"
#include "app/VLDPanelCommandTable.h"
#include "app/VLDPanelCommandTargets.h"
#include "app/VLDRepeatCommand.h"
#include "app/VLDShellCommands.h"
#include "app/VLDShellDocuments.h"
#include "app/VLDShellWindowHooks.h"
#include "app/VLDShellWindows.h"
#include "app/VLDSystemPanelsMenu.h"
#include "app/ui/VLDAboutWindow.h"
#include "app/ui/VLDAppDXFAnalysisBridge.h"
#include "app/ui/VLDDocumentSheets.h"
#include "app/ui/VLDDocumentWindows.h"
#include "app/ui/VLDHudMessageWindow.h"
#include "app/ui/VLDMenuKeysWindow.h"
#include "app/ui/VLDPaletteArrangementShell.h"
#include "app/ui/VLDPreferencesWindow.h"
#include "app/ui/VLDSpellingPanelWindow.h"
#include "app/ui/VLDWindowMenuCommands.h"
#include "attributes/VLDArrowShape.h"
#include "canvas/CanvasRepeat.h"
#include "canvas/CanvasTransMorphHooks.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "document/LayerHooks.h"
#include "document/SVGDocumentWriteHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/ui/VLDPrintAccy.h"
#include "exchange/dxf/model/DXFArrowHooks.h"
#include "exchange/export/ExportSettingsRecordHooks.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"
#include "exchange/svg/VLDSVGKeywordStrings.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "exchange/ui/VLDExportAccessoryView.h"
#include "foundation/HelpBookHooks.h"
#include "foundation/SystemHelpers.h"
#include "images/pdf/VLDPDFCapture.h"
#include "library/VLDLibDocument.h"
#include "library/VLDQuickKeyController.h"
#include "library/VLDQuickKeyStore.h"
#include "library/VLDUserTool.h"
#include "library/VLDUserToolPalettes.h"
#include "library/ui/VLDQuickKeyWindow.h"
#include "library/ui/VLDUserToolsEditorWindow.h"
#include "model/GraphicDocument.h"
#include "model/GraphicInspector.h"
#include "model/GraphicTagGenerator.h"
#include "panels/LibraryPropertyDragHooks.h"
#include "panels/MainWindowDocumentHooks.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDAttributeViewController.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDNamedListFiles.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPanelCommands.h"
#include "panels/VLDScalePanel.h"
#include "panels/VLDTransMorphPanel.h"
#include "panels/VLDTransferPanels.h"
#include "panels/fontmaps/VLDFontMapController.h"
#include "panels/ui/VLDFontMapPanelWindow.h"
#include "panels/ui/VLDGInspectorPanelWindow.h"
#include "panels/ui/VLDPInfoPanelWindow.h"
#include "panels/ui/VLDPagesPanelWindow.h"
#include "panels/ui/VLDPanelWindow.h"
#include "platform/Alert.h"
#include "platform/CupsPrintingSystem.h"
#include "platform/DoubleClickInterval.h"
#include "platform/DrawingHeap.h"
#include "platform/Menu.h"
#include "platform/RecentDocuments.h"
#include "platform/RunLoop.h"
#include "platform/qt/Application.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/PrintAccessoryViewHooks.h"
#include "platform/qt/PrintDialog.h"
#include "platform/qt/SaveAccessoryViewHooks.h"
#include "platform/qt/SingleInstance.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDMenuTags.h"
#include "preferences/VLDShellActionRouter.h"
#include "tools/VLDInstantAlphaTool.h"
#include "tools/VLDPaletteBridge.h"
#include "tools/VLDQuickKeys.h"
#include "tools/VLDTape.h"
#include "tools/VLDTapeTool.h"
#include "tools/VLDToolPaletteCommands.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolbarToolPalettes.h"
#include "tools/ui/VLDTapeReadoutWindows.h"
#include "tools/ui/VLDToolPaletteWindows.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDToolbarItem.h"
#include "window/WindowUISizeHooks.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QStyleHints>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// PDF conversions follow the application's auto-combine-text setting and warn on the drawing's window.
class AppPDFConversionHooks final : public PDFConversionHooks {
public:
    explicit AppPDFConversionHooks(VLDAppDelegate& delegate) : delegate(delegate) {}
    ~AppPDFConversionHooks() override { installPDFConversionHooks(nullptr); }
    bool autoCombineText() const override { return delegate.settings().autoCombineText; }
    void reportFontsNotFound(GraphicDocument* document, const std::vector<VLDMissingFont>& names) override {
        auto* drawing = dynamic_cast<VLDDocument*>(document);
        if (auto* window =
                drawing ? dynamic_cast<VLDDocumentWindowController*>(drawing->documentWindow()) : nullptr)
            window->warnSomeFontsNotFound(names);
    }
    bool recordFontConversions() const override { return VLDFontMapController::sharedPanelVisible(); }
    // The convert command places the converted graphics in the drawing after the conversion returns: the
    // analysis sheet looks at the drawing's fonts once they are there.
    void fontConversionsRecorded(GraphicDocument* document) override {
        auto* drawing = dynamic_cast<VLDDocument*>(document);
        if (!drawing)
            return;
        platform::RunLoop::main().performLater(drawing, "analysePDFFonts", [drawing] {
            if (!drawing->isClosed() && VLDFontMapController::sharedPanelVisible())
                VLDFontMapController::sharedPanelController().syncFontMapPanelWithFileType(
                    kDocumentTypePDF, kFontMapDirectionImport, drawing);
        });
    }

private:
    VLDAppDelegate& delegate;
};

// The application state under which the settings of the last export are kept.
constexpr std::string_view kExportParametersKey = "ExportParameters.Tobrenn";

// What layers ask of the application: tags from its generator, the scale panel and the inspector's rows
// of a layer.
class EntryLayerAppHooks : public LayerAppHooks {
public:
    explicit EntryLayerAppHooks(VLDGInspectorPanel& panel) : inspector(panel) {}
    std::string newLayerTagString() override { return buildGraphicTagStringSettingTag(nullptr); }
    VLDDeferredSyncTarget* scalePanel() override { return &VLDScalePanel::sharedPanelController(); }
    void invalidateInspectorLayer(LayerDocument* document, VLDLayer& layer) override {
        if (inspector.sharedPanelVisible())
            inspector.invalidateRecords(dynamic_cast<VLDDocument*>(document), &layer, nullptr, {}, true);
    }

private:
    VLDGInspectorPanel& inspector;
};

// What documents ask of the application: a window controller of our own for each drawing, the
// application's default settings, the launch's checks before a drawing is read, a grid pair for each
// drawing, the grids panel, duplication, and no cursor readout or panel layouts yet.
class EntryDocumentAppHooks : public DocumentAppHooks {
public:
    explicit EntryDocumentAppHooks(VLDAppDelegate& delegate) : delegate(delegate) {}

    NewDocumentSettings newDocumentSettings() override {
        NewDocumentSettings settings;
        settings.numerate = platform::Ref<const VLDNumerate>::retaining(defaultNumerate(delegate.settings()));
        settings.displayDetails = delegate.settings().vldDisplayDetails;
        settings.pinGridRefPosition = delegate.settings().pinGridRefPosition;
        return settings;
    }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        return platform::make<VLDDocumentWindowController>(document);
    }
    bool waitWhileReading(const DocumentReadWait& wait) override {
        const VLDAppDocController* documents = delegate.appDocController();
        return !documents || documents->waitWhileReading(wait);
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument& document) override {
        applyGridPairSnapDefaults(delegate.settings());
        return makeDocumentGridPair(document);
    }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument& document) override {
        return platform::make<VLDTape>(&document);
    }
    VLDDeferredSyncTarget* gridPanel() override { return &VLDGridPanel::sharedPanelController(); }
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>& controller) override {
        hung.push_back(controller);
    }
    // The panels' arrangement is the palette layout; none while the palettes are not set up.
    platform::PlistValue panelStatesLayout() override {
        return panelLayouts ? panelLayouts->capturedLayout() : platform::PlistValue();
    }
    void restorePanelStatesLayout(const platform::PlistValue& layout) override {
        if (panelLayouts && layout.isDictionary())
            panelLayouts->applyLayout(layout);
    }
    void setPanelLayouts(VLDPaletteLayoutCommands* commands) { panelLayouts = commands; }
    // Template drawings are bundled like the seed drawings, compressed.
    std::optional<platform::PlistValue> templateDrawing(std::string_view name) override {
        return readSeedDrawing(std::string(name) + ".vmdraw.gz");
    }
    void duplicateDocument(VLDDocument& document, std::function<void(bool)> completion) override {
        platform::Ref<const platform::ErrorInfo> error;
        const bool made = delegate.appDocController()->duplicateDocument(document, &error) != nullptr;
        if (!made && error)
            platform::Alert::alertWithError(*error)->runModal();
        completion(made);
    }
    // The duplicate's window is the main one by now: it takes the original's place, offset, and its layout.
    void restoreMainWindowAfterDuplicate(const platform::PlistValue& configuration) override {
        if (VLDDocument* duplicate = delegate.appDocController()->currentDocument())
            if (auto* controller = dynamic_cast<VLDDocumentWindowController*>(duplicate->documentWindow()))
                controller->restoreAfterDuplicateWithConfigDictionary(configuration);
    }
    // The application's eight-hex-digit tags: they are the graphics' ids in SVG, which reads such an id
    // back as a tag and any other as a name.
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) override {
        return delegate.buildGraphicTagStringSettingTag(tag);
    }
    bool launchInProgress() override { return VLDAppDelegate::launchLoadCheckActive(); }
    bool shiftKeyDown() override {
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    }
    bool printCheckNeeded() override { return delegate.printCheckNeeded(); }
    bool launchLoadCheck(const std::string& path) override { return delegate.launchLoadCheck(path); }
    std::int32_t svgPixelSizeSetting() override { return delegate.settings().svgPixelSize; }
    bool svgPreferEmbeddedGlyphs() override {
        const VLDAppHooks* hooks = appHooks();
        return hooks && hooks->appStateObjectForKey("PreferEmbeddedGlyphs").boolValue();
    }
    bool svgRecordFontConversions() override { return VLDFontMapController::sharedPanelVisible(); }
    std::uint64_t dxfImportStringEncoding() override { return delegate.settings().dxfImportStringEncoding; }
    void documentLostItsFile(VLDDocument& document) override {
        delegate.appDocController()->documentLostItsFile(document);
    }

private:
    VLDAppDelegate& delegate;
    VLDPaletteLayoutCommands* panelLayouts = nullptr;
    std::vector<platform::Ref<DocumentWindow>> hung;
};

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

// Copies follow the application's copy and paste preferences and its opaque-copy setting.
class EntryCopySettings : public CanvasCopySettings {
public:
    explicit EntryCopySettings(VLDAppDelegate& delegate) : delegate(delegate) {}
    platform::Ref<VLDCopyPastePref> copyPastePref(bool hasString, bool hasAttributedString) const override {
        return delegate.vldCopeePastePrefWithString(hasString, hasAttributedString);
    }
    const VLDCopyPastePref& copyPastePref() const override { return VLDAppDelegate::vldCopeePastePref(); }
    bool opaqueCopy() const override { return delegate.settings().opaqueCopy; }

private:
    VLDAppDelegate& delegate;
};

// The View menu's user tools submenu lists the user's tool sets as it opens.
class EntryUserToolsMenu : public platform::MenuDelegate {
public:
    explicit EntryUserToolsMenu(VLDUserToolPalettes& userTools) : userTools(userTools) {}
    void menuNeedsUpdate(platform::Menu& menu) override { userTools.prepareUserToolsMenu(menu); }

private:
    VLDUserToolPalettes& userTools;
};

// What the application delegate asks of the program's windows: the shared panels' submenu checks the
// colour panel while it shows; quitting asks about unsaved drawings first, and the event loop ends once it
// runs, also when the launch only printed.
class EntryShellWindowHooks final : public VLDShellWindowHooks {
public:
    EntryShellWindowHooks(VLDAppDelegate& delegate, VLDAppDocController& documents,
                          VLDDocumentWindows& windows, VLDUserToolPalettes& userTools)
        : delegate(delegate), documents(documents), windows(windows), userTools(userTools) {
        delegate.hooks().windows = this;
    }
    ~EntryShellWindowHooks() {
        if (delegate.hooks().windows == this)
            delegate.hooks().windows = nullptr;
    }
    EntryShellWindowHooks(const EntryShellWindowHooks&) = delete;
    EntryShellWindowHooks& operator=(const EntryShellWindowHooks&) = delete;

    void setupSystemPanelCheckMarkChecking() override {
        if (const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu())
            systemPanelsMenu.setupSystemPanelCheckMarkChecking(*bar,
                                                               [this] { delegate.vldToggleFullScreen(); });
    }
    void terminate() override {
        // The palettes open now reopen at the next launch.
        userTools.userToolsSignalTerminate();
        windows.setTerminating(true);
        documents.terminate(
            [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
        // A cancelled quit leaves the program as it was.
        windows.setTerminating(documents.documents().empty() && documents.libraryDocuments().empty());
    }

private:
    VLDAppDelegate& delegate;
    VLDAppDocController& documents;
    VLDDocumentWindows& windows;
    VLDUserToolPalettes& userTools;
    VLDSystemPanelsMenu systemPanelsMenu;
};

// How long a second start waits for the running program to take its request.
constexpr int kHandOverTimeoutMilliseconds = 3000;
// The name of the running program's socket in the user's runtime folder.
constexpr std::string_view kInstanceSocketName = "velonmar";

// The program's resources: beside the program in the build, under share/velonmar once installed.
std::string resourceFolder() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString beside = programFolder + QStringLiteral("/Resources");
    if (QDir(beside).exists())
        return beside.toStdString();
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/velonmar")).toStdString();
}

std::vector<std::string> pathStrings(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> strings;
    for (const std::filesystem::path& file : files)
        strings.push_back(file.string());
    return strings;
}

// A request of the command line or of a later start: print without a dialog, or open the files as if
// chosen in the Open panel (a new drawing when none are named).
void performLaunchRequest(const VLDLaunchRequest& request, VLDAppDelegate& delegate) {
    VLDAppDocController& documents = *delegate.appDocController();
    if (request.kind == VLDLaunchRequest::Kind::print) {
        delegate.applicationPrintFiles(pathStrings(request.files), platform::PlistValue(), false);
        return;
    }
    if (request.files.empty())
        documents.openUntitledDocumentAndDisplay(nullptr);
    else
        documents.openDocumentsAtPaths(request.files);
}

// The request of the command line; nothing, with the status to exit with, when the program ends here:
// after printing the usage, or for a command line it cannot take.
std::optional<VLDLaunchRequest> launchRequestFromCommandLine(int argc, char** argv, int* exitStatus) {
    std::string problem;
    std::optional<VLDLaunchRequest> request = parseCommandLine(
        std::vector<std::string>(argv + 1, argv + argc), std::filesystem::current_path(), &problem);
    if (!request) {
        std::fprintf(stderr, "velonmar: %s\n%.*s", problem.c_str(),
                     static_cast<int>(kCommandLineUsage.size()), kCommandLineUsage.data());
        *exitStatus = 2;
        return std::nullopt;
    }
    if (request->kind == VLDLaunchRequest::Kind::help) {
        std::fwrite(kCommandLineUsage.data(), 1, kCommandLineUsage.size(), stdout);
        *exitStatus = 0;
        return std::nullopt;
    }
    if (request->kind == VLDLaunchRequest::Kind::version) {
        std::printf("Velonmar %s (build %s)\n", velonmarVersion().c_str(), velonmarBuild().c_str());
        *exitStatus = 0;
        return std::nullopt;
    }
    return request;
}

// Qt ends the program when it reaches no display (none named, or one that does not answer): the user is
// told in a sentence and the program exits as a failed command, rather than aborting.
void exitWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    std::fprintf(stderr,
                 "velonmar: this program needs a display to draw on, and none could be reached; start it "
                 "in a desktop session (DISPLAY or WAYLAND_DISPLAY names the display).\n");
    std::fflush(stderr);
    std::_Exit(1);
}

// Exports start from the settings of the last export, which each export records again.
void installExportSettings() {
    if (const platform::PlistValue stored = VLDAppDelegate::appStateObjectForKey(kExportParametersKey);
        stored.isDictionary())
        VLDExport::applicationExport()->loadPropertyListRepresentation(stored);
    struct AppExportSettingsRecord : ExportSettingsRecordHooks {
        void recordExportSettings(const platform::PlistValue& list) override {
            VLDAppDelegate::recordAppState(list, kExportParametersKey);
        }
    };
    static AppExportSettingsRecord settingsRecord;
    installExportSettingsRecordHooks(&settingsRecord);
    installExportAccessoryView();
}

// Later starts hand their files over to this program.
void listenToLaterStarts(platform::qt::SingleInstance& instance, VLDAppDelegate& delegate,
                         VLDDocumentWindows& windows) {
    if (!instance.listen([&delegate, &windows](const std::string& message) {
            if (const std::optional<VLDLaunchRequest> handed = decodeLaunchRequest(message)) {
                performLaunchRequest(*handed, delegate);
                if (QMainWindow* front = windows.frontWindow()) {
                    front->raise();
                    front->activateWindow();
                }
            }
        }))
        std::fprintf(stderr, "velonmar: later starts cannot hand their files to this one\n");
}

// The shared page setup panel, while it shows, inspects the drawing the user works in.
void followFrontDrawing(VLDPInfoPanelWindow& pageSetup, VLDAppDocController& documents) {
    VLDPInfoPanel::setSharedPanelController(&pageSetup);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &pageSetup, [&pageSetup, &documents] {
        VLDDocument* front = documents.currentDocument();
        if (pageSetup.isPanelVisible() && front != pageSetup.inspectedDocument())
            pageSetup.setInspectedDocument(front);
    });
}

// The shared page layout panel, while it shows, inspects the drawing the user works in.
void followFrontDrawing(VLDPagesPanelWindow& pageLayout, VLDAppDocController& documents) {
    VLDPagesPanel::setSharedPanelController(&pageLayout);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &pageLayout, [&pageLayout, &documents] {
        VLDDocument* front = documents.currentDocument();
        if (pageLayout.isPanelVisible() && front != pageLayout.inspectedDocument())
            pageLayout.setInspectedDocument(front);
    });
}

// The shared graphic inspector follows the drawing the user works in, and the model reports its changes
// to it.
void followFrontDrawing(VLDGInspectorPanelWindow& inspector, VLDAppDocController& documents) {
    VLDGInspectorPanel::setSharedPanelController(&inspector);
    installGraphicInspector(&inspector);
    inspector.setDrawingsSource([&documents] { return documents.documents(); });
    // Queued: the drawings' order follows the focus first.
    QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, &inspector,
        [&inspector, &documents] { inspector.setInspectingDocument(documents.currentDocument()); },
        Qt::QueuedConnection);
}

// A program already running for this user takes the request: true when it did. Otherwise instance is the
// one later starts hand theirs to, where the runtime folder allows one.
bool handedToRunningInstance(const VLDLaunchRequest& request,
                             std::unique_ptr<platform::qt::SingleInstance>& instance) {
    if (const auto socket = platform::qt::SingleInstance::socketPathInRuntimeFolder(kInstanceSocketName)) {
        instance = std::make_unique<platform::qt::SingleInstance>(*socket, kLaunchRequestMaxBytes);
        if (instance->sendToRunningInstance(encodeLaunchRequest(request), kHandOverTimeoutMilliseconds))
            return true;
    }
    return false;
}

// What the shell's lists and the panels ask of the program's drawings and windows.
class EntryWindowHooks final : public OrderedDocumentsHooks,
                               public ApplicationWindowsHooks,
                               public MainWindowDocumentControllerHooks,
                               public MainWindowDocumentHooks {
public:
    EntryWindowHooks(VLDAppDocController& documents, VLDDocumentWindows& windows)
        : documents(documents), windows(windows) {}
    std::vector<VLDShellDocument*> orderedDocuments() const override { return documents.shellDocuments(); }
    // The drawings first, then the tool palettes, which the theme recolours too.
    std::vector<VLDShellWindow*> applicationWindows() const override {
        static VLDPaletteShellWindows palettes;
        std::vector<VLDShellWindow*> list = windows.shellWindows();
        for (VLDShellWindow* palette : palettes.shellWindows(VLDToolPalettes::current()))
            list.push_back(palette);
        return list;
    }
    VLDDocumentController* mainWindowDocumentController() const override {
        return windows.mainWindowDocumentController();
    }
    // The attribute panels follow the drawing the user works in.
    VLDDocument* mainWindowDocument() const override { return documents.currentDocument(); }

private:
    VLDAppDocController& documents;
    VLDDocumentWindows& windows;
};

// The panels' drag icons are live while some open library takes attribute values.
class EntryLibraryPropertyDrag final : public LibraryPropertyDragHooks {
public:
    explicit EntryLibraryPropertyDrag(const VLDAppDelegate& delegate) : delegate(delegate) {}
    bool libraryAcceptsPropertyDrag() const override { return delegate.acceptsPropertyDrag(); }

private:
    const VLDAppDelegate& delegate;
};

// The shell's lists and the panels ask for the drawings and windows through these.
void installWindowHooks(EntryWindowHooks& hooks) {
    installOrderedDocumentsHooks(&hooks);
    installApplicationWindowsHooks(&hooks);
    installMainWindowDocumentControllerHooks(&hooks);
    installMainWindowDocumentHooks(&hooks);
}

// The menu bar from the menu model, its commands performed through router; the user tools submenu lists
// the user's tool palettes, File ▸ Open Recent the files opened and saved last.
void installMainMenu(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                     EntryUserToolsMenu& userToolsMenu, VLDOpenRecentMenu& recentMenu) {
    platform::Menu::setActionRouter(&router);
    platform::Menu::setMainMenu(buildMainMenu(delegate.menus()));
    if (platform::MenuItem* item = platform::Menu::mainMenu()->itemWithTagInTree(kOpenRecentSubmenuTag);
        item && item->submenu())
        item->submenu()->setDelegate(&recentMenu);
    if (platform::MenuItem* item = platform::Menu::mainMenu()->itemWithTagInTree(kUserToolsSubmenuTag);
        item && item->submenu())
        item->submenu()->setDelegate(&userToolsMenu);
}

// A launch that does not only print shows the palettes and panels where they were, loads the user's tool
// palettes and takes the files later starts hand over.
void openWorkspace(VLDAppDelegate& delegate, VLDDocumentWindows& windows, VLDUserToolPalettes& userTools,
                   platform::qt::SingleInstance* instance, VLDPaletteArrangementShell& paletteShell) {
    // Shown by the restore below only when the stored arrangement has it open (or in the first launches).
    installToolPaletteWindows();
    installPanelWindows();
    installUserToolsEditorWindow();
    installQuickKeyWindow();
    paletteShell.restorePanels();
    userTools.loadUserTools();
    if (instance)
        listenToLaterStarts(*instance, delegate, windows);
}

// After the event loop: every hook the launch installed is taken away and every document closed, the
// windows' controllers going while the documents' services are still there.
void tearDownLaunch(VLDAppDocController& documents, VLDDocumentWindows& windows,
                    VLDGInspectorPanelWindow& inspector, VLDAppDelegate& delegate) {
    // The panels' controllers go from here on: nothing captures them any more.
    delegate.hooks().panels = nullptr;
    VLDToolPalettes::current().installUserTools(nullptr);
    installMainWindowDocumentControllerHooks(nullptr);
    installMainWindowDocumentHooks(nullptr);
    installLibraryPropertyDragHooks(nullptr);
    installOrderedDocumentsHooks(nullptr);
    installApplicationWindowsHooks(nullptr);
    platform::Menu::setActionRouter(nullptr);
    installCanvasRepeat(nullptr);
    installCanvasTransMorphHooks(nullptr);
    installCanvasHudMessage(nullptr);
    installApplicationQuickKeyTable(false);
    VLDQuickKeyController::releaseSharedPanelController();
    installFontMapShell(nullptr);
    installCanvasCopySettings(nullptr);
    installCanvasForeignContent(nullptr);
    installTransferPanels(nullptr);
    delegate.hooks().pasteboards = nullptr;
    documents.setDisplay(nullptr);
    documents.setRecentDocuments(nullptr);
    while (VLDDocument* open = documents.currentDocument())
        documents.closeDocument(*open);
    for (VLDLibDocument* library : documents.libraryDocuments())
        documents.closeLibrary(*library);
    platform::qt::installPrintAccessoryViewHooks(nullptr);
    installGraphicInspector(nullptr);
    installLayerAppHooks(nullptr);
    inspector.setInspectingDocument(nullptr);
    inspector.clearWatchRecords();
    VLDGInspectorPanel::setSharedPanelController(nullptr);
    VLDPInfoPanel::setSharedPanelController(nullptr);
    VLDPagesPanel::setSharedPanelController(nullptr);
    // The windows' controllers go while the documents' services are still there.
    installTransferTargetHooks(nullptr);
    windows.deleteWindows();
    installSVGDocumentWriteHooks(nullptr);
    installExportSettingsRecordHooks(nullptr);
    platform::qt::installSaveAccessoryViewHooks(nullptr);
    installDXFAnalysisHooks(nullptr);
    installDXFArrowHooks(nullptr);
    installDocumentAppHooks(nullptr);
    installCanvasAppHooks(nullptr);
    installCanvasApplication(nullptr);
    installTapeTool(false);
    installAttributeBar(false);
    installInstantAlphaTool(false);
    uninstallTapeReadoutWindows();
}

} // namespace

int main(int argc, char** argv) {
    platform::tuneHeapForDrawings();
    // Before anything can start a thread: timers, deferred calls and completions belong to this one.
    platform::RunLoop::bindMainThread();
    // The SVG vocabulary exists before any reader thread or writer can ask for it.
    setUpSVGKeywordStrings();
    // The command line first: asking for the usage, or a command line the program cannot take, needs no
    // display.
    int exitStatus = 0;
    const std::optional<VLDLaunchRequest> request = launchRequestFromCommandLine(argc, argv, &exitStatus);
    if (!request)
        return exitStatus;
    // Printing shows no window, so it needs no display: from a terminal or a job without one it runs on
    // Qt's offscreen platform. A platform the user chose is kept.
    if (request->kind == VLDLaunchRequest::Kind::print && !std::getenv("QT_QPA_PLATFORM") &&
        !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QtMessageHandler ordinaryMessages = qInstallMessageHandler(exitWithoutDisplay);
    platform::qt::Application application(argc, argv);
    qInstallMessageHandler(ordinaryMessages);
    QApplication::setApplicationName("Velonmar");
    QGuiApplication::setDesktopFileName("velonmar");
    QApplication::setQuitOnLastWindowClosed(false);
    // A program already running for this user takes the request; this start ends.
    std::unique_ptr<platform::qt::SingleInstance> instance;
    if (handedToRunningInstance(*request, instance))
        return 0;

    // Localised texts and the hooks lower layers ask through, before any window exists.
    VLDAppDelegate::initialize(resourceFolder());
    setFactoryQuickKeysFolder(resourceFolder());
    installApplicationVersionTexts(velonmarVersion(), velonmarBuild());
    setToolbarImageFolder(resourceFolder() + "/Toolbar");
    // Printers and papers come from CUPS.
    platform::installPrintingSystem(&platform::cupsPrintingSystem());
    // Every setting at its default, then the early stored states; the document controller.
    VLDAppDelegate delegate;
    delegate.applicationWillFinishLaunching();
    VLDAppDocController& documents = *delegate.appDocController();
    EntryDocumentAppHooks services(delegate);
    installDocumentAppHooks(&services);
    VLDAppCanvasBridge canvasHooks;
    installCanvasAppHooks(&canvasHooks);
    VLDAppCanvasApplication canvasApplication;
    installCanvasApplication(&canvasApplication);
    // The trackpad's scale and rotate gestures on a selection go through the transform/morph panel.
    installCanvasTransMorphHooks(&VLDTransMorphPanel::sharedPanelController());
    // Drawings saved as SVG are written by our own SVG writer.
    struct ProgramSVGWriter : SVGDocumentWriteHooks {
        bool writeSVGDocument(const VLDDocument& document, platform::PlistData* data) override {
            return svgDataForDocument(document, data);
        }
    };
    static ProgramSVGWriter svgWriter;
    installSVGDocumentWriteHooks(&svgWriter);
    installExportSettings();
    // PDF conversions follow the auto-combine-text setting and warn on the drawing's window about the
    // fonts they did not find.
    AppPDFConversionHooks pdfConversion(delegate);
    installPDFConversionHooks(&pdfConversion);
    struct AppUISizeHooks : WindowUISizeHooks {
        double uiSize(int index) const override {
            return VLDAppDelegate::appUserInterfaceTheme()->uiSize(index);
        }
    };
    static AppUISizeHooks uiSizes;
    installWindowUISizeHooks(&uiSizes);
    VLDDocumentWindows windows(documents);
    documents.setDisplay(&windows);
    EntryWindowHooks windowHooks(documents, windows);
    installWindowHooks(windowHooks);
    // A DXF drawing shows its analysis sheet over its window once it has been read.
    VLDAppDXFAnalysisBridge dxfAnalysis(delegate, windows);
    installDXFAnalysisHooks(&dxfAnalysis);
    // DXF dimension styles may name their arrowheads after the user's named arrow shapes.
    struct AppDXFArrowHooks : DXFArrowHooks {
        std::vector<platform::Ref<const VLDArrowShape>> currentArrowShapes() override {
            const auto* shapes = VLDArrowPanel::formController().currentArrowShapes();
            return shapes ? *shapes : std::vector<platform::Ref<const VLDArrowShape>>();
        }
    } dxfArrows;
    installDXFArrowHooks(&dxfArrows);
    // The panels' and sheets' Help buttons open the manual, the program's help book, at their section.
    struct ProgramHelpBook : HelpBookHooks {
        explicit ProgramHelpBook(VLDAppDelegate& delegate) : delegate(delegate) {}
        std::string helpBookName() const override { return "Velonmar Help"; }
        void showHelpAnchor(const std::string&, const std::string& anchor) override {
            delegate.openManualAtAnchor(anchor);
        }
        VLDAppDelegate& delegate;
    };
    static ProgramHelpBook helpBook(delegate);
    installHelpBookHooks(&helpBook);
    installTransferTargetHooks(&windows);
    // The menus reach the main drawing window and the palettes.
    VLDDrawingMenuBridge drawingMenus(delegate.menus());
    // The palettes' stacking, window shades and layouts.
    VLDPaletteArrangementShell paletteShell(delegate);
    services.setPanelLayouts(&paletteShell.layoutCommands());
    VLDShellPaletteBridge paletteLinks(
        [&menus = delegate.menus()](VLDMenuHooks* services, bool install) {
            if (install)
                menus.setMenuHooks(services);
            else if (menus.services() == services)
                menus.setMenuHooks(nullptr);
        },
        paletteShell);
    // The user's tool palettes: the tool palettes ask them, the View menu lists them.
    VLDUserToolPalettes userTools(
        VLDUserToolPalettes::userToolsFolderPath(),
        [](const platform::ErrorInfo& error) { platform::Alert::alertWithError(error)->runModal(); });
    VLDToolPalettes::current().installUserTools(&userTools);
    EntryUserToolsMenu userToolsMenu(userTools);
    EntryShellWindowHooks shellWindows(delegate, documents, windows, userTools);
    // With no window left there is no menu bar to go on with: the program ends.
    windows.setLastWindowClosedHandler([&delegate] { delegate.vmdrawTerminate(); });

    // The page setup panel follows the drawing the user works in; the print dialog shows the drawing's
    // mirroring page; the shared panels' submenu checks the colour panel while it shows.
    VLDPInfoPanelWindow pageSetup(platform::RunLoop::main());
    followFrontDrawing(pageSetup, documents);
    VLDPagesPanelWindow pageLayout;
    followFrontDrawing(pageLayout, documents);
    installDocumentPrintAccessory();
    // The graphic inspector follows the drawing the user works in; the model reports its changes to it,
    // and layers take their tags from the application's generator.
    VLDGInspectorPanelWindow inspector;
    followFrontDrawing(inspector, documents);
    EntryLayerAppHooks layerAppHooks(inspector);
    installLayerAppHooks(&layerAppHooks);

    // The menu bar from the menu model; the shell performs the commands it names that are built so far.
    VLDShellActionRouter router;
    installShellCommands(router, delegate);
    installFontMapShell(&delegate);
    // The font-map panel edits the active set; the Format menu's item shows it, checked while it shows.
    VLDFontMapController& fontMaps = VLDFontMapController::sharedPanelController();
    fontMaps.setVisibilityObserver([](bool shown) { VLDAppMenus::setState(kFontMapPanelItemTag, shown); });
    installContextStripCommands(router, delegate);
    installPanelCommands(router);
    // The one table of panel commands, for the panels it reaches; the About panel's window is ours.
    struct ProgramAboutFace : AboutFaceHooks {
        std::unique_ptr<VLDAbout::Face> makeAboutFace() override { return makeAboutWindow(); }
    };
    static ProgramAboutFace aboutFace;
    installAboutFaceHooks(&aboutFace);
    VLDPanelCommandTable::install(router, programPanelCommandTarget);
    VLDSpellingPanelWindow spellingPanel(delegate);
    spellingPanel.installCommands(router);
    // The panel arrangement keeps whether the spelling panel is open.
    paletteShell.livePanels().setSpellingPanel([&spellingPanel] { return spellingPanel.window(); },
                                               [&spellingPanel] { spellingPanel.orderFront(); });
    // A selection moved over a panel that takes dragged graphics becomes a drag there.
    canvasHooks.setPanelLists(&paletteShell.livePanels().panelLists());
    installToolPaletteCommands(router);
    // The drawing windows' toolbars: their tool, selection and zoom items, their tool menus and drawers.
    VLDToolbarToolPalettes::installToolbarActions(router);
    static VLDToolbarToolPalettes toolbarPalettes;
    installToolbarHooks(&toolbarPalettes);
    router.setAction("openLayersDrawerMenuAction",
                     [&delegate] { delegate.menus().drawers().openLayersDrawerMenuAction(); });
    router.setAction("openGraphicDetailsDrawerMenuAction",
                     [&delegate] { delegate.menus().drawers().openGraphicDetailsDrawerMenuAction(); });
    EntryCanvasRepeat canvasRepeatItem(delegate.menus().repeat());
    installCanvasRepeat(&canvasRepeatItem);
    VLDHudMessageWindow hudMessage;
    installCanvasHudMessage(&hudMessage);
    EntryCopySettings copySettings(delegate);
    installCanvasCopySettings(&copySettings);
    VLDAppForeignContent foreignContent;
    installCanvasForeignContent(&foreignContent);
    const platform::Ref<VLDTransferPanels> transferHandOver = platform::make<VLDTransferPanels>();
    installTransferPanels(transferHandOver.get());
    EntryLibraryPropertyDrag libraryPropertyDrag(delegate);
    installLibraryPropertyDragHooks(&libraryPropertyDrag);
    installPasteboardHooks(delegate);
    // The files opened and saved are noted for File ▸ Open Recent and the desktop's recent files.
    documents.setRecentDocuments(&platform::RecentDocuments::shared());
    VLDOpenRecentMenu recentMenu(
        platform::RecentDocuments::shared(),
        [&documents](const std::filesystem::path& file) { documents.openDocumentsAtPaths({file}); });
    installMainMenu(router, delegate, userToolsMenu, recentMenu);
    installDocumentSheets(router, delegate, windows);
    installMinimizeCommand(router);
    paletteShell.installCommands(router);
    // Before the first window, which makes its tape overlay and its attribute bar then.
    installTapeTool();
    installAttributeBar();
    installTapeReadoutWindows();
    installInstantAlphaTool();
    installBucketFillTool();
    installQuickKeys();
    // The application's quick keys as they are at each key press: the panel changes them.
    installApplicationQuickKeyTable();
    platform::setDoubleClickInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0);

    // The files of the command line arrive as the system's open or print requests would, before the
    // launch ends; a launch to print only prints them and quits.
    const bool printing = request->kind == VLDLaunchRequest::Kind::print;
    performLaunchRequest(*request, delegate);
    if (!printing && documents.documents().empty() && documents.libraryDocuments().empty())
        documents.openUntitledDocumentAndDisplay(nullptr);
    // The rest of the launch: stored panel and application states, theme, timers of the launch.
    delegate.applicationDidFinishLaunching();
    // Read once: a changed delay takes effect at the next start.
    installToolTipDelay(delegate.settings().toolTipDelay);
    if (!printing) {
        openWorkspace(delegate, windows, userTools, instance.get(), paletteShell);
        // After the palettes' and panels' window factories, which it adds to.
        installPreferencesWindow(router);
        installMenuKeysWindow(router);
    }
    // Made when first shown, after the launch made the stored set active, which the panel edits.
    std::unique_ptr<VLDFontMapPanelWindow> fontMapWindow;
    if (!printing)
        fontMaps.setWindowMaker([&fontMapWindow, &fontMaps] {
            if (!fontMapWindow)
                fontMapWindow = std::make_unique<VLDFontMapPanelWindow>(fontMaps);
        });
    int status = application.exec();
    // A launch only to print fails when a file printed nothing; each one's reason went to the terminal.
    if (printing && status == 0 && delegate.printOnLaunchFailures() > 0)
        status = 1;
    instance.reset();
    fontMaps.setWindowMaker({});
    fontMapWindow.reset();
    paletteShell.livePanels().setSpellingPanel({}, {});
    services.setPanelLayouts(nullptr);
    canvasHooks.setPanelLists(nullptr);
    tearDownLaunch(documents, windows, inspector, delegate);
    return status;
}
