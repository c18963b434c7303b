/*
 * Builds the pop-up and the menu form of a toolbar item from a palette's tool matrix and carries
 * the choices made there back to the palette. Clicks on the face, a row or a tool end in
 * trapToolFromToolbar, which reads the matrix cell from the sender's tag, has the palette choose
 * it and then refreshes the button. The handlers share rowSelectionIdentifiers, a list of tool
 * tips; the face and row handlers find their tool by comparing these with the palette's tips. They
 * have nothing to act on until buildMenus has run.
 */
#include "window/VLDToolToolbarMenuItem.h"

#include "window/VLDDocumentWindowController.h"
#include "window/VLDToolbarPaletteHooks.h"
#include "window/VLDToolbarPopdown.h"
#include "window/VLDWindowToolbar.h"

#include "platform/Image.h"
#include "platform/Menu.h"

using platform::Ref;

namespace {

// The position of an item in its menu; -1 when it stands in none.
std::int64_t indexInMenu(const platform::MenuItem& item) {
    const platform::Menu* menu = item.menu();
    if (!menu)
        return -1;
    const auto& items = menu->items();
    for (std::size_t index = 0; index < items.size(); ++index)
        if (items[index].get() == &item)
            return static_cast<std::int64_t>(index);
    return -1;
}

} // namespace

VLDToolToolbarMenuItem::VLDToolToolbarMenuItem(std::string identifier, VLDToolbarPaletteHooks* toolController,
                                               std::string label, std::string paletteLabel,
                                               std::string toolTip, VLDDocumentWindowController* controller)
    : VLDToolbarMenuItem(DeferredBuild{}, std::move(identifier), std::move(label), std::move(paletteLabel),
                         std::move(toolTip), controller),
      palette(toolController) {
    // The DeferredBuild base constructor makes no button, so the menus are built here. If the
    // window does not load, the item stays disabled until loadWhenPaletteReady succeeds.
    if (!palette || !palette->loadWindow())
        return;
    buildMenus();
}

VLDToolToolbarMenuItem::~VLDToolToolbarMenuItem() = default;

bool VLDToolToolbarMenuItem::loadWhenPaletteReady() {
    // An item that already has its button stops here, so repeated calls do not build the menus
    // twice.
    if (popupButton() || !palette || !palette->loadWindow())
        return false;
    buildMenus();
    return true;
}

std::optional<std::vector<std::string>> VLDToolToolbarMenuItem::initializeRowSelections() const {
    if (!palette || !palette->hasToolMatrix())
        return std::nullopt;
    const std::int64_t rows = palette->numberOfRows();
    if (rows <= 0 || palette->numberOfColumns() <= 0)
        return std::nullopt;
    // The first tool counts as the last choice overall, then each row starts with its column 0
    // tool. Three rows give four strings: the tips of cells (0,0), (0,0), (1,0) and (2,0).
    std::vector<std::string> selections{palette->toolTipForCell(0, 0)};
    for (std::int64_t row = 0; row < rows; ++row)
        selections.push_back(palette->toolTipForCell(row, 0));
    return selections;
}

std::optional<std::vector<std::string>> VLDToolToolbarMenuItem::vldSelectedItemTags() const {
    if (rowSelectionIdentifiers.empty())
        return std::nullopt;
    return rowSelectionIdentifiers;
}

void VLDToolToolbarMenuItem::buildMenus() {
    // Without a matrix both counts are 0: the loops below do nothing and the pop-up holds only its
    // display entry.
    const std::int64_t rows = palette->hasToolMatrix() ? palette->numberOfRows() : 0;
    const std::int64_t columns = palette->hasToolMatrix() ? palette->numberOfColumns() : 0;
    VLDDocumentWindowController* controller = documentController();
    std::optional<std::vector<std::string>> wanted;
    if (controller)
        wanted = controller->initialSelectedToolBarIdentifiersForToolBarItem(itemIdentifier());
    // The tips must be loaded before the selections are set up, because the defaults are copied
    // from them and tools are matched by them. An empty tip in cell (0,0) stands for a matrix
    // whose tips are not loaded yet.
    if (rows > 0 && columns > 0 && palette->toolTipForCell(0, 0).empty())
        palette->loadToolTipsForMatrix();
    // A remembered list is taken only when it has one string per row plus the overall choice: with
    // 4 rows, 5 strings fit, while 4 or 6 give way to the defaults. The strings themselves are not
    // compared with the palette here.
    if (wanted && wanted->size() == static_cast<std::size_t>(rows + 1))
        rowSelectionIdentifiers = *wanted;
    else
        rowSelectionIdentifiers = initializeRowSelections().value_or(std::vector<std::string>{});

    Ref<VLDToolbarPopdown> button = platform::make<VLDToolbarPopdown>(
        platform::makeRect(0, 0, VLDToolbarPopdown::kButtonSide, VLDToolbarPopdown::kButtonSide), this,
        controller);
    platform::Menu& popup = button->menu();
    // This blank entry at index 0 shows the face and moves row r of the matrix to index r + 1 of
    // the pop-up. loadSelectedRow, trapRowAction and trapZerothItemAction count on that offset.
    Ref<platform::MenuItem> display = platform::make<platform::MenuItem>(std::string());
    display->setAction([this](platform::MenuItem&) { trapZerothItemAction(); });
    popup.addItem(display);
    Ref<platform::Menu> rowsByName = platform::make<platform::Menu>(label());
    rowsByName->setAutoenablesItems(false);
    Ref<platform::Image> face;
    for (std::int64_t row = 0; row < rows; ++row) {
        Ref<platform::Image> rowImage;
        for (std::int64_t column = 0; column < columns && !rowImage; ++column)
            if (palette->toolTipForCell(row, column) == rowSelectionIdentifiers[row + 1])
                rowImage = palette->imageForCell(row, column);
        // A remembered tip that matches no cell of the row leaves no image, so the row shows its
        // first tool.
        if (!rowImage)
            rowImage = palette->imageForCell(row, 0);
        Ref<platform::Menu> tools = platform::make<platform::Menu>();
        tools->setAutoenablesItems(false);
        Ref<platform::Menu> toolsByName = platform::make<platform::Menu>();
        toolsByName->setAutoenablesItems(false);
        // Both submenus get one entry per column, in column order and without gaps, so an entry's
        // index is its column; chooseRowTool and trapZerothItemAction rely on this. The tag keeps
        // the cell as well: row 2, column 3 becomes 2003, which splits back into 2 and 3.
        for (std::int64_t column = 0; column < columns; ++column) {
            const Ref<platform::Image> image = palette->imageForCell(row, column);
            const std::string tip = palette->toolTipForCell(row, column);
            Ref<platform::MenuItem> tool = platform::make<platform::MenuItem>(std::string());
            tool->setImage(image);
            tool->setTag(tagWithRow(row, column));
            tool->setToolTip(tip);
            tool->setAction([this](platform::MenuItem& sender) { trapToolFromToolbar(sender); });
            tools->addItem(tool);
            if (!face && !rowSelectionIdentifiers.empty() && tip == rowSelectionIdentifiers[0])
                face = button->buttonImageWithImage(image.get());
            Ref<platform::MenuItem> named = platform::make<platform::MenuItem>(tip);
            named->setImage(image);
            named->setTag(tagWithRow(row, column));
            named->setAction([this](platform::MenuItem& sender) { trapToolFromMenuRep(sender); });
            toolsByName->addItem(named);
        }
        Ref<platform::MenuItem> rowEntry = platform::make<platform::MenuItem>(std::string());
        rowEntry->setImage(rowImage);
        rowEntry->setAction([this](platform::MenuItem& sender) { trapRowAction(sender); });
        rowEntry->setSubmenu(tools);
        popup.addItem(rowEntry);
        // The menu form has no display entry, so here row r stands at index r.
        Ref<platform::MenuItem> namedRow = platform::make<platform::MenuItem>(std::string());
        namedRow->setImage(rowImage);
        namedRow->setAction([this](platform::MenuItem& sender) { trapMenuFormRowAction(sender); });
        namedRow->setSubmenu(toolsByName);
        rowsByName->addItem(namedRow);
    }
    Ref<platform::MenuItem> form = platform::make<platform::MenuItem>(label());
    form->setToolTip(toolTip());
    form->setSubmenu(rowsByName);
    setMenuFormRepresentation(form);
    // No tool matched the overall choice, so the face shows the first tool of the matrix.
    if (!face && rows > 0 && columns > 0)
        face = button->buttonImageWithImage(palette->imageForCell(0, 0).get());
    display->setImage(face);
    // Set last, since isEnabled and loadWhenPaletteReady take the presence of a button to mean
    // that the menus are built.
    setPopupButton(button);
}

void VLDToolToolbarMenuItem::trapToolFromToolbar(const platform::MenuItem& sender) {
    if (!palette || !palette->hasToolMatrix())
        return;
    const std::int64_t row = rowWithTag(sender.tag());
    const std::int64_t column = columnWithTag(sender.tag());
    // Choosing a tool runs palette code that could release this item; the extra reference keeps it
    // alive for the member accesses that follow.
    Ref<VLDToolToolbarMenuItem> keep = Ref<VLDToolToolbarMenuItem>::retaining(this);
    if (row >= 0 && column >= 0 && row < palette->numberOfRows() && column < palette->numberOfColumns()) {
        const bool hold = popupButton() && popupButton()->mainButtonDoubleClicked();
        palette->chooseToolFromToolbar(row, column, hold);
    }
    // Only an entry inside a submenu changes the remembered choice and the images.
    if (const platform::Menu* menu = sender.menu(); menu && menu->supermenu())
        loadSelectedRow(row, sender);
    if (VLDWindowToolbar* bar = toolbar())
        bar->setSelectedItemIdentifier(itemIdentifier());
}

void VLDToolToolbarMenuItem::loadSelectedRow(std::int64_t row, const platform::MenuItem& entry) {
    VLDToolbarPopdown* button = popupButton();
    if (!button)
        return;
    if (platform::MenuItem* display = button->displayItem())
        display->setImage(button->buttonImageWithImage(entry.image().get()));
    // Index 0 is the display entry, so the entry of row 0 is at index 1.
    if (platform::MenuItem* rowEntry = button->menu().itemAtIndex(static_cast<std::size_t>(row + 1)))
        rowEntry->setImage(entry.image());
    updateSelectionIdentifierWithRow(row, palette->toolTipForCell(row, columnWithTag(entry.tag())));
    button->notifyFaceChanged();
}

void VLDToolToolbarMenuItem::updateSelectionIdentifierWithRow(std::int64_t row, const std::string& toolTip) {
    // Also covers an empty list. With 3 rows the list has 4 strings, so row 2 writes element 3 and
    // row 3 is refused.
    if (row < 0 || static_cast<std::size_t>(row + 1) >= rowSelectionIdentifiers.size())
        return;
    rowSelectionIdentifiers[0] = toolTip;
    rowSelectionIdentifiers[static_cast<std::size_t>(row + 1)] = toolTip;
}

void VLDToolToolbarMenuItem::chooseRowTool(std::int64_t row, const std::string& wanted,
                                           const platform::Menu* submenu) {
    const std::int64_t columns = palette->numberOfColumns();
    // One entry per column is required, because the column found below is used as an index into
    // the submenu. The callers have already checked that the palette is not null.
    if (!submenu || static_cast<std::int64_t>(submenu->numberOfItems()) != columns)
        return;
    for (std::int64_t column = 0; column < columns; ++column)
        if (palette->toolTipForCell(row, column) == wanted) {
            // The tool entry is passed on rather than the row entry, since its tag names the cell.
            // If a tip occurs twice in the row, the first column wins.
            trapToolFromToolbar(*submenu->itemAtIndex(static_cast<std::size_t>(column)));
            return;
        }
}

void VLDToolToolbarMenuItem::trapRowAction(const platform::MenuItem& sender) {
    // Index 0 is the face, so rows start at 1. The index is also the row's place in
    // rowSelectionIdentifiers: the second row entry has index 2, uses element 2 and is matrix row
    // 1.
    const std::int64_t index = indexInMenu(sender);
    if (!palette || index < 1 || index >= static_cast<std::int64_t>(rowSelectionIdentifiers.size()))
        return;
    chooseRowTool(index - 1, rowSelectionIdentifiers[static_cast<std::size_t>(index)],
                  sender.submenu().get());
}

void VLDToolToolbarMenuItem::trapMenuFormRowAction(const platform::MenuItem& sender) {
    // Here the index is the matrix row itself, so its remembered tip is one element further on.
    const std::int64_t index = indexInMenu(sender);
    if (!palette || index < 0 || index + 1 >= static_cast<std::int64_t>(rowSelectionIdentifiers.size()))
        return;
    chooseRowTool(index, rowSelectionIdentifiers[static_cast<std::size_t>(index + 1)],
                  sender.submenu().get());
}

void VLDToolToolbarMenuItem::trapZerothItemAction() {
    VLDToolbarPopdown* button = popupButton();
    if (!palette || !button || rowSelectionIdentifiers.empty() || !palette->hasToolMatrix())
        return;
    // The row of the last choice is not stored, so the whole matrix is searched for its tip, row
    // by row. The first match ends the search; without a match the click does nothing.
    for (std::int64_t row = 0; row < palette->numberOfRows(); ++row)
        for (std::int64_t column = 0; column < palette->numberOfColumns(); ++column)
            if (palette->toolTipForCell(row, column) == rowSelectionIdentifiers[0]) {
                platform::MenuItem* rowEntry = button->menu().itemAtIndex(static_cast<std::size_t>(row + 1));
                const platform::Menu* tools = rowEntry ? rowEntry->submenu().get() : nullptr;
                if (platform::MenuItem* tool =
                        tools ? tools->itemAtIndex(static_cast<std::size_t>(column)) : nullptr)
                    trapToolFromToolbar(*tool);
                return;
            }
}
