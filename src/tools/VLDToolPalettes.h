#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class Clock;
class Image;
class MenuItem;
} // namespace platform
class VLDLibToolPalette;
class VLDPaletteDrawing;
class VLDPaletteWindow;
class VLDSelectionTools;
class VLDToolController;
class VLDToolPanel;
class VLDPaletteWindowHooks;
class VLDSelectMenuHooks;
class VLDToolsHooks;
class VLDUserToolsHooks;
class VLDUserToolPalette;
class VLDWindowController;
class VLDZoomPanel;

// The shared palettes of the program and what they share: the hooks, the clock their timing reads, the
// creation palettes built elsewhere, and the user tool palette that holds the arrow or tape pick. The
// palettes are made on first request and live as long as this set. Constructing a set makes it the
// current one until it goes (tests make their own); otherwise one is made on first use. Main thread only.
class VLDToolPalettes {
public:
    // The main menu's View menu, which holds an item per palette.
    static constexpr std::int32_t kViewMenuTag = 700000;
    // The creation palettes, in the order they are cleared.
    enum CreationPalette { technical, chart, mathematical, stellate, creationPaletteCount };

    VLDToolPalettes();
    ~VLDToolPalettes();
    VLDToolPalettes(const VLDToolPalettes&) = delete;
    VLDToolPalettes& operator=(const VLDToolPalettes&) = delete;

    static VLDToolPalettes& current();

    // What the palettes ask of the other parts of the program; each null uninstalls. The library and user
    // tools, the window layer's main window, and the Select menu.
    void installUserTools(VLDUserToolsHooks* link) { userTools = link; }
    void installToolsHooks(VLDToolsHooks* hooks) { tools = hooks; }
    void installSelectMenuHooks(VLDSelectMenuHooks* hooks) { selectMenu = hooks; }
    VLDUserToolsHooks* userToolsHooks() const { return userTools; }
    VLDSelectMenuHooks* selectMenuHooks() const { return selectMenu; }
    // Adds a maker of palette windows and artwork, asked before those added earlier; adding one twice
    // keeps it once. removeWindowHooks takes it away.
    void addWindowHooks(VLDPaletteWindowHooks* hooks);
    void removeWindowHooks(VLDPaletteWindowHooks* hooks);
    bool hasWindowHooks(const VLDPaletteWindowHooks* hooks) const;

    // The seconds the toolbar double click measures; the main run loop's clock unless one is set.
    double now() const;
    void setClock(platform::Ref<platform::Clock> clock);

    VLDToolPanel& toolPanel();
    VLDZoomPanel& zoomPanel();
    VLDSelectionTools& selectionTools();
    // Null until made: they never make the palette.
    VLDToolPanel* existingToolPanel() const { return mainPalette.get(); }
    VLDZoomPanel* existingZoomPanel() const { return zoom.get(); }
    VLDSelectionTools* existingSelectionTools() const { return selection.get(); }

    // A creation palette of another part; null until that part installs it.
    VLDToolController* creationPalette(CreationPalette which) const { return creation[which]; }
    void setCreationPalette(CreationPalette which, VLDToolController* palette) { creation[which] = palette; }
    // Installs a creation palette that lives as long as this set.
    void adoptCreationPalette(CreationPalette which, platform::Ref<VLDToolController> palette);

    // The user tool palette whose arrow or tape tool is picked; null when none.
    VLDUserToolPalette* arrowOrTapeHolder() const { return holder; }
    void setArrowOrTapeHolder(VLDUserToolPalette* palette) { holder = palette; }

    // What the hooks answer, with the empty answers of hooks not installed.
    VLDPaletteDrawing* mainDrawing() const;
    std::optional<platform::Rect> mainWindowFrame() const;
    // The window of a palette, made by the window layer; null when none can be made.
    std::unique_ptr<VLDPaletteWindow> makeWindow(VLDWindowController& controller) const;
    std::vector<VLDLibToolPalette*> libraryPalettes() const;
    std::vector<VLDUserToolPalette*> userToolPalettes() const;
    platform::Ref<platform::Image> imageNamed(std::string_view name) const;
    void prepareSelectMenu() const;
    // The View menu's item of a palette, by its tag; null while the main menu has none.
    static platform::MenuItem* viewMenuItemWithTag(std::int32_t tag);
    static void setViewMenuItemState(std::int32_t tag, bool on);
    // The window layer reports that another window became main (drawing null when it shows none): the
    // palettes made so far follow it.
    void mainWindowChanged(VLDPaletteDrawing* drawing);

    // Asks the application delegate, when there is one, to record the panel states.
    static void recordPanelStates();

private:
    VLDUserToolsHooks* userTools = nullptr;
    VLDToolsHooks* tools = nullptr;
    VLDSelectMenuHooks* selectMenu = nullptr;
    // The newest first.
    std::vector<VLDPaletteWindowHooks*> windowHooks;
    platform::Ref<platform::Clock> clock;
    platform::Ref<VLDToolPanel> mainPalette;
    platform::Ref<VLDZoomPanel> zoom;
    platform::Ref<VLDSelectionTools> selection;
    std::array<VLDToolController*, creationPaletteCount> creation{};
    std::array<platform::Ref<VLDToolController>, creationPaletteCount> ownedCreation;
    VLDUserToolPalette* holder = nullptr;
    VLDToolPalettes* previous = nullptr;
};

namespace platform {
class Cursor;
}
// A cursor from named artwork, made on the first request that finds the image and kept in cache; null,
// and tried again next time, while the image is missing.
platform::Ref<const platform::Cursor> namedCursor(platform::Ref<const platform::Cursor>& cache,
                                                  std::string_view imageName, platform::Point hotSpot);
