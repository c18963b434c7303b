#pragma once

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"
#include "platform/StoredFileLimit.h"

#include <span>
#include <string>
#include <vector>

namespace platform {

class PartsLaidOutAhead;

// The stored forms of property lists, with the values files and pasteboard types record.
enum class PropertyListFormat { xml = 100, binary = 200 };

// Reading and writing property lists as XML or binary data. Readers refuse anything that is not a
// well-formed property list of either form, holds text that is not UTF-8, nests deeper than kMaxDepth, is
// larger than kMaxDataSize or shares so much that it would expand far beyond its size, with an error,
// never a crash.
class PropertyListSerialization {
public:
    // Deeper nesting than any real drawing uses; guards the stack of the recursive readers.
    static constexpr int kMaxDepth = 512;
    // The largest property list read or written is storedFileLimit() (lower only in tests); the writers
    // refuse a larger one before laying it out.

    // A list whose strings or keys hold a NUL character comes out in the binary form even when XML is asked
    // for, since XML cannot hold that character; the readers tell the forms apart by themselves. The XML form
    // copies in the parts laid out ahead, when given.
    static bool dataFromPropertyList(const PlistValue& value, PropertyListFormat format, PlistData* data,
                                     Ref<const ErrorInfo>* error, const PartsLaidOutAhead* ahead = nullptr);
    // The same in pieces, in order, for a file written piece by piece: the XML form takes the bytes of the
    // parts laid out ahead over (ahead holds them no more) rather than copying them in.
    static bool dataFromPropertyList(const PlistValue& value, PropertyListFormat format,
                                     std::vector<PlistData>* pieces, Ref<const ErrorInfo>* error,
                                     PartsLaidOutAhead* ahead);
    // Reads either format, telling which in format when asked.
    static bool propertyListFromData(std::span<const std::uint8_t> data, PlistValue* value,
                                     PropertyListFormat* format, Ref<const ErrorInfo>* error);
    static bool propertyListFromData(std::string_view data, PlistValue* value, PropertyListFormat* format,
                                     Ref<const ErrorInfo>* error);
    // Reads as propertyListFromData does, but the XML form's text is spent as it is read: its pages go back
    // to the system, so that a large file and the tree read from it are not held whole at the same time.
    // When the text turns out not to be of the plain form after some was spent, false with readAgain set:
    // the caller reads the bytes anew and hands them to propertyListFromData. The bytes are the caller's
    // own, of no use to it afterwards (a buffer read from a file, or the file mapped). With fileMapped the
    // bytes are the file mapped, whose pages given back read from the file again: the read never asks
    // for them anew.
    static bool propertyListFromSpentData(std::span<const std::uint8_t> data, PlistValue* value,
                                          bool* readAgain, Ref<const ErrorInfo>* error,
                                          bool fileMapped = false);

    // Whether a string or a dictionary key, or with keysOnly a key alone, holds a NUL character at any
    // depth within kMaxDepth.
    static bool holdsNulCharacter(const PlistValue& value, bool keysOnly = false);

    static bool readFile(const std::string& path, PlistValue* value, PropertyListFormat* format,
                         Ref<const ErrorInfo>* error);
    // Writes through a temporary file renamed into place, so a failed write leaves the old file whole.
    static bool writeFile(const std::string& path, const PlistValue& value, PropertyListFormat format,
                          Ref<const ErrorInfo>* error);
};

} // namespace platform
