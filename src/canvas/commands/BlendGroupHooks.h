#pragma once

#include "platform/Object.h"

class VLDGroup;

// Makes the kind of group the Blend command builds, which the effects floor defines; while none is
// installed Blend is not offered and does nothing.
class BlendGroupHooks {
public:
    virtual ~BlendGroupHooks() = default;
    virtual platform::Ref<VLDGroup> makeBlendGroup() = 0;
};

// Main thread only; null uninstalls.
void installBlendGroupHooks(BlendGroupHooks* hooks);
