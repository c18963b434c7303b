#pragma once

#include "attributes/VLDHandleTheme.h"

#include <utility>

// Installs a handle theme for the length of a test and puts the one before it back.
class HandleThemeScope {
public:
    explicit HandleThemeScope(VLDHandleTheme theme) : previous(handleTheme()) {
        installHandleTheme(std::move(theme));
    }
    ~HandleThemeScope() { installHandleTheme(*previous); }
    HandleThemeScope(const HandleThemeScope&) = delete;
    HandleThemeScope& operator=(const HandleThemeScope&) = delete;

private:
    std::shared_ptr<const VLDHandleTheme> previous;
};
