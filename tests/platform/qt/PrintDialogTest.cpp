/*
 * Checks that a print dialog starts from the values of a print panel and writes the user's choices
 * back into a PrintInfo. The panel is set up before the dialog is built from it; the tests then
 * change the widgets in the user's place, and readChoices copies their state out. An application's
 * own page of options takes another path: the panel holds it as a plain object, and an installed
 * hook makes a widget for it or answers null.
 */
#include "QtTestApplication.h"

#include "platform/PrintPanel.h"
#include "platform/qt/PrintAccessoryViewHooks.h"
#include "platform/qt/PrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// An application's page of options, of a kind the maker knows.
class MirrorPage : public Object {};

} // namespace

TEST(PrintDialog, ShowsTheChoicesAndReadsTheUsersBack) {
    testApplication();
    Ref<PrintPanel> panel = make<PrintPanel>();
    panel->setPrinterNames({"Lab", "Office"});
    panel->setPageCount(5);
    panel->setJobTitle("Plan");
    PrintInfo info;
    info.printer = "Office";
    info.copies = 2;
    info.allPages = true;
    panel->setPrintInfo(info);
    qt::PrintDialog dialog(*panel);
    EXPECT_EQ(dialog.printerBox()->currentText(), QStringLiteral("Office"));
    EXPECT_EQ(dialog.copiesBox()->value(), 2);
    EXPECT_TRUE(dialog.allPagesButton()->isChecked());
    EXPECT_EQ(dialog.toBox()->maximum(), 5) << "the range is limited to the job's pages";
    EXPECT_TRUE(dialog.printButton()->isEnabled());
    EXPECT_EQ(dialog.accessoryView(), nullptr) << "no page given";

    // Index 0 is "Lab", the first name given to the panel, so the choice differs from the "Office"
    // it started with.
    dialog.printerBox()->setCurrentIndex(0);
    dialog.copiesBox()->setValue(3);
    dialog.collateBox()->setChecked(false);
    dialog.toBox()->setValue(4);
    // The order of these two edits matters: the end is already 4 when the start becomes 5, so the
    // dialog has to raise the end to 5 as well.
    dialog.fromBox()->setValue(5);
    dialog.reverseBox()->setChecked(true);
    EXPECT_TRUE(dialog.rangeButton()->isChecked()) << "editing the range chooses it";
    EXPECT_EQ(dialog.toBox()->value(), 5) << "the range never ends before it starts";
    PrintInfo chosen;
    dialog.readChoices(&chosen);
    EXPECT_EQ(chosen.printer, "Lab");
    EXPECT_EQ(chosen.copies, 3);
    EXPECT_FALSE(chosen.mustCollate);
    EXPECT_FALSE(chosen.allPages);
    EXPECT_EQ(chosen.firstPage, 5);
    EXPECT_EQ(chosen.lastPage, 5);
    EXPECT_TRUE(chosen.reversePageOrder);
}

TEST(PrintDialog, WithoutPrintersNothingCanBePrintedAndTheApplicationsPageIsShown) {
    testApplication();
    struct MirrorPages : qt::PrintAccessoryViewHooks {
        QWidget* makePrintAccessoryView(Object& accessory, QWidget* parent) override {
            if (!dynamic_cast<MirrorPage*>(&accessory))
                return nullptr;
            // The parent given here owns the label.
            auto* page = new QLabel(QStringLiteral("mirror"), parent);
            page->setWindowTitle(QStringLiteral("Mirroring"));
            return page;
        }
    } pages;
    qt::installPrintAccessoryViewHooks(&pages);
    Ref<PrintPanel> panel = make<PrintPanel>();
    panel->setAccessory(make<MirrorPage>());
    qt::PrintDialog dialog(*panel);
    EXPECT_FALSE(dialog.printButton()->isEnabled());
    ASSERT_NE(dialog.accessoryView(), nullptr);
    // The dialog puts the page inside a group box and uses the page's window title as the box's
    // heading.
    auto* box = qobject_cast<QGroupBox*>(dialog.accessoryView()->parentWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("Mirroring"));

    panel->setAccessory(make<Object>());
    qt::PrintDialog unknown(*panel);
    EXPECT_EQ(unknown.accessoryView(), nullptr) << "a page of a kind the maker does not know";
    qt::installPrintAccessoryViewHooks(nullptr);
}
