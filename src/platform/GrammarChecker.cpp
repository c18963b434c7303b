/*
 * Keeps the installed checker in one function-local static reference shared by the getter and the
 * setter; the getter's pointer is borrowed, not owned.
 */
#include "platform/GrammarChecker.h"

#include <utility>

namespace platform {

namespace {

Ref<GrammarChecker>& installed() {
    static Ref<GrammarChecker> checker;
    return checker;
}

} // namespace

GrammarChecker* GrammarChecker::sharedGrammarChecker() {
    return installed().get();
}

void GrammarChecker::setSharedGrammarChecker(Ref<GrammarChecker> checker) {
    installed() = std::move(checker);
}

} // namespace platform
