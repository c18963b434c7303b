#pragma once

#include "annotations/VLDAnnoTextView.h"
#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class VLDAnnotation;
class VLDBezier;

// What the annotation panel's controls show after a refresh: lengths in the panel's units, the position
// in percent, the angle in the panel's angle format.
struct VLDAnnotatePanelState {
    struct Field {
        double value = 0;
        bool enabled = false;
        // The slider's range.
        double low = 0;
        double high = 0;
        // The field's text, through the panel's formatter.
        std::string text;
    };
    Field position, angle, width, slide, shift, spacing;
    bool showEnabled = false;
    std::int32_t show = 0;
    // The "Shadow Only" item of the show pop-up.
    bool shadowOnlyEnabled = false;
    bool formatEnabled = false;
    std::int32_t format = 0;
    // Whether the text view edits the annotation; when not, it shows the reason.
    bool textEnabled = false;
    std::string unitName;
    int precision = 2;
};

// The annotation panel: edits the annotation the lead selected path carries (its text, typed in the
// panel's own text view, and its layout settings), or, with no such path selected, the annotation new
// paths receive. Every change copies the annotation shown, changes the copy and applies it with undo to
// the selected paths: one path takes the whole copy; several take only the one changed setting, and only
// those for whom it means something. The dimension panel derives from it. Main thread only.
class VLDAnnotatePanel : public VLDGraphicPanel, protected VLDAnnoTextView::Delegate {
public:
    static constexpr std::string_view kPanelName = "Annotation";
    static constexpr std::string_view kUserDefaultKey = "Annotation.Tobrenn";
    static constexpr std::string_view kPropertyDragType = "com.tobrenn.dragndrop.annotation";
    static constexpr std::string_view kNoTargetAnnotationString = "Target does not accept annotation.";
    // How an applied annotation is laid out for its path: rebuilt, redrawn, or (any other level) built.
    static constexpr std::int32_t kChangeLevelRebuild = 101;
    static constexpr std::int32_t kChangeLevelDraw = 102;
    // What one applied setting changes: the annotation, a dimension's box style, a dimension's arrow.
    static constexpr std::int32_t kApplyAnnotation = 121;
    static constexpr std::int32_t kApplyBoxStyle = 122;
    static constexpr std::int32_t kApplyArrow = 123;
    // Slider ranges: position in percent, angle in degrees, lengths in points.
    static constexpr double kPositionLow = -20;
    static constexpr double kPositionHigh = 120;
    static constexpr double kAngleLimit = 360;
    // A box narrower than this cannot hold a word.
    static constexpr double kMinWidth = 30;
    static constexpr double kMaxWidthSlider = 300;
    static constexpr double kOffsetSliderLimit = 100;
    static constexpr double kSpacingSliderHigh = 20;
    static constexpr double kSpacingSliderHighBeforeSync = 35;
    // Typed positions beyond this many percent are slips; held to it they keep the layout finite.
    static constexpr double kPositionTypedLimit = 100000;

    static VLDAnnotatePanel& sharedPanelController();
    static bool sharedPanelVisible();
    // A new factory annotation.
    static platform::Ref<VLDAnnotation> defaultDefault();

    VLDAnnotatePanel();
    ~VLDAnnotatePanel() override;

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDAnnotatePanel"; }
    std::string_view userDefaultKey() const override { return kUserDefaultKey; }
    std::int64_t panelMenuItemTag() const override { return kAnnotationPanelItemTag; }
    std::int64_t panelMenuTopTag() const override { return kTextMenuTag; }
    std::string_view propertyDragType() const override { return kPropertyDragType; }
    // Nothing unless the annotation shown is in use.
    std::optional<platform::PlistValue> propertyDragData() const override;
    double rollupMidHeight() const override { return titleBarHeight() + 90; }
    double rollupMaxHeight() const override { return titleBarHeight() + 223; }
    // The paths that take an annotation.
    bool panelAccepts(const VLDGraphic& graphic) const override;
    virtual std::string_view noTargetAnnotationString() const { return kNoTargetAnnotationString; }

    // The annotation new paths receive, and giving it every annotation setting of annotation (null does
    // nothing). Only memory changes.
    virtual platform::Ref<VLDAnnotation> defaultPanelTarget() const;
    virtual void loadDefaultPanelTarget(const platform::Ref<VLDAnnotation>& annotation);
    // The annotation shown; null before the first refresh.
    VLDAnnotation* annotationPanelTarget() const;
    // The text view's selection of the annotation panel that shows annotation as its lead path's;
    // nothing while no such panel shows.
    static std::optional<platform::Range> selectionShowing(const VLDAnnotation& annotation);

    VLDAnnoTextView& annotateTextView() const { return *textView; }
    // Pasted text in place of the text view's selected characters; while the panel shows, the paths it
    // acts on take the new text as a typed change does.
    void replaceSelectedAnnotationText(const platform::AttributedString& text);

    // Refresh: the lead path's annotation (the default without one) becomes the target; the controls show
    // it when dimension is set or it is a plain annotation, else they are disabled with the reason.
    void syncAnnotationContentForDimension(bool dimension);
    void syncPanel() override { syncAnnotationContentForDimension(false); }
    const VLDAnnotatePanelState& panelState() const { return state; }

    // Puts a copy of annotation (or its settings, when the path carries the other kind) into path, laid
    // out at level, with undo; a path whose annotation is of an unrelated class is left alone.
    void applyAnnotateToBezier(const platform::Ref<VLDAnnotation>& annotation, std::int32_t level,
                               const platform::Ref<VLDBezier>& path);
    // Applies annotation whole to every graphic the panel acts on, or makes it the default with none.
    void applyAnnotate(const platform::Ref<VLDAnnotation>& annotation, std::int32_t level);
    // How one setting is put into an annotation (a copy of the graphic's).
    using Parameter = std::function<void(VLDAnnotation&)>;
    // Applies one changed setting: with fewer than two graphics (except for box styles) annotation goes
    // whole; otherwise parameter changes each graphic whose annotation it concerns (a dimension when
    // settingDimension, one with text when settingShow, else one in use).
    void applyAnnotate(const platform::Ref<VLDAnnotation>& annotation, const Parameter& parameter,
                       std::int32_t level, bool settingShow, bool settingDimension, std::int32_t code);

    // The controls. Lengths come in the panel's units, the position in percent, the angle in the panel's
    // angle format; a number that is not finite changes nothing.
    void annotatePositionTextFieldAction(double value);
    void annotateAngleTextFieldAction(double value);
    void annotateWidthTextFieldAction(double value);
    void annotateSlideTextFieldAction(double value);
    void annotateShiftTextFieldAction(double value);
    void annotateSpacingTextFieldAction(double value);
    virtual void showAnnotatePopupAction(std::string_view title);
    void annotationFormatPopupAction(std::string_view title);
    // Brings the font panel to the front with its accessory refreshed.
    void annotateShowFontAction();
    // Opens the panel's page of the help.
    void helpAnnotationAction() const;
    virtual std::string_view helpAnchor() const { return "annotatePanelVelonmarA"; }

    // The text view's selection becomes newRange; Undo selects oldRange. A range past the text becomes the
    // caret at its end.
    void swapSelectedAnnotationRange(platform::Range newRange, platform::Range oldRange);
    // Whether text holds no control character.
    static bool isItACleanAttributedString(const platform::AttributedString& text);
    // Registers the swap with the undo manager, so that Undo of a typed change selects newRange.
    void registerSelectionSwap(platform::Range newRange, platform::Range oldRange);

    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    // The default for new paths read again from the stored one (the factory's where none is stored); a
    // Command-click forgets the stored one first.
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

protected:
    // A new factory value of the panel's kind.
    virtual platform::Ref<VLDAnnotation> factoryPanelTarget() const;
    // The selected paths' typed text; the rest of the panel's refresh.
    void textDidBeginEditing(VLDAnnoTextView& view) override;
    void textDidChange(VLDAnnoTextView& view) override;
    void windowDidLoad() override;
    // Slider ranges in panel units; before the first refresh the spacing reaches further.
    void setupSlidersAndText();
    // Writes the text view's contents and clears a typed change's hold.
    void showTextOf(const VLDAnnotation& annotation);
    // The annotation of graphic, when it carries one of ours.
    static VLDAnnotation* annotationOf(const VLDGraphic& graphic);
    // The lead graphic's annotation, else the default.
    platform::Ref<VLDAnnotation> leadAnnotation() const;
    // Copies the target, changes the copy, applies the one setting to the graphics and names the step.
    void changeAnnotation(const Parameter& parameter, bool settingShow, std::string_view undoName);
    void nameUndoStep(std::string_view name) const;
    // A length typed in panel units as points; nothing for a number that is none.
    std::optional<double> typedLength(double value) const;
    void fillField(VLDAnnotatePanelState::Field& field, double value, double low, double high,
                   const std::string& text) const;

    VLDAnnotatePanelState state;
    bool justTyped = false;
    platform::Range holdRange;

private:
    void applyAnnotateToGraphic(const platform::Ref<VLDGraphic>& graphic, const Parameter& parameter,
                                bool settingShow, bool settingDimension);

    platform::Ref<VLDAnnoTextView> textView;
    bool synced = false;
};
