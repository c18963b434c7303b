#pragma once

class VLDProperties;

// How a new properties object gets the application's default properties: the application installs it at
// start-up; until then new objects keep the plain defaults.
class MasterPropertiesHooks {
public:
    virtual ~MasterPropertiesHooks() = default;
    // Loads the application's defaults over properties' plain ones.
    virtual void provideMasterProperties(VLDProperties& properties) const = 0;
};

// Null uninstalls.
void installMasterPropertiesHooks(MasterPropertiesHooks* hooks);
