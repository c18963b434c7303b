#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DXFFloatLinePair;
class DXFHandleLinePair;
class DXFIntegerLinePair;
class DXFStringLinePair;

// The bytes a DXF writer fills. A writer sizes it once from the lengths its pairs tell in advance; a pair
// that finds it too short grows it rather than writing past its end.
using DXFBytes = std::vector<std::uint8_t>;

// One DXF line pair: a group code line and a value line, each ended by a line feed. Every pair knows the
// number of bytes it occupies, so that a writer can size its output before writing anything.
class DXFLinePair : public platform::Object {
public:
    // The length follows from the code and the value.
    DXFLinePair(std::int64_t code, std::string value);
    // The length as given: the reader passes the bytes the pair took in its file.
    DXFLinePair(std::int64_t code, std::string value, std::uint64_t length);

    // A file's pairs are made and let go by the hundred thousand, a few thousand at a time: each thread
    // keeps the blocks of the pairs it let go for its next ones, rather than asking the allocator for
    // every one (the allocator's work was over a quarter of a read).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Writes the code in decimal, a line feed, the value and a line feed at offset, and moves offset past
    // them. A line feed or carriage return inside the value goes out as ^J or ^M, DXF's caret form, so
    // that no value can end its line early and start pairs of its own.
    void exportAtOffset(DXFBytes& buffer, std::size_t* offset) const;
    // Sets code and value and the length they write.
    void loadAndComputeLengthWithCode(std::int64_t code, std::string value);

    std::int64_t codeLinePair() const { return code; }
    const std::string& stringLinePair() const { return value; }
    std::uint64_t lengthLinePair() const { return length; }
    // A new code or value also updates the length, so that lengths asked for later still match what is
    // written.
    void setCodeLinePair(std::int64_t newCode);
    void setStringLinePair(std::string newValue);
    void setLengthLinePair(std::uint64_t newLength) { length = newLength; }

    // The bytes a pair of this code and value writes.
    static std::uint64_t writtenLength(std::int64_t code, const std::string& value);

    // Whether the pair ends the record before it (a separator), and the handle pair it is, if it is one:
    // the loops that cut a file's pairs into records ask this of every pair, which a class test makes
    // slow.
    virtual bool isFileSeparator() const { return false; }
    virtual DXFHandleLinePair* handleLinePair() { return nullptr; }
    // The pair as a text, real or integer pair, when it is one: the records look up values by kind
    // for every code they read, which a class test makes slow too.
    virtual const DXFStringLinePair* stringPair() const { return nullptr; }
    virtual const DXFFloatLinePair* floatPair() const { return nullptr; }
    virtual const DXFIntegerLinePair* integerPair() const { return nullptr; }

protected:
    // Set by a real pair whose text is wholly a finite number within the coordinate limit, worked out
    // once as the number is. First, so that it takes the room the count leaves free rather than making
    // every pair larger.
    bool numberUsable = false;

private:
    std::int64_t code;
    std::string value;
    std::uint64_t length;
};

using DXFLinePairList = std::vector<platform::Ref<DXFLinePair>>;
