#include "platform/UserDefaults.h"

#include "platform/BinaryPropertyList.h"
#include "platform/FileLocations.h"
#include "platform/FileReplacement.h"
#include "platform/HookSlot.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UserDefaultsFailureHooks.h"
#include "platform/Utf8Check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The stored form of a string that a property list cannot hold as text: a dictionary of this one key
// whose value is the string's bytes.
constexpr std::string_view kStringBytesKey = "VelonmarStringBytes";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kUnreadableSuffix = ".unreadable";
// How long a save waits for another copy's save to finish; a copy stopped while saving must not hang
// this one for ever.
constexpr std::chrono::milliseconds kLockWait{5000};
constexpr std::chrono::milliseconds kLockRetry{10};

bool isStorableText(std::string_view text) {
    return text.find('\0') == std::string_view::npos && isValidUtf8(text);
}

// The value with every element and entry, at any depth, replaced by what replace answers for it; where
// it answers nothing, containers are walked into and other values stay.
template <typename Replace> PlistValue replacedThroughout(const PlistValue& value, const Replace& replace) {
    if (std::optional<PlistValue> replacement = replace(value))
        return *replacement;
    if (const PlistArray* items = value.asArray()) {
        PlistArray result;
        result.reserve(items->size());
        for (const PlistValue& item : *items)
            result.push_back(replacedThroughout(item, replace));
        return PlistValue::array(std::move(result));
    }
    if (const PlistDictionary* entries = value.asDictionary()) {
        PlistDictionary result;
        for (const auto& [key, item] : *entries)
            result.set(key, replacedThroughout(item, replace));
        return PlistValue::dictionary(std::move(result));
    }
    return value;
}

// Whether replace answers anything for an element or entry of the value at any depth.
template <typename Replace> bool replacesAnywhere(const PlistValue& value, const Replace& replace) {
    if (replace(value))
        return true;
    if (const PlistArray* items = value.asArray())
        return std::any_of(items->begin(), items->end(),
                           [&](const PlistValue& item) { return replacesAnywhere(item, replace); });
    if (const PlistDictionary* entries = value.asDictionary())
        for (const auto& entry : *entries)
            if (replacesAnywhere(entry.second, replace))
                return true;
    return false;
}

// The value with replacements made, or the value itself where there are none, as in nearly every file:
// a copy rebuilt of every container costs more than reading the file's few hundred keys.
template <typename Replace> PlistValue withReplacements(const PlistValue& value, const Replace& replace) {
    return replacesAnywhere(value, replace) ? replacedThroughout(value, replace) : value;
}

// The value as the file holds it: strings that cannot be text become their bytes.
PlistValue storedForm(const PlistValue& value) {
    return withReplacements(value, [](const PlistValue& item) -> std::optional<PlistValue> {
        const std::string* text = item.asString();
        if (!text || isStorableText(*text))
            return std::nullopt;
        return PlistValue::dictionary({{std::string(kStringBytesKey), PlistValue::data(*text)}});
    });
}

// The value as the program sees it; the inverse of storedForm.
PlistValue readForm(const PlistValue& value) {
    return withReplacements(value, [](const PlistValue& item) -> std::optional<PlistValue> {
        const PlistDictionary* entries = item.asDictionary();
        const PlistValue* bytes = entries && entries->size() == 1 ? entries->find(kStringBytesKey) : nullptr;
        const PlistData* data = bytes ? bytes->asData() : nullptr;
        if (!data)
            return std::nullopt;
        return PlistValue::string(
            std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    });
}

PlistValue storedForm(const PlistDictionary& values) {
    return storedForm(PlistValue::dictionary(values));
}

Ref<const ErrorInfo> saveError(std::string_view reason) {
    return ErrorInfo::platform(PlatformErrorCode::fileWrite, "The settings could not be saved.", reason);
}

// Constant-initialised, so it outlives the standard settings, which save (and may report) at exit.
HookSlot<UserDefaultsFailureHooks> failureHooksSlot;

void reportFailure(const ErrorInfo& error) {
    if (UserDefaultsFailureHooks* hooks = failureHooksSlot.installed()) {
        hooks->reportUserDefaultsFailure(error);
        return;
    }
    std::string line = "Velonmar: " + error.localizedDescription();
    if (!error.failureReason().empty())
        line += " " + error.failureReason();
    std::fprintf(stderr, "%s\n", line.c_str());
}

// An exclusive lock on the file beside the settings that every copy's save takes, so that reading,
// merging and writing the settings happen as one step.
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& settings) {
        const std::string lockPath = settings.string() + std::string(kLockSuffix);
        fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            reason = fmt::format("Could not open the lock file {}: {}", lockPath, std::strerror(errno));
            return;
        }
        const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            if ((code != EWOULDBLOCK && code != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
                reason = code == EWOULDBLOCK
                             ? fmt::format("Another copy of the program kept {} locked.", lockPath)
                             : fmt::format("Could not lock {}: {}", lockPath, std::strerror(code));
                ::close(fd);
                fd = -1;
                return;
            }
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~SaveLock() {
        if (fd >= 0)
            ::close(fd); // closing lets go of the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return fd >= 0; }
    const std::string& failure() const { return reason; }

private:
    int fd = -1;
    std::string reason;
};

} // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    static UserDefaults defaults(standardFile());
    return defaults;
}

std::filesystem::path UserDefaults::standardFile() {
    return FileLocations::configurationFolder() / "Velonmar.plist";
}

void installUserDefaultsFailureHooks(UserDefaultsFailureHooks* hooks) {
    failureHooksSlot.install(hooks);
}

UserDefaults::UserDefaults(std::filesystem::path file) : path(std::move(file)) {
    stamp = currentStamp();
    PlistDictionary values;
    if (readDisk(&values, &readError) == DiskState::read)
        written = std::move(values);
}

UserDefaults::~UserDefaults() {
    synchronize();
}

std::optional<UserDefaults::FileStamp> UserDefaults::currentStamp() const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec),
                     static_cast<std::int64_t>(info.st_mtim.tv_nsec),
                     static_cast<std::int64_t>(info.st_size)};
}

UserDefaults::DiskState UserDefaults::readDisk(PlistDictionary* values, Ref<const ErrorInfo>* error) const {
    std::error_code code;
    if (!std::filesystem::exists(path, code))
        return DiskState::absent;
    PlistValue root;
    if (!PropertyListSerialization::readFile(path.string(), &root, nullptr, error))
        return DiskState::unreadable;
    if (!root.isDictionary()) {
        setError(error, ErrorInfo::platform(PlatformErrorCode::propertyListRead,
                                            "The settings file does not hold a dictionary.", path.string()));
        return DiskState::unreadable;
    }
    *values = *readForm(root).asDictionary();
    return DiskState::read;
}

void UserDefaults::refreshIfChanged() const {
    const std::optional<FileStamp> now = currentStamp();
    if (now == stamp)
        return;
    stamp = now;
    PlistDictionary values;
    switch (readDisk(&values, nullptr)) {
    case DiskState::unreadable:
        return; // keep what we have; the next save puts the bad file aside
    case DiskState::absent:
    case DiskState::read:
        break;
    }
    // Another copy saved: its values, with this copy's unsaved changes over them.
    applyChanges(values);
    written = std::move(values);
}

void UserDefaults::applyChanges(PlistDictionary& values) const {
    for (const auto& [key, value] : changes) {
        if (value.isNull())
            values.remove(key);
        else
            values.set(key, value);
    }
}

void UserDefaults::registerDefaults(const PlistDictionary& defaults) {
    std::lock_guard lock(mutex);
    for (const auto& [key, value] : defaults)
        registered.set(key, value);
}

PlistValue UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    refreshIfChanged();
    if (const PlistValue* value = written.find(key))
        return *value;
    return registered.value(key);
}

PlistValue UserDefaults::registeredObjectForKey(std::string_view key) const {
    std::lock_guard lock(mutex);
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

void UserDefaults::change(std::string_view key, const PlistValue& value) {
    if (value.isNull()) {
        if (!written.remove(key))
            return;
    } else {
        const PlistValue* old = written.find(key);
        if (old && *old == value)
            return;
        written.set(std::string(key), value);
    }
    changes.insert_or_assign(std::string(key), value);
}

bool UserDefaults::setObject(const PlistValue& value, std::string_view key, Ref<const ErrorInfo>* error) {
    if (value.isNull()) {
        removeObjectForKey(key);
        return true;
    }
    // Refused now rather than at every later save, where it would keep all other changes from the file.
    Ref<const ErrorInfo> reason;
    // Only the binary form holds a key with a NUL character, and the settings file stays text.
    if (PropertyListSerialization::holdsNulCharacter(value, true))
        reason = propertyListWriteError("A dictionary key holds a NUL character.");
    if (reason || !PropertyListSerialization::dataFromPropertyList(
                      storedForm(PlistDictionary{{std::string(key), value}}), PropertyListFormat::xml,
                      nullptr, &reason))
        return setError(
            error, ErrorInfo::platform(PlatformErrorCode::invalidArgument, "The setting cannot be stored.",
                                       fmt::format("{}: {}", key, reason->localizedDescription())));
    std::lock_guard lock(mutex);
    change(key, value);
    return true;
}

bool UserDefaults::setString(std::string_view value, std::string_view key, Ref<const ErrorInfo>* error) {
    return setObject(PlistValue::string(value), key, error);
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
    change(key, PlistValue());
}

bool UserDefaults::synchronize(Ref<const ErrorInfo>* error) {
    Ref<const ErrorInfo> failure;
    {
        std::lock_guard lock(mutex);
        if (changes.empty()) {
            refreshIfChanged();
            return true;
        }
        if (save(&failure))
            return true;
    }
    if (error)
        *error = failure;
    else
        reportFailure(*failure);
    return false;
}

bool UserDefaults::save(Ref<const ErrorInfo>* error) {
    std::string reason;
    if (!FileLocations::createFolder(path.parent_path(), &reason))
        return setError(error, saveError(reason));
    const std::filesystem::path target = FileReplacement::resolvedPath(path);
    SaveLock lock(target);
    if (!lock.held())
        return setError(error, saveError(lock.failure()));
    // Left by a save that was killed; no one else saves while the lock is held.
    FileReplacement::removeLeftoverTemporaries(target);

    PlistDictionary merged;
    switch (readDisk(&merged, nullptr)) {
    case DiskState::unreadable: {
        // A file we could not read may still matter to its owner: keep it rather than overwrite it.
        std::error_code code;
        std::filesystem::rename(
            target, std::filesystem::path(target.string() + std::string(kUnreadableSuffix)), code);
        merged = written;
        break;
    }
    case DiskState::absent:
    case DiskState::read:
        applyChanges(merged);
        break;
    }

    PlistData data;
    Ref<const ErrorInfo> failure;
    if (!PropertyListSerialization::dataFromPropertyList(storedForm(merged), PropertyListFormat::xml, &data,
                                                         &failure))
        return setError(error, saveError(failure->localizedDescription()));
    if (!FileReplacement::replaceContents(target, data, &reason))
        return setError(error, saveError(reason));
    written = std::move(merged);
    changes.clear();
    stamp = currentStamp();
    return true;
}

Ref<const ErrorInfo> UserDefaults::loadError() const {
    std::lock_guard lock(mutex);
    return readError;
}

PlistDictionary UserDefaults::persistentDomain() const {
    std::lock_guard lock(mutex);
    refreshIfChanged();
    return written;
}

PlistDictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex);
    refreshIfChanged();
    PlistDictionary all = registered;
    for (const auto& [key, value] : written)
        all.set(key, value);
    return all;
}

} // namespace platform
