#pragma once

#include "panels/VLDDashSaveNamed.h"
#include "panels/VLDValuePanel.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDMutableShadow;
class VLDShadow;
namespace platform {
class Color;
} // namespace platform

// What the shadow panel's controls show after a refresh: lengths in the panel's units, angles in its
// angle format, fractions in percent.
struct VLDShadowPanelState {
    struct Field {
        double value = 0;
        bool enabled = false;
        // Shown in place of the number when not empty.
        std::string text;
    };
    // The target pop-up: 0 the graphic, 1 its annotation.
    bool targetEnabled = false;
    std::int32_t target = 0;
    bool on = false;
    bool methodEnabled = false;
    std::int32_t method = 0;
    bool colorEnabled = false;
    platform::Ref<const platform::Color> color;
    bool affineEnabled = false;
    bool affineOn = false;
    Field height, angle, blur, bloom, edge, overlap, m11, m12, m21, m22, pivotAngle, pivotRadius;
    // The tops of the height and blur sliders.
    double heightMax = 0;
    double blurMax = 0;
    std::string unitName;
    int precision = 1;

    // The named shadows' pop-up: "Select", a separator, one item per named shadow (its tag the entry's
    // index in the list), a separator, "Save" and "Remove"; empty while the list is.
    struct NamedItem {
        enum class Kind { select, separator, named, save, remove };
        Kind kind = Kind::separator;
        std::string title;
        std::int64_t tag = -2;
        bool enabled = true;
    };
    std::vector<NamedItem> namedMenu;
    // The item selected; -1 for none.
    std::int64_t namedSelection = -1;
    // Counts the pop-up's rebuilds, so that the window rebuilds its items only when they changed.
    std::uint64_t namedMenuGeneration = 0;
};

// The shadow panel: edits the shadow of the graphics that take one, or, when there are none, the shadow
// new graphics receive. Every change builds one new shadow from the one shown with one parameter changed
// and gives that same shadow to every graphic, with undo. Its window shows panelState and passes the
// user's edits to the actions. Main thread only.
class VLDShadowPanel : public VLDValuePanel, public VLDNamedDashSheet {
public:
    static constexpr std::string_view kPanelName = "Shadow";
    static constexpr std::int64_t kPanelMenuItemTag = 9608000;
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.shadow";
    // Shadow targets.
    static constexpr std::int32_t kShadowTargetGraphic = 0;
    static constexpr std::int32_t kShadowTargetAnnotation = 1;
    // The height slider's top, the blur slider's top, in points.
    static constexpr double kHeightSliderMaxPoints = 50;
    static constexpr double kBlurSliderMaxPoints = 20;
    // Drops up to this height have no direction worth setting: the angle is off.
    static constexpr double kAngleDropThreshold = 0.2;
    // Pivot radii up to this fraction have no pivot angle worth setting.
    static constexpr double kPivotAngleRadiusThreshold = 0.02;

    static VLDShadowPanel& sharedPanelController();
    // The controller of the form in use: the compact one when the panel states say so.
    static VLDShadowPanel& formController();
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMidHeight() const override { return titleBarHeight() + 107; }
    double rollupMaxHeight() const override { return titleBarHeight() + 220; }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDShadowPanel"; }
    std::string_view headerHelpAnchor() const override { return "shadowPanelVelonmarA"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;

    platform::Ref<const VLDShadow> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDShadow>& shadow);
    // The shadow shown.
    platform::Ref<const VLDShadow> shadowPanelTarget() const;

    // Gives the shadow to every graphic the panel acts on (with undo) and shows it, or, with none, makes
    // it the default for new graphics; null does nothing.
    void applyShadow(const platform::Ref<const VLDShadow>& shadow);

    void syncPanel() override;
    const VLDShadowPanelState& panelState() const { return state; }

    // Target names: "Graphic" and "Annotation", localised when asked; any other name is the graphic.
    static std::string shadowTargetName(std::int32_t target, bool localize);
    static std::int32_t shadowTargetFromString(std::string_view name, bool localize);
    // The range a coefficient slider takes for the value it shows.
    static std::pair<double, double> coefficientSliderRange(double value);

    // The controls' actions. Lengths come in the panel's units, angles in its angle format, fractions in
    // percent. Each ends by flushing the deferred sync queue, also when the change was skipped.
    void shadowOnAction(bool on);
    void shadowAffineMatrixAction(bool on);
    // The affine page's Help: the manual at the affine shadow's section.
    static void affineHelpShadowAction();
    void shadowColorAction(const platform::Ref<const platform::Color>& color);
    void shadowMethodAction(std::string_view title);
    void shadowHeightAction(double value);
    void shadowAngleAction(double value);
    void pivotAngleAction(double value);
    void shadowBlurRadiusAction(double value);
    void bloomPercentAction(double value);
    void edgePercentAction(double value);
    void linewidthOverlapAction(double value);
    void pivotRadiusPercentAction(double value);
    // The coefficients m11, m12, m21, m22 of the shadow's transform, by index 0 to 3.
    void coefficientAction(int index, double value);

    // The target pop-up's choice: the lead path's annotation is inspected when the title is "Annotation".
    void shadowTargetAction(std::string_view title);
    // The page of the tab view: 0 or 1, or kNotFound (and larger values) for none.
    std::uint64_t panelTabSelection() const override { return tabSelection; }
    void setPanelTabSelection(std::uint64_t selection) override;

    // ---- Named shadows: entries {"Name": text, "Shadow": a shadow's stored form} in the file
    // "Shadows.plist", seeded from the bundled drawing "Shadows.vmdraw.gz".
    static constexpr std::string_view kNamedShadowsFileName = "Shadows.plist";
    static constexpr std::string_view kNamedShadowsSeedResource = "Shadows.vmdraw.gz";
    static constexpr std::string_view kNamedShadowNameKey = "Name";
    static constexpr std::string_view kNamedShadowShadowKey = "Shadow";
    // The seed drawing is small; a resource that decompresses to more is not read.
    static constexpr std::size_t kMaxSeedDrawingBytes = std::size_t(8) << 20;
    // The tag of the pop-up's commands, which name no entry.
    static constexpr std::int64_t kNamedShadowCommandTag = -2;

    // The full path of the file; nothing without an application support folder.
    std::optional<std::filesystem::path> namedShadowsFileName() const;
    // The seed list as XML property-list data; nothing without the resource or a named shadow in it.
    static std::optional<platform::PlistData> defaultNamedShadowsArrayData();
    // The named shadows of a drawing's dictionary: one per plain group of one path and one text area on
    // the layer "Paper".
    static platform::PlistArray namedShadowsWithDrawingDictionary(const platform::PlistValue& drawing);
    // The entries of a list's root that are dictionaries, at most as many as a list keeps.
    static platform::PlistArray namedShadowEntries(const platform::PlistValue& root);
    const platform::PlistArray& namedShadows() const { return namedList; }
    void readNamedShadows();
    // Writes the list; false after an alert showed the failure.
    bool saveNamedShadows();
    void buildNamedShadowsPopUp();
    void syncNamedShadowsPopupWithShadow(const VLDShadow& shadow);
    // Applies the entry the menu item's tag names; a tag outside the list does nothing.
    void namedShadowAction(std::int64_t tag);
    void saveNamedShadowAction();
    void removeNamedShadowAction();
    void nameShadowPlaceHoldrAction() { queueSyncPanel(); }
    // The names of the entries that have one, and keeping the shown shadow under a new name.
    std::vector<std::string> currentArrowNames() const;
    void addCurrentArrowShapeWithName(const std::string& name);
    // The menu index of the entry that matches the shown shadow, and of the commands; -1 for none.
    std::int64_t lastUsedNamedShadowIndex() const { return lastUsedIndex; }
    std::int64_t selectNamedShadowMenuIndex() const { return selectIndex; }
    std::int64_t saveNamedShadowMenuIndex() const { return saveIndex; }
    std::int64_t removeNamedShadowMenuIndex() const { return removeIndex; }
    VLDDashSaveNamed* saveNamedAttributePanel() const { return saveNamedSheet.get(); }

    // VLDNamedDashSheet
    std::vector<std::string> currentDashNames() const override { return currentArrowNames(); }
    void addCurrentDashWithName(const std::string& name) override { addCurrentArrowShapeWithName(name); }
    VLDPaletteWindow* namedDashSheetWindow() const override { return window(); }

    std::optional<platform::PlistValue> propertyDragData() const override;
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1; percentages at 1; angles at 0.
    VLDShadowPanel();

protected:
    // Builds the named shadows' pop-up once the window is there.
    void windowDidLoad() override;

private:
    void putValue(const platform::Ref<const platform::Object>& value,
                  const platform::Ref<VLDGraphic>& graphic) override;
    platform::Ref<const platform::Object>
    makeDefaultValue(const platform::Ref<const platform::Object>& value) override;
    // Applies a copy of the shown shadow changed by change and names the undo step; then flushes.
    void changeShadow(const std::function<void(VLDMutableShadow&)>& change, std::string_view undoName);
    void changePercent(double value, double current, const std::function<void(VLDMutableShadow&)>& change,
                       std::string_view undoName);
    // The shadow of the lead graphic as the panel shows it, with whether it is the annotation's and
    // text-like; the path's annotation is brought in step (its inspecting flag cleared when it is unused).
    struct LeadShadow {
        platform::Ref<const VLDShadow> shadow;
        bool annotation = false;
        bool annotationInUse = false;
        bool textLike = false;
        bool known = false;
    };
    LeadShadow leadShadow() const;
    // After the list changed: written, read back (kept as changed when the write failed), the pop-up
    // rebuilt and a refresh queued.
    void namedShadowsChanged();

    VLDShadowPanelState state;
    std::uint64_t tabSelection = kNotFound;
    platform::PlistArray namedList;
    std::int64_t lastUsedIndex = -1;
    std::int64_t selectIndex = -1;
    std::int64_t saveIndex = -1;
    std::int64_t removeIndex = -1;
    platform::Ref<VLDDashSaveNamed> saveNamedSheet;
};
