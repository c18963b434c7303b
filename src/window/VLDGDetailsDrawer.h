#pragma once

#include "model/GraphicHooks.h"
#include "window/VLDDrawer.h"
#include "window/VLDLayersDrawer.h"

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class VLDAngleFormat;
class VLDGraphic;
class VLDPivotInteractive;
class VLDRotatedRect;
class VLDScale;
class VLDTextArea;

namespace platform {
class AttributedString;
class Shadow;
class TextAttributes;
} // namespace platform

// The graphic details drawer: the exact values of the focus graphic (the one being drawn, else the first
// selected one). So far it shows a text graphic's text tab (its angle, glyph expansion and obliqueness,
// the inspected run's font, size, style and kerning, the body style with its colours and shadow, and one
// character by its code) and the angle of a rotated rectangle and of a pivot group. Angles show in the
// drawer's angle format and reach the drawing view's angle entries in radians. Every edit goes through the
// text's own commands, which record the undo step; the drawer names the steps the text leaves unnamed. Its
// face shows the controls as they are set here and sends the user's choices to the actions. Main thread only.
class VLDGDetailsDrawer : public VLDDrawer, public GraphicDetailsDrawer {
public:
    // The tab the focus graphic shows.
    enum DetailsTab : std::int32_t { kNoDetailsTab = 0, kTextTab = 1, kRotRectTab = 2, kPivotTab = 3 };
    // The sub-tabs of the text tab.
    enum TextSubTab : std::int32_t {
        kSizeTextTab = 0,
        kFontTextTab = 1,
        kStyleTextTab = 2,
        kCharTextTab = 3
    };
    // The ranges of the sliders.
    static constexpr double kExpandMinimum = -0.8;
    static constexpr double kExpandMaximum = 0.5;
    static constexpr double kObliqueMinimum = -1.1;
    static constexpr double kObliqueMaximum = 1.1;
    static constexpr double kKernMinimum = -1;
    static constexpr double kKernMaximum = 4;
    static constexpr double kStrokeWidthMinimum = 0.1;
    static constexpr double kStrokeWidthMaximum = 8;

    VLDGDetailsDrawer();
    ~VLDGDetailsDrawer() override;

    void setupDrawer(VLDDocumentWindowController* controller) override;
    void cleanControllerTriad() override;
    void vldOpenDrawerOnEdge(std::uint64_t edge) override;
    void vldCloseDrawer() override;

    // GraphicDetailsDrawer
    std::int32_t vldDrawerState() const override {
        return static_cast<std::int32_t>(VLDDrawer::vldDrawerState());
    }
    std::int32_t inspectingTxtBubbleIndex() const override { return txtBubbleIndex; }
    void setInspectingTxtBubbleIndex(std::int32_t index) override { txtBubbleIndex = index; }
    void performDeferredSync(std::string_view selector) override;

    // The graphic being drawn, else the first selected one; null when there is none.
    VLDGraphic* focusGraphic() const;
    // The focus graphic when it is a text; null otherwise.
    VLDTextArea* focusText() const;
    // The focus graphic when it is a rotated rectangle (of any kind), or exactly a pivot group.
    VLDRotatedRect* focusRotatedRect() const;
    VLDPivotInteractive* focusPivot() const;
    DetailsTab detailsTab() const;
    // How angles are shown and read back; degrees, counter-clockwise from the right, until the user
    // picks otherwise.
    VLDAngleFormat& angleFormat() const { return *angles; }
    // While open, reads the focus graphic again and tells the face.
    void syncGDetailsDrawer();
    // Fills the text tab for the sub-tab shown.
    void loadDetailsWithText(VLDTextArea& text, std::int32_t subTab);
    std::int32_t textSubTab() const { return subTab; }
    // The face shows another sub-tab.
    void selectTextSubTab(std::int32_t index);
    // The shadow a range without one shows, and takes when the shadow box is ticked.
    static platform::Ref<const platform::Shadow> defaultTextShadow();

    // ---- The controls as the face shows them
    // Angles in the angle format's unit; the title is the class's name for menus.
    const platform::TextField& textAngleTextField() const { return *textAngleField; }
    const platform::TextField& rotRectAngleTextField() const { return *rotRectAngleField; }
    const std::string& rotRectTitle() const { return rotRectTitleText; }
    const platform::TextField& pivotAngleTextField() const { return *pivotAngleField; }
    const std::string& pivotTitle() const { return pivotTitleText; }
    // What the drawer says while it shows no tab: that nothing is selected, or that no details are shown
    // for the focus graphic's kind yet.
    std::string noDetailsText() const;
    // A shown angle as the angle format writes it.
    std::string angleText(const platform::TextField& field) const;
    const platform::TextField& textExpandTextField() const { return *expandField; }
    const platform::Slider& textExpandSlider() const { return *expandSlider; }
    const platform::TextField& textObliqueTextField() const { return *obliqueField; }
    const platform::Slider& textObliqueSlider() const { return *obliqueSlider; }
    platform::PopUpButton& textFontFamilyPopupButton() const { return *familyPopup; }
    platform::PopUpButton& textPointSizePopupButton() const { return *sizePopup; }
    platform::PopUpButton& textFontActionMenuPopupButton() const { return *actionPopup; }
    const VLDDrawerControl& textPointSizeStepper() const { return sizeStepper; }
    double textPointSizeStepperMaximum() const { return sizeStepperMaximum; }
    const VLDDrawerControl& textKernControl() const { return kern; }
    const VLDDrawerControl& textRangeStepper() const { return rangeStepper; }
    double textRangeStepperMaximum() const { return rangeStepperMaximum; }
    // "%ld", "(%ld)", the inspected range's start and end.
    const std::string& textNumberCharacters() const { return numberCharacters; }
    const std::string& textTotalNumberOfRanges() const { return totalRanges; }
    const std::string& textRangeStart() const { return rangeStart; }
    const std::string& textRangeEnd() const { return rangeEnd; }
    platform::PopUpButton& textBodyBorderStylePopUp() const { return *bodyStylePopup; }
    const platform::TextField& textStrokeWidthTextField() const { return *strokeWidthField; }
    const platform::Slider& textStrokeWidthSlider() const { return *strokeWidthSlider; }
    const VLDDrawerControl& textStrokeWidthControl() const { return strokeWidth; }
    const VLDDrawerControl& textBodyColorWell() const { return bodyWell; }
    const VLDDrawerControl& textBorderColorWell() const { return borderWell; }
    const platform::Ref<const platform::Color>& textBodyColor() const { return bodyColor; }
    const platform::Ref<const platform::Color>& textBorderColor() const { return borderColor; }
    const platform::Ref<const platform::Color>& textUnderlineColor() const { return underlineColor; }
    const platform::Ref<const platform::Color>& textStrikeColor() const { return strikeColor; }
    const VLDDrawerControl& textShadowCheckBox() const { return shadowBox; }
    // The character tab: its index counted from 1, and its code as "0x%04x".
    const VLDDrawerControl& textCharIndex() const { return charIndex; }
    double textCharStepperMaximum() const { return charStepperMaximum; }
    const VLDDrawerControl& textCharCode() const { return charCode; }

    // ---- Actions
    // A typed angle (arithmetic allowed, in the angle format's unit) for the focus graphic of the field's
    // class, one undo step "Change Angle" through the drawing view's entry. Text without a number, or an
    // angle within the change limit of the current one, changes nothing and shows the current angle again.
    void textAngleTextFieldAction(std::string_view entry);
    void rotRectAngleTextFieldAction(std::string_view entry);
    void pivotAngleTextFieldAction(std::string_view entry);
    void textExpandAction(double value);
    void textObliqueAction(double value);
    void textFontFamilyPopupAction(const std::string& family);
    // A whole number of points for the inspected run, from the stepper or the size popup's title.
    void textPointSizeStepperAction(std::int64_t size);
    void textPointSizePopupAction(const std::string& title);
    void textKernAction(double value);
    void textRangeStepperAction(std::int64_t value);
    void textBodyBorderStyleAction(const std::string& title);
    void textStrokeWidthAction(double width);
    void textBodyColorAction(const platform::Ref<const platform::Color>& color);
    void textBorderColorAction(const platform::Ref<const platform::Color>& color);
    void textUnderlineColorAction(const platform::Ref<const platform::Color>& color);
    void textStrikeColorAction(const platform::Ref<const platform::Color>& color);
    void textShadowCheckBoxAction();
    // A character number counted from 1; the stepper wraps round the characters it may step through, a
    // typed number stops at their ends.
    void textCharIndexAction(std::int64_t value, bool fromStepper);
    // A typed hexadecimal code replaces the inspected character (or goes in at a caret); a code that is
    // no character beeps and changes nothing.
    void textCharUnicodeTexAction(const std::string& code);
    // The font action popup's item at index, as the face's menu chooses it.
    void performFontActionItem(std::size_t index, std::size_t submenuIndex = platform::kNotFound);

    // Asks the face to show the controls again.
    void setFaceHandler(std::function<void()> handler) { faceChanged = std::move(handler); }

private:
    void loadSizeDetailsWithText(VLDTextArea& text);
    // The angle of an entry in radians for graphic's scale; nothing when it holds no number.
    std::optional<double> typedAngle(std::string_view entry, const VLDGraphic& graphic) const;
    // Shows radians of graphic in field.
    void showAngle(platform::TextField& field, double radians, const VLDGraphic& graphic) const;
    void buildTextFontActionMenu();
    void loadTextFontDetails(VLDTextArea& text, const platform::TextAttributes* attributes,
                             platform::Range range);
    void loadStyleDetailsText(VLDTextArea& text);
    platform::Range loadTextCharDetails(VLDTextArea& text);
    // Runs an action of the focus text and has the drawer read it again.
    void withFocusText(const std::function<void(VLDTextArea&)>& action);
    void nameUndo(std::string_view name) const;
    void registerUndo(std::function<void()> undo) const;
    void tellFace() const;

    std::int32_t subTab = kSizeTextTab;
    platform::Ref<VLDAngleFormat> angles;
    platform::Ref<platform::TextField> textAngleField = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rotRectAngleField = platform::make<platform::TextField>();
    std::string rotRectTitleText;
    platform::Ref<platform::TextField> pivotAngleField = platform::make<platform::TextField>();
    std::string pivotTitleText;
    // The text last read, and whether it was edited in place then; only compared, never followed.
    const VLDTextArea* loadedText = nullptr;
    const platform::AttributedString* loadedContents = nullptr;
    bool loadedWhileEditing = false;
    std::int32_t txtBubbleIndex = 0;
    platform::Ref<platform::TextField> expandField = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> expandSlider = platform::make<platform::Slider>();
    platform::Ref<platform::TextField> obliqueField = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> obliqueSlider = platform::make<platform::Slider>();
    platform::Ref<platform::PopUpButton> familyPopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> sizePopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> actionPopup = platform::make<platform::PopUpButton>();
    VLDDrawerControl sizeStepper;
    double sizeStepperMaximum = 0;
    VLDDrawerControl kern;
    VLDDrawerControl rangeStepper;
    double rangeStepperMaximum = 0;
    std::string numberCharacters = "0";
    std::string totalRanges;
    std::string rangeStart = "0";
    std::string rangeEnd = "0";
    platform::Ref<platform::PopUpButton> bodyStylePopup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> strokeWidthField = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> strokeWidthSlider = platform::make<platform::Slider>();
    VLDDrawerControl strokeWidth;
    VLDDrawerControl bodyWell;
    VLDDrawerControl borderWell;
    platform::Ref<const platform::Color> bodyColor;
    platform::Ref<const platform::Color> borderColor;
    platform::Ref<const platform::Color> underlineColor;
    platform::Ref<const platform::Color> strikeColor;
    VLDDrawerControl shadowBox;
    VLDDrawerControl charIndex;
    double charStepperMaximum = 0;
    VLDDrawerControl charCode;
    std::function<void()> faceChanged;
};
