/*
 * Recognises the keys that open a numeric input and forwards the opening to the installed hooks,
 * answering null when there are none.
 */
#include "shapes/PathNumericInput.h"

#include "model/GraphicView.h"
#include "platform/HookSlot.h"
#include "shapes/PathNumericInputHooks.h"

#include <cctype>
#include <string_view>

namespace {

HookSlot<PathNumericInputHooks> numericInputHooksSlot;

} // namespace

bool isNumericInputKey(char key) {
    // tolower is undefined for most negative values, which a plain char can hold for non-ASCII
    // input, hence the cast; 'A' becomes 'a'.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    return lower != 0 && std::string_view("adloxy").find(lower) != std::string_view::npos;
}

void installPathNumericInputHooks(PathNumericInputHooks* hooks) {
    numericInputHooksSlot.install(hooks);
}

std::unique_ptr<PathNumericInput> openPathNumericInput(platform::Point location, GraphicView& view) {
    PathNumericInputHooks* hooks = numericInputHooksSlot.installed();
    return hooks ? hooks->openPathNumericInput(location, view) : nullptr;
}
