// The font popups shown in a window of their own, as a panel would show them: the family popup with its
// one family until it opens on the shared list, the sizes and the font action items.

#include "platform/qt/QtTestApplication.h"

#include "foundation/VLDProgramFonts.h"
#include "text/VLDFontPopups.h"

#include "platform/Controls.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QWidget>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// A combo box showing the popup's items, separators, disabled items and selection.
void showPopup(QComboBox& combo, const platform::PopUpButton& popup) {
    // Emptying the box first lets the same box be filled again after its popup has changed.
    combo.clear();
    for (const Ref<platform::MenuItem>& item : popup.menu().items()) {
        if (item->isSeparatorItem()) {
            // A separator takes a row of its own, which keeps the rows equal to the popup's item
            // indexes. The selection below relies on that.
            combo.insertSeparator(combo.count());
            continue;
        }
        combo.addItem(QString::fromStdString(item->title()));
        // QComboBox has no call of its own to disable an item, so it is done through its standard
        // model. The item just added is the last row, count() - 1.
        if (!item->isEnabled())
            if (auto* model = qobject_cast<QStandardItemModel*>(combo.model()))
                model->item(combo.count() - 1)->setEnabled(false);
    }
    // Qt takes -1 as no current item, which stands for a popup without a selection.
    combo.setCurrentIndex(popup.indexOfSelectedItem() == platform::kNotFound
                              ? -1
                              : static_cast<int>(popup.indexOfSelectedItem()));
}

std::vector<std::string> shownTitles(const QComboBox& combo) {
    std::vector<std::string> titles;
    for (int i = 0; i < combo.count(); ++i)
        titles.push_back(combo.itemText(i).toStdString());
    return titles;
}

bool shownEnabled(const QComboBox& combo, int row) {
    const auto* model = qobject_cast<const QStandardItemModel*>(combo.model());
    // A model of another kind gives false, the same answer as a disabled item.
    return model && model->item(row)->isEnabled();
}

TEST(FontPopupsWindow, AWindowShowsTheFamilySizeAndActionPopupsOfAText) {
    // Qt needs its application object before the first widget is made.
    testApplication();
    // The family list is shared by the program. Releasing it here and again at the end keeps this
    // test from using a list left by another, or leaving its own behind.
    releaseFontFamilyMenu();
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* familyBox = new QComboBox(&window);
    auto* sizeBox = new QComboBox(&window);
    auto* actionBox = new QComboBox(&window);
    row->addWidget(familyBox);
    row->addWidget(sizeBox);
    row->addWidget(actionBox);

    platform::PopUpButton family;
    platform::PopUpButton size;
    platform::PopUpButton action;
    // The order matters, since kItalicMenuIndex and kUnderlineMenuIndex are used as rows of this
    // popup below.
    for (const char* title : {"Regular", "", "Bold", "Italic", "Underline"})
        action.addItemWithTitle(title);
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName,
                   platform::FontManager::fontWithFamily("DejaVu Math TeX Gyre", 0, 5, 20));
    // The test depends on this family being installed and stops here if it is not.
    ASSERT_TRUE(attributes.font());
    attributes.set(platform::kUnderlineStyleAttributeName, 1);
    buildTextFontFamilyMenu(family, size, action, attributes);
    showPopup(*familyBox, family);
    showPopup(*sizeBox, size);
    showPopup(*actionBox, action);
    window.show();

    // Building the popups enters just the text's own family. The full list comes only with
    // installFontFamilyMenuInPopup.
    EXPECT_EQ(shownTitles(*familyBox), (std::vector<std::string>{"DejaVu Math TeX Gyre"}));
    EXPECT_EQ(sizeBox->currentText().toStdString(), "20");
    // The row above the chosen 20 is 18, so the size is selected in its place within the list.
    EXPECT_EQ(sizeBox->itemText(sizeBox->currentIndex() - 1).toStdString(), "18");
    EXPECT_EQ(actionBox->currentText().toStdString(), "Underline");
    EXPECT_FALSE(shownEnabled(*actionBox, static_cast<int>(kItalicMenuIndex))) << "no italic face";
    EXPECT_TRUE(shownEnabled(*actionBox, static_cast<int>(kUnderlineMenuIndex)));

    // Opening the family popup puts the shared list in, the text's family still chosen.
    installFontFamilyMenuInPopup(family);
    // The combo box holds a copy of the items, so it has to be filled again to show the new list.
    showPopup(*familyBox, family);
    EXPECT_EQ(familyBox->count(), static_cast<int>(platform::FontManager::availableFontFamilies().size()));
    EXPECT_EQ(familyBox->currentText().toStdString(), "DejaVu Math TeX Gyre");
    releaseFontFamilyMenu();
}

} // namespace
