#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace platform {
class BezierPath;
}

// The spans of DXF polylines between vertices p and q (drawing coordinates), shared by LWPOLYLINE
// entities and the polyline boundaries of hatches.

// The arc whose bulge is the tangent of a quarter of its included angle, positive turning counter-clockwise
// in the file's upward y, so clockwise on the drawing. The path must have a current point.
void appendDXFBulgeArc(platform::BezierPath& path, platform::Point p, platform::Point q, double bulge);
// A straight span as a cubic with its controls at a third and two thirds, so the outline edits as curves.
void appendDXFStraightCubic(platform::BezierPath& path, platform::Point p, platform::Point q);
// Direction from a to b in [0, 2π), y downwards; 0 for points that nearly coincide.
double dxfDirectionAngle(platform::Point a, platform::Point b);
// Vertices (their x, file units) and bulges of a polyline read in a plane seen from below, taken into the
// drawing's axes: x the other way, and each bulge, which turns counter-clockwise in its plane, the other
// way too.
void mirrorDXFBulgedVertices(std::vector<double>& xs, std::vector<double>& bulges);
