#pragma once

#include <string_view>
#include <vector>

// The keys that stored-field tables read while one object is built from its dictionary. Each is a key
// of the object's own even when it writes none back (a value repaired away, an optional entry left
// out), so it is never kept as an unknown entry that would bring the damaged value back on saving.
// The current scope is per thread; a scope made while another is current (a group reading its members)
// hides the outer one until it goes.
class StoredKeysRead {
public:
    StoredKeysRead();
    ~StoredKeysRead();
    StoredKeysRead(const StoredKeysRead&) = delete;
    StoredKeysRead& operator=(const StoredKeysRead&) = delete;

    bool contains(std::string_view key) const;
    // Adds key to the current scope, if any. Keys are those of the tables, which live for the program.
    static void note(std::string_view key);

private:
    StoredKeysRead* outer;
    std::vector<std::string_view> keys;
};
