#pragma once

#include <cstddef>

class VLDGradientFill;

// Which intermediate stop of a gradient the gradient panel inspects, installed by the panel at start-up;
// while none is installed the first stop is inspected. Values are drawn on any thread, so the answer must
// leave shared state as it is.
class InspectingTransitionHooks {
public:
    virtual ~InspectingTransitionHooks() = default;
    virtual std::size_t inspectingTransitionIndex(const VLDGradientFill& gradient) const = 0;
};

// Null uninstalls.
void installInspectingTransitionHooks(InspectingTransitionHooks* hooks);
