#pragma once

#include <cstdint>

class VLDEditTextView;
class VLDGraphic;
class VLDTextArea;
namespace platform {
class View;
} // namespace platform

// What in-place text editing asks of the drawing view that lays its editor over a text area. The drawing
// view implements it; tests use a small stand-in.
class TextEditingHooks {
public:
    virtual ~TextEditingHooks() = default;
    // The view's editor, prepared for area (background and border colours); null when the view has none.
    virtual VLDEditTextView* editTextViewWithWithVLDTextArea(VLDTextArea& area) = 0;
    // The graphic being edited in place, not retained; null when none.
    virtual VLDGraphic* editingGraphic() const = 0;
    virtual void setEditingGraphic(VLDGraphic* graphic) = 0;
    // The drawing view itself: the editor becomes its subview.
    virtual platform::View& editingHostView() = 0;
    // Ends the edit in progress (the editor's Escape).
    virtual void endEditing() = 0;
    virtual void invalidateOnScreenOverlappingGraphics(const VLDGraphic* graphic) = 0;
    // The cursor readout's mode; 0 shows none.
    virtual std::int32_t cursorMode() const = 0;
    // Told when the editor lays a spelling or grammar mark, so that the view looks for them again.
    virtual void setAnySpellHighlightsPossible(bool) {}
    // Recomputes what the menus enable for the selection now.
    virtual void prepareMenus() = 0;
    // The tape rests while a text is edited in place and comes back when the edit ends.
    virtual void pauseTapeTool() {}
    virtual void resumeTapeTool() {}
};
