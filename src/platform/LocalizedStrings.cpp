/*
 * Turns strings files or property lists into key-to-text tables and answers translation lookups
 * from one installed table. Loading and installing are separate steps: the loaders fill a table
 * the caller owns, and nothing reaches lookups until it is passed to install(). Parsing works on a
 * local result that is handed over only at the end, so a failed load leaves the caller's table as
 * it was. The installed table and its on/off flag travel together in one immutable snapshot behind
 * an atomic pointer.
 */
#include "platform/LocalizedStrings.h"

#include "platform/PropertyListSerialization.h"
#include "platform/Utf8Check.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sys/stat.h>

#include <fmt/format.h>

namespace platform {
namespace {

// Strings tables are a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxStringsFileSize = 64u << 20;

// Table and flag are swapped as one object, so a reader can't pair a new table with the old flag.
struct State {
    LocalizedStrings::Table table;
    bool localizing = false;
};

// The slot starts with an empty state rather than null, because the lookups dereference it without
// a check.
std::atomic<std::shared_ptr<const State>>& state() {
    static std::atomic<std::shared_ptr<const State>> current{std::make_shared<const State>()};
    return current;
}

Ref<const ErrorInfo> stringsError(std::string_view reason, int line) {
    return ErrorInfo::platform(PlatformErrorCode::stringsRead, "The strings table could not be read.",
                               fmt::format("{} (line {}).", reason, line));
}

// A single forward pass over text the caller must keep alive. The position is not rewound, so one
// parser serves one parse. The helpers return false after setting the failure text, and parse()
// adds the line number to it.
class StringsParser {
public:
    explicit StringsParser(std::string_view text) : text(text) {}

    // Each round reads one entry. For `"a" = "b"; "c";` the first round stores a as b; the second
    // finds no '=' and stores c as its own value.
    bool parse(LocalizedStrings::Table* table, Ref<const ErrorInfo>* error) {
        LocalizedStrings::Table result;
        for (;;) {
            if (!skipBlanks())
                return setError(error, stringsError(failure, line));
            if (pos >= text.size())
                break;
            std::string key;
            if (!readToken(&key))
                return setError(error, stringsError(failure, line));
            if (!skipBlanks())
                return setError(error, stringsError(failure, line));
            std::string value;
            if (pos < text.size() && text[pos] == '=') {
                ++pos;
                if (!skipBlanks() || !readToken(&value) || !skipBlanks())
                    return setError(error, stringsError(failure, line));
            } else {
                value = key;
            }
            if (pos >= text.size() || text[pos] != ';')
                return setError(error, stringsError("Expected ';' after an entry", line));
            ++pos;
            // Assignment through the index, unlike emplace, lets a later duplicate win.
            result[std::move(key)] = std::move(value);
        }
        if (table)
            *table = std::move(result);
        return true;
    }

private:
    // Stops at the first character that is neither blank nor comment, or at the end of the text,
    // which is also a success. Only an unclosed block comment fails.
    bool skipBlanks() {
        while (pos < text.size()) {
            char c = text[pos];
            if (c == '\n') {
                ++line;
                ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else if (text.substr(pos, 2) == "//") {
                // The newline is left for the next round, which counts it.
                while (pos < text.size() && text[pos] != '\n')
                    ++pos;
            } else if (text.substr(pos, 2) == "/*") {
                std::size_t end = text.find("*/", pos + 2);
                if (end == std::string_view::npos) {
                    failure = "Unterminated comment";
                    return false;
                }
                // The jump past the comment would otherwise lose its newlines from the count.
                for (std::size_t i = pos; i < end; ++i)
                    line += text[i] == '\n';
                pos = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    static bool isBareCharacter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '$' || c == ':' || c == '/' || c == '-';
    }

    // Reads a quoted string or a bare word starting exactly at the current position, so blanks
    // must be skipped first. Escapes work only inside quotes. The output is written only on
    // success.
    bool readToken(std::string* out) {
        if (pos >= text.size()) {
            failure = "Unexpected end of text";
            return false;
        }
        if (text[pos] != '"') {
            std::size_t start = pos;
            while (pos < text.size() && isBareCharacter(text[pos]))
                ++pos;
            if (pos == start) {
                failure = "Expected a quoted string";
                return false;
            }
            *out = std::string(text.substr(start, pos - start));
            return true;
        }
        ++pos;
        std::string result;
        while (pos < text.size() && text[pos] != '"') {
            char c = text[pos++];
            // A quoted string may run over several lines, and its plain newlines are kept in the
            // text.
            if (c == '\n')
                ++line;
            if (c != '\\') {
                result += c;
                continue;
            }
            // A backslash as the very last character leaves the loop and ends as an unterminated
            // string.
            if (pos >= text.size())
                break;
            char e = text[pos++];
            switch (e) {
            case 'n':
                result += '\n';
                break;
            case 't':
                result += '\t';
                break;
            case 'r':
                result += '\r';
                break;
            case 'u':
            case 'U': {
                // Checked before the loop, which then reads four characters without testing the
                // end.
                if (pos + 4 > text.size()) {
                    failure = "Truncated \\u escape";
                    return false;
                }
                std::uint32_t code = 0;
                for (int i = 0; i < 4; ++i) {
                    char h = text[pos++];
                    int digit = h >= '0' && h <= '9'   ? h - '0'
                                : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                       : -1;
                    if (digit < 0) {
                        failure = "Bad \\u escape";
                        return false;
                    }
                    // Each digit shifts the earlier ones up by 16: 00E9 runs 0, 0, 14, then 14 *
                    // 16 + 9 = 233, the letter é.
                    code = code * 16 + static_cast<std::uint32_t>(digit);
                }
                // Lone surrogates have no UTF-8 form; show the replacement character instead.
                appendUtf8(result, code >= 0xD800 && code <= 0xDFFF ? 0xFFFD : code);
                break;
            }
            default:
                result += e;
                break; // \" \\ and any other escaped character stand for themselves
            }
        }
        // The loop ends at the closing quote or at the end of the text; only the quote leaves the
        // position inside the text.
        if (pos >= text.size()) {
            failure = "Unterminated string";
            return false;
        }
        ++pos;
        *out = std::move(result);
        return true;
    }

    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
    const char* failure = "";
};

} // namespace

bool LocalizedStrings::parseStrings(std::string_view text, Table* table, Ref<const ErrorInfo>* error) {
    // A UTF-8 byte order mark is neither blank nor a token character, so left in place it would
    // fail the first entry.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return StringsParser(text).parse(table, error);
}

bool LocalizedStrings::loadFile(const std::string& path, Table* table, Ref<const ErrorInfo>* error) {
    struct stat info {};
    // Directories, pipes and devices are turned away before opening; opening a pipe could wait for
    // a writer.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileRead,
                                                   "The strings table could not be opened.", path));
    // Tested before the buffer of that size is allocated.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxStringsFileSize)
        return setError(error, ErrorInfo::platform(PlatformErrorCode::stringsRead,
                                                   "The strings table is too large.", path));
    std::ifstream in(path, std::ios::binary);
    std::string data(static_cast<std::size_t>(info.st_size), '\0');
    // A file that shrank since its size was taken gives a short read, which sets the stream's fail
    // state and is refused.
    if (!in || !in.read(data.data(), static_cast<std::streamsize>(data.size())))
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileRead,
                                                   "The strings table could not be read.", path));
    // The format is judged by content, not by file extension. Leading blanks and a byte order mark
    // may precede the XML opening, while the binary form must start at byte 0. A file of blanks
    // alone finds no start, goes to the text parser and gives an empty table.
    std::size_t start = data.find_first_not_of(" \t\r\n", data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    bool propertyList = data.compare(0, 6, "bplist") == 0 ||
                        (start != std::string::npos &&
                         (data.compare(start, 5, "<?xml") == 0 || data.compare(start, 6, "<plist") == 0));
    if (!propertyList)
        return parseStrings(data, table, error);
    PlistValue root;
    if (!PropertyListSerialization::propertyListFromData(data, &root, nullptr, error))
        return false;
    if (!root.isDictionary())
        return setError(error, ErrorInfo::platform(PlatformErrorCode::stringsRead,
                                                   "The strings table could not be read.",
                                                   "The property list is not a dictionary."));
    Table result;
    // One entry that is not a string, such as a nested dictionary, refuses the whole file instead
    // of being dropped.
    for (const auto& [key, value] : *root.asDictionary()) {
        if (!value.isString())
            return setError(error, ErrorInfo::platform(
                                       PlatformErrorCode::stringsRead, "The strings table could not be read.",
                                       fmt::format("The entry \"{}\" is not a string.", key)));
        result.emplace(key, value.stringValue());
    }
    if (table)
        *table = std::move(result);
    return true;
}

bool LocalizedStrings::loadTable(const std::string& resourceFolder, std::string_view language,
                                 std::string_view tableName, Table* table, Ref<const ErrorInfo>* error) {
    std::string base = fmt::format("{}/{}.lproj/{}", resourceFolder, language, tableName);
    struct stat info {};
    // The property list is used only when the strings file is absent and the list exists. A
    // strings file that is present but malformed is an error, with no second try. With neither
    // there, the strings path is loaded anyway, so the error names that file.
    if (::stat((base + ".strings").c_str(), &info) != 0 && ::stat((base + ".plist").c_str(), &info) == 0)
        return loadFile(base + ".plist", table, error);
    return loadFile(base + ".strings", table, error);
}

// Replaces the earlier table whole, without merging. The new state is complete before it is
// stored, and readers still holding the old one keep it alive until they finish.
void LocalizedStrings::install(Table table, bool localizing) {
    auto next = std::make_shared<State>();
    next->table = std::move(table);
    next->localizing = localizing;
    state().store(std::move(next));
}

void LocalizedStrings::reset() {
    state().store(std::make_shared<const State>());
}

bool LocalizedStrings::isLocalizing() {
    return state().load()->localizing;
}

std::optional<std::string> LocalizedStrings::lookup(std::string_view key) {
    // The local pointer keeps the table alive while the iterator is in use, even if another thread
    // installs a new one; the result is a copy for the same reason.
    std::shared_ptr<const State> current = state().load();
    auto it = current->table.find(std::string(key));
    if (it == current->table.end())
        return std::nullopt;
    return it->second;
}

std::string LocalizedStrings::localized(std::string_view key) {
    // Flag and table come from one load, so the answer is consistent even during an install.
    std::shared_ptr<const State> current = state().load();
    if (!current->localizing)
        return std::string(key);
    auto it = current->table.find(std::string(key));
    return it == current->table.end() ? std::string(key) : it->second;
}

} // namespace platform
