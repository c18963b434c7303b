#pragma once

#include "platform/Object.h"

#include <vector>

class VLDGraphic;

// One of VLDGraphic's comparisons (compareLeftEdges, broadCompareTops, comparePaintingOrder …).
using GraphicComparison = int (VLDGraphic::*)(const VLDGraphic&) const;

// Sorts graphics by comparison, keeping the order of graphics it ranks equal. A merge sort that only
// compares the heads of two runs, so it ends and keeps every graphic whatever the comparison answers:
// the broad comparisons are not orderings in the strict sense, and a sort that relies on one (as
// std::sort does) could read past the array.
void sortGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, GraphicComparison comparison);
