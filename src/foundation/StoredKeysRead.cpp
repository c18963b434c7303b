/*
 * Scopes form a per-thread stack linked through outer, so they must end in reverse order of their
 * making, on the same thread, or currentScope is left pointing at a dead one.
 */
#include "foundation/StoredKeysRead.h"

#include <algorithm>

namespace {

thread_local StoredKeysRead* currentScope = nullptr;

} // namespace

StoredKeysRead::StoredKeysRead() : outer(currentScope) {
    currentScope = this;
}

StoredKeysRead::~StoredKeysRead() {
    currentScope = outer;
}

bool StoredKeysRead::contains(std::string_view key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void StoredKeysRead::note(std::string_view key) {
    if (currentScope != nullptr)
        currentScope->keys.push_back(key);
}
