#pragma once

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeBarStepper.h"
#include "panels/VLDAttributeView.h"

#include "platform/Geometry.h"

#include <optional>
#include <vector>

class VLDGraphic;
class VLDTextArea;
namespace platform {
class Font;
class MenuItem;
class TextAttributes;
} // namespace platform

// The attribute bar's view for one selected text: font family, style and size, bold, italic, underline
// and overline, paragraph alignment and flowing around, painting order, baseline (while the text is
// edited in place) and kerning. The commands are the drawing view's and the in-place editor's; the view
// reads the attributes at the inspected position into its controls, and rebuilds its font menus only when
// the font, underline or kerning there changed.
class VLDTextAttributeView : public VLDAttributeView {
public:
    explicit VLDTextAttributeView(const platform::Rect& frame = {});
    ~VLDTextAttributeView() override;

    void initAttributeView() override;
    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool isMain) override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    // Reads attributes (none leaves all but the baseline stepper and overline as they are) over range of
    // area into the controls.
    void loadTextFontDetails(VLDTextArea& area, const std::optional<platform::TextAttributes>& attributes,
                             platform::Range range);
    void loadSendButtons();

    virtual void fontAVTextAction(const std::string& family);
    void fontSizeAVAction(const std::string& title);
    void fontSizeStepperAVTextAction(VLDAttributeBarStepper& stepper);
    void styleAVTextAction(VLDAttributedSegControl& control);
    void justifyAVTextAction(VLDAttributedSegControl& control);
    void sendAVTextAction(VLDAttributedSegControl& control);
    void baselineAVTextAction(VLDAttributedSegControl& control);
    void baselineAVTextStepperAction(VLDAttributeBarStepper& stepper);
    void kernAVTextAction(VLDAttributedSegControl& control);
    void copeeFontTextFontAction();
    void pasteFontTextFontAction();
    // The family pop-up offers every installed family once it opens.
    void attributesFontMenuPoppingUp();

    VLDPopupSegButton* fontAVButton() const { return fontButton.get(); }
    VLDPopupSegButton* typefaceAVButton() const { return typefaceButton.get(); }
    VLDPopupSegButton* fontSizeAVButton() const { return fontSizeButton.get(); }
    VLDAttributeBarStepper* fontSizeAVStepper() const { return fontSizeStepper.get(); }
    VLDAttributedSegControl* textStyleAVSegControl() const { return styleControl.get(); }
    VLDAttributedSegControl* textJustificationAVSegControl() const { return justifyControl.get(); }
    VLDAttributedSegControl* sendAVSegControl() const { return sendControl.get(); }
    VLDAttributedSegControl* textBaselineAVSegControl() const { return baselineControl.get(); }
    VLDAttributeBarStepper* textBaselineAVStepper() const { return baselineStepper.get(); }
    VLDAttributedSegControl* textKernAVSegControl() const { return kernControl.get(); }

protected:
    // The drawing view's focus graphic, looked into when it is a group of one.
    VLDGraphic* focusGraphic() const;
    // The focus graphic when it is a text area edited in place by the drawing view's editor.
    bool isEditedInPlace(const VLDGraphic* graphic) const;
    // Gives the style menu's tagged items their actions in this view.
    void retargetStyleItems();
    // Every item of the size pop-up chooses its size.
    void makeSizeItemsChoose();
    // Bold, italic, underline, alignment (segments 0 to 3) and kerning from the attributes.
    void loadStyleSegments(const platform::TextAttributes& attributes);
    void loadAlignmentSegments(const platform::TextAttributes& attributes);
    void loadKernSegments(const platform::TextAttributes& attributes);
    void forgetMenuAttributes();
    std::vector<VLDAttributedSegControl*> segmentedControls() const;
    std::vector<VLDPopupSegButton*> popUpButtons() const;

    platform::Ref<VLDPopupSegButton> fontButton;
    platform::Ref<VLDPopupSegButton> typefaceButton;
    platform::Ref<VLDPopupSegButton> fontSizeButton;
    platform::Ref<VLDAttributeBarStepper> fontSizeStepper;
    platform::Ref<VLDAttributeSpaceBar> textStyleSpaceBar;
    platform::Ref<VLDAttributedSegControl> styleControl;
    platform::Ref<VLDAttributeSpaceBar> justifySpaceBar;
    platform::Ref<VLDAttributedSegControl> justifyControl;
    platform::Ref<VLDAttributeSpaceBar> sendSpaceBar;
    platform::Ref<VLDAttributedSegControl> sendControl;
    platform::Ref<VLDAttributeSpaceBar> baselineSpaceBar;
    platform::Ref<VLDAttributedSegControl> baselineControl;
    platform::Ref<VLDAttributeBarStepper> baselineStepper;
    platform::Ref<VLDAttributeSpaceBar> kernSpaceBar;
    platform::Ref<VLDAttributedSegControl> kernControl;

private:
    // The attributes the family, size and style menus were last built for.
    platform::Ref<const platform::Font> lastFontForMenu;
    std::optional<std::int64_t> lastUnderlineForMenu;
    std::optional<double> lastKernForMenu;
};
