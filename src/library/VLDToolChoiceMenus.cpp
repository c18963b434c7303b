/*
 * Builds the menus from which a tool is chosen and turns the tag of a chosen item back into that
 * tool's data. Palette tools carry their palette, row and column packed into the tag, while the
 * other tools have fixed tags from a table. appendPaletteToolMenuItems and toolForMenuTag must
 * therefore keep the same numbering, and a palette's layout must not change between building a
 * menu and looking up its tag.
 */
#include "library/VLDToolChoiceMenus.h"

#include "library/VLDToolDictionary.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/Image.h"

#include <array>
#include <string_view>

using platform::Menu;
using platform::MenuItem;
using platform::PlistData;
using platform::Ref;

namespace {

// One row of the table behind both the menu and the lookup. The data member is a function, called
// only when the tool is chosen, so building the menu creates no tool data.
struct OtherMenuTool {
    std::string_view image;
    std::string_view identifier;
    std::int64_t tag;
    std::optional<PlistData> (*data)();
};

// In menu order; Unjoin stands before Join although its tag is the higher one.
constexpr std::array<OtherMenuTool, 13> kOtherMenuTools = {{
    {"VLDPaintBucket", "AbstractFill", 3584, &VLDToolMatrix::abstractFillUserToolDictionaryData},
    {"VLDInstantAlpha", "ClearColor", 3585, &VLDToolMatrix::clearColorUserToolDictionaryData},
    {"VLDNumerateButton", "Numerate", 3586, &VLDToolMatrix::numerateUserToolDictionaryData},
    {"VLDUnionButton", "Union", 3587, &VLDToolMatrix::unionUserToolDictionaryData},
    {"VLDDifferenceButton", "Difference", 3588, &VLDToolMatrix::differenceUserToolDictionaryData},
    {"VLDIntersectionButton", "Intersection", 3589, &VLDToolMatrix::intersectionUserToolDictionaryData},
    {"VLDFilletButton", "Fillet", 3590, &VLDToolMatrix::filletUserToolDictionaryData},
    {"VLDChamferButton", "Chamfer", 3591, &VLDToolMatrix::chamferUserToolDictionaryData},
    {"VLDConvert-WeldedBezierButton", "Weld", 3592, &VLDToolMatrix::weldUserToolDictionaryData},
    {"VLDConvert-UnJoinedBezierButton", "Unjoin", 3594, &VLDToolMatrix::unjoinUserToolDictionaryData},
    {"VLDConvert-JoinedBezierButton", "Join", 3593, &VLDToolMatrix::joinUserToolDictionaryData},
    {"VLDConvert-FilledShapeButton", "Filled Shape", 3595, &VLDToolMatrix::filledShapeUserToolDictionaryData},
    {"VLDConvert-BezierButton", "Bezier", 3596, &VLDToolMatrix::bezierUserToolDictionaryData},
}};

Ref<MenuItem> toolChoiceItem(std::string title, Ref<platform::Image> image, std::int64_t tag,
                             const MenuItem::Action& action) {
    Ref<MenuItem> item = platform::make<MenuItem>(std::move(title), action);
    item->setImage(std::move(image));
    item->setTag(tag);
    item->setEnabled(true);
    return item;
}

// The first of: the creation tool's menu name, the action tool's name, the cell's tip.
std::string toolChoiceCellTitle(const VLDToolController& palette, const VLDToolButton& cell, std::int64_t row,
                                std::int64_t column) {
    // A missing or empty name falls through to the next source, so the title is empty only when
    // the cell's tip is empty as well.
    if (const std::string graphicClass = palette.graphicClassAtRow(row, column); !graphicClass.empty())
        if (std::optional<std::string> name = typeNameOfGraphicClass(graphicClass); name && !name->empty())
            return *name;
    if (const std::string identifier = palette.identifierActionToolAtRow(row, column); !identifier.empty())
        if (std::optional<std::string> name = VLDToolMatrix::toolNameWithIdentifier(identifier);
            name && !name->empty())
            return *name;
    return cell.toolTip();
}

} // namespace

void appendPaletteToolMenuItems(Menu& menu, const VLDToolController* palette, std::int32_t paletteIndex,
                                const MenuItem::Action& action) {
    const VLDToolMatrix* matrix = palette ? palette->toolMatrix() : nullptr;
    // Without a palette or its matrix the menu is left as it was.
    if (!matrix)
        return;
    const std::int64_t paletteTag = paletteIndex * kToolMenuPaletteTagStep;
    for (std::int64_t row = 0; row < matrix->numberOfRows(); ++row) {
        const VLDToolButton* first = matrix->cellAtRow(row, 0);
        // The row's item has no title and is recognised by the icon of its first cell; the tools
        // themselves are in its submenu.
        Ref<MenuItem> rowItem =
            toolChoiceItem(std::string(), first ? first->image() : nullptr, paletteTag, action);
        Ref<Menu> rowMenu = platform::make<Menu>();
        // With automatic enabling the menu would decide by itself which items are enabled,
        // overriding what toolChoiceItem sets.
        rowMenu->setAutoenablesItems(false);
        for (std::int64_t column = 0; column < matrix->numberOfColumns(); ++column) {
            const VLDToolButton* cell = matrix->cellAtRow(row, column);
            // A gap in the matrix adds no item but still counts as a column: with column 1
            // missing, the next tool keeps column 2 in its tag, as the lookup expects.
            if (!cell)
                continue;
            rowMenu->addItem(toolChoiceItem(toolChoiceCellTitle(*palette, *cell, row, column), cell->image(),
                                            paletteTag + row * kToolMenuRowTagStep + column, action));
        }
        rowItem->setSubmenu(std::move(rowMenu));
        menu.addItem(std::move(rowItem));
    }
}

void appendOtherToolMenuItems(Menu& menu, const MenuItem::Action& action) {
    const VLDToolPalettes& palettes = VLDToolPalettes::current();
    for (const OtherMenuTool& tool : kOtherMenuTools)
        menu.addItem(
            toolChoiceItem(VLDToolMatrix::toolNameWithIdentifier(tool.identifier).value_or(std::string()),
                           palettes.imageNamed(tool.image), tool.tag, action));
}

std::optional<PlistData> toolForMenuTag(std::int64_t tag) {
    // The fixed tags come first, since the arithmetic below would read them as places in a
    // palette. They are matched by value and not by position, so the table's order is free: 3594
    // finds Unjoin although it stands before 3593.
    for (const OtherMenuTool& tool : kOtherMenuTools)
        if (tool.tag == tag)
            return tool.data();
    // Refuses negative tags, which would give negative indices, and the reserved range just above
    // the fixed tags.
    if (tag < 0 || (tag > kLastOtherToolMenuTag && tag <= kLastReservedToolMenuTag))
        return std::nullopt;
    // Undoes the packing of appendPaletteToolMenuItems: two palette steps, three row steps and 1
    // give palette 2, row 3, column 1. This holds only while a palette step is 256 row steps and a
    // matrix has fewer columns than one row step.
    const std::int64_t paletteIndex = tag / kToolMenuPaletteTagStep;
    const std::int64_t row = (tag / kToolMenuRowTagStep) % 256;
    const std::int64_t column = tag % kToolMenuRowTagStep;
    if (paletteIndex >= kToolMenuPaletteCount)
        return std::nullopt;
    const VLDToolController* palette =
        VLDToolPanel::toolPaletteControllerForIndex(static_cast<std::int32_t>(paletteIndex));
    const VLDToolMatrix* matrix = palette ? palette->toolMatrix() : nullptr;
    const VLDToolButton* cell = matrix ? matrix->cellAtRow(row, column) : nullptr;
    // Covers a missing palette, matrix or cell alike, so a tag that points at no tool gives no
    // data.
    if (!cell)
        return std::nullopt;
    // A copy, so that the cell's own image is not the one handed on. The local reference keeps it
    // alive during the calls below, which get a plain pointer.
    const Ref<platform::Image> icon = cell->image() ? cell->image()->copy() : nullptr;
    // The graphic class is asked before the identifier, as in toolChoiceCellTitle, so the chosen
    // tool agrees with the title shown.
    if (const std::string graphicClass = palette->graphicClassAtRow(row, column); !graphicClass.empty())
        return VLDToolMatrix::toolDataWithClass(graphicClass, icon.get(), cell->toolTip());
    return VLDToolMatrix::toolDataWithIdentifier(palette->identifierActionToolAtRow(row, column), icon.get(),
                                                 cell->toolTip());
}
