#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The table directory of a TrueType font file, read for diagnostics. Every read is checked against the
// data: a record whose table lies outside it is dropped, and a short or foreign header leaves the file
// invalid with no records.
class VLDPDFTrueTypeFontTable {
public:
    VLDPDFTrueTypeFontTable(std::span<const std::uint8_t> data, std::size_t workOffset,
                            std::size_t available);
    virtual ~VLDPDFTrueTypeFontTable() = default;

    const std::string& tableIndentifier() const { return _tableIdentifier; }
    std::uint64_t checksumOfTable() const { return _checksumOfTable; }
    std::uint64_t offsetToTable() const { return _offsetToTable; }
    std::uint64_t lengthOfTable() const { return _lengthOfTable; }
    bool isValid() const { return _isValid; }
    virtual std::string description() const;

protected:
    std::span<const std::uint8_t> _rawFontFileData;
    std::string _tableIdentifier;
    std::uint64_t _checksumOfTable = 0;
    std::uint64_t _offsetToTable = 0;
    std::uint64_t _lengthOfTable = 0;
    bool _isValid = false;
};

// The 'cmap' record, which also reads the header of the table and a lone format 6 subtable.
class VLDPDFCMAPTrueTypeFontTable : public VLDPDFTrueTypeFontTable {
public:
    VLDPDFCMAPTrueTypeFontTable(std::span<const std::uint8_t> data, std::size_t workOffset,
                                std::size_t available);

    std::uint64_t numberSubTablesCMAP() const { return _numberSubTablesCMAP; }
    std::int32_t formatCMAP() const { return _formatCMAP; }
    std::uint64_t firstCodeCMAP() const { return _firstCodeCMAP; }
    std::uint64_t entryCountCMAP() const { return _entryCountCMAP; }
    // The diagnostic lines written while the subtable was read.
    const std::vector<std::string>& logLines() const { return _logLines; }

private:
    void readHeader();

    std::uint64_t _versionNumberCMAP = 0;
    std::uint64_t _numberSubTablesCMAP = 0;
    std::int32_t _platformIDCMAP = 0;
    std::int32_t _platformSpecificIDCMAP = 0;
    std::uint64_t _offsetToMapCMAP = 0;
    std::uint64_t _lengthCMAP = 0;
    std::uint64_t _languageCMAP = 0;
    std::uint64_t _firstCodeCMAP = 0;
    std::uint64_t _entryCountCMAP = 0;
    std::int32_t _formatCMAP = 0;
    std::vector<std::string> _logLines;
};

inline constexpr std::int32_t kTrueTypeTagTrue = 986;
inline constexpr std::int32_t kTrueTypeVersionOne = 987;
inline constexpr std::int32_t kTrueTypeNotAccepted = 988;

class VLDPDFTrueTypeFontFile {
public:
    // Keeps a copy of the bytes, so the records may read them later.
    explicit VLDPDFTrueTypeFontFile(std::vector<std::uint8_t> data);

    bool isValid() const { return _isValid; }
    std::int32_t trueTypeTableType() const { return _trueTypeTableType; }
    std::uint64_t numTables() const { return _numTables; }
    const std::vector<std::unique_ptr<VLDPDFTrueTypeFontTable>>& fontFileTables() const {
        return _fontFileTables;
    }
    std::string description() const;

    std::size_t loadTableHeaderWithBytes(std::span<const std::uint8_t> bytes, std::size_t offset,
                                         std::size_t available);
    std::size_t loadTablesFromOffset(std::size_t offset, std::size_t available);

private:
    void analyzeData();

    std::vector<std::uint8_t> _rawFontFileData;
    bool _isValid = false;
    std::int32_t _trueTypeTableType = kTrueTypeNotAccepted;
    std::vector<std::unique_ptr<VLDPDFTrueTypeFontTable>> _fontFileTables;
    std::uint64_t _numTables = 0;
    std::uint64_t _searchRange = 0;
    std::uint64_t _entrySelector = 0;
    std::uint64_t _rangeShift = 0;
};
