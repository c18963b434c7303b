/*
 * Fills the export pop-ups and brings them in line with an export record, a Windows image spec or
 * an icon image set. Rows are mostly found again by their title, so titles within one pop-up need
 * to be distinct; the GIF transparency pop-up also relies on row positions. The functions that
 * rebuild or sync a whole pop-up block its signals meanwhile, so that a refresh is not taken for a
 * user's choice. The build functions clear their pop-up first and can be called repeatedly;
 * loadImageSpecsPopup expects the rows made by buildImageSpecsPopup.
 */
#include "exchange/ui/VLDExportPopups.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/export/VLDWinImageSpec.h"
#include "foundation/VLDLocalization.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/qt/CursorTranslation.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>

using platform::Ref;

namespace {

constexpr platform::Size kTransparencySwatchSize{8, 16};
constexpr std::size_t kMostColorsOf16 = 16;
// One more than the 16-colour limit, so a stored list fits one of the two palette depths but not
// both.
constexpr std::size_t kFewestColorsOf256 = 17;
constexpr std::size_t kMostColorsOf256 = 256;

// An image that cannot be made gives an empty icon, and the row then shows its text alone.
QIcon swatchIcon(const platform::Color& color) {
    const Ref<platform::Image> image = VLDColorListExt::menuImageWithColor(color, kTransparencySwatchSize);
    return image ? QIcon(platform::qt::pixmapForImage(*image)) : QIcon();
}

// The list a Windows image names, when it can be opened: the built-in lists, or a stored one.
Ref<platform::ColorList> openedPaletteList(const std::string& name) {
    // The built-in names are tested first, so a stored list of the same name is not reached.
    if (name == VLDColorList::kWebSafeListName)
        return VLDColorList::webSafeColorList();
    if (name == VLDColorList::kWindows16ListName)
        return VLDColorList::windows16ColorList();
    return userColorListNamed(name);
}

// Palettes are RGB: a list holding other colours cannot be one.
bool holdsOnlyRGB(const platform::ColorList& list) {
    // A key without a colour rejects the list too, while a list with no keys passes.
    for (const std::string& key : list.allKeys()) {
        const Ref<const platform::Color> color = list.colorWithKey(key);
        if (!color || (color->colorSpaceName() != platform::kCalibratedRGBColorSpace &&
                       color->colorSpaceName() != platform::kDeviceRGBColorSpace))
            return false;
    }
    return true;
}

void addPaletteItem(QComboBox* lists, const std::string& name, bool enabled) {
    lists->addItem(QString::fromStdString(name));
    // The item just added is the last row, hence count() - 1.
    setExportPopupItemEnabled(lists, lists->count() - 1, enabled);
}

void fillPaletteLists(QComboBox* lists, std::int32_t depth) {
    const bool sixteen = depth == VLDWinImageSpec::kColorDepth16Colors;
    const bool full = depth == VLDWinImageSpec::kColorDepth256Colors;
    addPaletteItem(lists, std::string(VLDColorList::kWindows16ListName), sixteen);
    addPaletteItem(lists, std::string(VLDColorList::kWebSafeListName), full);
    addPaletteItem(lists, localizedAppString("16 Best"), sixteen);
    addPaletteItem(lists, localizedAppString("256 Best"), full);
    for (const Ref<platform::ColorList>& list : platform::ColorList::availableColorLists()) {
        // The built-in rows are already in place, so a stored list sharing one of their names is
        // left out; selection by title could not tell the two apart.
        if (lists->findText(QString::fromStdString(list->name())) >= 0)
            continue;
        const std::size_t count = list->count();
        // At 16 colours a 12-colour list fits and a 40-colour list does not; at 256 colours it is
        // the other way round, and a 300-colour list fits neither. Unsuitable lists stay visible
        // but disabled.
        const bool fits =
            sixteen ? count <= kMostColorsOf16 : count >= kFewestColorsOf256 && count <= kMostColorsOf256;
        addPaletteItem(lists, list->name(), fits && holdsOnlyRGB(*list));
    }
}

// No list name, a list that cannot be opened and an empty list all end in the same disabled
// placeholder.
void fillPaletteColors(QComboBox* colors, const std::optional<std::string>& listName) {
    const Ref<platform::ColorList> list = listName ? openedPaletteList(*listName) : nullptr;
    if (list && list->count() > 0) {
        // This first row acts as a heading and is what the closed pop-up shows, since row 0 is
        // made current at the end.
        colors->addItem(exportPopupText("View Colors"));
        // Keys without a colour get no row, so a row number here cannot be turned back into a key
        // position by subtraction.
        for (const std::string& key : list->allKeys())
            if (const Ref<const platform::Color> color = list->colorWithKey(key))
                colors->addItem(swatchIcon(*color), QString::fromStdString(localizedAppString(key)));
        colors->setEnabled(true);
    } else {
        colors->addItem(QString::fromStdString(notAvailableString()));
        colors->setEnabled(false);
    }
    colors->setCurrentIndex(0);
}

} // namespace

QString exportPopupText(std::string_view english) {
    return QString::fromStdString(localizedAppString(english));
}

void fillExportPopup(QComboBox* popup, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        popup->addItem(QString::fromStdString(name));
}

void selectExportPopupTitle(QComboBox* popup, const std::optional<std::string>& title) {
    if (!title)
        return;
    // findText matches the whole title and its case by default, and answers -1 when there is no
    // such row.
    const int item = popup->findText(QString::fromStdString(*title));
    if (item >= 0)
        popup->setCurrentIndex(item);
}

void setExportPopupItemEnabled(QComboBox* popup, int item, bool enabled) {
    // Single rows can be disabled only through QStandardItemModel, which a QComboBox uses by
    // default; with another model, or a row out of range, nothing happens.
    if (auto* model = qobject_cast<QStandardItemModel*>(popup->model()))
        if (QStandardItem* row = model->item(item))
            row->setEnabled(enabled);
}

// Answers false as well for a row that does not exist or a pop-up with a different model.
bool exportPopupItemEnabled(const QComboBox* popup, int item) {
    const auto* model = qobject_cast<const QStandardItemModel*>(popup->model());
    const QStandardItem* row = model ? model->item(item) : nullptr;
    return row && row->isEnabled();
}

std::string exportPopupTitle(const QComboBox* popup) {
    return popup->currentText().toStdString();
}

void buildAndSyncTransparentColorPopup(QComboBox* popup, const VLDExport& record) {
    // Clearing and refilling change the current index, which would otherwise emit signals to the
    // pop-up's listeners.
    const QSignalBlocker quiet(popup);
    popup->clear();
    const Ref<VLDColorList> list = record.gifColorListWithBitmapImageRep(nullptr, record.exportColorTable());
    fillExportPopup(popup, VLDExport::exportTransparentColorNamesWithColorList(list.get()));
    // The fixed names come before the colours, so this count is also the row of the first colour.
    const int fixed = static_cast<int>(VLDExport::numberFixedTransparentColorNames());
    if (list) {
        int item = fixed;
        for (const std::string& key : list->allKeys()) {
            if (const Ref<const platform::Color> color = list->colorWithKey(key);
                color && item < popup->count())
                popup->setItemIcon(item, swatchIcon(*color));
            // The row advances even when a key has no colour, which keeps each later swatch beside
            // its own name.
            ++item;
        }
    }
    const std::int64_t index = record.indexTransparentColor();
    // Without a colour index the record's choice is one of the named ones and is selected by
    // title.
    if (index == VLDExport::kNoTransparentIndex) {
        selectExportPopupTitle(
            popup, VLDExport::nameFromExportTransparentColor(record.exportTransparentColor(), true));
        return;
    }
    // With two fixed names, colour index 3 is row 5. An index outside the table falls back to the
    // first colour row, or to the last fixed row if the table is empty: min(2, 2 - 1) gives row 1.
    const std::int64_t item = index + fixed;
    popup->setCurrentIndex(item >= 0 && item < popup->count() ? static_cast<int>(item)
                                                              : std::min(fixed, popup->count() - 1));
}

void loadColorListPopups(QComboBox* lists, QComboBox* colors, const VLDWinImageSpec& spec) {
    const QSignalBlocker quietLists(lists);
    const QSignalBlocker quietColors(colors);
    lists->setEnabled(true);
    lists->clear();
    colors->clear();
    const std::int32_t depth = spec.colorDepthWIS();
    // These depths use no palette, so a single row states the depth and the pop-up is disabled.
    // The setEnabled(true) above undoes this when the depth changes later.
    if (depth == VLDWinImageSpec::kColorDepth16Million || depth == VLDWinImageSpec::kColorDepthXPAlpha) {
        lists->addItem(exportPopupText(
            depth == VLDWinImageSpec::kColorDepth16Million ? "16.7 Million" : "XP Millions With Alpha"));
        lists->setEnabled(false);
    } else {
        fillPaletteLists(lists, depth);
        // Runs after the rows exist, because it searches them; a name that is not among them
        // leaves the current row alone.
        selectExportPopupTitle(lists, spec.colorListNameWIS());
    }
    fillPaletteColors(colors, spec.colorListNameWIS());
}

void buildImageSpecsPopup(QComboBox* popup) {
    const QSignalBlocker quiet(popup);
    popup->clear();
    // Empty until the first image, so no separator is put at the top. Widths 16, 16, 32 give one
    // separator, between the second and third image; equal widths must be adjacent to form one
    // group.
    std::optional<std::uint64_t> width;
    const Ref<VLDIconImageSet> standard = VLDIconImageSet::defaultICOImagesWithZone();
    for (const Ref<VLDIconImageSpec>& spec : standard->iconImageSpecs()) {
        if (width && *width != spec->widthWIS())
            popup->insertSeparator(popup->count());
        width = spec->widthWIS();
        popup->addItem(QString::fromStdString(spec->menuNameIconImageSpec().value_or("")));
    }
    popup->insertSeparator(popup->count());
    QFont italic = popup->font();
    italic.setItalic(true);
    for (const std::string& name : VLDIconImageSet::allIconSets()) {
        popup->addItem(QString::fromStdString(name));
        popup->setItemData(popup->count() - 1, italic, Qt::FontRole);
        popup->setItemData(popup->count() - 1, QColor(50, 50, 200), Qt::ForegroundRole);
    }
}

void loadImageSpecsPopup(QComboBox* popup, const VLDIconImageSet& set) {
    const QSignalBlocker quiet(popup);
    // Old check marks are cleared first because the pop-up is reused for different sets.
    // Separators have no text and are skipped, so they get no check box.
    for (int item = 0; item < popup->count(); ++item)
        if (!popup->itemText(item).isEmpty())
            popup->setItemData(item, Qt::Unchecked, Qt::CheckStateRole);
    const auto check = [popup](const std::optional<std::string>& title) {
        if (!title)
            return;
        if (const int item = popup->findText(QString::fromStdString(*title)); item >= 0)
            popup->setItemData(item, Qt::Checked, Qt::CheckStateRole);
    };
    for (const Ref<VLDIconImageSpec>& spec : set.activeIconImageSpecs())
        check(spec->menuNameIconImageSpec());
    if (const std::int32_t standard = set.checkForStandardIconSet();
        standard != VLDIconImageSet::kNoStandardIconSet)
        check(VLDIconImageSet::nameWithICO_IconSet(standard, true));
    // The current row follows the focused image and is independent of the check marks; with no
    // focus it stays where it was.
    if (const VLDIconImageSpec* focus = set.focusIconImageSpec())
        selectExportPopupTitle(popup, focus->menuNameIconImageSpec());
}
