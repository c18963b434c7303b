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

PartsLaidOutAhead::PartsLaidOutAhead(LayOut layOut, LayOutWithItemsMade layOutWithItemsMade)
    : layOutPart(std::move(layOut)), layOutPartWithItemsMade(std::move(layOutWithItemsMade)),
      workers(make<OperationQueue>()) {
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
    // Without a worker the part is laid out in place.
    if (start(part, [this](Part& held) {
            try {
                layOutPart(held);
            } catch (...) {
                held.threw = true;
                held.pieces.clear();
                held.bytes = PlistData();
            }
        }))
        addStarted(std::move(part));
}

void PartsLaidOutAhead::layOutMade(const PlistValue& value, int depth, LayOut layOut) {
    auto part = std::make_unique<Part>();
    part->value = value;
    part->depth = depth;
    part->madeWhileLaidOut = true;
    const LayOut guarded = [layOut = std::move(layOut)](Part& held) {
        try {
            layOut(held);
        } catch (...) {
            held.threw = true;
            held.thrown = std::current_exception();
            held.pieces.clear();
            held.bytes = PlistData();
        }
    };
    if (!start(part, guarded)) {
        guarded(*part);
        part->finished = true;
    }
    addStarted(std::move(part));
}

void PartsLaidOutAhead::layOutWithItemsMade(const PlistValue& dictionary, int depth, std::string key,
                                            std::size_t count, ItemsMaker make) {
    layOutMade(dictionary, depth, [this, key = std::move(key), count, make = std::move(make)](Part& part) {
        layOutPartWithItemsMade(part, key, count, make);
    });
}

bool PartsLaidOutAhead::hasMadeParts() const {
    return std::any_of(parts.begin(), parts.end(),
                       [](const std::unique_ptr<Part>& part) { return part->madeWhileLaidOut; });
}

bool PartsLaidOutAhead::start(std::unique_ptr<Part>& part, const LayOut& layOut) {
    try {
        part->laying = workers->addOperation([layOut, held = part.get()] {
            layOut(*held);
            held->finished = true;
        });
    } catch (const std::system_error&) {
        return false;
    }
    return static_cast<bool>(part->laying);
}

void PartsLaidOutAhead::addStarted(std::unique_ptr<Part> part) {
    deepest = std::max(deepest, part->depth);
    parts.push_back(std::move(part));
}

void PartsLaidOutAhead::waitUntilAllFinished() {
    workers->waitUntilAllOperationsAreFinished();
}

bool PartsLaidOutAhead::everyMadePartWritten() const {
    return std::all_of(parts.begin(), parts.end(), [](const std::unique_ptr<Part>& part) {
        return !part->madeWhileLaidOut || part->written;
    });
}

const PartsLaidOutAhead::Part* PartsLaidOutAhead::finishedPart(const PlistValue& value, int depth) const {
    if (depth > deepest || (!value.isArray() && !value.isDictionary()))
        return nullptr;
    const void* storage = storageOf(value);
    for (const std::unique_ptr<Part>& part : parts) {
        if (storageOf(part->value) != storage || part->depth != depth)
            continue;
        if (part->laying)
            part->laying->waitUntilFinished();
        if (part->thrown)
            std::rethrow_exception(part->thrown);
        return part->finished && !part->threw ? part.get() : nullptr;
    }
    return nullptr;
}

} // namespace platform
