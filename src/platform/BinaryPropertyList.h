#pragma once

#include "platform/ErrorInfo.h"
#include "platform/ItemsMadeInBatches.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// The binary property-list form ("bplist00"), for PropertyListSerialization: the check that runs before
// libplist reads the data, and our own writer, which stores every value exactly (dates as the number of
// seconds they are, strings and keys with NUL characters) where libplist's would not.

// The errors of reading and writing property lists, for the reason given.
Ref<const ErrorInfo> propertyListReadError(std::string_view reason);
Ref<const ErrorInfo> propertyListWriteError(std::string_view reason);

// Walks the object graph without recursion: every length, offset and reference within the data, no
// cycles, nesting within the reader's depth and a tree, once expanded, within a small multiple of the
// data's size. Tells in keysHoldNul whether a dictionary key holds a NUL character, which libplist
// cannot read: such data must be read by readPlainBinaryPropertyList alone. With fileMapped the data is a
// file mapped, whose pages the walk hands back as it passes them (they read from the file again).
bool checkBinaryPropertyList(std::span<const std::uint8_t> data, Ref<const ErrorInfo>* error,
                             bool* keysHoldNul = nullptr, bool fileMapped = false);

// The values of data that passed checkBinaryPropertyList, read in one pass; false, leaving value as it
// was, for what only the full reader reads (sets, archive references, unusual integers and text). It
// reads everything writeBinaryPropertyList writes. fileMapped as for checkBinaryPropertyList.
bool readPlainBinaryPropertyList(std::span<const std::uint8_t> data, PlistValue* value,
                                 bool fileMapped = false);
// The binary form of a value; false with an error for what no property list can hold (null values,
// text that is not UTF-8, nesting too deep, more data than the form holds).
bool writeBinaryPropertyList(const PlistValue& value, PlistData* data, Ref<const ErrorInfo>* error);
// The binary form of dictionary with one more entry after its own: key with an array of count items, made
// a few at a time by make and let go of once written, so that the whole array never stands in memory. The
// bytes are those of writeBinaryPropertyList for the dictionary holding the array. An item made short is
// an error.
bool writeBinaryPropertyListWithItemsMade(const PlistValue& dictionary, std::string_view key,
                                          std::size_t count, const ItemsMaker& make, PlistData* data,
                                          Ref<const ErrorInfo>* error);

// The seconds of the date that is the top object of binary data; false when it is not a date.
bool binaryPropertyListDate(std::span<const std::uint8_t> data, double* seconds);

} // namespace platform
