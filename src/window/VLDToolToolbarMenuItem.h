#pragma once

#include "window/VLDToolbarMenuItem.h"

#include <cstdint>
#include <string>
#include <vector>

class VLDToolbarPaletteHooks;

// A toolbar item offering the tools of one tool palette: one menu entry per row of the palette's tool
// matrix, each with a submenu of the row's tools; the face shows the tool chosen last. Tools are named by
// their tool tips. Main thread only.
class VLDToolToolbarMenuItem : public VLDToolbarMenuItem {
public:
    // A palette has at most this many columns: tags are row × 1000 + column.
    static constexpr std::int64_t kColumnsPerRow = 1000;

    // Without a window the palette gives an item with no button.
    VLDToolToolbarMenuItem(std::string identifier, VLDToolbarPaletteHooks* toolController, std::string label,
                           std::string paletteLabel, std::string toolTip,
                           VLDDocumentWindowController* controller);
    ~VLDToolToolbarMenuItem() override;

    static std::int64_t tagWithRow(std::int64_t row, std::int64_t column) {
        return row * kColumnsPerRow + column;
    }
    static std::int64_t rowWithTag(std::int64_t tag) { return tag / kColumnsPerRow; }
    static std::int64_t columnWithTag(std::int64_t tag) { return tag % kColumnsPerRow; }

    bool observing() const override { return false; }
    bool isEnabled() const override { return popupButton() != nullptr; }
    // Element 0 the tool chosen last in the item, element r + 1 the tool chosen last in row r.
    std::optional<std::vector<std::string>> vldSelectedItemTags() const override;
    // The default choices; none when the palette has no matrix, rows or columns.
    std::optional<std::vector<std::string>> initializeRowSelections() const;

    // The face, a row entry of the pop-up, a row entry of the menu form, a tool entry of either.
    void trapZerothItemAction();
    void trapRowAction(const platform::MenuItem& sender);
    void trapMenuFormRowAction(const platform::MenuItem& sender);
    void trapToolFromToolbar(const platform::MenuItem& sender);
    void trapToolFromMenuRep(const platform::MenuItem& sender) { trapToolFromToolbar(sender); }

    VLDToolbarPaletteHooks* toolController() const { return palette; }
    // An item made before its palette had a window gets its button once the palette has one; true when
    // it just did.
    bool loadWhenPaletteReady();

private:
    void buildMenus();
    void updateSelectionIdentifierWithRow(std::int64_t row, const std::string& toolTip);
    void loadSelectedRow(std::int64_t row, const platform::MenuItem& entry);
    // Chooses the tool of row whose tool tip is wanted, through the submenu entry of that column.
    void chooseRowTool(std::int64_t row, const std::string& wanted, const platform::Menu* submenu);

    VLDToolbarPaletteHooks* palette;
    std::vector<std::string> rowSelectionIdentifiers;
};
