#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VLDArchiveStore;
class VLDCodeNameTable;
class VLDMatchDigest;
namespace platform {
class BezierPath;
class Color;
struct AffineTransformStruct;
} // namespace platform

// The forms of the kinds of value the stored-field tables (VLDStoredFields.h) write and read.

// What a stored value outside its field's range does: kept, brought to the nearest end, refused (the
// member keeps its value), or repaired (see repairedNumber: the nearest end or the field's repaired
// value, and the repair counted).
enum class VLDOutOfRange : std::uint8_t { kept, clamped, refused, repaired };

// What a repaired real makes of a number it cannot take as it stands: the nearest legal one, or, for
// fields whose readers always answered so, the field's repaired value (or the member's own) as for a
// number that is none, when it is infinite, or when it is outside the range at all.
enum class VLDUnusableNumber : std::uint8_t { nearestLegal, infiniteIsNone, outsideIsNone };

// The kinds' forms, shared by every table.
namespace vld_stored {
void writeFlag(platform::PlistDictionary& list, std::string_view key, bool value);
void writeReal(platform::PlistDictionary& list, std::string_view key, double value, int precision);
void writeCode(platform::PlistDictionary& list, std::string_view key, const VLDCodeNameTable* names,
               std::optional<std::string> (*codeName)(std::int64_t), std::int64_t code);
void writeColor(platform::PlistDictionary& list, std::string_view key, std::string_view compactKey,
                const platform::Color* color);
void writeTransform(platform::PlistDictionary& list, std::string_view key,
                    const platform::AffineTransformStruct& transform);
void writeText(platform::PlistDictionary& list, std::string_view key, const std::optional<std::string>& text);

void readFlag(const platform::PlistValue& list, std::string_view key, bool* value);
void readReal(const platform::PlistValue& list, std::string_view key, VLDOutOfRange rule, double low,
              double high, double* value);
std::optional<std::int64_t> readCode(const platform::PlistValue& list, std::string_view key,
                                     const VLDCodeNameTable* names,
                                     std::int64_t (*codeFromName)(std::string_view));
void readColor(const platform::PlistValue& list, std::string_view key, std::string_view compactKey,
               platform::Ref<const platform::Color>* color);
void readTransform(const platform::PlistValue& list, std::string_view key,
                   platform::AffineTransformStruct* transform);
void readText(const platform::PlistValue& list, std::string_view key, std::optional<std::string>* text);
// As readTransform, for a matrix that may be absent: a missing key leaves it as it is.
void readOptionalTransform(const platform::PlistValue& list, std::string_view key,
                           std::optional<platform::AffineTransformStruct>* transform);

void writePoint(platform::PlistDictionary& list, std::string_view key, platform::Point point, int precision);
void writeSize(platform::PlistDictionary& list, std::string_view key, platform::Size size, int precision);
void writeRect(platform::PlistDictionary& list, std::string_view key, const platform::Rect& rect,
               int precision);
// Readers of the repaired kinds: a missing key leaves the value as it is; anything else is read and
// repaired as repairedNumber says, each number in [low, high], fallback for one that is no number.
void readRepairedReal(const platform::PlistValue& list, std::string_view key, double low, double high,
                      double fallback, double* value,
                      VLDUnusableNumber unusable = VLDUnusableNumber::nearestLegal);
// Points and rects answer whether the key was there (and the value read).
bool readPoint(const platform::PlistValue& list, std::string_view key, double low, double high,
               double fallback, platform::Point* point);
void readSize(const platform::PlistValue& list, std::string_view key, double low, double high,
              double fallback, platform::Size* size);
bool readRect(const platform::PlistValue& list, std::string_view key, platform::Rect* rect);
// A path as a reference into store (written whole without one): nothing for a path that cannot be
// normalised. Reading answers null for a key that holds no path reference.
void writePathReference(platform::PlistDictionary& list, std::string_view key,
                        const platform::BezierPath* path, VLDArchiveStore* store);
platform::Ref<platform::BezierPath> readPathReference(const platform::PlistValue& list, std::string_view key,
                                                      VLDArchiveStore* store);

// Whether writers are asked for the compact form now.
bool writingCompactForm();

bool realsMatch(double a, double b, double tolerance);
bool colorsMatch(const platform::Color* a, const platform::Color* b);
// Adds what colorsMatch compares.
void addColorDigest(const platform::Color* color, VLDMatchDigest& digest);
bool transformsMatch(const platform::AffineTransformStruct& a, const platform::AffineTransformStruct& b);

// Paths read from a stored form keep bounds a drawing stores: a coordinate that is no number takes the
// point before it, one infinite or farther out than an origin and a size reach the nearest end of the
// largest size from the path's least sound coordinate (that one within the largest coordinate). Answers
// whether a point was repaired, and counts one repair for the path.
bool repairPathPoints(platform::BezierPath& path);

// As readRepairedReal, an infinite number taken as no number: the value kept, or fallback when there is
// one, and the repair counted.
void readRepairedFiniteReal(const platform::PlistValue& list, std::string_view key, double low, double high,
                            double fallback, double* value);

// Whether every coefficient of transform is a finite number.
bool transformIsFinite(const platform::AffineTransformStruct& transform);
} // namespace vld_stored
