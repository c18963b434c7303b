#pragma once

#include "exchange/dxf/model/DXFAttribute.h"
#include "exchange/dxf/model/DXFMTextEntity.h"

#include <optional>

// An ATTRIB or ATTDEF whose value is a multiline text (2018 and later): after its one-line TEXT part, an
// embedded object (101) holds the whole value as an MTEXT's codes. It is read as that MTEXT, with the
// record's own layer, colour and line codes and the attribute's flags (DXFAttribute), style and plane.
class DXFMultilineAttribEntity : public DXFAttribute<DXFMTextEntity> {
public:
    // The record at mark as an MTEXT's pairs, named as the record is; nothing for a record without an
    // embedded text.
    static std::optional<DXFLinePairList> embeddedTextPairs(const DXFLinePairList& pairs, std::size_t mark);

    // pairs as embeddedTextPairs gives them.
    DXFMultilineAttribEntity(const DXFLinePairList& pairs, std::size_t* mark);
};
