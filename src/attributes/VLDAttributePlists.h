#pragma once

#include "foundation/VLDCodeNameTable.h"
#include "platform/AffineTransform.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Color;
}

// The value forms every attribute value writes into its property list and reads back: booleans as
// "YES"/"NO", reals as number strings at the current archive precision, codes by their English names,
// colours in the form the stored-form setting asks for. Readers leave a field as it is when its key is
// missing.

// Whether writers are asked for the compact forms (the stored-form setting is not 0).
bool compactStoredForm();

platform::PlistValue yesNoPropertyValue(bool value);
// YES only for the string "YES"; any other value present gives NO.
void readYesNo(const platform::PlistValue& list, std::string_view key, bool* value);

// At this thread's archive precision.
platform::PlistValue realPropertyValue(double value);
// A number string or a number; other values, and numbers that are not finite, leave the field.
void readReal(const platform::PlistValue& list, std::string_view key, double* value);
// As readReal, the number brought into [low, high], so that a stored file cannot hand the program a
// setting outside what it can use.
void readRealInRange(const platform::PlistValue& list, std::string_view key, double low, double high,
                     double* value);

// Codes by their English names: written only for a code in the table; read as the table's code of the
// name stored (its fallback for a name that matches none), nothing when the key is missing.
void setCodeName(platform::PlistDictionary& list, std::string_view key, const VLDCodeNameTable& table,
                 std::int64_t code);
std::optional<std::int64_t> readCodeName(const platform::PlistValue& list, std::string_view key,
                                         const VLDCodeNameTable& table);

// The dictionary form while the stored-form setting is 0, the compact form otherwise; null for no colour.
platform::PlistValue colorPropertyValue(const platform::Color* color);
// Either colour form; null when missing or unreadable.
platform::Ref<const platform::Color> readColor(const platform::PlistValue& list, std::string_view key);
// A colour that can be read under key replaces *color; a missing or unreadable one leaves it.
void readColorInto(const platform::PlistValue& list, std::string_view key,
                   platform::Ref<const platform::Color>* color);

// A colour kept by older files as archived data; only our own archive stream is decoded, so a blob that
// another program wrote reads as no colour.
platform::Ref<const platform::Color> readArchivedColor(const platform::PlistValue& list,
                                                       std::string_view key);
// Whether the colour stored under key (or, when that is missing, an archived colour under archivedKey)
// is in the form the stored-form setting no longer asks for.
bool storedColorFormIsStale(const platform::PlistValue& list, std::string_view key,
                            std::string_view archivedKey);

// Texts that may be missing: written only when there is one; read only from a text, so a missing key or
// a value of another type leaves the field.
void setOptionalText(platform::PlistValue& list, std::string_view key,
                     const std::optional<std::string>& text);
void readTextInto(const platform::PlistValue& list, std::string_view key, std::optional<std::string>* text);

// The coefficient dictionary, or in the compact form the "matrix m11 m12 m21 m22 tX tY" text.
platform::PlistValue transformPropertyValue(const platform::AffineTransformStruct& transform);
// Either form under key; any other value present gives the identity, a missing key nothing.
std::optional<platform::AffineTransformStruct> readTransform(const platform::PlistValue& list,
                                                             std::string_view key);
