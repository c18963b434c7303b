#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One record of the STYLE table: the pairs after its "STYLE" pair, its name (group 2) and its handle
// (group 5). Written back as read; the font style record below reads and writes its values.
class DXFStyleRecord : public platform::Object {
public:
    // A record made for an export: no pairs, no name, no handle.
    DXFStyleRecord() = default;
    // Takes every pair after the opening pair at mark up to the next group-0 pair, where mark is left.
    DXFStyleRecord(const DXFLinePairList& pairs, std::size_t* mark);

    // Appends the record's output: its "STYLE" pair and its stored pairs.
    virtual void loadStyleLinePairs(DXFLinePairList& pairs, std::int32_t dxfRevision) const;

    const DXFLinePairList& linePairsStyleRecord() const { return linePairs; }
    const std::optional<std::string>& nameStyleRecord() const { return name; }
    void setNameStyleRecord(std::optional<std::string> newName) { name = std::move(newName); }
    std::uint64_t styleRecordHandle() const { return handle; }
    void setStyleRecordHandle(std::uint64_t value) { handle = value; }

protected:
    // The shared "STYLE" opening pair.
    static const platform::Ref<DXFLinePair>& styleOpeningPair();

private:
    DXFLinePairList linePairs;
    std::optional<std::string> name;
    std::uint64_t handle = 0;
};
