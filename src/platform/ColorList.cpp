/*
 * Keeps keyed colours in a chosen order and stores them as an archive. The entries hold the order,
 * while the index maps each key to its position for lookup, so a change to one must be matched in
 * the other. Writing puts out a kind, a version and a count, followed by key and colour pairs;
 * reading checks those three values and then adds the pairs through setColorForKey.
 */
#include "platform/ColorList.h"

#include <algorithm>

namespace platform {

std::vector<std::string> ColorList::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return keys;
}

Ref<const Color> ColorList::colorWithKey(std::string_view key) const {
    const auto found = index.find(std::string(key));
    return found == index.end() ? nullptr : entries[found->second].second;
}

void ColorList::setColorForKey(const Ref<const Color>& color, std::string_view key) {
    if (!color)
        return;
    std::string name(key);
    const auto found = index.find(name);
    if (found != index.end()) {
        // An existing key keeps its place in the order; only its colour changes.
        entries[found->second].second = color;
        return;
    }
    // The index entry comes first: the size is still the position the new entry will get, and name
    // is moved away on the next line.
    index.emplace(name, entries.size());
    entries.emplace_back(std::move(name), color);
}

void ColorList::insertColorKeyAtIndex(const Ref<const Color>& color, std::string_view key, std::size_t at) {
    if (!color)
        return;
    // The old entry goes first, so the position counts in the list without it: inserting a at 2 in
    // a, b, c gives b, c, a. A position past the end appends.
    removeColorWithKey(key);
    at = std::min(at, entries.size());
    entries.emplace(entries.begin() + static_cast<std::ptrdiff_t>(at), std::string(key), color);
    // Entries from here on have moved up by one. The loop also adds the new key to the index.
    for (std::size_t position = at; position < entries.size(); ++position)
        index[entries[position].first] = position;
}

void ColorList::removeColorWithKey(std::string_view key) {
    const auto found = index.find(std::string(key));
    if (found == index.end())
        return;
    // Copied out because the erase below invalidates the iterator.
    const std::size_t position = found->second;
    index.erase(found);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    // Everything behind the removed entry moved down by one, so larger positions follow.
    for (auto& entry : index) {
        if (entry.second > position)
            --entry.second;
    }
}

} // namespace platform

#include "platform/ArchiveStream.h"
#include "platform/FileReplacement.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

// Written at the start of the data and compared when reading, so changing the text makes existing
// lists unreadable.
constexpr std::string_view kFileKind = "VelonmarColorList";
constexpr std::int64_t kFileVersion = 1;
// A key and its colour take at least this many bytes: two tags and their lengths.
constexpr std::size_t kMinimumEntryBytes = 4;

Ref<const ErrorInfo> fileReadError(const std::filesystem::path& path, std::string_view reason) {
    return ErrorInfo::platform(PlatformErrorCode::fileRead, "The colour list could not be read.",
                               fmt::format("{}: {}", path.string(), reason));
}

bool readListFile(const std::filesystem::path& path, PlistData* bytes, Ref<const ErrorInfo>* error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code))
        return setError(error, fileReadError(path, "not a file"));
    // The size is checked before reading, so an oversized file is refused without being loaded.
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code || size > ColorList::kMaxFileSize)
        return setError(error, fileReadError(path, code ? code.message() : "the file is too large"));
    std::ifstream stream(path, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(stream), {});
    if (!stream.good() && !stream.eof())
        return setError(error, fileReadError(path, "the file could not be read"));
    return true;
}

} // namespace

void ColorList::removeAllColors() {
    entries.clear();
    index.clear();
}

std::vector<Ref<ColorList>> ColorList::availableColorLists() {
    return {};
}

bool ColorList::fileRepresentation(PlistData* data, Ref<const ErrorInfo>* error) const {
    ArchiveWriter writer;
    // colorListWithData reads in this same order; a change to the layout has to be made in both.
    // The list's own name is not stored, and readers supply it.
    writer.writeValue(PlistValue::string(std::string(kFileKind)));
    writer.writeValue(PlistValue::integer(kFileVersion));
    writer.writeValue(PlistValue::integer(static_cast<std::int64_t>(entries.size())));
    for (const auto& [key, color] : entries) {
        writer.writeValue(PlistValue::string(key));
        writer.writeObject(color);
    }
    return writer.finish(data, error);
}

bool ColorList::writeToFile(const std::filesystem::path& path, Ref<const ErrorInfo>* error) const {
    // The data is complete before the path is touched, so a failed encoding leaves an existing
    // file as it was.
    PlistData bytes;
    if (!fileRepresentation(&bytes, error))
        return false;
    std::string reason;
    if (FileReplacement::replaceContents(path, bytes, &reason))
        return true;
    return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite,
                                               "The colour list could not be written.", reason));
}

Ref<ColorList> ColorList::colorListWithContentsOfFile(const std::filesystem::path& path, std::string name,
                                                      Ref<const ErrorInfo>* error) {
    PlistData bytes;
    if (!readListFile(path, &bytes, error))
        return nullptr;
    return colorListWithData(bytes, std::move(name), error);
}

Ref<ColorList> ColorList::colorListWithData(std::span<const std::uint8_t> bytes, std::string name,
                                            Ref<const ErrorInfo>* error) {
    ArchiveReader reader(bytes);
    PlistValue kind, version, count;
    // The count is tested for being present before it is used, and is held to what the data could
    // contain: 40 bytes allow at most 10 entries. This bounds the loop below.
    if (!reader.readValue(&kind) || !reader.readValue(&version) || !reader.readValue(&count) ||
        kind.stringValue() != kFileKind || version.asInteger() != kFileVersion || !count.asInteger() ||
        *count.asInteger() < 0 ||
        static_cast<std::uint64_t>(*count.asInteger()) > bytes.size() / kMinimumEntryBytes) {
        reader.fail("The data is not a colour list of a known version.");
        setError(error, reader.error());
        return nullptr;
    }
    Ref<ColorList> list = make<ColorList>(std::move(name));
    for (std::int64_t i = 0; i < *count.asInteger(); ++i) {
        PlistValue key;
        Ref<const Color> color;
        if (!reader.readValue(&key) || !reader.readObject(&color))
            break;
        if (!key.isString() || !color) {
            reader.fail("A colour-list entry is not a key and a colour.");
            break;
        }
        // A repeated key replaces the earlier colour, so the list can end up shorter than the
        // count.
        list->setColorForKey(color, key.stringValue());
    }
    // The loop merely stops on a bad entry; it is a false result here that drops the partly filled
    // list.
    if (!reader.finish(error))
        return nullptr;
    return list;
}

} // namespace platform
