#pragma once

#include "canvas/commands/FreeTransformApplyHooks.h"
#include "panels/VLDDashSaveNamed.h"
#include "panels/VLDGraphicPanel.h"

#include "foundation/VLDAffineTrans.h"

#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDDocumentView;

// What the free transform panel's controls show after a refresh: size and the two distortions in percent,
// rotation and the two shears in the panel's angle form.
struct VLDFreeTransformPanelState {
    struct Control {
        double value = 0;
        double low = 0;
        double high = 0;
        std::string text;
        bool enabled = false;
    };
    Control size, rotation, m11, m12, m21, m22;
    bool addEnabled = false;
    bool removeEnabled = false;
    bool clearEnabled = false;
    bool applyEnabled = false;
    bool onOffEnabled = false;
    bool popUpEnabled = false;
    std::string onOffTitle = "On";

    // The pop-up: "Choose", the flips and turns, the two submenus of named transforms and their commands.
    struct MenuItem {
        enum class Kind { choose, separator, flip, absolute, delta, saveAbsolute, saveDelta, remove };
        Kind kind = Kind::separator;
        std::string title;
        // The flip of a flip item (VLDFreeTransformPanel::Flip).
        int flip = -1;
        bool enabled = true;
        // The submenus' items: title and the entry's index in the whole list.
        std::vector<std::pair<std::string, std::int64_t>> submenu;
    };
    std::vector<MenuItem> popUp;
    // Counts the pop-up's rebuilds, so that a window rebuilds its menu only when it changed.
    std::uint64_t popUpGeneration = 0;
};

// The free transform panel: shows and edits the free transform of the lead selected graphic (a
// free-transform or pivot group, or an image's combined transform) as size, rotation, two distortions and
// two shears; flips and turns it, keeps named transforms, and adds, removes, clears, applies and switches
// free-transform groups through the inspected drawing view. Its window shows panelState and passes the
// user's edits to the actions. Main thread only.
class VLDFreeTransformPanel : public VLDGraphicPanel, public VLDNamedDashSheet {
public:
    static constexpr std::string_view kPanelName = "Free Transform";
    // Tools > Free Transform > Free Transform Panel; 611001 is the transform/morph panel's already.
    static constexpr std::int64_t kPanelMenuItemTag = 618001;
    static constexpr std::int64_t kPanelMenuSubmenuTag = 618000;
    // The flips' items in Tools > Transform, whose titles the pop-up borrows.
    static constexpr std::int64_t kFirstFlipMenuItemTag = 611002;
    static constexpr std::string_view kHelpAnchor = "freeTransformVelonmarA";
    enum Flip : int { kFlipHorizontal, kFlipVertical, kFlipPlus90, kFlipMinus90, kFlipMirror, kFlipCount };

    // A size below 1 % is taken as 1 %. Shears stop short of 90 degrees, where the tangent runs to
    // infinity, and distortions at 1 %, where the matrix would be singular.
    static constexpr double kMinimumSizeFraction = 0.01;
    static constexpr double kMaximumShearDegrees = 89;
    static constexpr double kMinimumDistortion = 0.01;
    // The rotation slider's stops and how near an angle snaps to one, in degrees.
    static constexpr double kRotationSnapDistance = 8;

    static VLDFreeTransformPanel& sharedPanelController();
    // The controller of the form in use: the compact one when the panel states say so.
    static VLDFreeTransformPanel& formController();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDFreeTransformPanel"; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    std::int64_t panelMenuSubmenuTag() const override { return kPanelMenuSubmenuTag; }
    bool participatesInDefaults() const override { return false; }
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMidHeight() const override { return titleBarHeight() + 60; }
    double rollupMaxHeight() const override { return titleBarHeight() + 120; }

    // The transform shown: the lead graphic's, else the identity.
    const VLDAffineTrans& freeTransformTarget() const { return target; }
    // The one shared default (the identity) and a fresh identity.
    static VLDAffineTrans& defaultPanelTarget();
    static VLDAffineTrans defaultDefault() { return VLDAffineTrans(); }

    // The size a transform of x scale a and y scale b shows: their mean when they are close or on the same
    // side of 1 and of 0, else the larger in magnitude (b on a tie).
    static double definedScaleWithXScale(double a, double b);
    // The rotation slider's angle in degrees, snapped to the nearest stop within kRotationSnapDistance.
    static double snappedRotationDegrees(double degrees);
    // The shear slider's range in degrees for a coefficient c.
    static std::pair<double, double> shearSliderRange(double c);

    void syncPanel() override;
    const VLDFreeTransformPanelState& panelState() const { return state; }
    // Recomputes the sliders' ranges from the target.
    void setSliderLimits();

    // The value edits: percent for size and the distortions, the panel's angle form for the others. Each
    // works only while this form shows and names its undo step.
    void scaleTransformAction(double percent);
    void rotateTransformAction(double angle);
    void rotateSliderTransformAction(double angle);
    void m11TransformAction(double percent);
    void m12TransformAction(double angle);
    void m21TransformAction(double angle);
    void m22TransformAction(double percent);

    // The flips and quarter turns, appended to each graphic's transform.
    void flipFreeTransformAction(Flip flip);
    static std::string flipUndoName(Flip flip);
    static VLDAffineTrans flipTransform(Flip flip);

    // Each graphic for processing gets a copy of the transform (absolute), or its own with the
    // transform appended (delta), with undo; the transform becomes the target.
    void applyTransformAbsolute(const VLDAffineTrans& transform);
    void applyTransformDelta(const VLDAffineTrans& transform);
    // A transform from outside (a paste): graphics that cannot carry it are wrapped first.
    void externalCallApplyTransform(const VLDAffineTrans& transform);

    // The buttons.
    void addButtonAction();
    void removeButtonAction();
    void onOffFreeTransformButtonAction();
    void clearButtonAction();
    void applyButtonAction();
    void rescaleSlidersTransformAction();
    void helpFreeTransformAction();
    void restoreFactoryDefaults();
    static bool canApplyFreeTransformWithLeadGraphic(const VLDGraphic& graphic);
    static std::string holdTransformButtonOnTitle() { return "On"; }
    static std::string holdTransformButtonOffTitle() { return "Off"; }

    // What the drawing view's apply, ungroup and group commands run on its selected free-transform and
    // pivot groups: the members keep the geometry the groups show, as one step named "Transform".
    // standing, when not null, is told what stands for each group applied.
    static void applyFreeTransformWithGraphicView(VLDDocumentView& view,
                                                  AppliedFreeTransforms* standing = nullptr);
    static void performRequiredPivotTransformConversionsWithGraphicView(VLDDocumentView& view);
    static void performRequiredFreeTransformConversionsWithGraphicView(VLDDocumentView& view);

    // ---- Named transforms: entries {"Name", "Transform", "Directive"} in "FreeTransforms.plist", seeded
    // from the bundled drawing "FreeTransforms.vmdraw.gz" (VLDFreeTransformNamed.cpp).
    static constexpr std::string_view kNamedTransformsFileName = "FreeTransforms.plist";
    static constexpr std::string_view kNamedTransformsSeedResource = "FreeTransforms.vmdraw.gz";
    static constexpr std::string_view kNameKey = "Name";
    static constexpr std::string_view kTransformKey = "Transform";
    static constexpr std::string_view kDirectiveKey = "Directive";
    static constexpr std::string_view kAbsoluteDirective = "Absolute";
    static constexpr std::string_view kDeltaDirective = "Delta";
    // No list of names a menu shows needs more; a larger file is refused whole.
    static constexpr std::size_t kMaxNamedTransformsFileBytes = std::size_t(4) << 20;

    std::optional<std::filesystem::path> namedCustomTransformsFileName() const;
    // The directive and name a seed group's text gives.
    static std::pair<std::string, std::string> directiveAndNameWithText(const std::string& text);
    // The named transforms of a seed drawing's dictionary, and the seed list as XML data.
    static platform::PlistArray namedTransformsWithDrawingDictionary(const platform::PlistValue& drawing);
    static std::optional<platform::PlistData> defaultNamedCustomFreeTransformsArrayData();
    // The entries of a list's root that can be shown and applied: a string name, a known directive and
    // six finite coefficients.
    static platform::PlistArray namedTransformEntries(const platform::PlistValue& root);
    const platform::PlistArray& namedTransforms() const { return namedList; }
    // Reads the user's file (seeding it when missing); a damaged file is left alone and the defaults are
    // used in memory, which an alert says.
    void readNamedTransforms();
    // Writes the list; false after an alert said why not.
    bool saveNamedTransforms();
    std::vector<std::pair<std::string, std::int64_t>> subMenuWithDirective(std::string_view directive) const;
    void absoluteNamedTransformAction(std::int64_t tag);
    void deltaNamedTransformAction(std::int64_t tag);
    void saveAbsoluteNamedTransformAction();
    void saveDeltaNamedTransformAction();
    void removeNamedTransformAction();
    std::vector<std::string> currentArrowNames() const;
    void addCurrentArrowShapeWithName(const std::string& name);
    void buildStandardTransformsPopUp();
    void syncNamedTransformsMenu();
    std::int64_t lastUsedNamedTransformIndex() const { return lastUsedIndex; }
    bool savingAbsolute() const { return saveAbsolute; }
    VLDDashSaveNamed* saveNamedAttributePanel() const { return saveNamedSheet.get(); }
    std::int64_t saveAbsoluteNameMenuIndex() const { return saveAbsoluteIndex; }
    std::int64_t saveDeltaNameMenuIndex() const { return saveDeltaIndex; }
    std::int64_t removeNameMenuIndex() const { return removeIndex; }

    // VLDNamedDashSheet
    std::vector<std::string> currentDashNames() const override { return currentArrowNames(); }
    void addCurrentDashWithName(const std::string& name) override { addCurrentArrowShapeWithName(name); }
    VLDPaletteWindow* namedDashSheetWindow() const override { return window(); }

    // Made for tests and by the shared controller: lengths by the locale, percentages at 0, angles used.
    VLDFreeTransformPanel();

protected:
    // Slider limits, named transforms and the pop-up, then the framework's set-up.
    void windowDidLoad() override;
    // The drawing view the panel acts through: the inspected one, else the main window's.
    VLDDocumentView* drawingView() const;

private:
    // The edits' common steps on a copy of the target, applied absolutely and named.
    void applyEdit(VLDAffineTrans copy, std::string_view undoName, bool flush);
    // One coefficient of a copy of the target replaced, applied and named.
    void setCoefficient(double platform::AffineTransformStruct::*coefficient, double value,
                        std::string_view undoName);
    void nameUndo(std::string_view name) const;
    void showValues();
    void showEnabling(const VLDGraphic* lead);
    void namedTransformAction(std::int64_t tag, bool absolute);
    void runSaveSheet(bool absolute);
    void namedTransformsChanged();

    VLDAffineTrans target;
    VLDFreeTransformPanelState state;
    std::uint64_t lastGraphicTag = ~std::uint64_t(0);
    std::int32_t lastAngleForm = 666;
    platform::PlistArray namedList;
    std::int64_t lastUsedIndex = -1;
    std::int64_t saveAbsoluteIndex = -1;
    std::int64_t saveDeltaIndex = -1;
    std::int64_t removeIndex = -1;
    bool saveAbsolute = true;
    // The user's file did not read: it is left as it is and nothing is written over it.
    bool userFileDamaged = false;
    platform::Ref<VLDDashSaveNamed> saveNamedSheet;
};

// Makes the drawing views apply free transforms and paste transforms through the panel, and the
// free-transform groups' knob drags refresh it while it shows. Main thread only.
void installFreeTransformPanelHooks();
