#include "app/VLDAppDelegate.h"

#include "app/MainWindowDocumentControllerHooks.h"
#include "app/VLDAppDocController.h"
#include "app/VLDShellFiles.h"
#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDColorListExt.h"
#include "attributes/VLDTablet.h"
#include "canvas/NumericInputBox.h"
#include "canvas/SilhouetteCombine.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/BlendGroupHooks.h"
#include "canvas/pasteboard/LibraryElementHooks.h"
#include "document/DocumentHooks.h"
#include "document/GraphicClasses.h"
#include "document/MasterPropertiesHooks.h"
#include "document/PageSetupPanelHooks.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDProperties.h"
#include "effects/VLDBlend.h"
#include "exchange/export/ExportResourceHooks.h"
#include "foundation/HookSlot.h"
#include "foundation/MainWindowFullScreenHooks.h"
#include "foundation/PanelSyncFlushHooks.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibGraphicPlacement.h"
#include "model/GraphicDocument.h"
#include "model/GraphicTagGenerator.h"
#include "model/GraphicTagHooks.h"
#include "model/GraphicView.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDExportDisplayTexts.h"
#include "panels/VLDFontPanelAccy.h"
#include "panels/VLDGradientInspectingTransitions.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDPInfoPanel.h"
#include "panels/VLDPagesPanel.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDWallSpecPanel.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDTrackpadSettings.h"
#include "preferences/VLDTxtBubblesPrefController.h"
#include "shapes/CircleAndSquareCreateHooks.h"
#include "shapes/PathNumericInputHooks.h"
#include "shapes/PathPieceTagHooks.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDFreehandCreation.h"
#include "shapes/VLDRectangle.h"
#include "shapes/WallsPanelSyncHooks.h"
#include "text/NewTextSwitchesHooks.h"
#include "text/SpellingSwitchesHooks.h"
#include "text/TextBubbleDefaultsHooks.h"
#include "text/TextCommandHooks.h"
#include "text/TextLinkDefaultHooks.h"
#include "text/VLDTextBubble.h"
#include "tools/VLDToolPanel.h"

#include "platform/EventSource.h"
#include "platform/Locale.h"
#include "platform/LocalizedStrings.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

namespace {

HookSlot<MainWindowDocumentControllerHooks> mainWindowDocumentControllerHooksSlot;

// The text commands' warnings show as the application's; a font just applied goes to the font panel's
// accessory, which lists the recent fonts around it; the tab panel re-reads an edited text's tabs.
class WarningTextCommandHooks final : public TextCommandHooks {
public:
    void simpleWarningWithTitle(const std::string& title, const std::string& message) override {
        if (const VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->simpleWarningWithTitle(title, message);
    }
    void notifyChangeFont(const platform::Ref<const platform::Font>& font) override {
        VLDFontPanelAccy::sharedFontPanelAccyView().buildRecentFontPopupWithFont(font);
    }
    std::vector<std::string> favoritesWithFont(const platform::Font& font) override {
        return VLDFontPanelAccy::sharedFontPanelAccyView().favoritesWithFont(font);
    }
    void textStyleForNewDidChange(const VLDTextStyle& style) override {
        VLDAppDelegate::recordAppState(style.propertyListRepresentation(), kTextStyleForNewStateKey);
    }
    VLDDeferredSyncTarget* visibleTabPanel() const override {
        VLDTabPanel& panel = VLDTabPanel::formController();
        return panel.windowShows() ? &panel : nullptr;
    }
    bool activeColorWell() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate && delegate->activeColorWell() != nullptr;
    }
    double snapTabPosition(double position) const override {
        return VLDTabPanel::sharedPanelController().snapTabPosition(position);
    }
};

// The application's answers to what the lower layers ask of it: the delegate's statics, and the settings
// of the delegate while one exists.
class DelegateAppHooks final : public VLDAppHooks {
public:
    platform::PlistValue appStateObjectForKey(std::string_view key) const override {
        return VLDAppDelegate::appStateObjectForKey(key);
    }
    void recordAppState(const platform::PlistValue& value, std::string_view key) override {
        VLDAppDelegate::recordAppState(value, key);
    }
    platform::PlistValue storedPanelStates() const override {
        return VLDAppDelegate::stateDefaults().objectForKey(kPanelStatesKey);
    }
    void recordPanelStates() override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->recordPanelStates();
    }
    platform::Ref<const VLDUserInterfaceTheme> userInterfaceTheme() const override {
        return VLDAppDelegate::appUserInterfaceTheme();
    }
    std::int32_t paletteTheme() const override { return VLDAppDelegate::userInterfaceStatics().paletteTheme; }
    platform::Ref<VLDCursorSettings> cursorSettings() const override {
        return VLDAppDelegate::cursorSettings();
    }
    platform::Ref<VLDTrackpadSettings> trackpadSettings() const override {
        return VLDAppDelegate::getTrackpadSettings();
    }
    bool showNamesMyMenu() const override { return VLDAppDelegate::showNamesMyMenu(); }
    VLDDocumentController* mainWindowDocumentController() const override {
        return VLDAppDelegate::mainWindowDocumentController();
    }
    bool flowAround() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate && delegate->settings().flowAround;
    }
    void setFlowAround(bool flow) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().flowAround = flow;
    }
    bool tabsOnScreen() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate && delegate->settings().tabsOnScreen;
    }
    void setTabsOnScreen(bool on) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().tabsOnScreen = on;
    }
    void setNewDocumentSnap(std::string_view key, bool on) override {
        VLDAppDelegate* delegate = VLDAppDelegate::shared();
        if (!delegate)
            return;
        VLDAppSettings& settings = delegate->settings();
        if (key == "SnapDrawing")
            settings.snapDrawing = on;
        else if (key == "SnapGuidelines")
            settings.snapGuidelines = on;
        else if (key == "SnapVertices")
            settings.snapVertices = on;
        else if (key == "SoftSnap")
            settings.softSnap = on;
    }
    void recordPanelState(const platform::PlistValue& value, std::string_view key) override {
        VLDAppDelegate::recordPanelState(value, key);
    }
    std::int32_t distributeAlongOrder() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().distributeAlongOrder : kDistributeAlongNearest;
    }
    std::int32_t distributeAlongOrient() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().distributeAlongOrient : kDistributeAlongOrientNone;
    }
    std::int32_t textTableSeparator() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().textTableSeparator : VLDAppHooks::textTableSeparator();
    }
    std::string textTableSeparatorString() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().textTableSeparatorString()
                        : VLDAppHooks::textTableSeparatorString();
    }
    void setAndUpdateTextTableSeparator(std::int32_t separator) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->setAndUpdatetextTableSeparator(separator);
    }
    platform::PlistValue defaultTextStyle() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        const VLDAppSettingsObject* style = delegate ? delegate->settings().defaultTextStyle.get() : nullptr;
        return style ? style->propertyListRepresentation() : platform::PlistValue();
    }
    void setDefaultTextStyle(const platform::PlistValue& list) override {
        VLDAppDelegate* delegate = VLDAppDelegate::shared();
        if (!delegate || !delegate->settings().defaultTextStyle)
            return;
        delegate->settings().defaultTextStyle->loadPropertyListRepresentation(list);
        VLDAppDelegate::recordAppState(delegate->settings().defaultTextStyle->propertyListRepresentation(),
                                       "DefaultTextStyle.Tobrenn");
    }
    void setVLDDisplayDetails(const VLDDisplayDetails& details) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().vldDisplayDetails = details.copy();
    }
    void setPinGridRefPosition(std::int32_t pin) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().pinGridRefPosition = pin;
    }
    std::int32_t arcReport() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().arcReport : 0;
    }
    void setArcReport(std::int32_t code) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().arcReport = code;
    }
    std::optional<platform::Date> nextWarnLibNoUndoDeleteDate() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().nextWarnLibNoUndoDeleteDate : std::nullopt;
    }
    void setNextWarnLibNoUndoDeleteDate(std::optional<platform::Date> date) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().nextWarnLibNoUndoDeleteDate = date;
    }
    bool makeDefaultLibrary(const platform::PlistValue& configuration) override {
        VLDAppDelegate* delegate = VLDAppDelegate::shared();
        if (!delegate)
            return false;
        delegate->settings().defaultLibraryConfigDict = configuration;
        delegate->recordPersistentOpenDirectories();
        return true;
    }
    std::optional<std::string> libButtonsIconPath() const override {
        if (const VLDAppDelegate* delegate = VLDAppDelegate::shared();
            delegate && delegate->settings().libButtonsIconPath)
            return delegate->settings().libButtonsIconPath;
        // Recorded with the panel states, so the folder is known again after a restart.
        const platform::PlistValue stored = storedPanelStates()["LibButtonsIconPath"];
        return stored.isString() ? std::optional<std::string>(stored.stringValue()) : std::nullopt;
    }
    void setLibButtonsIconPath(const std::string& path) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().libButtonsIconPath = path;
        VLDAppDelegate::recordPanelState(platform::PlistValue::string(path), "LibButtonsIconPath");
    }
    std::optional<std::string> openMenuKeysDirectory() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().openMenuKeysDirectory : std::nullopt;
    }
    std::optional<std::string> openMenuKeysFile() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().openMenuKeysFile : std::nullopt;
    }
    void setOpenMenuKeysFile(const std::string& directory, const std::string& file) override {
        VLDAppDelegate* delegate = VLDAppDelegate::shared();
        if (!delegate)
            return;
        delegate->settings().openMenuKeysDirectory = directory;
        delegate->settings().openMenuKeysFile = file;
        delegate->recordPersistentOpenDirectories();
    }
    std::optional<std::string> colorListPath() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().colorListPath : std::nullopt;
    }
    void setColorListPath(const std::string& path) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().colorListPath = path;
        VLDAppDelegate::recordPanelState(platform::PlistValue::string(path), "ColorListPath");
    }
    std::optional<std::string> exportUserToolsDirectory() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().exportUserToolsDirectory : std::nullopt;
    }
    void setExportUserToolsDirectory(const std::string& folder) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().exportUserToolsDirectory = folder;
    }
    std::optional<std::string> exportUserToolsFile() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? delegate->settings().exportUserToolsFile : std::nullopt;
    }
    void setExportUserToolsFile(const std::string& file) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->settings().exportUserToolsFile = file;
    }
    void recordPersistentOpenDirectories() override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->recordPersistentOpenDirectories();
    }
};

std::string& resourcesFolder() {
    static std::string folder;
    return folder;
}

std::atomic<VLDAppDelegate::LanguageNumber> currentLanguage{VLDAppDelegate::kEnglish};

bool libraryItemsShowNames = true;

// The key the "testLaunch" table answers with the name of its language.
constexpr std::string_view kTestEnglish = "Test English";

struct LanguageAnswer {
    std::string_view answer;
    VLDAppDelegate::LanguageNumber number;
};
constexpr LanguageAnswer kLanguageAnswers[] = {
    {"Test French", VLDAppDelegate::kFrench},       {"Test German", VLDAppDelegate::kGerman},
    {"Test Japanese", VLDAppDelegate::kJapanese},   {"Test Spanish", VLDAppDelegate::kSpanish},
    {"Test Norwegian", VLDAppDelegate::kNorwegian}, {"Test Italian", VLDAppDelegate::kItalian},
    {"Test Dutch", VLDAppDelegate::kDutch},         {"Test Chinese", VLDAppDelegate::kChinese},
    {"Test Czech", VLDAppDelegate::kCzech},         {"Test Portuguese", VLDAppDelegate::kPortuguese},
    {"Test Swedish", VLDAppDelegate::kSwedish},
};

// The language code becomes a folder name: only plain letters may go into the path.
bool isPlainLanguageCode(std::string_view language) {
    return !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

} // namespace

void VLDAppDelegate::setUpLocalization(const std::string& resourceFolder, std::string_view language) {
    platform::LocalizedStrings::Table test;
    platform::LocalizedStrings::Table translations;
    const bool readable =
        !resourceFolder.empty() && isPlainLanguageCode(language) &&
        platform::LocalizedStrings::loadTable(resourceFolder, language, "testLaunch", &test, nullptr);
    const auto answer = test.find(std::string(kTestEnglish));
    const bool localizing = readable && answer != test.end() && answer->second != kTestEnglish;
    LanguageNumber number = kEnglish;
    if (localizing) {
        for (const LanguageAnswer& known : kLanguageAnswers)
            if (answer->second == known.answer)
                number = known.number;
        // A language without a readable table shows the English texts.
        if (!platform::LocalizedStrings::loadTable(
                resourceFolder, language, platform::LocalizedStrings::kAppTableName, &translations, nullptr))
            translations.clear();
    }
    currentLanguage = number;
    platform::LocalizedStrings::install(std::move(translations), localizing);
}

VLDAppDelegate::LanguageNumber VLDAppDelegate::languageNumber() {
    return currentLanguage;
}

void VLDAppDelegate::initialize(const std::string& resourceFolder) {
    static std::once_flag once;
    std::call_once(once, [&] {
        resourcesFolder() = resourceFolder;
        // The tiles of the built-in pattern lists.
        if (!resourceFolder.empty())
            VLDColorListExt::setResourceFolder(std::filesystem::path(resourceFolder) / "Patterns");
        setUpLocalization(resourceFolder, platform::Locale::current()->languageCode());
        cacheLocalizedWords();
        installLowerLayerHooks();
        registerApplicationStateDefaults();
    });
}

namespace {

// A piece cut out of a path takes a fresh tag, made unique within its drawing.
struct AppPathPieceTag : PathPieceTagHooks {
    void tagPathPiece(VLDGraphic& piece) override {
        std::uint32_t tag = 0;
        std::string tagString = buildGraphicTagStringSettingTag(&tag);
        if (tagString.empty())
            return;
        if (GraphicDocument* drawing = piece.graphicDocument()) {
            drawing->setTagStringForGraphic(piece, tag, std::move(tagString));
        } else {
            piece.setGraphicTag(tag);
            piece.setGraphicTagString(std::move(tagString));
        }
    }
};

struct AppGraphicTags : GraphicTagHooks {
    std::string newGraphicTagString(std::uint32_t* tag) override {
        DocumentAppHooks* services = documentAppHooks();
        return services ? services->buildGraphicTagStringSettingTag(tag) : std::string();
    }
};

} // namespace

void VLDAppDelegate::installAppHooks() {
    static DelegateAppHooks services;
    ::installAppHooks(&services);
}

namespace {

// The named lists' files in the application support folder and the seed drawings among the resources.
class AppAttributePanelHooks final : public VLDAttributePanelHooks {
public:
    std::optional<std::filesystem::path> applicationSupportFilePath(std::string_view name) const override {
        return ::applicationSupportFilePath(name);
    }
    bool writeApplicationSupportFile(std::string_view name, const platform::PlistData& data) override {
        return ::writeApplicationSupportFile(name, data);
    }
    std::optional<std::filesystem::path> bundleResourcePath(std::string_view fileName) const override {
        if (resourcesFolder().empty() || !isPlainFileName(fileName))
            return std::nullopt;
        std::filesystem::path path = std::filesystem::path(resourcesFolder()) / std::string(fileName);
        std::error_code failed;
        return std::filesystem::is_regular_file(path, failed) ? std::optional(std::move(path)) : std::nullopt;
    }
    std::optional<platform::PlistData> unzipDataWithContentsOfFile(const std::filesystem::path& path,
                                                                   std::size_t maxBytes) const override {
        return VLDAppDocController::unzipDataWithContentsOfFile(path, maxBytes);
    }
    bool hatchPanelVisible() const override { return VLDHatchPanel::sharedPanelVisible(); }
    void syncHatchPanel() override { VLDHatchPanel::sharedPanelController().syncPanel(); }
    std::vector<platform::Ref<VLDGraphic>>* referenceGraphics() override {
        VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? &delegate->settings().referenceGraphics : nullptr;
    }
    void recordReferenceGraphics(const platform::PlistArray& graphics) override {
        VLDAppDelegate::recordPanelState(platform::PlistValue::array(graphics), "ReferenceGraphics");
    }
};

} // namespace

namespace {

// The files the exports ship with, among the program's resources.
class AppExportResourceHooks final : public ExportResourceHooks {
public:
    std::optional<std::filesystem::path> resourcePath(std::string_view folder,
                                                      std::string_view fileName) const override {
        // Only plain names inside the resources: nothing a caller passes can lead out of them.
        if (resourcesFolder().empty() || !isPlainFileName(folder) || !isPlainFileName(fileName))
            return std::nullopt;
        return std::filesystem::path(resourcesFolder()) / std::string(folder) / std::string(fileName);
    }
};

} // namespace

namespace {

// The allow-links default for new text lives in the application's settings, and its last choice in the
// application states.
class AppTextLinkDefaultHooks final : public TextLinkDefaultHooks {
public:
    void swapAllowTextLinkDefault(bool newValue, bool oldValue, platform::UndoManager& undoManager) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
            delegate->swapWithUndoAllowTextLink(newValue, oldValue, undoManager);
    }
    void recordAllowTextLinkChoice(bool allow) override {
        VLDAppDelegate::recordAppState(platform::PlistValue::string(allow ? "YES" : "NO"),
                                       "AppAllowTextLink");
    }
};

// The spelling switches live in the application's settings and are recorded in its states.
class AppSpellingSwitchesHooks final : public SpellingSwitchesHooks {
public:
    SpellingSwitches spellingSwitches() const override {
        const VLDAppDelegate* delegate = VLDAppDelegate::shared();
        return delegate ? SpellingSwitches{delegate->settings().checkSpellingAsYouType,
                                           delegate->settings().checkGrammar}
                        : SpellingSwitches{};
    }
    void recordSpellingSwitches(const SpellingSwitches& switches) override {
        if (VLDAppDelegate* delegate = VLDAppDelegate::shared()) {
            delegate->settings().checkSpellingAsYouType = switches.checkSpellingWhileTyping;
            delegate->settings().checkGrammar = switches.checkGrammar;
        }
        VLDAppDelegate::recordAppState(yesNoPropertyValue(switches.checkSpellingWhileTyping),
                                       "CheckSpellingWhileTyping.Tobrenn");
        VLDAppDelegate::recordAppState(yesNoPropertyValue(switches.checkGrammar), "CheckGrammar.Tobrenn");
    }
};

} // namespace

namespace {

// The library reads its stored arrange-tool elements.
class AppLibraryElementHooks final : public LibraryElementHooks {
public:
    std::optional<std::int64_t> arrangeToolTag(const platform::PlistValue& list,
                                               VLDArchiveStore* store) const override {
        return VLDLibArrangeToolElement::arrangeButtonTagOfPropertyList(list, store);
    }
};

// The shared page setup and page layout panels.
class AppPageSetupPanelHooks final : public PageSetupPanelHooks {
public:
    VLDDeferredSyncTarget* pageSetupPanel() const override { return VLDPInfoPanel::sharedPanelController(); }
    VLDDeferredSyncTarget* pagesPanel() const override { return VLDPagesPanel::sharedPanelController(); }
};

// Freehand strokes fit on the shared queue, with the fit values of the drawing's tablet settings; the
// tool panel holds the tool for the next stroke, and a stroke combines with the last one as the tool says.
class AppFreehandHooks final : public FreehandHooks {
public:
    FreehandFitQueue* fitQueue(GraphicDocument*) override { return nullptr; }
    FreehandSettings settings(GraphicDocument* document) override {
        const auto* drawing = dynamic_cast<VLDDocument*>(document);
        const VLDTablet* tablet = drawing ? drawing->vldTabletSettings().get() : nullptr;
        if (!tablet)
            return {};
        return {tablet->pencilFit(), tablet->brushFit(), tablet->pencilDynamic(), tablet->brushDynamic()};
    }
    bool combine(VLDBezier& stroke, GraphicView& view, bool silhouette) override {
        // A filled stroke combines only while its tool stays selected from stroke to stroke.
        if (!silhouette && !VLDToolPanel::sharedVLDToolPanel().holdButtonOnUse())
            return false;
        auto* document = dynamic_cast<VLDDocument*>(view.graphicDocument());
        if (!document)
            return false;
        const platform::EventSource* events = view.eventSource();
        return combineFreehandStroke(stroke, *document, events ? events->modifierFlags() : 0);
    }
    void holdTool() override {
        VLDToolPanel& panel = VLDToolPanel::sharedVLDToolPanel();
        panel.setHoldButtonOnUse(true);
        panel.externalDoubleClick();
    }
};

} // namespace

void VLDAppDelegate::installNamedListFiles() {
    static AppAttributePanelHooks hooks;
    installAttributePanelHooks(&hooks);
}

void VLDAppDelegate::installLowerLayerHooks() {
    installAppHooks();
    static AppLibraryElementHooks libraryElements;
    installLibraryElementHooks(&libraryElements);
    static AppPageSetupPanelHooks pagePanels;
    installPageSetupPanelHooks(&pagePanels);
    installNamedListFiles();
    static AppExportResourceHooks exportResources;
    installExportResourceHooks(&exportResources);
    VLDExportDisplayTexts::installForExports();
    struct AppMainWindowFullScreen : MainWindowFullScreenHooks {
        bool mainWindowIsFullScreen() const override {
            const VLDDocumentController* controller = mainWindowDocumentController();
            return controller && controller->areWeInFullScreenMode();
        }
    };
    static AppMainWindowFullScreen mainWindowFullScreen;
    installMainWindowFullScreenHooks(&mainWindowFullScreen);
    struct AppPanelSyncFlush : PanelSyncFlushHooks {
        void panelSyncFlushed() override {
            VLDPInfoPanel* pageInfo = VLDPInfoPanel::sharedPanelController();
            if (pageInfo && VLDPInfoPanel::sharedPanelVisible())
                pageInfo->checkDrawPageView();
        }
    };
    static AppPanelSyncFlush panelSyncFlush;
    installPanelSyncFlushHooks(&panelSyncFlush);
    installInspectingTransitions();
    struct AppMasterProperties : MasterPropertiesHooks {
        void provideMasterProperties(VLDProperties& properties) const override {
            VLDAppDelegate::provideMasterProperties(properties);
        }
    };
    static AppMasterProperties masterPropertiesDefaults;
    installMasterPropertiesHooks(&masterPropertiesDefaults);
    registerGraphicClasses();
    // Library graphics placed with the mouse stay in drawings as groups of their own classes.
    registerLibraryGraphicClasses();
    // The Blend command builds this kind of group.
    struct AppBlendGroup : BlendGroupHooks {
        platform::Ref<VLDGroup> makeBlendGroup() override { return platform::make<VLDBlend>(); }
    };
    static AppBlendGroup blendGroup;
    installBlendGroupHooks(&blendGroup);
    // A wall knob drag brings the walls panel, in the form the user keeps, up to date.
    struct AppWallsPanelSync : WallsPanelSyncHooks {
        void syncWallsPanel() override {
            VLDWallSpecPanel& walls = VLDWallSpecPanel::formController();
            if (walls.windowShows())
                walls.syncPanel();
        }
    };
    static AppWallsPanelSync wallsPanelSync;
    installWallsPanelSyncHooks(&wallsPanelSync);
    struct AppNewTextSwitches : NewTextSwitchesHooks {
        NewTextSwitches newTextSwitches() const override {
            const VLDAppDelegate* delegate = shared();
            if (!delegate)
                return NewTextSwitches{};
            const VLDAppSettings& settings = delegate->settings();
            return NewTextSwitches{settings.tabsOnScreen, settings.allowTextLink, settings.flowAround};
        }
    };
    static AppNewTextSwitches textSwitches;
    installNewTextSwitchesHooks(&textSwitches);
    static AppTextLinkDefaultHooks textLinkDefault;
    installTextLinkDefaultHooks(&textLinkDefault);
    static AppSpellingSwitchesHooks spellingSwitches;
    installSpellingSwitchesHooks(&spellingSwitches);
    static WarningTextCommandHooks textCommands;
    installTextCommandHooks(&textCommands);
    static AppPathPieceTag pathPieceTag;
    installPathPieceTagHooks(&pathPieceTag);
    struct AppCircleAndSquareCreate : CircleAndSquareCreateHooks {
        std::int32_t circleAndSquareCreate() const override {
            const VLDAppDelegate* delegate = shared();
            return delegate ? delegate->settings().circleAndSquareCreate : std::int32_t(kBoxCreate);
        }
    };
    static AppCircleAndSquareCreate creationWay;
    installCircleAndSquareCreateHooks(&creationWay);
    static AppGraphicTags graphicTags;
    installGraphicTagHooks(&graphicTags);
    struct AppTextBubbleDefaults : TextBubbleDefaultsHooks {
        platform::PlistValue defaultTxtBubbleProperties() const override {
            return getDefaultTxtBubbleProperties();
        }
    };
    static AppTextBubbleDefaults textBubbleDefaults;
    installTextBubbleDefaultsHooks(&textBubbleDefaults);
    installHandleThemeFromStatics();
    static AppFreehandHooks freehand;
    installFreehandHooks(&freehand);
    struct AppPathNumericInput : PathNumericInputHooks {
        std::unique_ptr<PathNumericInput> openPathNumericInput(platform::Point location,
                                                               GraphicView& view) override {
            return openNumericInputBox(location, view);
        }
    };
    static AppPathNumericInput pathNumericInput;
    installPathNumericInputHooks(&pathNumericInput);
}

void VLDAppDelegate::backstopSyncManager() {
    flushDeferredPanelSync();
}

VLDDocumentController* VLDAppDelegate::mainWindowDocumentController() {
    const MainWindowDocumentControllerHooks* hooks = mainWindowDocumentControllerHooksSlot.installed();
    return hooks ? hooks->mainWindowDocumentController() : nullptr;
}

void installMainWindowDocumentControllerHooks(MainWindowDocumentControllerHooks* hooks) {
    mainWindowDocumentControllerHooksSlot.install(hooks);
}

bool VLDAppDelegate::showNamesMyMenu() {
    return libraryItemsShowNames;
}

void VLDAppDelegate::setShowNamesMyMenu(bool on) {
    libraryItemsShowNames = on;
}

const std::string& VLDAppDelegate::resourceFolder() {
    return resourcesFolder();
}

void VLDAppDelegate::setResourceFolder(std::string folder) {
    resourcesFolder() = std::move(folder);
}
