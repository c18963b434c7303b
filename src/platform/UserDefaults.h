#pragma once

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Settings by key: values written by the program (kept in a property list) over a registration domain of
// defaults that are never stored. Safe to use from any thread, and from several running copies of the
// program: saving merges only the keys this copy changed into what is on disk, under a lock file, and
// changes another copy saved are picked up when the file changes.
class UserDefaults {
public:
    // The settings file, "Velonmar.plist" in the configuration folder.
    static UserDefaults& standardUserDefaults();
    static std::filesystem::path standardFile();

    // Reads the file now; an unreadable one is kept aside under ".unreadable" when settings are next saved.
    explicit UserDefaults(std::filesystem::path file);
    // Saves unsaved changes, reporting a failure on the standard error.
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Defaults answered for keys the program has not written; registering again adds to them.
    void registerDefaults(const PlistDictionary& defaults);

    // The written value, else the registered one, else null.
    PlistValue objectForKey(std::string_view key) const;
    // The registered value alone; null when none was registered.
    PlistValue registeredObjectForKey(std::string_view key) const;
    // Typed getters: a value of another type answers as the getter's empty value, except that numbers and
    // strings convert as property-list values do ("YES" is true, "12" is 12).
    std::string stringForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    PlistDictionary dictionaryForKey(std::string_view key) const;
    PlistArray arrayForKey(std::string_view key) const;
    PlistData dataForKey(std::string_view key) const;

    // A null value removes the key. Any string can be stored: one that a property list cannot hold as
    // text (a file path that is not UTF-8, a U+0000) is saved as its bytes and reads back the same. A
    // value that still cannot be stored (such a dictionary key, a null inside an array, a date out of
    // range) is refused with an error, and the key keeps its value.
    bool setObject(const PlistValue& value, std::string_view key, Ref<const ErrorInfo>* error = nullptr);
    bool setString(std::string_view value, std::string_view key, Ref<const ErrorInfo>* error = nullptr);
    void setBool(bool value, std::string_view key);
    void setInteger(std::int64_t value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Merges this copy's changes into the file if there are any, and picks up changes saved by others.
    // False with an error when the changes could not be saved; they stay to be saved by a later call.
    // Without an error slot the failure goes to UserDefaultsFailureHooks, so it is never silent.
    bool synchronize(Ref<const ErrorInfo>* error = nullptr);
    // Why the file could not be read when the settings were loaded; null when it was fine or absent.
    Ref<const ErrorInfo> loadError() const;

    // The written values only.
    PlistDictionary persistentDomain() const;
    // Written values over registered ones.
    PlistDictionary dictionaryRepresentation() const;

private:
    // What identifies one version of the file: a save by anyone renames a new file into place.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t size = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    enum class DiskState { absent, read, unreadable };

    DiskState readDisk(PlistDictionary* values, Ref<const ErrorInfo>* error) const;
    std::optional<FileStamp> currentStamp() const;
    void refreshIfChanged() const;
    // Puts this copy's unsaved changes over values read from the file.
    void applyChanges(PlistDictionary& values) const;
    bool save(Ref<const ErrorInfo>* error);
    void change(std::string_view key, const PlistValue& value);

    std::filesystem::path path;
    mutable std::mutex mutex;
    PlistDictionary registered;
    // The file's values as last read or saved, with this copy's unsaved changes over them.
    mutable PlistDictionary written;
    // Keys changed since the last save, with their new values; null for a removed key.
    std::map<std::string, PlistValue, std::less<>> changes;
    mutable std::optional<FileStamp> stamp;
    Ref<const ErrorInfo> readError;
};

} // namespace platform
