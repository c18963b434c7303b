#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <string_view>
#include <vector>

namespace platform {

// Checks the grammar of text sentence by sentence. The system offers no grammar checker: none is
// installed until one is put in, and while none is, grammar checks are not made at all. Main thread only.
class GrammarChecker : public Object {
public:
    // The first sentence at or after start that has grammar problems, with the range of each problem
    // in details; an empty range when no sentence after start has any.
    virtual Range checkGrammarOfString(std::u16string_view text, std::size_t start,
                                       std::vector<Range>* details) const = 0;

    // Null while none is installed.
    static GrammarChecker* sharedGrammarChecker();
    // Null uninstalls.
    static void setSharedGrammarChecker(Ref<GrammarChecker> checker);
};

} // namespace platform
