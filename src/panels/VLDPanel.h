#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Base of the shared panel window controllers.
class VLDPanel {
public:
    // The two forms of the attribute panels that have a compact twin.
    enum : std::int32_t {
        kPanelFormFull = 9798,
        kPanelFormMini = 9799,
    };

    virtual ~VLDPanel() = default;

    // "Normal" for the full form, "Mini" for the compact one; nothing for another code.
    static std::optional<std::string> nameWithPanelForm(std::int32_t form);
    // The compact form for "Mini", the full form for any other text.
    static std::int32_t panelFormWithName(std::string_view name);

    // Whether the panel's shared window is showing, as the panel framework answers it; no while the
    // framework has installed no answer, since no panel window can show without it. A panel class that
    // tracks a shared window of its own hides this with its own answer. Main thread only.
    static bool sharedPanelVisible();
    static void setSharedPanelVisibleSource(std::function<bool()> source);
};
