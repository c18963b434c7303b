#pragma once

#include "library/VLDUserTool.h"

#include "platform/Geometry.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <string>
#include <string_view>

class VLDQuickKeysView;

// One letter key of the quick-keys keyboard: its letter, the icon of the tool bound to it, whether it is
// selected, and whether its tool is the creation tool in use (active) and held for repeated use. A click
// selects or deselects it; a click on the delete mark of a selected key that holds a tool unbinds it. A
// tool dragged from any tool palette (the tool type) and dropped on the key becomes its tool. Every change
// of a binding is recorded at once through the keyboard. Flipped. Main thread only.
class VLDQuickKeyView : public platform::View {
public:
    // The tool tip of a key without a tool (localised).
    static constexpr std::string_view kEmptyKeyToolTip = "drag/drop-add any tool";
    // The delete mark's hit area is its rectangle grown by this on every side.
    static constexpr double kDeleteMarkSlop = 4;

    VLDQuickKeyView(const platform::Rect& frame, char16_t quickKey);
    ~VLDQuickKeyView() override;

    bool isFlipped() const override { return true; }
    char16_t quickKey() const { return letter; }
    const platform::Ref<const VLDUserTool>& userTool() const { return tool; }
    // Binds the tool (null unbinds) and shows its tool tip, or the hint without one.
    void setUserTool(platform::Ref<const VLDUserTool> userTool);
    const std::string& toolTip() const { return tip; }
    bool selectedQuickKey() const { return selected; }
    void setSelectedQuickKey(bool on);
    bool activeQuickKey() const { return active; }
    bool holdOnUseQuickKey() const { return held; }
    // These two redraw only when the value changes.
    void setActiveQuickKey(bool on);
    void setHoldOnUseQuickKey(bool on);

    // The letter's size and baseline for the key's height.
    void layoutQuickKeyWithFont();
    double fontBaseLine() const { return baseLine; }
    // Where a click unbinds a selected key's tool; empty while the key shows no delete mark.
    platform::Rect deleteMarkHitRect() const;

    // A tool record dragged from elsewhere is taken as a copy.
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    // Binds the tool of a tool record, with this key's letter; the keyboard records the keys.
    void loadNewUserTool(const platform::PlistDictionary& toolData);

    void mouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    VLDQuickKeysView* keyboard() const;
    platform::Rect deleteMarkRect() const;
    void drawBorder(platform::GraphicsContext& context) const;
    void drawAssignedIcon(platform::GraphicsContext& context) const;
    void drawKeyChar(platform::GraphicsContext& context) const;
    void drawActiveAndHold(platform::GraphicsContext& context) const;

    platform::Ref<const VLDUserTool> tool;
    bool selected = false;
    bool active = false;
    bool held = false;
    char16_t letter;
    std::string tip;
    double baseLine = 0;
};
