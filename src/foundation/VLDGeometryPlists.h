#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
class BezierPath;
}
class VLDAffineTrans;

// The stored forms of points, bezier paths and affine transforms inside property lists. Numbers are
// number strings with this thread's numberStringPrecision; readers take any value that answers a double
// and are lenient: a missing key reads as 0 and nothing reports an error.

// {"X", "Y"}.
platform::PlistValue pointToPropertyList(platform::Point point);
platform::Point pointFromPropertyList(const platform::PlistValue& dictionary);

// One dictionary per element: "BezierPathElement" and the "PositionPoint", "Control1Point" and
// "Control2Point" dictionaries it needs.
platform::PlistValue bezierPathToPropertyList(const platform::BezierPath& path);
// Refills path when given (emptying it first), else makes a new path. Elements of unknown kinds are
// skipped.
platform::Ref<platform::BezierPath>
bezierPathFromPropertyList(const platform::PlistValue& array,
                           platform::Ref<platform::BezierPath> path = nullptr);
// What bezierPathFromPropertyList reads from bezierPathToPropertyList(source) on this thread, without
// making the dictionaries: every coordinate rounded to the number string it would be stored as.
platform::Ref<platform::BezierPath> bezierPathAsStored(const platform::BezierPath& source,
                                                       platform::Ref<platform::BezierPath> path = nullptr);

// {"coefficientM11" … "coefficientTY"}.
platform::PlistValue transformToPropertyList(const platform::AffineTransformStruct& transform);
// A singular linear part (|det| < kSingularTransformDeterminant) reads as the identity's, keeping the
// translation.
platform::AffineTransformStruct transformFromPropertyList(const platform::PlistValue& dictionary);
// Null gives six "0" values.
platform::PlistValue affineTransformToPropertyList(const VLDAffineTrans* transform);
VLDAffineTrans affineTransformFromPropertyList(const platform::PlistValue& dictionary);

// "matrix m11 m12 m21 m22 tX tY" with twelve digits.
std::string transformToMatrixString(const platform::AffineTransformStruct& transform);
// Text that does not start with "matrix " or whose numbers are unreadable or too many gives the
// identity; numbers it does not supply are 0.
platform::AffineTransformStruct transformFromMatrixString(std::string_view text);

// Reads blank-, tab-, return-, line-feed- or comma-separated numbers into numbers (limit slots). True
// when fewer than limit numbers were read, every character belonged to a number or a separator and every
// number fits a double.
bool parseNumberList(const char* text, std::size_t length, double* numbers, std::size_t limit);

// Below this |m11·m22 − m12·m21| a stored linear part is taken as empty.
inline constexpr double kSingularTransformDeterminant = 6e-6;
// Slots the matrix text and the compact colour text read into: six coefficients (or five colour
// values) and one to detect a number too many.
inline constexpr std::size_t kNumberListLimit = 7;
