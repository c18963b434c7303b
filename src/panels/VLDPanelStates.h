#pragma once

#include "foundation/VLDPersistence.h"
#include "panels/VLDPanel.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDGraphic;
template <typename Owner> struct VLDStoredField;

// The user-defaults dictionary of the panels' arrangement and the application values kept with it.
inline constexpr std::string_view kPanelStatesKey = "PanelStates.Tobrenn";

// The arrangement of every floating panel and palette (visibility, origin, height, front-to-back order,
// form and tab) together with a few application settings and counters stored in the same dictionary.
// A record lives for one operation: made with its defaults, filled from the stored dictionary or from
// the live panels, then written out or applied.
class VLDPanelStates : public platform::Object, public VLDPersistence {
public:
    // The panels and palettes the record keeps, in its order; the font, colour and spelling panels are
    // the shared system panels.
    enum Panel : int {
        kFontPanel,
        kColorPanel,
        kPagesPanel,
        kTransMorphPanel,
        kTabPanel,
        kParagraphPanel,
        kGridPanel,
        kGInspectorPanel,
        kRulerPanel,
        kConnectorPanel,
        kScalePanel,
        kFineScalePalette,
        kStylePanel,
        kFreeTransformPanel,
        kPatternPanel,
        kBrushesPanel,
        kHatchPanel,
        kGradientFillPanel,
        kWallsPanel,
        kDashesPanel,
        kCrossOverPanel,
        kTransferPanel,
        kArrowsPanel,
        kGridRefPanel,
        kAnnotatePanel,
        kDimensionPanel,
        kSelectionTools,
        kToolPanel,
        kZoomPanel,
        kArrangePalette,
        kSpellingPanel,
        kPrintInfoPanel,
        kShadowPanel,
        kTabletPanel,
        kChartPanel,
        kMathPanel,
        kStellatePanel,
        kBlendPanel,
        kTechPanel,
        kPanelCount
    };

    // One panel's arrangement; a panel keeps only the values its stored keys name.
    struct PanelState {
        bool visible = false;
        // The window frame's origin: its bottom-left corner with y upward, whatever the stored name says.
        platform::Point topLeft;
        // The window height of a shortened or rolled-up panel; 0 at full height.
        double height = 0;
        // Index in the front-to-back palette order at capture, 0 frontmost; -1 hidden or not ordered.
        std::int32_t windowOrder = -1;
        std::int32_t form = VLDPanel::kPanelFormFull;
        std::int64_t tab = 0;
        friend bool operator==(const PanelState&, const PanelState&) = default;
    };

    // Codes of the four application settings the record stores by name.
    enum : std::int32_t {
        kNewDrawingsDefault = 0,
        kNewDrawingsWide = 1,
        kNewDrawingsFullScreen = 2,
        kNewDrawingsSecondScreen = 3,
        kNewDrawingsThirdScreen = 4,
        kNewDrawingsCurrent = 5,
        // Named "Default" too, so it reads back as kNewDrawingsDefault.
        kNewDrawingsDefaultAlso = 6,

        kPositionTopLeft = 8832,
        kPositionDrawingCenter = 8833,
        kPositionBottomLeft = 8834,

        kMoveImageFull = 0,
        kMoveImageFaint = 1,
        kMoveImageDashedRectangle = 2,
        kMoveImageImageAndRectangle = 3,
        kMoveImageShadedAndDashed = 4,
        kMoveImageAllEffects = 5,
        kMoveImageLiveGraphic = 6,

        kDoubleClickNothing = 311,
        kDoubleClickText = 312,
    };

    // The launch count stops here.
    static constexpr std::int32_t kMaxLaunches = (1 << 30) - 1;
    // The top of a panel's default place lies this far below the top of the main screen's visible area.
    static constexpr double kDefaultOriginTopMargin = 75;

    // Every value at its default; the default origins are placed on the main screen as it is now.
    VLDPanelStates();

    PanelState& panelState(Panel panel) { return panels[panel]; }
    const PanelState& panelState(Panel panel) const { return panels[panel]; }
    // Makes the main tool palette visible.
    void forceToolPanelOn() { panels[kToolPanel].visible = true; }

    // The values only one panel has.
    std::int32_t discloseStateTransMorphPanel() const { return transMorphDisclosures; }
    void setDiscloseStateTransMorphPanel(std::int32_t state) { transMorphDisclosures = state; }
    std::int32_t inspectingTransfer() const { return transferInspecting; }
    void setInspectingTransfer(std::int32_t mode) { transferInspecting = mode; }
    std::int32_t stellatePanelSides() const { return stellateSides; }
    void setStellatePanelSides(std::int32_t sides) { stellateSides = sides; }

    // The application values.
    std::uint64_t nLaunches() const { return static_cast<std::uint64_t>(launches); }
    // One more launch, unless the count has reached kMaxLaunches.
    void bumpNLaunches();
    void setNLaunches(std::int32_t count) { launches = count; }
    std::int32_t nextGraphicTag() const { return graphicTag; }
    void setNextGraphicTag(std::int32_t tag) { graphicTag = tag; }
    bool preferCenteredText() const { return centeredText; }
    void setPreferCenteredText(bool on) { centeredText = on; }
    std::int32_t performAtDoubleClick() const { return doubleClick; }
    void setPerformAtDoubleClick(std::int32_t code) { doubleClick = code; }
    std::int32_t newDrawings() const { return drawings; }
    void setNewDrawings(std::int32_t code) { drawings = code; }
    std::int32_t positionNewDrawings() const { return position; }
    void setPositionNewDrawings(std::int32_t code) { position = code; }
    std::int32_t moveImage() const { return movedImage; }
    void setMoveImage(std::int32_t code) { movedImage = code; }
    bool snapGuidelines() const { return guidelines; }
    void setSnapGuidelines(bool on) { guidelines = on; }
    bool snapVertices() const { return vertices; }
    void setSnapVertices(bool on) { vertices = on; }
    bool softSnap() const { return soft; }
    void setSoftSnap(bool on) { soft = on; }
    bool opaqueCopy() const { return opaque; }
    void setOpaqueCopy(bool on) { opaque = on; }
    bool snapDrawing() const { return drawingSnap; }
    void setSnapDrawing(bool on) { drawingSnap = on; }
    std::int32_t groupEdit() const { return groupEditMode; }
    void setGroupEdit(std::int32_t mode) { groupEditMode = mode; }
    const std::optional<std::string>& colorListPath() const { return colorList; }
    void setColorListPath(std::optional<std::string> path) { colorList = std::move(path); }
    const std::optional<std::string>& libButtonsIconPath() const { return iconPath; }
    void setLibButtonsIconPath(std::optional<std::string> path) { iconPath = std::move(path); }
    const std::vector<platform::Ref<VLDGraphic>>& referenceGraphics() const { return references; }
    void setReferenceGraphics(std::vector<platform::Ref<VLDGraphic>> graphics);
    // The property list of each reference graphic, in order.
    platform::PlistArray referenceGraphicsDictionaries() const;
    // A graphic for each graphic dictionary, in order, built through the class registry; entries that are
    // not dictionaries are skipped.
    static std::vector<platform::Ref<VLDGraphic>> buildReferenceGraphics(const platform::PlistArray& lists);

    // What the panel framework keeps here without this record looking inside.
    platform::PlistArray& allPanelControlSets() { return controlSets; }
    const platform::PlistArray& allPanelControlSets() const { return controlSets; }
    platform::PlistArray& panelDividerSlotDicts() { return dividerSlots; }
    const platform::PlistArray& panelDividerSlotDicts() const { return dividerSlots; }
    platform::PlistDictionary& panelFineScales() { return fineScales; }
    const platform::PlistDictionary& panelFineScales() const { return fineScales; }

    // The dictionary in the form of "PanelStates.Tobrenn".
    platform::PlistValue propertyListRepresentation() const override;
    // Sets every value whose key the dictionary holds; a missing key keeps the current value.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // ---- Palette layouts: the arrangement alone, without the application values.
    // The layout dictionary of the record: the control sets, divider slots and fine scales when there
    // are any, then one sub-dictionary per panel.
    platform::PlistValue propertyListPalettesLayout() const;
    // Sets the record from a layout dictionary; a missing panel or key keeps the record's value, and a
    // hidden panel gets no order. Values of the wrong kind read as missing; heights outside
    // [0, kMaxLayoutHeight] and points beyond kMaxLayoutCoordinate (or not numbers) are refused the same
    // way.
    void loadPropertyListPalettesLayout(const platform::PlistValue& layout);
    // The layout that hides every palette.
    static const platform::PlistValue& dictionaryWithPalettesHidden();
    // No panel is taller; a larger stored height is a damaged file.
    static constexpr double kMaxLayoutHeight = 10000;
    // No screen lies this far out; a point beyond it is a damaged file.
    static constexpr double kMaxLayoutCoordinate = 1000000;
    // What a stored layout or panel state keeps: a corner within kMaxLayoutCoordinate (a coordinate that
    // is no number is within nothing), a height within [0, kMaxLayoutHeight].
    static bool isLayoutCorner(platform::Point corner);
    static bool isLayoutHeight(double height) { return height >= 0 && height <= kMaxLayoutHeight; }

    // The default origin of a panel class named as the classes are, for a panel placed on no screen:
    // (X, T - B - kDefaultOriginTopMargin) with T the top of the main screen's visible frame. Any other
    // class, compact forms and subclasses included, gets (0, 0).
    static platform::Point windowOriginForClass(std::string_view className);
    // The panel states the application keeps, read afresh; an empty record while it keeps none.
    static platform::Ref<VLDPanelStates> storedRecord();

    // The shared controllers of the parameter panels built so far, in the fixed order of their classes:
    // pages, page info, scale, fine scale, ruler, grid, graphic inspector, tablet, arrange, style (its
    // current form), gradient fill, pattern, brushes, hatch, blend, annotate, dimension, connector,
    // shadow, tabs, paragraph, dashes, cross-over, arrows, walls, free transform, grid reference and
    // transfer. A panel whose class is not built yet is left out.
    static std::vector<VLDPanel*> allParameterPanels();
    // The shared controller of the parameter panel with that class name; null for a class not built yet.
    static VLDPanel* sharedParameterPanelNamed(std::string_view className);
    // The class names of allParameterPanels' order, built or not.
    static const std::vector<std::string_view>& parameterPanelClassNames();

    // The name tables of the four application settings: the stored (English) name of a code, localised
    // when asked, nothing for a code outside the table; the code of the first name equal to a text,
    // else the table's fallback; the localised names for a pop-up menu.
    static std::optional<std::string> nuDrawingsName(std::int32_t code, bool localize);
    static std::int32_t nuDrawingsFromString(std::string_view text, bool localize);
    static std::vector<std::string> nuDrawingsNameStrings();
    static std::optional<std::string> positionNewDrawingsName(std::int32_t code, bool localize);
    static std::int32_t positionNewDrawingsFromString(std::string_view text, bool localize);
    static std::vector<std::string> positionNewDrawingsNameStrings();
    static std::optional<std::string> moveImageName(std::int32_t code, bool localize);
    static std::int32_t moveImageFromString(std::string_view text, bool localize);
    static std::vector<std::string> moveImageNameStrings();
    static std::optional<std::string> performAtDoubleClickName(std::int32_t code, bool localize);
    static std::int32_t performAtDoubleClickFromString(std::string_view text, bool localize);
    static std::vector<std::string> performAtDoubleClickNameStrings();

private:
    static std::span<const VLDStoredField<VLDPanelStates>> applicationFields();
    void writeApplicationValues(platform::PlistDictionary& list) const;
    void writePanels(platform::PlistDictionary& list) const;
    void readApplicationValues(const platform::PlistValue& list);
    void readPanels(const platform::PlistValue& list);

    std::array<PanelState, kPanelCount> panels;
    std::int32_t transMorphDisclosures = 0;
    std::int32_t transferInspecting;
    std::int32_t stellateSides;

    std::int32_t launches = 0;
    std::int32_t graphicTag = 0;
    bool centeredText = true;
    std::int32_t doubleClick = kDoubleClickText;
    std::int32_t drawings = kNewDrawingsDefault;
    std::int32_t position = kPositionTopLeft;
    std::int32_t movedImage = kMoveImageLiveGraphic;
    bool guidelines = false;
    bool vertices = false;
    bool soft = false;
    bool opaque = false;
    bool drawingSnap = false;
    std::int32_t groupEditMode;
    std::optional<std::string> colorList;
    std::optional<std::string> iconPath;
    std::vector<platform::Ref<VLDGraphic>> references;
    platform::PlistArray controlSets;
    platform::PlistArray dividerSlots;
    platform::PlistDictionary fineScales;
};
