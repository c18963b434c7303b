#pragma once

#include "platform/Object.h"

class VLDAppSettingsObject;
enum class VLDAppSettingsObjectKind;

// Makes the settings object of one kind at its factory state, for the subsystem that owns that kind.
// While none is installed for a kind, the application's own kinds (numbering, the default text style)
// are made as built and the others are not made at all.
class AppSettingsObjectHooks {
public:
    virtual ~AppSettingsObjectHooks() = default;
    virtual platform::Ref<VLDAppSettingsObject> makeSettingsObject() = 0;
};

// The maker of kind; null puts the built one back. Main thread only.
void installAppSettingsObjectHooks(VLDAppSettingsObjectKind kind, AppSettingsObjectHooks* hooks);
