#pragma once

#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Event.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VLDParagraph;

// What the paragraph panel's controls show after a refresh; lengths in the panel's units.
struct VLDParagraphPanelState {
    struct Length {
        double value = 0;
        // The slider's range.
        double minimum = 0;
        double maximum = 0;
    };
    // The alignment item selected, by its index among the alignment names; nothing keeps the item shown
    // (a text without characters has no alignment to show).
    std::optional<std::size_t> alignmentItem;
    // The Flow item's check; while it is on the selected item shows the flow picture.
    bool flow = false;
    std::string_view selectedItemImage;
    Length lineSpacing, spaceAbove, spaceBelow, rightIndent, firstIndent, bodyIndent;
    double padding = 0;
    std::string unitName;
    int precision = 1;
};

// The paragraph panel: edits alignment, indents, spacings and padding of the selected graphics that accept
// paragraphs, or, with none selected, the default paragraph new text starts from. Each change puts a
// private copy of the changed paragraph into each text, with undo; the text keeps its tab stops. Its
// window shows panelState and passes the user's edits to the actions. Main thread only.
class VLDParagraphPanel : public VLDGraphicPanel {
public:
    static constexpr std::string_view kPanelName = "Paragraph";
    static constexpr std::string_view kHelpAnchor = "stylePanelVelonmarA";
    std::string_view headerHelpAnchor() const override { return kHelpAnchor; }
    // The picture the alignment pop-up's selected item shows while text flows around.
    static constexpr std::string_view kFlowImageName = "VLDAttributesTextFlowButton";
    // The application state that keeps flow-around for new text.
    static constexpr std::string_view kFlowAroundStateKey = "AppFlowAround";

    static VLDParagraphPanel& sharedPanelController();
    // The shared controller of the form the panel states record: the compact one or this.
    static VLDParagraphPanel& formController();
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDParagraphPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kParagraphPanelItemTag; }
    std::int64_t panelMenuSubmenuTag() const override { return kParagraphSubmenuTag; }
    std::int64_t panelMenuTopTag() const override { return kTextMenuTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMidHeight() const override { return titleBarHeight() + 80; }
    double rollupMaxHeight() const override { return titleBarHeight() + 254; }

    platform::Ref<const VLDParagraph> defaultPanelTarget() const;
    // Null is ignored.
    void loadDefaultPanelTarget(const platform::Ref<const VLDParagraph>& paragraph);
    static platform::Ref<const VLDParagraph> defaultDefault();
    platform::Ref<const VLDParagraph> paragraphPanelTarget() const;

    // Puts a copy of the paragraph into every graphic the panel acts on, with undo, and shows it; with
    // none, the default paragraph takes its attributes. Null does nothing.
    void applyParagraph(const platform::Ref<const VLDParagraph>& paragraph);

    void syncPanel() override;
    const VLDParagraphPanelState& panelState() const { return state; }

    // The controls' actions; numbers come in the panel's units. Indents keep their size, the right indent
    // is stored negative; spacings keep their sign. Each names its undo step and flushes the sync queue.
    void firstLineHeadIndentFloatAction(double value);
    void headIndentFloatAction(double value);
    void tailIndentFloatAction(double value);
    void paragraphSpacingAction(double value);
    void paragraphSpacingBeforeAction(double value);
    void lineSpacingAction(double value);
    // The padding of every text from its frame, or of the default.
    void paddingAction(double value);
    // The alignment named by the pop-up's title: the selected texts' through their text targets, or the
    // default's.
    void textAlignementPopupAction(std::string_view title);
    // Switches flow-around of the selected texts, or of new text, through the inspected drawing view;
    // nothing without one.
    void flowParagraphAction();
    // The paragraph panel shares the style panel's help page.
    static void paragraphHelpAction();

    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1; lengths only.
    VLDParagraphPanel();

private:
    void changeParagraph(void (VLDParagraph::*set)(double), double points, std::string_view undoName);
    // The flow-around flag of new text, as the application keeps it.
    static bool appFlowAround();
    static void setAppFlowAround(bool flow);

    VLDParagraphPanelState state;
};
