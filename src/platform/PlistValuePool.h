#pragma once

#include "platform/PlistValue.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One copy of each equal value met while reading one file: strings by their text, and small arrays and
// dictionaries by their items once those items come from the pool too (so two colours of the same
// components, or two points at the same place, are one dictionary). A drawing repeats the same words,
// numbers and small dictionaries tens of thousands of times; read through a pool, its tree holds each of
// them once and shares it, as copies of values share storage anyway. A pool is for one thread.
class PlistValuePool {
public:
    PlistValuePool();
    ~PlistValuePool();
    PlistValuePool(const PlistValuePool&) = delete;
    PlistValuePool& operator=(const PlistValuePool&) = delete;

    // The value kept for one equal to value, or value itself, kept from now on. Long strings, large
    // containers and data are handed back as they came: they rarely repeat.
    PlistValue intern(PlistValue value);
    // value with every string and small container in it, from the leaves up, the one kept for an equal
    // one, as a file read through the pool holds them: a tree made in memory then shares what it repeats.
    PlistValue internWhole(const PlistValue& value);
    // The string value of text, made only when no equal one is kept.
    PlistValue string(std::string_view text);
    // The key of text: a long one made once per pool and shared by every dictionary that uses it.
    PlistKey key(std::string_view text);
    // A dictionary's entries as read, their values from this pool.
    using EntriesRead = std::vector<std::pair<std::string_view, PlistValue>>;
    // The dictionary of the entries from first on, made only when no equal one is kept (taking their
    // values, which are left moved from): a repeated small dictionary then costs no allocation at all.
    PlistValue dictionary(EntriesRead& entries, std::size_t first);
    // The same for entries whose keys are held already, all of them from the first.
    PlistValue dictionary(std::vector<PlistDictionary::Entry>& entries);

private:
    // Whether a string of text is kept (and then it, handed out once more).
    bool keptString(std::string_view text, PlistValue* kept);
    // Keeps the string value made, unless too long, and answers it.
    PlistValue keepString(PlistValue made);

    struct Table;
    std::unique_ptr<Table> table;
};

} // namespace platform
