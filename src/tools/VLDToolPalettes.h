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
class VLDUserToolsHooks;
class VLDUserToolPalette;
class VLDWindowController;
class VLDZoomPanel;

// What the palettes ask of the parts of the program built apart from them. An entry that is not installed
// answers as if there were nothing (no drawing, no window, no palette open).
struct VLDToolsHooks {
    // The drawing of the application's main window; null when the main window shows none.
    std::function<VLDPaletteDrawing*()> mainDrawing;
    // The frame of the application's main window in screen coordinates; none without a main window.
    std::function<std::optional<platform::Rect>()> mainWindowFrame;
    // Whether the key window belongs to a drawing, and making the main window key.
    std::function<bool()> keyWindowIsDrawing;
    std::function<void()> makeMainWindowKey;
    // The window of a palette, made by the window layer; null when it cannot be made.
    std::function<std::unique_ptr<VLDPaletteWindow>(VLDWindowController& controller)> makeWindow;
    // Named artwork; null when missing.
    std::function<platform::Ref<platform::Image>(std::string_view name)> imageNamed;
    // The Select menu's marks follow the selection tools.
    std::function<void()> prepareSelectMenu;
    // The library and user tools: open palettes, and the open state of their editors.
    std::function<std::vector<VLDLibToolPalette*>()> libraryPalettes;
    std::function<std::vector<VLDUserToolPalette*>()> userToolPalettes;
    std::function<bool()> userToolsWindowOpen;
    std::function<bool()> quickKeysWindowOpen;
    std::function<bool()> quickKeysPanelVisible;
    std::function<void(bool hold)> setQuickKeysHoldButtonOnUse;
};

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

    VLDToolsHooks& hooks() { return toolHooks; }
    // Installs the library and user tools' answers in the hooks; null takes them out again.
    void installUserTools(VLDUserToolsHooks* link);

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
    std::vector<VLDLibToolPalette*> libraryPalettes() const;
    std::vector<VLDUserToolPalette*> userToolPalettes() const;
    platform::Ref<platform::Image> imageNamed(std::string_view name) const;
    void prepareSelectMenu() const;
    // The View menu's item of a palette, by its tag; null while the main menu has none.
    static platform::MenuItem* viewMenuItemWithTag(std::int32_t tag);
    static void setViewMenuItemState(std::int32_t tag, bool on);
    // Gives the keyboard back to the drawing after a pick in palette.
    void giveKeyBackToDrawing(const VLDWindowController& palette) const;
    // The window layer reports that another window became main (drawing null when it shows none): the
    // palettes made so far follow it.
    void mainWindowChanged(VLDPaletteDrawing* drawing);

    // Asks the application delegate, when there is one, to record the panel states.
    static void recordPanelStates();

private:
    VLDToolsHooks toolHooks;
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
