/*
 * Cuts one section out of a drawing's pair list and writes it back as prefix, content and suffix.
 * The constructor moves the caller's mark past what it took, so sections can be read one after
 * another from the same list. Length and output go through the same three virtual parts, so a
 * derived section that replaces its content must replace the content length to match. The name is
 * not taken from the pairs and stays empty until setNameSection is called.
 */
#include "exchange/dxf/model/DXFSection.h"

#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#include <algorithm>
#include <strings.h>

namespace {

bool isSectionPair(const DXFLinePair& pair) {
    return pair.codeLinePair() == 0 && strcasecmp(pair.stringLinePair().c_str(), "SECTION") == 0;
}

// Only separators are asked their class, which is slow to ask of every pair.
bool isEndOfSection(const DXFLinePair& pair) {
    // The class decides, not the text: a group-0 pair reading "ENDSEC" ends the section only when
    // it was made as a DXFEndOfSectionLinePair.
    return pair.isFileSeparator() && dynamic_cast<const DXFEndOfSectionLinePair*>(&pair);
}

} // namespace

DXFSection::DXFSection(const DXFLinePairList& pairs, std::size_t* mark) {
    // For SECTION, name, A, ENDSEC with mark 0, the mark goes to 2, end stops at 3 and becomes 4,
    // and the section keeps A and ENDSEC.
    if (*mark < pairs.size() && isSectionPair(*pairs[*mark]))
        *mark = std::min(*mark + 2, pairs.size());
    std::size_t end = *mark;
    while (end < pairs.size() && !isEndOfSection(*pairs[end]))
        ++end;
    // Takes in the "ENDSEC" itself; the limit matters when none was found and end is already the
    // size.
    end = std::min(end + 1, pairs.size());
    linePairs.assign(pairs.begin() + static_cast<std::ptrdiff_t>(*mark),
                     pairs.begin() + static_cast<std::ptrdiff_t>(end));
    *mark = end;
}

const platform::Ref<DXFLinePair>& DXFSection::sharedSectionPair() {
    static const platform::Ref<DXFLinePair> pair = [] {
        platform::Ref<DXFLinePair> made = platform::make<DXFSectionLinePair>();
        made->keepForProgramLife();
        return made;
    }();
    return pair;
}

const platform::Ref<DXFLinePair>& DXFSection::sharedEndOfSectionPair() {
    static const platform::Ref<DXFLinePair> pair = [] {
        platform::Ref<DXFLinePair> made = platform::make<DXFEndOfSectionLinePair>();
        made->keepForProgramLife();
        return made;
    }();
    return pair;
}

DXFLinePairList DXFSection::exportPrefixLinePairs() const {
    // Written even when empty, so that the section's first own pair is not read back as its name.
    return {sharedSectionPair(), platform::make<DXFStringLinePair>(kDXFNameCode, name)};
}

DXFLinePairList DXFSection::exportSuffixLinePairs() const {
    return {};
}

void DXFSection::computeExportContentLength(std::uint64_t* length) const {
    addLinePairLengths(linePairs, length);
}

void DXFSection::exportContent(DXFBytes& buffer, std::size_t* offset) const {
    exportLinePairs(linePairs, buffer, offset);
}

void DXFSection::exportAtOffset(DXFBytes& buffer, std::size_t* offset) const {
    // The offset is carried through all three calls, so each part starts where the one before it
    // ended.
    exportLinePairs(exportPrefixLinePairs(), buffer, offset);
    exportContent(buffer, offset);
    exportLinePairs(exportSuffixLinePairs(), buffer, offset);
}

void DXFSection::takeExportPieces(std::vector<DXFBytes>* pieces) {
    DXFBytes piece(static_cast<std::size_t>(exportLength()));
    std::size_t offset = 0;
    exportAtOffset(piece, &offset);
    // A read pair's length is at least what it writes; the rest is cut off again.
    piece.resize(offset);
    pieces->push_back(std::move(piece));
}

std::uint64_t DXFSection::exportLength() const {
    std::uint64_t length = 0;
    addLinePairLengths(exportPrefixLinePairs(), &length);
    computeExportContentLength(&length);
    addLinePairLengths(exportSuffixLinePairs(), &length);
    return length;
}
