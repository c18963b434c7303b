#include "platform/PartsLaidOutAhead.h"

#include "platform/OperationQueue.h"
#include "platform/Stretches.h"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

// The storage, not the value, tells a part: the whole holds copies of the parts' values.
const void* storageOf(const PlistValue& value) {
    return value.isArray() ? static_cast<const void*>(value.asArray())
                           : static_cast<const void*>(value.asDictionary());
}

} // namespace

PartsLaidOutAhead::PartsLaidOutAhead(LayOut layOut)
    : layOutPart(std::move(layOut)), workers(make<OperationQueue>()) {
    // As many parts at once as processors: a drawing may have hundreds of small layers.
    workers->setMaxConcurrentOperationCount(static_cast<int>(stretchesForThisMachine()));
}

PartsLaidOutAhead::~PartsLaidOutAhead() {
    workers->waitUntilAllOperationsAreFinished();
}

void PartsLaidOutAhead::layOut(const PlistValue& value, int depth) {
    if (!value.isArray() && !value.isDictionary())
        return;
    auto part = std::make_unique<Part>();
    part->value = value;
    part->depth = depth;
    try {
        part->laying = workers->addOperation([this, held = part.get()] {
            try {
                layOutPart(*held);
            } catch (...) {
                held->threw = true;
                held->bytes = PlistData();
            }
            held->finished = true;
        });
    } catch (const std::system_error&) {
        // Without a worker the part is laid out in place.
        return;
    }
    if (!part->laying)
        return;
    parts.push_back(std::move(part));
    deepest = std::max(deepest, depth);
}

const PartsLaidOutAhead::Part* PartsLaidOutAhead::finishedPart(const PlistValue& value, int depth) const {
    if (depth > deepest || (!value.isArray() && !value.isDictionary()))
        return nullptr;
    const void* storage = storageOf(value);
    for (const std::unique_ptr<Part>& part : parts) {
        if (storageOf(part->value) != storage || part->depth != depth)
            continue;
        part->laying->waitUntilFinished();
        return part->finished && !part->threw ? part.get() : nullptr;
    }
    return nullptr;
}

} // namespace platform
