#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstdint>
#include <ostream>

// Adds the written length of every pair to length.
void addLinePairLengths(const DXFLinePairList& pairs, std::uint64_t* length);
// Writes every pair in order at offset and moves offset past them.
void exportLinePairs(const DXFLinePairList& pairs, DXFBytes& buffer, std::size_t* offset);
// The pairs written, in a buffer of their own.
DXFBytes writtenLinePairs(const DXFLinePairList& pairs);
// A listing for debugging, one line per pair with its index, code and value; returns the count.
std::size_t logLinePairs(const DXFLinePairList& pairs, std::ostream& out);
