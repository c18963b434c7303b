#pragma once

#include "platform/Geometry.h"

#include <array>
#include <vector>

class DXFOutput;
class VLDGraphic;

// The area inside closed polygons (each vertex list closes on its own) cut into horizontal bands at
// every vertex: within a band the insides between crossing edges are trapezoids, each given by its
// corners in order around it. Even-odd or non-zero winding as the fill rule says.
std::vector<std::array<platform::Point, 4>>
dxfSolidTrapezoids(const std::vector<std::vector<platform::Point>>& polygons, bool evenOdd);

// Where the release has no HATCH: a path graphic's solid fill as SOLID records in its fill colour,
// each with a fresh handle (the caller's handle scope restores the graphic's own). Gradients, hatches
// and image patterns write nothing.
void dxfAppendSolidFill(VLDGraphic& graphic, DXFOutput& output);
