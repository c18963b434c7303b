#pragma once

#include "platform/Geometry.h"
#include "platform/Menu.h"
#include "platform/View.h"

#include <cstdint>
#include <string>
#include <vector>

class VLDUserTool;
class VLDUserTools;
class VLDUserToolsWindowController;

// The user tools editor's view of the selected slot's tool: its palette icon and the user's own picture
// in two wells, a plus button whose menu offers every tool of every palette for the slot, and a minus
// button that empties the slot. An image dropped on the picture well becomes the tool's picture, which
// user tool palettes show in place of the icon. Not flipped. Main thread only.
class VLDInspectUserToolView : public platform::View {
public:
    // The strip along the bottom kept for the buttons.
    static constexpr double kButtonStripHeight = 30;
    // The buttons' side when their artwork is missing.
    static constexpr double kFallbackButtonImageSide = 16;

    VLDInspectUserToolView();
    ~VLDInspectUserToolView() override;

    // Image types first, then URLs and file names.
    static const std::vector<std::string>& dragTypesAllowed();

    void setHostUserToolsWindowControllerRef(VLDUserToolsWindowController* host) { hostEditor = host; }
    void setUserToolsRef(VLDUserTools* set) { targetSet = set; }
    void setInspectingUserTool(const VLDUserTool* tool) { inspecting = tool; }
    const VLDUserTool* inspectingUserTool() const { return inspecting; }
    void setMinusButtonEnabled(bool enabled) { minusEnabled = enabled; }
    bool minusButtonEnabled() const { return minusEnabled; }

    // Places both wells, one cell of the set's size each, at equal gaps above the button strip.
    void layoutInspectUserToolView();
    platform::Rect toolImageRect() const { return toolWell; }
    platform::Rect userImageRect() const { return userWell; }
    bool userImageRectActive() const { return userWellActive; }
    platform::Rect plusButtonRect() const;
    platform::Rect minusButtonRect() const;

    // An image over the picture well is taken as a copy; anywhere else, or a drag begun here, is refused.
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void draggingExited();
    // The image becomes the picture of the selected slot's tool (a tool of its own on an empty slot); a
    // drop that holds no image beeps.
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    // The plus button's menu: a submenu per tool palette, then the other tools.
    platform::Ref<platform::Menu> plusButtonMenu();
    // A tool item of the plus menu: its tool replaces the selected slot's, and the slot stays selected.
    void addUserToolAction(std::int64_t tag);
    void mouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    platform::Size buttonImageSize() const;
    void setUserWellActive(bool active);

    VLDUserToolsWindowController* hostEditor = nullptr;
    VLDUserTools* targetSet = nullptr;
    const VLDUserTool* inspecting = nullptr;
    platform::Rect toolWell;
    platform::Rect userWell;
    bool userWellActive = false;
    bool minusEnabled = true;
};
