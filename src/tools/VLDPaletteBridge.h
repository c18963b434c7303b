#pragma once

#include "tools/VLDMenuHooks.h"
#include "window/WindowToolPalettes.h"

#include "platform/Image.h"

#include <functional>

// What the menus and the drawing windows ask of the tool palettes, answered by the current palette set:
// the visible palettes' frames, the selection tools and zoom palette's state and commands, the drag-select
// icon, and the main tool palette's reset when a drawing becomes main. Constructing it installs it for the
// windows and, through installOnMenus, on the menus; destroying it uninstalls both (installOnMenus is then
// called with false). Main thread only.
class VLDPaletteBridge : public VLDMenuHooks, public WindowToolPalettes {
public:
    using MenusInstaller = std::function<void(VLDMenuHooks* services, bool install)>;

    explicit VLDPaletteBridge(MenusInstaller installOnMenus);
    ~VLDPaletteBridge() override;
    VLDPaletteBridge(const VLDPaletteBridge&) = delete;
    VLDPaletteBridge& operator=(const VLDPaletteBridge&) = delete;

    // VLDMenuHooks
    std::vector<platform::Rect> paletteFrames() const override;
    bool hiddenPalettes() const override { return false; }
    std::int32_t windowShadePending() const override { return kVLDWindowShadeNone; }
    std::int32_t selectionTool() const override;
    std::int32_t selectAction() const override;
    void performSelectionToolsAction(std::string_view action) override;
    void performZoomAction(std::string_view action) override;
    void updateDragSelectButtonIcon(std::int32_t dragSelect) override;
    void setupFontPanel() override;
    // The page layout panel shows the toggled rulers or attribute bar.
    void enqueuePagePanelSync(bool withGridPanel) override;

    // WindowToolPalettes
    void setToolPaletteToolToArrowSelectTool() override;
    void reloadUserToolEnables(VLDDocumentWindowController& controller) override;
    int checkForArrowAndTape() const override;
    platform::Ref<const platform::Cursor> selectionToolCursor() override;
    void zoomPercentChanged() override;
    int toolPalletTool() const override;

private:
    MenusInstaller installOnMenus;
};
