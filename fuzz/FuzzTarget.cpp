/*
 * Keeps the table from target names to functions, filled by registerTarget during static
 * initialisation and searched by targetNamed.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace fuzz {
namespace {

// Built on first use: targets register from static initialisers in other files.
std::map<std::string, Target, std::less<>>& registry() {
    static std::map<std::string, Target, std::less<>> targets;
    return targets;
}

} // namespace

bool registerTarget(std::string_view name, Target target) {
    // emplace leaves an existing entry alone, so a repeated name keeps its first target and
    // returns false.
    return registry().emplace(std::string(name), target).second;
}

Target targetNamed(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& entry : registry())
        names.push_back(entry.first);
    return names;
}

void fail(const char* what) {
    // Written before aborting, as abort runs no further code here.
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
