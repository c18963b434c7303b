#pragma once

#include "platform/Geometry.h"

class VLDBezSegment;

// The distance searches and the folded-control test that trail fitting asks of a segment, kept in one
// place so that the fitters share a single implementation. They read the segment's four points and its
// curved flag only, so a fitting thread may use them on segments it owns.

// Distance from p by the bracketing search of n steps (curved), or by the chord rule (straight, the
// nearer end when the foot lies outside). n < 1 on a curved segment answers 0.
double trailDistanceToPoint(const VLDBezSegment& segment, platform::Point p, int n);
// Bisection on the end distances inside [uMinimum, uMaximum], on the cubic whatever the curved flag; the
// parameter of the nearer end goes to u when given.
double trailDistanceToPointInWindow(const VLDBezSegment& segment, platform::Point p, int n, double* u,
                                    double uMinimum, double uMaximum);
// Whether the control polygon bends back on itself.
bool trailControlsCrossed(const VLDBezSegment& segment);
