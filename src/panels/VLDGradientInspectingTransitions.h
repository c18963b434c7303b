#pragma once

#include "platform/Object.h"

#include <cstddef>

class VLDGradientFill;

// The gradient panel's recent list of which intermediate stop it inspects for which gradient value.
// Gradients ask it while they draw, on any thread: the list is locked, and the answer of the previous
// lookup is kept per thread.

// The list keeps this many (value, index) pairs, newest first.
inline constexpr std::size_t kInspectingTransitionListLimit = 9;

// The index recorded for that very value; the previous lookup's answer on this thread when it is not in
// the list.
std::size_t inspectingTransitionForGradient(const VLDGradientFill* gradient);
// Replaces the value's index, or puts the pair first.
void recordInspectingTransition(std::size_t index, const platform::Ref<const VLDGradientFill>& gradient);
// Makes the list the answer gradients get for inspectingTransitionValue; called at start-up.
void installInspectingTransitions();
