/*
 * Reads the table directory of a TrueType font from raw bytes and keeps a record for every entry
 * that lies inside the data. The file header is checked first, and only if it is accepted are the
 * 16-byte directory entries walked. An entry tagged cmap is read a second time by a class that
 * also parses the character map and logs its contents. The records look into the byte vector owned
 * by the font file object instead of copying it, so they must not outlive it or see it change.
 */
#include "images/pdf/VLDPDFTrueTypeFontFile.h"

#include "foundation/ByteHelpers.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kHeaderMinimum = 154;
constexpr std::uint64_t kTablesMinimum = 9;
constexpr std::size_t kRecordSize = 16;

// Output longer than 255 characters is cut off, not overrun, as snprintf is given the buffer size.
// The arguments must match the pattern exactly, which is why callers cast them to long.
std::string format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

} // namespace

// Decodes one directory entry: four bytes each of identifier, checksum, offset and length, the
// numbers in big-endian order. The offset counts from the start of the data, not from the entry.
VLDPDFTrueTypeFontTable::VLDPDFTrueTypeFontTable(std::span<const std::uint8_t> data, std::size_t workOffset,
                                                 std::size_t available)
    : _rawFontFileData(data) {
    available = std::min(available, data.size());
    // The first test keeps the subtraction in the second from wrapping when workOffset lies past
    // the end.
    if (workOffset > available || available - workOffset < kRecordSize)
        return;
    for (std::size_t i = 0; i < 4; ++i)
        _tableIdentifier.push_back(static_cast<char>(data[workOffset + i]));
    _checksumOfTable = readBigEndianUInt32(data, workOffset + 4).value_or(0);
    _offsetToTable = readBigEndianUInt32(data, workOffset + 8).value_or(0);
    _lengthOfTable = readBigEndianUInt32(data, workOffset + 12).value_or(0);
    // The table may end exactly at the end of the data: with 1000 bytes available, offset 900 and
    // length 100 pass, while length 101 does not.
    _isValid = _lengthOfTable < available && _offsetToTable < available &&
               _offsetToTable + _lengthOfTable <= available;
}

std::string VLDPDFTrueTypeFontTable::description() const {
    return format("Font File Table, identifier: -----%s-------     offset: %ld       length: %ld\n",
                  _tableIdentifier.c_str(), static_cast<long>(_offsetToTable),
                  static_cast<long>(_lengthOfTable));
}

VLDPDFCMAPTrueTypeFontTable::VLDPDFCMAPTrueTypeFontTable(std::span<const std::uint8_t> data,
                                                         std::size_t workOffset, std::size_t available)
    : VLDPDFTrueTypeFontTable(data, workOffset, available) {
    // The base class has already checked the bounds, which readHeader() relies on when it cuts out
    // the table. A table of 32 bytes or less stays valid with its header unread.
    if (_isValid && _lengthOfTable > 32)
        readHeader();
}

void VLDPDFCMAPTrueTypeFontTable::readHeader() {
    // Every read stays inside the table as well as inside the data.
    const std::span<const std::uint8_t> table = _rawFontFileData.subspan(_offsetToTable, _lengthOfTable);
    _versionNumberCMAP = readBigEndianUInt16(table, 0).value_or(0);
    _numberSubTablesCMAP = readBigEndianUInt16(table, 2).value_or(0);
    // Only a map with exactly one subtable is accepted; any other number makes the record invalid
    // before the subtable is looked at.
    if (_numberSubTablesCMAP != 1) {
        _isValid = false;
        return;
    }
    _platformIDCMAP = readBigEndianUInt16(table, 4).value_or(0);
    _platformSpecificIDCMAP = readBigEndianUInt16(table, 6).value_or(0);
    _offsetToMapCMAP = readBigEndianUInt32(table, 8).value_or(0);
    // The map offset counts from the start of the cmap table. It comes from the file, so the read
    // may fail, and that is kept apart from a format of 0.
    const std::optional<std::uint16_t> subFormat = readBigEndianUInt16(table, _offsetToMapCMAP);
    _formatCMAP = subFormat.value_or(0);
    if (!subFormat || _formatCMAP != 6) {
        _isValid = false;
        return;
    }
    // The two-byte read at this offset has succeeded, so the offset lies inside the table and
    // subspan() is given a legal start.
    const std::span<const std::uint8_t> sub = table.subspan(_offsetToMapCMAP);
    _lengthCMAP = readBigEndianUInt16(sub, 2).value_or(0);
    _languageCMAP = readBigEndianUInt16(sub, 4).value_or(0);
    _firstCodeCMAP = readBigEndianUInt16(sub, 6).value_or(0);
    _entryCountCMAP = readBigEndianUInt16(sub, 8).value_or(0);
    _logLines.push_back(format("language: %ld   length: %ld    computedLength:   %ld  \n",
                               static_cast<long>(_languageCMAP), static_cast<long>(_lengthCMAP),
                               static_cast<long>(2 * _entryCountCMAP + 8)));
    _logLines.push_back(format("firstCode: %2ld 0x%02lx    entryCount:   %2ld  0x%2lx\n",
                               static_cast<long>(_firstCodeCMAP), static_cast<unsigned long>(_firstCodeCMAP),
                               static_cast<long>(_entryCountCMAP),
                               static_cast<unsigned long>(_entryCountCMAP)));
    for (std::uint64_t i = 0; i < _entryCountCMAP; ++i) {
        // The glyph numbers follow the ten header bytes at two bytes each, so entry 3 is at byte
        // 16. Entry i belongs to character code _firstCodeCMAP + i.
        const std::optional<std::uint16_t> glyph = readBigEndianUInt16(sub, 10 + 2 * i);
        if (!glyph)
            break; // the entry count claims more than the table holds
        _logLines.push_back(format("index: %2ld  0x%02lx    value: %2ld 0x%02lx", static_cast<long>(i),
                                   static_cast<unsigned long>(i), static_cast<long>(*glyph),
                                   static_cast<unsigned long>(*glyph)));
    }
}

VLDPDFTrueTypeFontFile::VLDPDFTrueTypeFontFile(std::vector<std::uint8_t> data)
    : _rawFontFileData(std::move(data)) {
    analyzeData();
}

// The header sets _isValid, so it has to be read first; if it is refused, no directory entry is
// touched. The header's return value is where the directory starts.
void VLDPDFTrueTypeFontFile::analyzeData() {
    const std::size_t next = loadTableHeaderWithBytes(_rawFontFileData, 0, _rawFontFileData.size());
    if (_isValid)
        loadTablesFromOffset(next, _rawFontFileData.size());
}

// Returns the offset unchanged when the header is refused, and the offset just past its 12 bytes
// when it is accepted. The table type is set to not accepted first, so each early return leaves
// that answer.
std::size_t VLDPDFTrueTypeFontFile::loadTableHeaderWithBytes(std::span<const std::uint8_t> bytes,
                                                             std::size_t offset, std::size_t available) {
    available = std::min(available, bytes.size());
    _trueTypeTableType = kTrueTypeNotAccepted;
    if (offset > available || available - offset < kHeaderMinimum)
        return offset;
    const std::uint32_t tag = readBigEndianUInt32(bytes, offset).value_or(0);
    const std::uint64_t tables = readBigEndianUInt16(bytes, offset + 4).value_or(0);
    const bool isTrue = tag == 0x74727565; // "true"
    // Accepts two version tags, the letters "true" and the number 0x00010000, and at least nine
    // tables.
    if ((!isTrue && tag != 0x00010000) || tables < kTablesMinimum)
        return offset;
    _numTables = tables;
    _searchRange = readBigEndianUInt16(bytes, offset + 6).value_or(0);
    _entrySelector = readBigEndianUInt16(bytes, offset + 8).value_or(0);
    _rangeShift = readBigEndianUInt16(bytes, offset + 10).value_or(0);
    _isValid = true;
    _trueTypeTableType = isTrue ? kTrueTypeTagTrue : kTrueTypeVersionOne;
    return offset + 12;
}

// Clears the list first, so that loading again does not add the tables twice. The table count
// comes from the file, but an entry that would run past the data comes out invalid and is skipped.
std::size_t VLDPDFTrueTypeFontFile::loadTablesFromOffset(std::size_t offset, std::size_t available) {
    _fontFileTables.clear();
    std::size_t work = offset;
    // The step sits in the loop header so that a skipped entry still advances it: starting at 12,
    // entries are read at 12, 28, 44 and so on.
    for (std::uint64_t i = 0; i < _numTables; ++i, work += kRecordSize) {
        auto record = std::make_unique<VLDPDFTrueTypeFontTable>(_rawFontFileData, work, available);
        if (!record->isValid())
            continue;
        // The identifier is known only once the entry has been read, so a cmap entry is built a
        // second time as the more specific class.
        if (record->tableIndentifier() == "cmap")
            record = std::make_unique<VLDPDFCMAPTrueTypeFontTable>(_rawFontFileData, work, available);
        _fontFileTables.push_back(std::move(record));
    }
    // The end of the whole directory, skipped entries included: ten tables starting at 12 give 12
    // + 160 = 172.
    return offset + kRecordSize * _numTables;
}

// Shows the count claimed by the header beside the number of records kept, so a difference tells
// how many entries were skipped.
std::string VLDPDFTrueTypeFontFile::description() const {
    std::string text = format("TrueType font file, %ld bytes, %ld tables    actual valid tables: %ld\n",
                              static_cast<long>(_rawFontFileData.size()), static_cast<long>(_numTables),
                              static_cast<long>(_fontFileTables.size()));
    for (const auto& table : _fontFileTables) {
        const std::string line = table->description();
        if (line.size() > 3)
            text += line;
    }
    return text;
}
