#pragma once

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// Settings by key: values written by the program (kept in a property list) over a registration domain of
// defaults that are never stored. Safe to use from any thread.
class UserDefaults {
public:
    // The settings file, "Velonmar.plist" in the configuration folder.
    static UserDefaults& standardUserDefaults();
    static std::filesystem::path standardFile();

    // Reads the file now; an unreadable one is kept aside under ".unreadable" when settings are next saved.
    explicit UserDefaults(std::filesystem::path file);
    // Saves unsaved changes.
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Defaults answered for keys the program has not written; registering again adds to them.
    void registerDefaults(const PlistDictionary& defaults);

    // The written value, else the registered one, else null.
    PlistValue objectForKey(std::string_view key) const;
    // Typed getters: a value of another type answers as the getter's empty value, except that numbers and
    // strings convert as property-list values do ("YES" is true, "12" is 12).
    std::string stringForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    PlistDictionary dictionaryForKey(std::string_view key) const;
    PlistArray arrayForKey(std::string_view key) const;
    PlistData dataForKey(std::string_view key) const;

    // A null value removes the key.
    void setObject(const PlistValue& value, std::string_view key);
    void setString(std::string_view value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setInteger(std::int64_t value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Writes the written values to the file if they changed; false with an error when it cannot.
    bool synchronize(Ref<const ErrorInfo>* error = nullptr);
    // Why the file could not be read when the settings were loaded; null when it was fine or absent.
    Ref<const ErrorInfo> loadError() const;

    // The written values only.
    PlistDictionary persistentDomain() const;
    // Written values over registered ones.
    PlistDictionary dictionaryRepresentation() const;

private:
    void load();

    std::filesystem::path path;
    mutable std::mutex mutex;
    PlistDictionary registered;
    PlistDictionary written;
    Ref<const ErrorInfo> readError;
    bool dirty = false;
    bool keepUnreadable = false;
};

} // namespace platform
