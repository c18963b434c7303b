/*
 * Holds one slot per key taker, so installing one leaves the other in place.
 */
#include "canvas/CanvasKeyHooks.h"

#include "foundation/HookSlot.h"

#include <array>
#include <cstddef>

namespace {

std::array<HookSlot<CanvasKeyHooks>, kCanvasKeyTakerCount> canvasKeySlots;

} // namespace

void installCanvasKeyHooks(CanvasKeyTaker taker, CanvasKeyHooks* hooks) {
    // The enumerator is the index: quickKeys picks slot 1.
    canvasKeySlots[static_cast<std::size_t>(taker)].install(hooks);
}

CanvasKeyHooks* canvasKeyHooks(CanvasKeyTaker taker) {
    return canvasKeySlots[static_cast<std::size_t>(taker)].installed();
}
