#include "platform/UserDefaults.h"

#include "platform/FileLocations.h"
#include "platform/PropertyListSerialization.h"

#include <fmt/format.h>

#include <system_error>

namespace platform {

UserDefaults& UserDefaults::standardUserDefaults() {
    static UserDefaults defaults(standardFile());
    return defaults;
}

std::filesystem::path UserDefaults::standardFile() {
    return FileLocations::configurationFolder() / "Velonmar.plist";
}

UserDefaults::UserDefaults(std::filesystem::path file) : path(std::move(file)) {
    load();
}

UserDefaults::~UserDefaults() {
    synchronize();
}

void UserDefaults::load() {
    std::error_code code;
    if (!std::filesystem::exists(path, code))
        return;
    PlistValue root;
    Ref<const ErrorInfo> error;
    if (!PropertyListSerialization::readFile(path.string(), &root, nullptr, &error)) {
        readError = error;
        keepUnreadable = true;
        return;
    }
    if (!root.isDictionary()) {
        readError = ErrorInfo::platform(PlatformErrorCode::propertyListRead,
                                        "The settings file does not hold a dictionary.", path.string());
        keepUnreadable = true;
        return;
    }
    written = *root.asDictionary();
}

void UserDefaults::registerDefaults(const PlistDictionary& defaults) {
    std::lock_guard lock(mutex);
    for (const auto& [key, value] : defaults)
        registered.set(key, value);
}

PlistValue UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (const PlistValue* value = written.find(key))
        return *value;
    return registered.value(key);
}

std::string UserDefaults::stringForKey(std::string_view key) const {
    const PlistValue value = objectForKey(key);
    if (const std::string* text = value.asString())
        return *text;
    if (auto integer = value.asInteger())
        return std::to_string(*integer);
    if (auto real = value.asReal())
        return fmt::format("{}", *real);
    return {};
}

bool UserDefaults::boolForKey(std::string_view key) const {
    return objectForKey(key).boolValue();
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    return objectForKey(key).integerValue();
}

double UserDefaults::doubleForKey(std::string_view key) const {
    return objectForKey(key).doubleValue();
}

PlistDictionary UserDefaults::dictionaryForKey(std::string_view key) const {
    const PlistValue value = objectForKey(key);
    const PlistDictionary* dictionary = value.asDictionary();
    return dictionary ? *dictionary : PlistDictionary();
}

PlistArray UserDefaults::arrayForKey(std::string_view key) const {
    const PlistValue value = objectForKey(key);
    const PlistArray* array = value.asArray();
    return array ? *array : PlistArray();
}

PlistData UserDefaults::dataForKey(std::string_view key) const {
    const PlistValue value = objectForKey(key);
    const PlistData* data = value.asData();
    return data ? *data : PlistData();
}

void UserDefaults::setObject(const PlistValue& value, std::string_view key) {
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    std::lock_guard lock(mutex);
    const PlistValue* old = written.find(key);
    if (old && *old == value)
        return;
    written.set(std::string(key), value);
    dirty = true;
}

void UserDefaults::setString(std::string_view value, std::string_view key) {
    setObject(PlistValue::string(value), key);
}

void UserDefaults::setBool(bool value, std::string_view key) {
    setObject(PlistValue::boolean(value), key);
}

void UserDefaults::setInteger(std::int64_t value, std::string_view key) {
    setObject(PlistValue::integer(value), key);
}

void UserDefaults::setDouble(double value, std::string_view key) {
    setObject(PlistValue::real(value), key);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard lock(mutex);
    if (written.remove(key))
        dirty = true;
}

bool UserDefaults::synchronize(Ref<const ErrorInfo>* error) {
    std::lock_guard lock(mutex);
    if (!dirty)
        return true;
    std::string reason;
    if (!FileLocations::createFolder(path.parent_path(), &reason)) {
        if (error)
            *error =
                ErrorInfo::platform(PlatformErrorCode::fileWrite, "The settings could not be saved.", reason);
        return false;
    }
    if (keepUnreadable) {
        // A file we could not read may still matter to its owner: keep it rather than overwrite it.
        std::error_code code;
        std::filesystem::rename(path, std::filesystem::path(path.string() + ".unreadable"), code);
        keepUnreadable = false;
    }
    if (!PropertyListSerialization::writeFile(path.string(), PlistValue::dictionary(written),
                                              PropertyListFormat::xml, error))
        return false;
    dirty = false;
    return true;
}

Ref<const ErrorInfo> UserDefaults::loadError() const {
    std::lock_guard lock(mutex);
    return readError;
}

PlistDictionary UserDefaults::persistentDomain() const {
    std::lock_guard lock(mutex);
    return written;
}

PlistDictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex);
    PlistDictionary all = registered;
    for (const auto& [key, value] : written)
        all.set(key, value);
    return all;
}

} // namespace platform
