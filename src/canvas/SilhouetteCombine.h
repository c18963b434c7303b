#pragma once

#include <cstdint>

class VLDBezier;
class VLDDocument;

// Combines a finished, closed freehand stroke with the last graphic of the document's active layer when
// that graphic is of the stroke's class and their bounds meet: the previous graphic takes the joined
// outline, with undo named "Silhouette Draw". By the modifier keys held: none the union, Option the
// intersection, Shift the previous minus the stroke, Control the stroke minus the previous. Strokes that
// cross fewer than twice are joined whole. Answers whether it combined (the stroke is then dropped).
bool combineFreehandStroke(VLDBezier& stroke, VLDDocument& document, std::uint64_t modifierFlags);
