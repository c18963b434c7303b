/*
 * Checks how the application delegate's settings (theme, cursor, trackpad, copy and paste, menu
 * keys, master document properties) are read from stored states and written back. A test stores a
 * states dictionary in user defaults kept in a temporary file, calls a static function of the
 * delegate, and looks at the objects it hands out. Those objects are static and outlive a test, so
 * the fixture puts them back afterwards. Stored values are often out of range on purpose, to show
 * the limits applied while loading.
 */
#include "app/VLDAppDelegate.h"

#include "app/DocumentCursorRefreshHooks.h"

#include "TestTempPath.h"
#include "attributes/VLDHandleTheme.h"
#include "document/DocumentTypes.h"
#include "document/MasterPropertiesHooks.h"
#include "document/VLDProperties.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDTrackpadSettings.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include "PlistText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Gives each test its own defaults file and undoes the changes made to the delegate's static
// state, so that the tests don't depend on their order.
class VLDAppDelegateSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = uniqueTempPath("app-settings.plist");
        // A file left by an earlier run would be read as stored states, so it goes before the
        // defaults open the path.
        std::filesystem::remove(path);
        defaults = std::make_unique<platform::UserDefaults>(path);
        VLDAppDelegate::setStateDefaults(defaults.get());
        // Another test of this program may have left master properties made from its own states.
        VLDAppDelegate::setMasterProperties(nullptr);
    }
    // The defaults object must outlive the delegate's use of it: the delegate is told to forget it
    // before it is destroyed, and its file is deleted last.
    void TearDown() override {
        VLDAppDelegate::setUserInterfaceTheme(nullptr);
        // Runs after the theme has been dropped, so the statics are not set again from the test's
        // theme.
        VLDAppDelegate::setUserInterfaceStatics();
        VLDAppDelegate::setTrackpadSettings(nullptr);
        VLDAppDelegate::setCursorSettingsDefaultProperties(PlistValue());
        installDocumentCursorRefreshHooks(nullptr);
        // The preference is reached by reference and can't be swapped for a new one, so it loads
        // the values of a freshly made object instead.
        VLDAppDelegate::vldCopeePastePref().loadPropertyListRepresentation(
            platform::make<VLDCopyPastePref>()->propertyListRepresentation());
        VLDMenuKeys::setUserMenuKeys(nullptr);
        VLDAppDelegate::setMasterProperties(nullptr);
        installMasterPropertiesHooks(nullptr);
        VLDAppDelegate::setStateDefaults(nullptr);
        defaults.reset();
        std::filesystem::remove(path);
        // The defaults leave their lock file beside the list.
        std::filesystem::remove(path + ".lock");
    }

    // Replaces the whole states dictionary: entries stored by an earlier call in the same test are
    // gone.
    void storeStates(PlistDictionary states) {
        defaults->setObject(PlistValue::dictionary(std::move(states)), kApplicationStatesKey);
    }

    std::string path;
    std::unique_ptr<platform::UserDefaults> defaults;
};

// Recording a null value removes the entry: the second key gets 3, then null, and must be missing
// from the result.
TEST_F(VLDAppDelegateSettingsTest, RecordedStatesAreSaved) {
    VLDAppDelegate::recordAppState(str("kept"), "Other.Tobrenn");
    VLDAppDelegate::recordAppState(PlistValue::integer(3), "Gone.Tobrenn");
    VLDAppDelegate::recordAppState(PlistValue(), "Gone.Tobrenn");
    // A second defaults object on the same path sees what reached the file, not what the first one
    // holds in memory.
    const platform::UserDefaults reread(path);
    EXPECT_EQ(reread.dictionaryForKey(kApplicationStatesKey),
              (PlistDictionary{{"Other.Tobrenn", str("kept")}}));
}

// Goes through three installs in order: nothing stored, a first stored theme, and a second one
// loaded into the theme that then exists. The last step relies on the object and statics left by
// the one before.
TEST_F(VLDAppDelegateSettingsTest, TheInstalledTheme) {
    // Nothing stored: the factory theme, and the statics keep their starting values.
    VLDAppDelegate::installUserInterfaceTheme();
    EXPECT_FALSE(VLDAppDelegate::userInterfaceTheme());
    EXPECT_EQ(VLDAppDelegate::appUserInterfaceTheme().get(),
              VLDUserInterfaceTheme::factoryUserInterfaceTheme().get());

    // A stored theme without a handle shape draws square handles; its size factors are kept in range.
    storeStates({{std::string(kUserInterfaceThemeStateKey),
                  PlistValue::dictionary(
                      {{"ThemeName", str("Mine")},
                       {"OutlineHandls", str("NO")},
                       {"UserInterfaceThemeSizes",
                        PlistValue::array({PlistValue::dictionary(
                            {{"ThemeElementName", str("Handles")}, {"ThemeElementSize", str("1e9")}})})}})}});
    VLDAppDelegate::installUserInterfaceTheme();
    ASSERT_TRUE(VLDAppDelegate::userInterfaceTheme());
    const Ref<const VLDUserInterfaceTheme> theme = VLDAppDelegate::appUserInterfaceTheme();
    EXPECT_EQ(theme->themeName(), "Mine");
    // The stored 1e9 comes back as 16, the upper end of the range for handles.
    EXPECT_EQ(theme->uiSize(kUISizeHandles), 16);
    const VLDUserInterfaceStatics& statics = VLDAppDelegate::userInterfaceStatics();
    EXPECT_FALSE(statics.outlineHandles);
    EXPECT_EQ(statics.handleShape, kHandleShapeSquare);
    // The stored dictionary names no palette theme, so this is the value used when the entry is
    // missing.
    EXPECT_EQ(statics.paletteTheme, kPaletteThemeFlat);
    EXPECT_EQ(statics.colors.size(), 60u);
    // Compared by colour value, so the statics may hold a different object from the theme's.
    EXPECT_TRUE(statics.handleOutlineColor->isEqual(*theme->uiColor(kUIColorHandleOutline)));
    // The graphic model draws handles with what the statics hold and the theme's colours.
    const std::shared_ptr<const VLDHandleTheme> handles = handleTheme();
    EXPECT_EQ(handles->handleShape, kHandleShapeSquare);
    EXPECT_FALSE(handles->outlineHandles);
    EXPECT_TRUE(
        handleThemeColor(kUIColorGraphicHandle, false)->isEqual(*theme->lightUIColor(kUIColorGraphicHandle)));

    // A theme already set just loads the stored one; the statics stay.
    VLDAppDelegate::userInterfaceTheme()->setOutlineHandles(true);
    // This dictionary has a handle shape and nothing else; the shape is what tells the reloaded
    // theme from the first one.
    storeStates({{std::string(kUserInterfaceThemeStateKey),
                  PlistValue::dictionary({{"HandleShape", str("Round")}})}});
    VLDAppDelegate::installUserInterfaceTheme();
    // The same object must be kept, since others may hold a reference to it, as this test does.
    // Its shape becomes round while the statics still say square from the first install.
    EXPECT_EQ(VLDAppDelegate::appUserInterfaceTheme().get(), theme.get());
    EXPECT_EQ(theme->handleShape(), kHandleShapeRound);
    EXPECT_EQ(VLDAppDelegate::userInterfaceStatics().handleShape, kHandleShapeSquare);
}

// The sources are tried in the order of the test's name, and each half empties those ahead of the
// one it checks.
TEST_F(VLDAppDelegateSettingsTest, CursorSettingsComeFromTheCacheTheStatesOrTheFactory) {
    struct CountingRefresh : DocumentCursorRefreshHooks {
        int refreshes = 0;
        void refreshDocumentCursors() override { ++refreshes; }
    } cursors;
    installDocumentCursorRefreshHooks(&cursors);
    EXPECT_EQ(VLDAppDelegate::getDefaultCursorSettingsProperties(),
              VLDCursorSettings::factoryCursorSettingsProperties());
    // The factory dictionary became the cache but was not stored.
    EXPECT_FALSE(VLDAppDelegate::cursorSettingsDefaultProperties().isNull());
    EXPECT_TRUE(VLDAppDelegate::applicationStates().empty());

    storeStates({{std::string(kCursorSettingsStateKey),
                  PlistValue::dictionary({{"ReadOuts", str("YES")}, {"PrimaryWidth", str("40")}})}});
    // The first half filled the cache, which would be used before the states; clearing it makes
    // the load read the dictionary just stored.
    VLDAppDelegate::setCursorSettingsDefaultProperties(PlistValue());
    VLDAppDelegate::loadCursorSettings();
    EXPECT_EQ(cursors.refreshes, 1);
    const Ref<VLDCursorSettings> current = VLDAppDelegate::cursorSettings();
    EXPECT_TRUE(current->readOuts());
    // The stored 40 is above the limit and is lowered to it.
    EXPECT_EQ(current->primaryWidth(), VLDCursorSettings::kMaxWidthFactor);
    // Asking again gives the same object, not a new one built from the properties.
    EXPECT_EQ(VLDAppDelegate::cursorSettings().get(), current.get());
}

TEST_F(VLDAppDelegateSettingsTest, RestoredStates) {
    storeStates({
        {std::string(kCopyPastePrefStateKey), PlistValue::dictionary({{"CopyDPI", str("100000")}})},
        {std::string(kTrackpadSettingsStateKey),
         PlistValue::dictionary({{"GesturesOnTrackPad", str("YES")}, {"RotateSpeedTrackpad", str("-3")}})},
    });
    // Asked before the restore, the trackpad settings are read from the states.
    const Ref<VLDTrackpadSettings> trackpad = VLDAppDelegate::getTrackpadSettings();
    EXPECT_TRUE(trackpad->gesturesOnTrackpad());
    // A stored speed of -3 is raised to the lowest allowed one.
    EXPECT_EQ(trackpad->rotateSpeedTrackpad(), VLDTrackpadSettings::kMinSpeed);
    // Now differs from the stored YES, so the restore below has a visible effect.
    trackpad->setGesturesOnTrackpad(false);
    platform::RunLoop loop;
    // The delegate is a temporary that is gone after this statement; what it restored is static
    // and stays.
    VLDAppDelegate(loop).restoreAppStates();
    // The restore loads into the existing settings object, so references taken earlier see the new
    // values.
    EXPECT_EQ(VLDAppDelegate::trackpadSettings().get(), trackpad.get());
    EXPECT_TRUE(trackpad->gesturesOnTrackpad());
    EXPECT_EQ(VLDAppDelegate::vldCopeePastePref().copyDPI(), VLDCopyPastePref::kMaxCopyDPI);

    // The user's menu keys, when the defaults hold a dictionary of them.
    defaults->setObject(str("not keys"), kMenuKeysDefaultsKey);
    VLDAppDelegate::restoreUserMenuKeys();
    EXPECT_FALSE(VLDMenuKeys::userMenuKeys());
    defaults->setObject(
        PlistValue::dictionary(
            {{"MenuRecords", PlistValue::array({PlistValue::dictionary({{"CommandKey", str("k")}})})}}),
        kMenuKeysDefaultsKey);
    VLDAppDelegate::restoreUserMenuKeys();
    ASSERT_TRUE(VLDMenuKeys::userMenuKeys());
    EXPECT_EQ(VLDMenuKeys::userMenuKeys()->menuRecords().size(), 1u);
}

// Follows the master properties both ways: from the stored states into new documents, then from
// chosen properties back into the states.
TEST_F(VLDAppDelegateSettingsTest, NewDocumentPropertiesStartFromTheStoredMaster) {
    storeStates({{std::string(kMasterDocumentPropertiesStateKey),
                  PlistValue::dictionary({{"AuthorsProperty", PlistValue::array({str("Studio")})},
                                          {"CopyrightProperty", str("(c) Studio")},
                                          {"QuickLookFormat", str("png")}})}});
    // Connects VLDProperties to the delegate's master; TearDown takes the connection away again.
    VLDAppDelegate::installLowerLayerHooks();
    const Ref<VLDProperties> fresh = platform::make<VLDProperties>();
    EXPECT_EQ(fresh->authorsProperty(), VLDProperties::StringList{"Studio"});
    EXPECT_EQ(fresh->quickLookFormat(), kDocumentTypePNG);
    // The master itself starts from the plain defaults, not from itself.
    EXPECT_FALSE(VLDAppDelegate::masterProperties()->quickLookUseSmallerOf_JPG_PDF());

    // Making other properties the master replaces every value, cleared ones too, and stores them.
    const Ref<VLDProperties> chosen = VLDProperties::withPlainDefaults();
    chosen->setTitleProperty("Template");
    VLDAppDelegate::loadMasterProperties(*chosen);
    const Ref<VLDProperties> next = platform::make<VLDProperties>();
    EXPECT_EQ(next->titleProperty(), "Template");
    EXPECT_FALSE(next->copyrightProperty());
    EXPECT_FALSE(next->authorsProperty());
    EXPECT_TRUE(next->quickLookUseSmallerOf_JPG_PDF());
    EXPECT_EQ(VLDAppDelegate::applicationStates().value(kMasterDocumentPropertiesStateKey),
              chosen->propertyListRepresentation());
}

} // namespace
