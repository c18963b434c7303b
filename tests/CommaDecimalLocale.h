#pragma once

#include "TestTempPath.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Sets LC_NUMERIC to a locale whose decimal separator is a comma (an installed one, or German built for
// this run into a temporary folder) and puts the previous one back on leaving, removing the folder it made.
// active() is false when none could be set.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previous(std::setlocale(LC_NUMERIC, nullptr)) {
        for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_NUMERIC, candidate)) {
                set = true;
                return;
            }
        folder = uniqueTempPath("comma-locale");
        const std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                                    "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        setenv("LOCPATH", folder.c_str(), 1);
        set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CommaDecimalLocale() {
        std::setlocale(LC_NUMERIC, previous.c_str());
        unsetenv("LOCPATH");
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return set; }

private:
    std::string previous;
    // The locale built for this run; empty when an installed one served.
    std::string folder;
    bool set = false;
};
