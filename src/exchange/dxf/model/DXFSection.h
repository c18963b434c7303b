#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A DXF section: the pairs from its "SECTION" and name pairs through its "ENDSEC". A section reads its
// pairs out of the drawing's list, tells the length of what it writes before writing it, and writes a
// prefix (its "SECTION" and name pairs), its content and a suffix. A plain section's content is its own
// pairs as read; container sections write their parts instead.
class DXFSection : public platform::Object {
public:
    // Takes the section at mark: a "SECTION" pair (any case) and its name pair are passed over, then
    // every pair through the first "ENDSEC" is the section's own, or every remaining pair when there is
    // no "ENDSEC". Mark ends after them.
    DXFSection(const DXFLinePairList& pairs, std::size_t* mark);

    // The shared "SECTION" pair, then (2, name).
    virtual DXFLinePairList exportPrefixLinePairs() const;
    // Nothing for a plain section, whose own pairs end with its "ENDSEC".
    virtual DXFLinePairList exportSuffixLinePairs() const;
    virtual void computeExportContentLength(std::uint64_t* length) const;
    virtual void exportContent(DXFBytes& buffer, std::size_t* offset) const;

    // Prefix, content and suffix at offset; offset moves past them.
    void exportAtOffset(DXFBytes& buffer, std::size_t* offset) const;
    // The bytes exportAtOffset writes.
    std::uint64_t exportLength() const;
    // Appends what exportAtOffset writes to the pieces of a file, in order. Bytes the section holds
    // already written are handed over as they are, not copied, and the section no longer holds them.
    virtual void takeExportPieces(std::vector<DXFBytes>* pieces);

    const DXFLinePairList& linePairsSection() const { return linePairs; }
    // Lets the pairs go, their room too.
    void releaseLinePairsSection() { DXFLinePairList().swap(linePairs); }
    const std::string& nameSection() const { return name; }
    void setNameSection(std::string newName) { name = std::move(newName); }

protected:
    // A section made without pairs (the header of a drawing that has none).
    DXFSection() = default;

    // The section's own pairs, for a section that changes what it writes back before an export.
    DXFLinePairList& mutableLinePairsSection() { return linePairs; }

    // The "SECTION" pair every section writes first, one instance for the whole program.
    static const platform::Ref<DXFLinePair>& sharedSectionPair();
    // The "ENDSEC" pair that container sections write after their parts.
    static const platform::Ref<DXFLinePair>& sharedEndOfSectionPair();

private:
    DXFLinePairList linePairs;
    std::string name;
};
