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

// For the six comparisons of one edge or centre (compareLeftEdges … compareBottoms): each graphic's value
// that the comparison compares, into values, and true; false for every other comparison.
bool plainComparisonValues(GraphicComparison comparison, const std::vector<platform::Ref<VLDGraphic>>& graphics,
                           std::vector<double>* values);
