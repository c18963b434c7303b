#pragma once

#include "platform/ErrorInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// The process-wide table of translated interface texts. Keys are the English texts themselves, so a
// missing translation shows the English. The table is installed once at launch (tests install their own)
// and only read afterwards; lookups from other threads need no lock.
class LocalizedStrings {
public:
    using Table = std::unordered_map<std::string, std::string>;

    // The application's table name; its file is "<language>.lproj/LocStrings.strings".
    static constexpr std::string_view kAppTableName = "LocStrings";

    // Parses the strings-file form: `"key" = "value";` entries, `"key";` (value = key), C and line
    // comments, escapes \" \\ \n \t \r \uXXXX. Later duplicates replace earlier ones.
    static bool parseStrings(std::string_view text, Table* table, Ref<const ErrorInfo>* error);
    // Reads a strings file, or a property list (XML or binary) whose root is a dictionary of strings.
    static bool loadFile(const std::string& path, Table* table, Ref<const ErrorInfo>* error);
    // Reads "<resourceFolder>/<language>.lproj/<tableName>.strings", else ".plist" beside it.
    static bool loadTable(const std::string& resourceFolder, std::string_view language,
                          std::string_view tableName, Table* table, Ref<const ErrorInfo>* error);

    // Installs the table lookups answer from. With localizing off, localized() answers every key unchanged
    // (an English interface) while lookup() still consults the table.
    static void install(Table table, bool localizing = true);
    // Back to no table and localizing off.
    static void reset();
    static bool isLocalizing();

    // The translation of key, or nothing when the table has no entry.
    static std::optional<std::string> lookup(std::string_view key);
    // The translation of key, or key itself when missing or when not localizing.
    static std::string localized(std::string_view key);
};

} // namespace platform
