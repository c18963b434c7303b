#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include "platform/Geometry.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class DXFHandleLinePair;
class DXFHandleRegistry;

// A DXF record: a group-0 pair naming its type ("LINE", "LAYER", ...) and the pairs after it up to the
// next group-0 pair. The base of entities, table records, objects and the parts of hatches; it reads its
// handle (groups 5 and 105) and offers typed look-ups of its other values by group code.
class DXFLinePairBase : public platform::Object {
public:
    // What checkForData answers when the application's data is not there.
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();
    // The release number every record read from pairs gets.
    static constexpr std::int32_t kReadReleaseNumber = 10;

    // A record the writer makes: no pairs, and a handle parsed from text, or new from the export's
    // registry when there is no text.
    DXFLinePairBase(const std::optional<std::string>& handleText, DXFHandleRegistry& registry);
    // Reads the record at mark and moves mark past it: its group-0 pair, when the pair at mark is a text
    // pair, names it; the pairs up to the next group-0 pair are its own.
    DXFLinePairBase(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFLinePairBase() override;

    const DXFLinePairList& linePairsBase() const { return linePairs; }
    DXFLinePairList& linePairsBase() { return linePairs; }
    // Lets the pairs go; the handle stays, and so does the list's room: freed among the records, it would
    // be filled by what the conversion makes, which would keep the records' pages once they go.
    void releaseLinePairs() { linePairs.clear(); }
    const std::string& name() const { return recordName; }
    // The record's handle pair; null when it has none.
    DXFHandleLinePair* handleEntity() const { return handle.get(); }
    bool informationFound() const { return found; }
    std::int32_t releaseNumber() const { return recordRelease; }

    // Each looks for the first pair of the code. It answers its value when that pair holds the kind of
    // value asked for, and NO otherwise (also when the first pair of the code is of another kind). A
    // required value that is not found clears informationFound.
    bool loadString(std::string* out, std::int64_t code, bool required);
    bool loadValue(double* out, std::int64_t code, bool required);
    bool loadSignedInteger(std::int64_t* out, std::int64_t code, bool required);
    bool loadInteger(std::uint64_t* out, std::int64_t code, bool required);
    // Bit number 0 to 63 of an integer value; out is 1 when it is set.
    bool loadFlag(signed char* out, int flagBit, std::int64_t code, bool required);
    // Every value of the code in order: integers as integers, reals as reals, anything else as text.
    bool loadArray(platform::PlistArray* out, std::int64_t code, bool required);
    // Every value of the code in order as a number: reals as they are, other pairs' texts read as numbers.
    std::vector<double> numbersWithCode(std::int64_t code) const;
    // The point or direction whose x and y the two codes give (a spline's end tangents, 12/22 and 13/23);
    // none when either is missing.
    std::optional<platform::Point> loadPoint(std::int64_t xCode, std::int64_t yCode);
    // The real of the first code pair, unless a deferCode pair comes before it. Always sets
    // informationFound to its answer.
    bool loadValueDeferCode(double* out, std::int64_t code, std::int64_t deferCode);
    // The index of the pair after the application's name pair: a code pair of "ACAD" (any case) followed
    // by a group-1000 pair holding name (any case). kNotFound when there is none.
    std::int64_t checkForData(std::int64_t code, const std::string& name, bool required);

protected:
    // A part of a record (a hatch's boundary path or edge) that starts with no pairs and collects its
    // own from the record's; informationFound is set.
    DXFLinePairBase();

private:
    const DXFLinePair* firstPairWithCode(std::int64_t code) const;
    bool missing(bool required);

    DXFLinePairList linePairs;
    std::string recordName;
    platform::Ref<DXFHandleLinePair> handle;
    bool found = false;
    std::int32_t recordRelease = 0;
};
