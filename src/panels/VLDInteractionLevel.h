#pragma once

#include <cstddef>
#include <optional>

class VLDGraphic;

// The kind of interactive group a graphic is, as the bar's interaction controls show it.
enum class InteractiveKind { none, scale, uniformScale, freeze, pivot, freeTransform, other };

// Tested from the most derived kind down: a pivot group is a kind of free-transform group.
InteractiveKind interactiveKind(const VLDGraphic* graphic);
// The segment of a six-segment interaction control (edit, scale, uniform, freeze, free, pivot) for a
// kind; none for an interactive group of another kind.
std::optional<std::size_t> bezierSegmentForKind(InteractiveKind kind);
