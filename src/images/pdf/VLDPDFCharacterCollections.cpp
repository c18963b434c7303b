/*
 * Builds 65536-entry tables that turn the codes of a composite PDF font into UTF-16 text, from
 * data files on disk. codeTable checks the names it is given, looks in a cache guarded by a mutex
 * and calls buildTable on a miss. buildTable joins two sources: cidCharacters gives the character
 * of a CID, and readCMap gives the CID of a code, except under the identity encodings, where the
 * code is the CID. A file that is absent or too large reads as empty text, and the result is a
 * null table when that leaves no characters or no code space.
 */
#include "images/pdf/VLDPDFCharacterCollections.h"

#include "images/pdf/VLDPDFFonts.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

// Named, so that its helpers keep apart from other sources' in a unity batch.
namespace characterCollections {

// The collections whose CID tables are installed; any other ordering has no known characters.
constexpr const char* kCharacterCollections[] = {"Japan1", "GB1", "CNS1", "Korea1"};
// A CMap may build on another by usecmap; real ones nest two deep, hostile ones must not loop.
constexpr int kDeepestUseCMap = 4;
// CMap files of the collections are below a megabyte; a larger one is no CMap.
constexpr std::uintmax_t kLargestCMapFile = std::uintmax_t(8) << 20;

// A name read from a PDF, safe to use as a file name: letters, digits, '-', '_' and '.', no leading dot.
bool isPlainFileName(const std::string& name) {
    // readCMap appends the name to a folder path, so a slash must not get through; refusing a
    // leading dot also rules out "..".
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

// Gives an empty string for a file that is missing or over the limit. The error_code form of
// file_size reports a missing file without throwing, and the size is checked before anything is
// read.
std::string fileText(const fs::path& path) {
    std::error_code failed;
    const std::uintmax_t size = fs::file_size(path, failed);
    if (failed || size > kLargestCMapFile)
        return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The character of each CID of a collection, one hexadecimal value a line; 0 where none is known.
std::vector<char32_t> cidCharacters(const std::string& ordering) {
    const std::string text =
        fileText(VLDPDFCharacterCollections::dataFolder() / "cidToUnicode" / ("Adobe-" + ordering));
    std::vector<char32_t> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        char32_t value = 0;
        // Eight digits fill a char32_t. Reading stops at the first character that is no digit, so
        // a carriage return before the line break stays out of the value.
        for (std::size_t i = at; i < end && i < at + 8; ++i) {
            const int digit = std::isxdigit(static_cast<unsigned char>(text[i]))
                                  ? (std::isdigit(static_cast<unsigned char>(text[i]))
                                         ? text[i] - '0'
                                         : std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10)
                                  : -1;
            if (digit < 0)
                break;
            value = value << 4 | static_cast<char32_t>(digit);
        }
        // The position of a line is its CID, so a blank or unreadable line still adds a 0;
        // skipping it would shift the CIDs after it. With the lines "0", "20", "21", CID 2 gets
        // U+0021.
        characters.push_back(value);
        at = end + 1;
    }
    return characters;
}

// The tokens of a CMap: hexadecimal strings keep their brackets, names their slash.
std::vector<std::string> cmapTokens(const std::string& text) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '%') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '<') {
            const std::size_t close = text.find('>', i);
            // An unclosed string ends the scan; the tokens found before it are kept.
            if (close == std::string::npos)
                break;
            tokens.push_back(text.substr(i, close - i + 1));
            i = close + 1;
        } else if (c == '[' || c == ']' || c == '{' || c == '}') {
            tokens.emplace_back(1, c);
            ++i;
        } else {
            // Starting at i + 1 takes in the leading slash of a name and makes a stray '>' a token
            // of its own, so the scan moves on with each pass.
            std::size_t end = i + 1;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   !std::strchr("<[]{}%/", text[end]))
                ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

// A code of at most two bytes and its length, from a hexadecimal token.
bool codeOfToken(const std::string& token, std::uint32_t* code, std::size_t* bytes) {
    // "<8140>" gives the code 0x8140 and 2 bytes. The limit of four digits keeps a code below
    // 65536, so readCMap can index its table with it unchecked. The outputs are written only on
    // success.
    if (token.size() < 3 || token.front() != '<')
        return false;
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (std::size_t i = 1; i + 1 < token.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(token[i])))
            continue;
        const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(token[i])));
        value = value << 4 | static_cast<std::uint32_t>(
                                 std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : d - 'a' + 10);
        ++digits;
    }
    if (digits == 0 || digits > 4 || digits % 2)
        return false;
    *code = value;
    *bytes = digits / 2;
    return true;
}

// Nine digits at most keep the value below 2^32, so stoul cannot overflow, and adding an offset
// within a code range later cannot either.
bool numberOfToken(const std::string& token, std::uint32_t* value) {
    if (token.empty() || token.size() > 9 || !std::all_of(token.begin(), token.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    *value = static_cast<std::uint32_t>(std::stoul(token));
    return true;
}

// What readCMap gathers over a chain of CMaps. cids is indexed by code and holds 0 where no CID
// was assigned; codespace collects the ranges that tell how long a code is.
struct CodeToCID {
    std::vector<std::uint32_t> cids = std::vector<std::uint32_t>(65536, 0);
    std::vector<PDFCodespaceRange> codespace;
};

// Applies the CMap file name of the collection, and first the CMaps it uses.
void readCMap(const std::string& ordering, const std::string& name, int depth, CodeToCID* map) {
    // The font's own CMap has depth 0, so a chain holds five files at most, and a CMap that names
    // itself comes to an end.
    if (depth > kDeepestUseCMap || !isPlainFileName(name))
        return;
    const std::vector<std::string> tokens = cmapTokens(
        fileText(VLDPDFCharacterCollections::dataFolder() / "cMap" / ("Adobe-" + ordering) / name));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // The name stands before its operator, as in "/H usecmap". The used file is applied at
        // once, so entries that follow in this file overwrite its entries.
        if (token == "usecmap" && i > 0 && tokens[i - 1].size() > 1 && tokens[i - 1][0] == '/') {
            readCMap(ordering, tokens[i - 1].substr(1), depth + 1, map);
        } else if (token == "begincodespacerange") {
            // The loop leaves i on the end keyword, which the outer loop then steps over. A pair
            // that does not parse is skipped as a whole, so the pairs after it stay aligned.
            for (++i; i + 1 < tokens.size() && tokens[i] != "endcodespacerange"; i += 2) {
                std::uint32_t low = 0, high = 0;
                std::size_t lowBytes = 0, highBytes = 0;
                if (!codeOfToken(tokens[i], &low, &lowBytes) ||
                    !codeOfToken(tokens[i + 1], &high, &highBytes) || lowBytes != highBytes)
                    continue;
                PDFCodespaceRange range;
                // High byte first, the order in which the bytes stand in shown text: 0x8140
                // becomes 81, 40.
                for (std::size_t b = lowBytes; b-- > 0;) {
                    range.low.push_back(static_cast<std::uint8_t>(low >> (8 * b)));
                    range.high.push_back(static_cast<std::uint8_t>(high >> (8 * b)));
                }
                map->codespace.push_back(std::move(range));
            }
        } else if (token == "begincidrange") {
            for (++i; i + 2 < tokens.size() && tokens[i] != "endcidrange"; i += 3) {
                std::uint32_t low = 0, high = 0, cid = 0;
                std::size_t lowBytes = 0, highBytes = 0;
                if (!codeOfToken(tokens[i], &low, &lowBytes) ||
                    !codeOfToken(tokens[i + 1], &high, &highBytes) || !numberOfToken(tokens[i + 2], &cid) ||
                    high < low)
                    continue;
                // With <8140> <817e> 633, the code 0x8142 gets CID 635.
                for (std::uint32_t code = low; code <= high; ++code)
                    map->cids[code] = cid + (code - low);
            }
        } else if (token == "begincidchar") {
            for (++i; i + 1 < tokens.size() && tokens[i] != "endcidchar"; i += 2) {
                std::uint32_t code = 0, cid = 0;
                std::size_t bytes = 0;
                if (codeOfToken(tokens[i], &code, &bytes) && numberOfToken(tokens[i + 1], &cid))
                    map->cids[code] = cid;
            }
        }
    }
}

// Characters beyond U+FFFF do not fit one unit: strings takes the surrogate pair, which appendCode
// prefers, and units keeps only its first half.
void setCharacter(PDFCodeTable& table, std::uint32_t code, char32_t c) {
    if (c == 0)
        c = 0xFFFD; // a CID the collection gives no character
    if (c > 0xFFFF) {
        // U+20B9F less 0x10000 is 0x10B9F; its upper bits 0x42 give D842 and its lower ten bits
        // 0x39F give DF9F.
        table.units[code] = static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10));
        table.strings[static_cast<std::uint16_t>(code)] = {
            static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
    } else {
        table.units[code] = static_cast<std::uint16_t>(c);
    }
}

// Gives null when the collection's character list is empty or the CMap yields no code space, since
// decoding could not tell how long a code is.
std::shared_ptr<const PDFCodeTable> buildTable(const std::string& encoding, const std::string& ordering) {
    const std::vector<char32_t> characters = cidCharacters(ordering);
    if (characters.empty())
        return nullptr;
    const auto characterOf = [&characters](std::uint32_t cid) {
        return cid < characters.size() ? characters[cid] : 0;
    };
    auto table = std::make_shared<PDFCodeTable>();
    if (encoding == "Identity-H" || encoding == "Identity-V") {
        for (std::uint32_t cid = 0; cid < 65536; ++cid)
            setCharacter(*table, cid, characterOf(cid));
        // One range from 00 00 to FF FF: a code is two bytes long, whatever their values.
        table->codespace.push_back({{0x00, 0x00}, {0xFF, 0xFF}});
        return table;
    }
    CodeToCID map;
    readCMap(ordering, encoding, 0, &map);
    if (map.codespace.empty())
        return nullptr;
    // CID 0 counts as not assigned, so such codes show U+FFFD rather than the character listed for
    // CID 0.
    for (std::uint32_t code = 0; code < 65536; ++code)
        setCharacter(*table, code, map.cids[code] ? characterOf(map.cids[code]) : 0);
    table->codespace = std::move(map.codespace);
    return table;
}

} // namespace characterCollections

fs::path VLDPDFCharacterCollections::dataFolder() {
    return "/usr/share/poppler";
}

std::shared_ptr<const PDFCodeTable> VLDPDFCharacterCollections::codeTable(const std::string& encoding,
                                                                          const std::string& registry,
                                                                          const std::string& ordering) {
    using namespace characterCollections;
    // Both names become parts of file paths, so they are checked before the cache or the disk is
    // touched.
    if (registry != "Adobe" || !isPlainFileName(encoding) ||
        std::none_of(std::begin(kCharacterCollections), std::end(kCharacterCollections),
                     [&ordering](const char* known) { return ordering == known; }))
        return nullptr;
    // The lock is held while a table is built, so a second thread asking for the same table waits
    // for it instead of reading the files again.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const PDFCodeTable>> tables;
    std::lock_guard guard(lock);
    const std::string key = ordering + "/" + encoding;
    if (const auto found = tables.find(key); found != tables.end())
        return found->second;
    // A null result is stored as well, so a CMap that is not installed is looked for on disk only
    // once per process.
    return tables[key] = buildTable(encoding, ordering);
}
