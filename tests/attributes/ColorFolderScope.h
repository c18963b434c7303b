/*
 * Points XDG_DATA_HOME at an empty temporary folder for the life of an object and reads back the
 * names of the files written below it. The constructor prepares the folder before clearing the run
 * state, and the destructor puts the environment back before deleting the folder. Environment, run
 * state and alert answer are shared by the whole process, so scopes must not overlap: the end of
 * an inner one would clear the outer one's alert answer.
 */
#pragma once

#include "attributes/VLDColorListExt.h"

#include "../TestTempPath.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The pattern tiles the program ships.
inline std::filesystem::path shippedPatternTiles() {
    return std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / "resources" / "shared" / "Patterns";
}

// A data home of its own for one test, so that colour-list files go to a fresh support folder, with
// the run's remembered lists forgotten and the alerts shown recorded; everything is put back after.
class ColorFolderScope {
public:
    ColorFolderScope() : dataHome(uniqueTempPath("colour-lists")) {
        // Copied into a string at once, since the later setenv may invalidate the pointer. An
        // unset variable stays nullopt, so it can be told from an empty one.
        if (const char* previous = std::getenv("XDG_DATA_HOME"))
            previousDataHome = previous;
        std::filesystem::remove_all(dataHome);
        std::filesystem::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        VLDColorListExt::forgetRunState();
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return platform::kAlertFirstButtonReturn;
        });
    }
    ~ColorFolderScope() {
        // The installed answer captures this, so it goes before the members it writes to are
        // destroyed.
        answerAlertsWith({});
        VLDColorListExt::forgetRunState();
        VLDColorListExt::setResourceFolder({});
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(dataHome);
    }
    ColorFolderScope(const ColorFolderScope&) = delete;
    ColorFolderScope& operator=(const ColorFolderScope&) = delete;

    std::filesystem::path colorsFolder() const {
        return std::filesystem::path(dataHome) / "Velonmar 8" / "Colors";
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        std::error_code code;
        // With an error code a missing folder does not throw: the loop ends at once and the list
        // is empty.
        for (std::filesystem::directory_iterator it(colorsFolder(), code), end; !code && it != end;
             it.increment(code))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dataHome;
    std::optional<std::string> previousDataHome;
    std::vector<std::string> alerts;
};
