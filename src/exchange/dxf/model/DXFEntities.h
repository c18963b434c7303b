#pragma once

#include "exchange/dxf/model/DXFSection.h"

#include <string>
#include <vector>

class DXFEntity;

// The import report's words for entities of a kind the reader leaves out, and for records left out for a
// coordinate, length or angle that is too large or not a number.
std::string dxfEntityKind(const std::string& name);
std::string dxfUnusableNumberKind(const std::string& name);

// The ENTITIES section, or the entity list of a block: its records in file order, each of the class its
// name picks (any case). A block's list ends after its ENDBLK record and is named "BlockEntities".
// Records whose numbers no drawing can use are left out, and with kinds that make no graphic, noted in
// the import report current on the thread.
class DXFEntities : public DXFSection {
public:
    // Reads the section at mark, then its records.
    DXFEntities(const DXFLinePairList& pairs, std::size_t* mark);
    // Reads the records of a block's pairs from their first pair.
    explicit DXFEntities(const DXFLinePairList& blockPairs);
    ~DXFEntities() override;

    const std::vector<platform::Ref<DXFEntity>>& dxfEntities() const { return entities; }
    // Drops the records read, and from then on the section writes the records it holds, not its pairs.
    void clearEntities();
    // Appends a record an export made, in its written form: its pairs are written at once and dropped, so
    // that an export holds the bytes of its records and never all their pair objects at a time.
    void appendExportedEntity(const DXFEntity& made);

    // Records and an "ENDSEC" once the records were replaced; the pairs as read before.
    void computeExportContentLength(std::uint64_t* length) const override;
    void exportContent(DXFBytes& buffer, std::size_t* offset) const override;
    // Once the records were replaced, the pieces the export wrote go to the file as they are.
    void takeExportPieces(std::vector<DXFBytes>* pieces) override;

    // Reads the records of pairs that start before stop, the pairs from stop on only looked at as the
    // records ahead, and answers whether the list goes on there (no "ENDBLK" or stray pair ended it).
    // Reading a list piece by piece this way makes the records one reading of the whole list makes.
    bool readEntityRecords(const DXFLinePairList& pairs, std::size_t stop);

    // The record of the class the name pair at mark picks, read from there; mark moves past it.
    static platform::Ref<DXFEntity> entityWithLinePairs(const DXFLinePairList& pairs, std::size_t* mark);

private:
    void readEntityList(const DXFLinePairList& pairs);

    std::vector<platform::Ref<DXFEntity>> entities;
    // The records an export appended, written, in pieces of about a megabyte: one growing buffer would
    // copy itself over and over and hold twice its size while it does.
    std::vector<DXFBytes> exportedPieces;
    std::uint64_t exportedLength = 0;
    bool writesRecords = false;
};
