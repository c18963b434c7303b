#include "library/VLDToolChoiceMenus.h"

#include "library/VLDToolDictionary.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/Image.h"

#include <string>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

struct ChoiceMenuOtherTool {
    const char* image;
    const char* identifier;
    std::int64_t tag;
    std::optional<platform::PlistData> (*data)();
};

// In menu order: Unjoin stands before Join although its tag is the later one.
constexpr ChoiceMenuOtherTool kChoiceMenuOtherTools[] = {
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
};

Ref<MenuItem> choiceMenuToolItem(std::string title, Ref<platform::Image> image, std::int64_t tag,
                                 const MenuItem::Action& action) {
    Ref<MenuItem> item = platform::make<MenuItem>(std::move(title), action);
    item->setImage(std::move(image));
    item->setTag(tag);
    item->setEnabled(true);
    return item;
}

// The menu title of the tool at (row, column): the class's menu name, the action's tool name, the cell's
// tip, else nothing.
std::string choiceMenuToolTitle(const VLDToolController& palette, const VLDToolButton& cell, std::int64_t row,
                                std::int64_t column) {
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
    if (!matrix)
        return;
    const std::int64_t paletteTag = paletteIndex * kToolMenuPaletteTagStep;
    for (std::int64_t row = 0; row < matrix->numberOfRows(); ++row) {
        const VLDToolButton* first = matrix->cellAtRow(row, 0);
        Ref<Menu> submenu = platform::make<Menu>(std::string());
        submenu->setAutoenablesItems(false);
        for (std::int64_t column = 0; column < matrix->numberOfColumns(); ++column)
            if (const VLDToolButton* cell = matrix->cellAtRow(row, column))
                submenu->addItem(choiceMenuToolItem(choiceMenuToolTitle(*palette, *cell, row, column),
                                                    cell->image(),
                                                    paletteTag + row * kToolMenuRowTagStep + column, action));
        Ref<MenuItem> rowItem =
            choiceMenuToolItem(std::string(), first ? first->image() : nullptr, paletteTag, action);
        rowItem->setSubmenu(std::move(submenu));
        menu.addItem(std::move(rowItem));
    }
}

void appendOtherToolMenuItems(Menu& menu, const MenuItem::Action& action) {
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    for (const ChoiceMenuOtherTool& tool : kChoiceMenuOtherTools)
        menu.addItem(choiceMenuToolItem(
            VLDToolMatrix::toolNameWithIdentifier(tool.identifier).value_or(tool.identifier),
            palettes.imageNamed(tool.image), tool.tag, action));
}

std::optional<platform::PlistData> toolForMenuTag(std::int64_t tag) {
    if (tag >= kFirstOtherToolMenuTag && tag <= kLastReservedToolMenuTag) {
        for (const ChoiceMenuOtherTool& tool : kChoiceMenuOtherTools)
            if (tool.tag == tag)
                return tool.data();
        return std::nullopt;
    }
    if (tag < 0)
        return std::nullopt;
    const auto paletteIndex = static_cast<std::int32_t>(tag / kToolMenuPaletteTagStep);
    const std::int64_t row = (tag % kToolMenuPaletteTagStep) / kToolMenuRowTagStep;
    const std::int64_t column = tag % kToolMenuRowTagStep;
    const VLDToolController* palette = paletteIndex < kToolMenuPaletteCount
                                           ? VLDToolPanel::toolPaletteControllerForIndex(paletteIndex)
                                           : nullptr;
    const VLDToolMatrix* matrix = palette ? palette->toolMatrix() : nullptr;
    const VLDToolButton* cell = matrix ? matrix->cellAtRow(row, column) : nullptr;
    if (!cell)
        return std::nullopt;
    const Ref<platform::Image> icon = cell->image() ? cell->image()->copy() : nullptr;
    if (const std::string graphicClass = palette->graphicClassAtRow(row, column); !graphicClass.empty())
        return VLDToolMatrix::toolDataWithClass(graphicClass, icon.get(), cell->toolTip());
    if (const std::string identifier = palette->identifierActionToolAtRow(row, column); !identifier.empty())
        return VLDToolMatrix::toolDataWithIdentifier(identifier, icon.get(), cell->toolTip());
    return std::nullopt;
}
