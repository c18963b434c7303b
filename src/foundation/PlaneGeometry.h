#pragma once

#include "platform/Geometry.h"

#include <cstdint>

// Plane geometry on points, rects, lines and angles. Plain value functions: no state, no allocation;
// optional results go through out-pointers that may be null. Angles are radians, 0 along +x, growing
// towards +y.

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = 1.5707963267948966;
// The angle tolerance of the whole system: angles this close count as equal.
inline constexpr double kAngleTolerance = 5e-5;

// Distances and rects
double distanceBetweenPoints(platform::Point a, platform::Point b);
platform::Point midPointBetweenPoints(platform::Point a, platform::Point b);
double rectDiagonalLength(const platform::Rect& r);
double farthestCornerDistance(platform::Point p, const platform::Rect& r);
platform::Rect rectFromTwoPoints(platform::Point a, platform::Point b);
// Grown just enough to hold p; a point inside or on an edge changes nothing.
platform::Rect rectExpandedToPoint(const platform::Rect& r, platform::Point p);
// A union in which a flat rect still counts with its extent; only the all-zero rect is ignored.
platform::Rect unionRectAllowingEmpty(const platform::Rect& a, const platform::Rect& b);
// A flat rect gets a thickness of 0.001 about its line; a positive or zero-size rect is unchanged.
platform::Rect rectWithMinimumThickness(const platform::Rect& r);
// Whether b, shrunk by 0.001 on every side, lies within a (edges included); a must have positive size.
bool rectContainsRectWithTolerance(const platform::Rect& a, const platform::Rect& b);

// Lines
// Intersects the infinite lines p1p2 and p3p4. found is false for (nearly) parallel lines, and then
// nothing else is written; outside tells whether the point lies off the segment p1p2.
void lineIntersection(bool* found, bool* outside, platform::Point* intersection, platform::Point p1,
                      platform::Point p2, platform::Point p3, platform::Point p4);
// Perpendicular distance from q to the line p1p2; 0 for a degenerate line.
double distanceFromPointToLine(platform::Point q, platform::Point p1, platform::Point p2);
// The same distance; also the foot of the perpendicular and whether it lies outside the box of p1 and p2.
// outside is only computed together with the foot.
double distanceToLineWithFoot(platform::Point* foot, bool* outside, platform::Point q, platform::Point p1,
                              platform::Point p2);
// As distanceToLineWithFoot; when the foot lies between p1 and p2, side tells whether q lies on the
// counter-clockwise side of the directed line p1→p2.
double distanceToLineWithFootAndSide(platform::Point* foot, bool* outside, bool* side, platform::Point q,
                                     platform::Point p1, platform::Point p2);

// Angles of points and vectors
// Direction of (dx, dy) in [0, 2π]; 0 for a vector shorter than the angle tolerance.
double angleOfVector(double dx, double dy);
double angleFromPointToPoint(platform::Point from, platform::Point to);
// The point distance away from origin in the direction angle.
platform::Point pointAtAngle(platform::Point origin, double angle, double distance);
platform::Point snapPointToFifteenDegrees(platform::Point p, platform::Point centre);
// Truncates toward zero: negative angles move toward zero rather than to the nearest multiple.
double snapAngleToStep(double radians, double stepDegrees);
// The turn from u to v in [−π, π], negative when clockwise; 0 when |u|·|v| ≤ 0.001.
double signedAngleBetweenVectors(platform::Point u, platform::Point v);

// Angle arithmetic
double radiansToDegrees(double radians);
double degreesToRadians(double degrees);
double gradiansToRadians(double gradians);
// Degrees in (−180, 180] for angles in [0, 2π].
double signedDegreesFromRadians(double radians);
// Brought into [0, 2π] by truncating division; angles already in range are left alone.
double wrappedAngle(double radians);
// Wrapped, then snapped to 0 within the angle tolerance below 2π: the result lies in [0, 2π − 5e-5].
double normalizedAngle(double radians);
double normalizedAngleDifference(double a, double b);
// −1, 0 or +1 by the difference a − b folded into (−π, π]; the folded difference goes to difference.
int compareAnglesWithTolerance(double a, double b, double tolerance, double* difference);
int compareAngles(double a, double b);
bool anglesAreClose(double a, double b, double tolerance);
// Within the angle tolerance of a multiple of π/2.
bool angleIsAxisAligned(double radians);
// For an angle in [0, 2π): 0 to 3, a boundary belonging to the lower quadrant. No normalizing.
int quadrantOfAngle(double radians);
// The 45° sector 0 to 7 of the normalized angle, a boundary belonging to the lower sector.
int octantOfAngle(double radians);
double reflectedAngle(double radians);
double supplementaryAngle(double radians);
double signedAngle(double radians);
double angleFoldedToHalfTurn(double radians);
// The mean taken across the 0/2π seam the short way; may be negative.
double meanAngle(double a, double b);
// acos(x / r), or 0 unless r > 1e-9 and |r| > |x|.
double arcCosineOfRatio(double r, double x);
// asin(y / r), or π/2 unless r > 1e-5 and |r| > |y|.
double arcSineOfRatio(double r, double y);

// Integers
// i reduced into [0, n); 0 for a count that is not positive.
std::int64_t wrappedIndex(std::int64_t i, std::int64_t n);
unsigned floorLog2(std::uint64_t v);
// Halves both while the ratio stays within 5e-6 of the start (8/16 becomes 1/2).
void reduceFractionByHalving(std::int64_t* numerator, std::int64_t* denominator);
