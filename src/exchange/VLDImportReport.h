#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What one import left out of the file, by kind, each kind with how often it was met: told to the user
// once for the file. A reader notes what it skips with leaveOut; code deep inside a reader that is not
// handed the report reaches the one its thread's import made current with a Scope.
class VLDImportReport : public platform::Object {
public:
    // The kinds listed in full in the summary; the rest are counted together.
    static constexpr std::size_t kKindsListed = 12;

    struct Entry {
        std::string kind;
        std::size_t count = 0;
    };

    // One more (or count more) of the kind was left out. Kinds keep the order they were first met in.
    void leaveOut(std::string_view kind, std::size_t count = 1);
    // The report of the import running on this thread, when its reader made one current; else nothing.
    static void leaveOutInCurrent(std::string_view kind, std::size_t count = 1);

    bool empty() const { return entries.empty(); }
    const std::vector<Entry>& leftOut() const { return entries; }
    // How often the kind was left out; 0 for a kind never met.
    std::size_t countOf(std::string_view kind) const;
    // One line per kind, "kind (count)" for more than one, the kinds past kKindsListed summed in a last
    // line; empty when nothing was left out.
    std::string summaryText() const;

    // Makes the report current for the thread while it lasts, the one before it current again after.
    class Scope {
    public:
        explicit Scope(VLDImportReport& report);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        VLDImportReport* previous;
    };

private:
    std::vector<Entry> entries;
};
