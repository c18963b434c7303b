/*
 * Clicks the two mirror check boxes of a VLDPrintAccy and checks that the change reaches the print
 * settings its document holds at that moment, even after these have been replaced or removed.
 */
#include "document/ui/VLDPrintAccy.h"

#include "document/VLDPrintInfo.h"
#include "foundation/ui/QtApplicationEnvironment.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {

// Hands out a bare pointer while info keeps its own reference, so assigning info replaces or
// removes the settings under a live accessory.
class FakeSettingsDocument : public PrintAccyDocument {
public:
    VLDPrintInfo* vldPrintInfo() const override { return info.get(); }
    platform::Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
};

} // namespace

TEST(VLDPrintAccy, CheckBoxesChangeTheDocumentsCurrentSettings) {
    FakeSettingsDocument document;
    document.info->setYPrintMirror(true);
    VLDPrintAccy accessory(&document);
    EXPECT_FALSE(accessory.xPrintMirrorButton()->isChecked());
    EXPECT_TRUE(accessory.yPrintMirrorButton()->isChecked());

    accessory.xPrintMirrorButton()->click();
    EXPECT_TRUE(document.info->xPrintMirror());
    EXPECT_EQ(document.info->propertyListRepresentation()["XPrintMirror"].stringValue(), "YES");
    accessory.yPrintMirrorButton()->click();
    EXPECT_FALSE(document.info->yPrintMirror());
    EXPECT_FALSE(accessory.yPrintMirrorButton()->isChecked());

    // Settings replaced by the page setup panel are the ones the boxes change from then on.
    document.info = VLDPrintInfo::initDefaultDefault();
    // Assigning info does not tell the boxes; this call reloads them, and the X box, still checked
    // from before, clears.
    accessory.syncPrintAccyView();
    EXPECT_FALSE(accessory.xPrintMirrorButton()->isChecked());
    accessory.yPrintMirrorButton()->click();
    EXPECT_TRUE(document.info->yPrintMirror());

    // Without settings the boxes change nothing and nothing breaks.
    document.info = nullptr;
    accessory.xPrintMirrorButton()->click();
    VLDPrintAccy unattached(nullptr);
    unattached.yPrintMirrorButton()->click();
}
