#pragma once

#include "effects/VLDBrushPaths.h"

#include "platform/Object.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's stock of artwork sets for brushes, one of them current: what the brushes panel adds from
// the selection, renames, deletes and makes a brush's artwork. Whoever shows the list is told of every
// change. Main thread only.
class VLDBrushPlaceholderList {
public:
    using Sets = std::vector<platform::Ref<const VLDBrushPaths>>;
    // The stock keeps this many sets; adding one more drops the oldest.
    static constexpr std::size_t kMaxPlaceholderSets = 40;
    // The file in the application support folder that holds the sets, oldest first.
    static constexpr std::string_view kPlaceholderFileName = "BrushPaths.plist";

    std::size_t nIndexBrushPaths() const { return sets.size(); }
    const Sets& brushPathSets() const { return sets; }
    // The current set's index; 0 while the list is empty.
    std::size_t indexBrushPath() const { return index; }
    // An index past the list changes nothing.
    void setIndexBrushPath(std::size_t value);
    // The current set; null while the list is empty.
    platform::Ref<const VLDBrushPaths> returnBrushPlaceholderPath() const;
    // Replaces the current set; nothing while the list is empty or for null.
    void replaceBrushPlaceholderPath(const platform::Ref<const VLDBrushPaths>& set);
    // Appends the set, which becomes current; past kMaxPlaceholderSets the oldest goes. Null does nothing.
    void addBrushPlaceholderPath(const platform::Ref<const VLDBrushPaths>& set);
    // Removes the current set; the one after it becomes current, or the last one when it was the last.
    void removeBrushPath();
    // The longest name of the sets; empty for none.
    std::string longestName() const;

    // With a file, every change of the sets is written to it (an empty stock removes it) and the sets are
    // read from it now. Failures to write are shown in an alert; a file that cannot be read gives an empty
    // stock. Two sets of one name are told apart by numeric suffixes.
    void setStoredInFile(bool stored);
    void readPlaceholderPaths();
    bool savePlaceholderPaths();

    // Called after every change of the sets or of the current one.
    void setChangeObserver(std::function<void()> observer) { changed = std::move(observer); }

private:
    void notify() const;

    Sets sets;
    std::size_t index = 0;
    bool storedInFile = false;
    std::function<void()> changed;
};
