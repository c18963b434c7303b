#pragma once

#include <functional>
#include <string>
#include <string_view>

class VLDDocumentController;

// The application delegate: the start-up of the values the whole program shares.
class VLDAppDelegate {
public:
    // The languages the interface may be in, as the "testLaunch" table answers them.
    enum LanguageNumber {
        kEnglish = 0,
        kFrench = 1,
        kGerman = 2,
        kJapanese = 3,
        kSpanish = 4,
        kNorwegian = 5,
        kItalian = 6,
        kDutch = 7,
        kChinese = 8,
        kCzech = 9,
        kPortuguese = 10,
        kSwedish = 11,
    };

    // Runs once per process, before other code reads the shared values: sets up localisation from the
    // tables under resourceFolder in the locale's language, keeps the localised words used across the
    // program and sets up the deferred sync queue, whose flushes end with the page info panel's preview
    // check. Later calls do nothing.
    static void initialize(const std::string& resourceFolder);

    // Reads "<resourceFolder>/<language>.lproj": the "testLaunch" table's answer to "Test English" tells
    // whether the interface is English (the answer is "Test English" itself, or there is none) and which
    // language it is in; "LocStrings" holds the translations. A language code that is not plain letters
    // counts as English.
    static void setUpLocalization(const std::string& resourceFolder, std::string_view language);
    static LanguageNumber languageNumber();

    // Flushes the deferred sync queue (the backstop of its timer).
    static void backstopSyncManager();

    // The controller of the application's main window when it is a document controller; null when there
    // is no main window, no controller, or another kind of controller. The window layer installs the
    // source of the answer.
    static VLDDocumentController* mainWindowDocumentController();
    static void setMainWindowDocumentControllerSource(std::function<VLDDocumentController*()> source);

    // Whether library items show their names in the library menus (YES from the start); the menu keys
    // retitle a library item only then. Main thread only.
    static bool showNamesMyMenu();
    static void setShowNamesMyMenu(bool on);
};
