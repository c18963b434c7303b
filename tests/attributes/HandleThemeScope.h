#pragma once

#include "attributes/HandleThemeColorHooks.h"
#include "attributes/VLDHandleTheme.h"

#include "platform/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// Installs a handle theme and its role colours for the length of a test and puts the ones before it back.
class HandleThemeScope final : HandleThemeColorHooks {
public:
    // The theme's settings and the colour of a role (none: every role black).
    struct Theme {
        std::int32_t handleShape = kHandleShapeRound;
        bool outlineHandles = true;
        platform::Ref<const platform::Color> handleOutlineColor;
        std::function<platform::Ref<const platform::Color>(int role, bool windowIsMain)> uiColor;
    };

    explicit HandleThemeScope(Theme theme)
        : previous(handleTheme()), previousColors(handleThemeColorHooks()), colors(std::move(theme.uiColor)) {
        installHandleTheme({theme.handleShape, theme.outlineHandles, std::move(theme.handleOutlineColor)});
        installHandleThemeColorHooks(this);
    }
    ~HandleThemeScope() override {
        installHandleThemeColorHooks(previousColors);
        installHandleTheme(*previous);
    }
    HandleThemeScope(const HandleThemeScope&) = delete;
    HandleThemeScope& operator=(const HandleThemeScope&) = delete;

private:
    platform::Ref<const platform::Color> uiColor(int role, bool windowIsMain) override {
        return colors ? colors(role, windowIsMain) : nullptr;
    }

    std::shared_ptr<const VLDHandleTheme> previous;
    HandleThemeColorHooks* previousColors;
    std::function<platform::Ref<const platform::Color>(int role, bool windowIsMain)> colors;
};
