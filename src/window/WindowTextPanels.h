#pragma once

#include "platform/View.h"

#include <string_view>

// An in-place text editor's selection changed; the object is the editor's view.
inline constexpr std::string_view kTextViewDidChangeSelectionNotification = "TextViewDidChangeSelection";

// The text panels: the in-place editor's typing hold-off and the font panel's accessory.
class WindowTextPanels {
public:
    virtual ~WindowTextPanels() = default;
    // Whether textView is an in-place text editor (of any drawing) that takes selection changes now: not
    // while it holds off updates because the user types.
    virtual bool inPlaceEditorTakesSelectionChange(const platform::View& textView) const = 0;
    virtual bool fontPanelVisible() const = 0;
    // The font panel's accessory follows the editor's selection.
    virtual void selectionChangedTextView(platform::View& editor) = 0;
};

void installWindowTextPanels(WindowTextPanels* panels);
WindowTextPanels* windowTextPanels();
