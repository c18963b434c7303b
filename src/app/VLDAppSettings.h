#pragma once

#include "document/DocumentHooks.h"
#include "foundation/VLDPersistence.h"
#include "panels/VLDPanel.h"

#include "platform/Calendar.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDisplayDetails;
class VLDGraphic;
class VLDTimeFormat;

// A settings object of another subsystem that the application keeps one of and stores whole under one
// application-state key: the export settings, the numbering, the graphic details' display and the text
// style of new text. The master document properties are the delegate's `masterProperties()`.
class VLDAppSettingsObject : public platform::Object, public VLDPersistence {};

enum class VLDAppSettingsObjectKind { exportParameters, numerate, textStyle };

// The settings that apply to the whole application rather than to one drawing, with their defaults.
// The application delegate holds the one record; plain values are set as given. Main thread only.
struct VLDAppSettings {
    // Codes of the settings whose names this record's tables give.
    enum : std::int32_t {
        kReverseCompatible2001 = 0,
        kReverseCompatibleMobileFriendly = 1,

        kArcReportRadius = 0,
        kArcReportChord = 4,
        kLineReportPolar = 0,
        kLineReportDelta = 2,

        kSVGPixelSize72 = 0,
        kSVGPixelSize90 = 1,

        kBoxCreate = 9835,
        kCenterOutCreate = 9836,

        kDistributeNearest = 2478,
        kDistributeLeftRight = 2479,
        kDistributeRightLeft = 2480,
        kDistributeUpDown = 2481,
        kDistributeDownUp = 2482,

        kOrientNone = 2378,
        kOrientParallel = 2379,
        kOrientAntiParallel = 2380,
        kOrientPerpendicularCCW = 2381,
        kOrientPerpendicularCW = 2382,

        // The document's drawer-edge codes, under the names the settings use.
        kDrawerEdgeAuto = ::kDrawerEdgeAuto,
        kDrawerEdgeLeft = ::kDrawerEdgeLeft,
        kDrawerEdgeRight = ::kDrawerEdgeRight,

        kGridRefPinDefault = 77991,
    };
    // Bits of the text-table separator.
    enum : std::int32_t { kSeparatorComma = 1, kSeparatorTab = 2, kSeparatorSpace = 4 };

    bool snapGuidelines = true;
    bool snapDrawing = false;
    bool snapVertices = false;
    bool softSnap = false;
    bool opaqueCopy = false;
    bool preferCenteredText = true;
    std::int32_t groupEdit = 821;
    std::int32_t performAtDoubleClick = 312;
    std::int32_t newDrawings = 6;
    std::int32_t positionNewDrawings = 8832;
    std::int32_t moveImage = 6;
    std::vector<platform::Ref<VLDGraphic>> referenceGraphics;
    std::optional<std::string> colorListPath;
    std::optional<std::string> libButtonsIconPath;
    std::int32_t arcReport = kArcReportRadius;
    std::int32_t lineReport = kLineReportPolar;
    std::int32_t svgPixelSize = kSVGPixelSize72;
    std::int32_t circleAndSquareCreate = kBoxCreate;
    std::int32_t distributeAlongOrder = kDistributeNearest;
    std::int32_t distributeAlongOrient = kOrientNone;
    std::int32_t pinGridRefPosition = kGridRefPinDefault;
    std::int32_t layersDrawerEdgePreference = kDrawerEdgeAuto;
    std::int32_t gDetailsDrawerEdgePreference = kDrawerEdgeAuto;
    std::int32_t dragSelect = 0;
    bool alternateDragSelect = false;
    std::int32_t textTableSeparator = kSeparatorTab;
    std::uint64_t toolTipDelay = 0;
    std::uint64_t dxfImportStringEncoding = 1;
    bool autoCombineText = true;
    bool checkSpellingAsYouType = false;
    bool checkGrammar = false;
    bool tabsOnScreen = false;
    bool allowTextLink = false;
    bool flowAround = false;
    bool preferEmbeddedGlyphs = false;
    // The font-map set in use, by name; nothing until the states are restored.
    std::optional<std::string> fontMapSetName;
    std::string toolbarColorList = std::string(defaultToolbarColorList());
    std::optional<std::string> lblTextInitialGDetailsTab;
    std::optional<std::string> textInitialGDetailsTab;
    std::optional<std::string> imageInitialGDetailsTab;
    std::optional<platform::Date> nextWarnLibNoUndoDeleteDate;

    // The folders and files last used by the file panels.
    platform::PlistValue defaultLibraryConfigDict;
    std::optional<std::string> openLibraryDirectory;
    std::optional<std::string> openMenuKeysDirectory;
    std::optional<std::string> openMenuKeysFile;
    std::optional<std::string> exportUserToolsDirectory;
    std::optional<std::string> exportUserToolsFile;
    std::optional<std::string> dupArrayFileDir;
    std::optional<std::string> openPalettesDirectory;
    std::optional<std::string> openPalettesFile;
    std::optional<std::string> openToolbarsDirectory;
    std::optional<std::string> openToolbarsFile;

    // Recent palette layouts and toolbars: the shown count changes in steps of five.
    std::vector<std::string> recentPaletteLayouts;
    std::int64_t nRecentPaletteLayouts = 5;
    bool freezePaletteLayoutsMenu = false;
    std::vector<std::string> recentToolbars;
    std::int64_t nRecentToolbars = 5;
    bool freezeToolbarsMenu = false;
    std::int64_t recentFilletMenuLimitCount = 8;
    bool freezeRecentFilletsMenu = false;

    // The forms of the panels that have a compact twin.
    std::int32_t tabPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t paragraphPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t stylePanelForm = VLDPanel::kPanelFormFull;
    std::int32_t shadowPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t freeTransformPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t wallsPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t dashesPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t transferPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t arrowsPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t gradientFillPanelForm = VLDPanel::kPanelFormFull;
    std::int32_t crossOverPanelForm = 0;
    std::int32_t gridRefPanelForm = 0;
    // The panels' stored control sets and divider slots, kept for the compact forms to load.
    platform::PlistArray controlSetDicts;
    platform::PlistArray panelSlotDicts;

    // The settings objects of other subsystems; null while the subsystem has installed no maker.
    platform::Ref<VLDAppSettingsObject> vldExport;
    platform::Ref<VLDAppSettingsObject> vldNumerate;
    // The display details new drawings copy for their details drawer.
    platform::Ref<VLDDisplayDetails> vldDisplayDetails;
    platform::Ref<VLDAppSettingsObject> defaultTextStyle;
    platform::Ref<VLDTimeFormat> vldTimeFormat;

    // Every settings object at its factory state, made by the makers installed.
    VLDAppSettings();
    ~VLDAppSettings();
    VLDAppSettings(VLDAppSettings&&) noexcept;
    VLDAppSettings& operator=(VLDAppSettings&&) noexcept;

    // The drag-select mode in effect: the alternate mode swaps 0 and 1.
    std::int32_t returnDragSelect() const;
    // The text between the cells of a copied table: the separator bits as a comma, a tab, a space or a
    // pair of them.
    std::string textTableSeparatorString() const;

    // The colour list of the toolbar's colour pickers unless the user chose another.
    static std::string_view defaultToolbarColorList() { return "Velonmar"; }

    // A new object of that kind at its factory state, made by the AppSettingsObjectHooks installed for
    // it, else by the application for its own kinds; null otherwise.
    static platform::Ref<VLDAppSettingsObject> makeObject(VLDAppSettingsObjectKind kind);

    // Name tables. A name operation answers the stored English name, localised when asked; a from-name
    // operation answers the code of the first name (made with the same flag) equal to the text, in the
    // table's order of comparison, else its fallback; a names operation the localised names in code
    // order for a pop-up menu.
    static std::string nameFromReverseCompatible(std::int32_t code, bool localize);
    static std::int32_t reverseCompatibleFromName(std::string_view name, bool localize);
    static std::vector<std::string> reverseCompatibleNames();
    static std::optional<std::string> nameFromArcReport(std::int32_t code, bool localize);
    static std::int32_t arcReportFromName(std::string_view name, bool localize);
    static std::vector<std::string> arcReportNames();
    static std::optional<std::string> nameFromLineReport(std::int32_t code, bool localize);
    static std::int32_t lineReportFromName(std::string_view name, bool localize);
    static std::vector<std::string> lineReportNames();
    // "72 Pixels Per Inch" and "90 Pixels Per Inch", only the words localised; the words alone for
    // another code.
    static std::string nameFromSVGPixelSize(std::int32_t code, bool localize);
    static std::int32_t svgPixelSizeFromName(std::string_view name, bool localize);
    static std::vector<std::string> allSVGPixelSizeNames();
    static std::optional<std::string> nameFromCircleAndSquareCreate(std::int32_t code, bool localize);
    static std::int32_t circleAndSquareCreateFromName(std::string_view name, bool localize);
    static std::vector<std::string> allNamesCircleAndSquareCreate();
    // Never localised, but for the orientation "None".
    static std::string nameFromDistributeAlongOrder(std::int32_t code);
    static std::int32_t distributeAlongOrderFromName(std::string_view name);
    static std::string nameFromDistributeAlongOrient(std::int32_t code);
    static std::int32_t distributeAlongOrientFromName(std::string_view name);
    // The drawer edges: "Auto", "Left", "Right"; other codes give "Auto", other names the automatic edge.
    static std::string nameWithDrawerEdgePreference(std::int32_t code, bool localize);
    static std::int32_t drawerEdgePreferenceWithName(std::string_view name, bool localize);
};
