#pragma once

#include "library/VLDQuickKeyStore.h"

#include "platform/Geometry.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <optional>
#include <vector>

class VLDQuickKeyController;
class VLDQuickKeyView;

// The row and column of a letter on the keyboard, row 0 the bottom one; none for another character.
struct VLDQuickKeyPosition {
    int row = 0;
    int column = 0;
};
std::optional<VLDQuickKeyPosition> quickKeyKeyboardPosition(char16_t letter);

// The keyboard of the quick-keys panel: the 26 letter keys "a" to "z" in the three letter rows of a QWERTY
// keyboard inside a rounded frame. It answers the panel's questions about its keys and records every change
// of a binding as the application's quick keys. Bindings to characters no key shows are kept as they were.
// Not flipped. Main thread only.
class VLDQuickKeysView : public platform::View {
public:
    // The gap between rows is this fraction of a key.
    static constexpr double kRowGapFraction = 0.18;

    VLDQuickKeysView();
    ~VLDQuickKeysView() override;

    void setFrame(const platform::Rect& frame) override;
    void setHostControllerRef(VLDQuickKeyController* host) { hostController = host; }
    // The panel enables its buttons again.
    void syncPanel();

    const std::vector<VLDQuickKeyView*>& keys() const { return keyViews; }
    VLDQuickKeyView* keyForLetter(char16_t letter) const;

    // Each key takes the first tool of the list with its letter (or none) and is deselected.
    void loadQuickKeys(const VLDQuickKeyList& list);
    // The keys' tools, in letter order, equal the list's in any order; never for an empty list.
    bool quickKeysMatch(const VLDQuickKeyList& list) const;
    // The bound tools' property lists in letter order.
    platform::PlistArray quickKeysDicts() const;
    // The bound tools in letter order.
    VLDQuickKeyList boundTools() const;
    // Every selected key that holds a tool loses it and is deselected.
    void deleteSelected();
    bool anyQuickKeysPresentAndSelected() const;
    bool anyQuickKeysPresent() const;
    bool anyQuickKeysSelected() const;
    // The first selected key in letter order binds the tool; nothing when none is selected.
    void loadNewUserTool(const platform::PlistDictionary& toolData);
    // Records the bound tools as the application's quick keys, then the panel syncs.
    void postQuickKeys();

    // Marks the keys of the creation tool in use held (or none held).
    void setHoldButtonOnUse(bool hold);
    // The tool in use changed: the key holding it becomes active, the others not.
    void selectedToolDidChange();
    // While the panel shows, the keyboard follows the tool in use.
    void startObservingToolChanges();
    void stopObservingToolChanges();

    // Places the keys for the bounds.
    void layoutQuickKeysView();
    const platform::Rect& keyboardBorderRect() const { return borderRect; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    VLDQuickKeyController* hostController = nullptr;
    std::vector<VLDQuickKeyView*> keyViews;
    // Loaded bindings to characters that have no key.
    VLDQuickKeyList unshownTools;
    platform::Rect borderRect;
};
