#include "text/TextCommandHooks.h"

namespace {

TextCommandHooks* installed = nullptr;

} // namespace

void setTextCommandHooks(TextCommandHooks* hooks) {
    installed = hooks;
}

TextCommandHooks* textCommandHooks() {
    return installed;
}
