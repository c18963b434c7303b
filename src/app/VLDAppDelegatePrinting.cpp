/*
 * Prints files on request, either at once or at the end of launching. Until launchCompleted is
 * set, requests are stored in printOnLaunchFilenames and printOnLaunchSettings;
 * applicationDidFinishLaunching() then calls printOnLaunch(), which prints them and quits through
 * the window hook.
 */
#include "app/VLDAppDelegate.h"

#include "app/VLDAppDocController.h"
#include "app/VLDShellWindowHooks.h"

#include <algorithm>

using platform::PlistValue;

void VLDAppDelegate::printFile(const std::string& path, const PlistValue& printSettings,
                               const std::function<void(bool printed)>& done) {
    // The callback is told of the failure here too, because printOnLaunch() counts on an answer
    // for this file before it can quit.
    if (path.empty() || !docController) {
        if (done)
            done(false);
        return;
    }
    const platform::PlistDictionary* given = printSettings.asDictionary();
    // Settings that are not a dictionary, such as a null value, count as empty settings.
    const platform::PlistDictionary settings = given ? *given : platform::PlistDictionary();
    docController->printDocumentAtPath(path, settings, [&done](bool printed) {
        if (done)
            done(printed);
    });
}

int VLDAppDelegate::applicationPrintFiles(const std::vector<std::string>& files,
                                          const PlistValue& printSettings, bool /*showPrintPanels*/) {
    if (launchCompleted) {
        for (const std::string& file : files)
            printFile(file, printSettings, {});
        return kPrintReplySuccess;
    }
    printOnLaunchSettings = printSettings;
    printOnLaunchFilenames = files;
    return kPrintReplyLater;
}

bool VLDAppDelegate::applicationPrintFile(const std::string& path) {
    if (launchCompleted) {
        printFile(path, PlistValue(), {});
    } else {
        printOnLaunchSettings = PlistValue::dictionary();
        printOnLaunchFilenames = std::vector<std::string>{path};
    }
    return true;
}

void VLDAppDelegate::printOnLaunch() {
    if (!printOnLaunchFilenames || printOnLaunchFilenames->empty())
        return;
    const std::vector<std::string> files = *printOnLaunchFilenames;
    // Set to the full number before the loop, as a callback may run inside printFile(). With three
    // files the count goes 3, 2, 1, 0; counting up per file could reach 0 after the first and quit
    // early.
    pendingLaunchPrints = files.size();
    failedLaunchPrints = 0;
    for (const std::string& file : files)
        printFile(file, printOnLaunchSettings, [this](bool printed) {
            if (!printed)
                ++failedLaunchPrints;
            // A file that could not be read counts down too, so the program still quits after the last.
            if (pendingLaunchPrints > 0)
                --pendingLaunchPrints;
            if (pendingLaunchPrints == 0)
                if (shellHooks.windows)
                    shellHooks.windows->terminate();
        });
}

// Without a stored print list every path passes. With one, a path passes only if it equals a
// listed string exactly.
bool VLDAppDelegate::launchLoadCheck(const std::string& path) const {
    if (!printOnLaunchFilenames)
        return true;
    return std::find(printOnLaunchFilenames->begin(), printOnLaunchFilenames->end(), path) !=
           printOnLaunchFilenames->end();
}
