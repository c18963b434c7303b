#pragma once

#include "platform/Object.h"

#include <vector>

class VLDArrowShape;

// What DXF import asks of the arrows panel, installed by the application at start-up: the user's named
// arrow shapes, which dimension styles may name their arrowheads by. Without it no custom name resolves.
class DXFArrowHooks {
public:
    virtual ~DXFArrowHooks() = default;
    virtual std::vector<platform::Ref<const VLDArrowShape>> currentArrowShapes() = 0;
};

// Main thread only; null uninstalls.
void installDXFArrowHooks(DXFArrowHooks* hooks);
// Null while none is installed.
DXFArrowHooks* dxfArrowHooks();
