#pragma once

#include "canvas/VLDDocumentView.h"

// Fonts of the selected texts of the view it acts on: family, face and the font panel's choice.
// Holds nothing but the view: make one where a command runs.
class FontCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit FontCommands(VLDDocumentView& view) : view(view) {}

    // The family on every selected text as one undo step (a text being edited takes it in its editor,
    // which keeps its own undo); with nothing selected, on the font panel's font and the recent fonts.
    void changeFontFamily(const std::string& family);
    // The face of the same family on every selected text; a face the family lacks changes nothing.
    void changeToTypeFace(const std::string& faceName);
    // The font panel's last choice on every selected text.
    void changeFont(const platform::FontPanel& sender);
    // The font panel's text effect on the edited selection (its typing attributes at a caret), or on the
    // whole text of every selected graphic with text; each text registers its own undo.
    void changeAttributes(const platform::FontPanel& sender);
    // Takes the one selected text into editing, so that styles reach live text, and shows the panel.
    void orderFrontStylesPanel();
    // Puts contents (the same characters in other fonts) into area, registering the swap back.
    void callSwapText(VLDTextArea& area, const platform::Ref<const platform::AttributedString>& contents);
    void purgeReflowTextWithGraphics(const Graphics& graphics);

private:
    // Re-flows the linked text of every graphic that takes part in text links.
    // Converts the selection font of every selected text; answers whether one of them takes part in
    // text links. A conversion answering null leaves that text as it was. Every result goes to the recent
    // fonts, unless respectHoldOff and the window holds attribute syncing off.
    bool applyFontToSelection(
        const std::function<platform::Ref<const platform::Font>(const platform::Ref<const platform::Font>&)>&
            convert,
        bool respectHoldOff);
    VLDDocumentView& view;
};
