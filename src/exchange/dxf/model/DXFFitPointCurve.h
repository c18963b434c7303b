#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <optional>
#include <vector>

class DXFHeaderSection;

namespace platform {
class BezierPath;
}

// The smooth curve through a SPLINE's fit points, as a CAD program makes it from them: a cubic through
// every point in turn, parametrised by chord length and with continuous curvature at each point. The
// end tangents are the given directions, or estimated from five points at each end as CAD programs do.
// Points repeated in a row count once; null for fewer than two distinct points or for points whose
// distances overflow.
platform::Ref<platform::BezierPath> dxfCurveThroughFitPoints(const std::vector<platform::Point>& points,
                                                             std::optional<platform::Point> startTangent,
                                                             std::optional<platform::Point> endTangent);

// The same curve through fit points and end directions given in DXF units (x and y lists of one length),
// carried into drawing points by header.
platform::Ref<platform::BezierPath> dxfCurveThroughDXFFitPoints(const DXFHeaderSection& header,
                                                                const std::vector<double>& xs,
                                                                const std::vector<double>& ys,
                                                                std::optional<platform::Point> startTangent,
                                                                std::optional<platform::Point> endTangent);
