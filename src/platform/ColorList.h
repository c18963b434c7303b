#pragma once

#include "platform/Color.h"
#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// A named, ordered list of colours under unique keys: a palette. Keys keep the order in which they were
// first set.
class ColorList : public Object {
public:
    explicit ColorList(std::string name = {}) : listName(std::move(name)) {}
    ~ColorList() override = default;

    // Virtual: a subclass may answer a name of its own over the one the list was made with.
    virtual const std::string& name() const { return listName; }
    std::size_t count() const { return entries.size(); }
    // In the order the keys were first set.
    std::vector<std::string> allKeys() const;
    // Null when the list has no such key.
    Ref<const Color> colorWithKey(std::string_view key) const;
    bool hasKey(std::string_view key) const { return index.find(std::string(key)) != index.end(); }
    // A key already present keeps its place and takes the new colour; a new key goes last. A null colour
    // sets nothing.
    void setColorForKey(const Ref<const Color>& color, std::string_view key);
    // Puts the colour under the key at position index (the end when past it); a key already present
    // leaves its old place first. A null colour inserts nothing.
    void insertColorKeyAtIndex(const Ref<const Color>& color, std::string_view key, std::size_t index);
    void removeColorWithKey(std::string_view key);
    void removeAllColors();

    // The lists the desktop shares between programs. Linux desktops share none, so this is empty; the
    // program's own lists are files in its support folder.
    static std::vector<Ref<ColorList>> availableColorLists();

    // Our colour-list file: the typed archive stream holding the kind "VelonmarColorList", the format
    // version, the entry count, then each key and its colour. The file is replaced whole.
    bool writeToFile(const std::filesystem::path& path, Ref<const ErrorInfo>* error) const;
    // The bytes of that file; false with an error for a colour the stream cannot hold.
    bool fileRepresentation(PlistData* data, Ref<const ErrorInfo>* error) const;
    static Ref<ColorList> colorListWithData(std::span<const std::uint8_t> data, std::string name,
                                            Ref<const ErrorInfo>* error = nullptr);
    // The list of such a file under the given name; null with an error for a file that is missing, too
    // large or not wholly a colour-list file.
    static Ref<ColorList> colorListWithContentsOfFile(const std::filesystem::path& path, std::string name,
                                                      Ref<const ErrorInfo>* error = nullptr);
    // Files larger than this are refused before they are read: far above any list with tile images.
    static constexpr std::uintmax_t kMaxFileSize = std::uintmax_t(64) << 20;

private:
    std::string listName;
    std::vector<std::pair<std::string, Ref<const Color>>> entries;
    // Key to position in entries, so that lookups stay constant-time in long lists.
    std::unordered_map<std::string, std::size_t> index;
};

} // namespace platform
