/*
 * Hands arrays and dictionaries to an operation queue, whose workers turn each one into bytes kept
 * in its Part. A writer later asks finishedPart for the same value at the same depth, which waits
 * for that part alone, and places it in a WholeInPieces by pointer; takeBytes then gives out
 * pieces and part bytes in order. The parts list has no lock, so starting parts must not overlap
 * with lookups from other threads. A plain part that threw is left to be laid out in place, while
 * one with items made throws again at the lookup.
 */
#include "platform/PartsLaidOutAhead.h"

#include "platform/DrawingHeap.h"
#include "platform/OperationQueue.h"
#include "platform/Stretches.h"
#include "platform/WorkProgress.h"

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

// Operations hold bare pointers to their Part, and parts is destroyed before workers, so the queue
// has to run dry before any member goes.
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
                // The exception ends here: the operation still sets finished, and finishedPart
                // answers null because of threw. Half-written bytes are dropped so that they take
                // no memory meanwhile.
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
            // Kept for finishedPart to throw on the asking thread, since the value alone cannot
            // bring back the made items.
            held.thrown = std::current_exception();
            held.pieces.clear();
            held.bytes = PlistData();
        }
    };
    // When no worker takes it, the part is laid out on the calling thread before this returns. It
    // has no operation then, so finished is set by hand.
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
        // The bare pointer stays good when parts grows, because the vector moves the unique_ptrs
        // and not the Parts. Nobody may read the part's results before waiting for laying.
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
    // The worker may already be running, so only fields it does not use are set here. A part that
    // failed to start never gets this far, which keeps index equal to its place in parts.
    deepest = std::max(deepest, part->depth);
    part->index = parts.size();
    parts.push_back(std::move(part));
}

void PartsLaidOutAhead::waitUntilAllFinished() {
    // A save shown as long work paints the windows while the workers lay out.
    WorkProgress::waitFor([this] { return workers->operationCount() == 0; });
    workers->waitUntilAllOperationsAreFinished();
}

bool PartsLaidOutAhead::everyMadePartWritten() const {
    return std::all_of(parts.begin(), parts.end(), [](const std::unique_ptr<Part>& part) {
        return !part->madeWhileLaidOut || part->written;
    });
}

const PartsLaidOutAhead::Part* PartsLaidOutAhead::finishedPart(const PlistValue& value, int depth) const {
    // Cheap way out for the many values no part can match. With no parts deepest is -1, so depth 0
    // already returns null.
    if (depth > deepest || (!value.isArray() && !value.isDictionary()))
        return nullptr;
    const void* storage = storageOf(value);
    for (const std::unique_ptr<Part>& part : parts) {
        // The same storage at another depth is no match, as a part is laid out for one depth.
        if (storageOf(part->value) != storage || part->depth != depth)
            continue;
        // The wait comes before thrown, finished and threw are read, since the worker sets them
        // without a lock.
        if (part->laying)
            part->laying->waitUntilFinished();
        if (part->thrown)
            std::rethrow_exception(part->thrown);
        return part->finished && !part->threw ? part.get() : nullptr;
    }
    return nullptr;
}

// Merges the two lists by place: a part with before 0 precedes the first piece, and one with
// before equal to the piece count follows the last. The parts in whole must belong to this object,
// since index is looked up in its own list.
std::vector<PlistData> PartsLaidOutAhead::takeBytes(WholeInPieces whole) {
    // A part that stands in the whole more than once (one value held twice) is copied but for the last time.
    std::vector<std::size_t> standings(parts.size());
    for (const auto& [before, held] : whole.parts)
        ++standings[held->index];
    std::vector<PlistData> taken;
    std::size_t next = 0;
    const auto takePiecesBefore = [&](std::size_t end) {
        for (; next < end; ++next)
            taken.push_back(std::move(whole.pieces[next]));
    };
    for (const auto& [before, held] : whole.parts) {
        takePiecesBefore(before);
        Part& part = *parts[held->index];
        // A part standing twice starts at 2: the first pass leaves 1 and copies, the second leaves
        // 0 and moves. Moving earlier would leave the later place empty.
        const bool last = --standings[held->index] == 0;
        const auto hand = [&](PlistData& bytes) {
            if (bytes.empty())
                return;
            if (last)
                taken.push_back(std::move(bytes));
            else
                taken.push_back(bytes);
        };
        for (PlistData& piece : part.pieces)
            hand(piece);
        hand(part.bytes);
        if (last) {
            part.pieces.clear();
            part.bytes = PlistData();
        }
    }
    takePiecesBefore(whole.pieces.size());
    return taken;
}

std::size_t PartsLaidOutAhead::Part::size() const {
    std::size_t total = bytes.size();
    for (const PlistData& piece : pieces)
        total += piece.size();
    return total;
}

void PartsLaidOutAhead::WholeInPieces::add(PlistData bytes) {
    if (!bytes.empty())
        pieces.push_back(std::move(bytes));
}

void PartsLaidOutAhead::WholeInPieces::endPieceIfFull(PlistData* bytes, std::size_t count) {
    // With 1,048,000 bytes held and 1,000 to come, 1,049,000 passes the 1,048,576 of a piece, so
    // the buffer is ended. One that would be exactly full goes on, and a count above a piece's
    // size gets a buffer of its own length.
    if (bytes->empty() || bytes->size() + count <= kPieceBytes)
        return;
    endPiece(bytes);
    bytes->reserve(std::max(kPieceBytes, count));
    adviseHugePagesForHeapOf(bytes->data(), bytes->capacity());
}

void PartsLaidOutAhead::WholeInPieces::add(const Part& part) {
    // Holds a pointer only, so the part must outlive this whole. Its place is the number of pieces
    // so far, which puts it after them and before the next one added.
    parts.emplace_back(pieces.size(), &part);
}

void PartsLaidOutAhead::WholeInPieces::add(WholeInPieces&& later) {
    // Places are shifted before later's pieces are appended, while pieces.size() is still the old
    // count: with 3 pieces here, a part before piece 1 of later comes to stand before piece 4.
    for (const auto& [before, part] : later.parts)
        parts.emplace_back(pieces.size() + before, part);
    for (PlistData& piece : later.pieces)
        pieces.push_back(std::move(piece));
    later = WholeInPieces();
}

std::size_t PartsLaidOutAhead::WholeInPieces::size() const {
    std::size_t total = 0;
    for (const PlistData& piece : pieces)
        total += piece.size();
    for (const auto& [before, part] : parts)
        total += part->size();
    return total;
}

std::vector<PlistData> PartsLaidOutAhead::WholeInPieces::takePieces() {
    return std::exchange(pieces, {});
}

} // namespace platform
