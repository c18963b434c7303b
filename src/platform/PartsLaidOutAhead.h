#pragma once

#include "platform/ErrorInfo.h"
#include "platform/ItemsMadeInBatches.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Operation;
class OperationQueue;

// Parts of a property list laid out in a stored form by workers of their own while the rest of the list
// is still being made, as a drawing's layers are while the others are made. A part is an array or a
// dictionary that will stand at the given depth in the whole; writing the whole copies its bytes in. The
// forms' writers say what depth is and lay the parts out. The parts' values are held until this goes
// away, so none of them is freed meanwhile.
class PartsLaidOutAhead {
public:
    struct Part {
        PlistValue value;
        int depth = 0;
        // Set once laid out, or once laying out threw (running out of memory): the part is then laid out
        // in place.
        bool finished = false;
        bool threw = false;
        // For a part whose value lacks what its layout makes: what laying out threw, thrown again where
        // the part is asked for, since laying out the value in place would lose the rest.
        std::exception_ptr thrown;
        bool madeWhileLaidOut = false;
        // Set by the writer that copies the part's bytes into the whole, which may be one of the writers of
        // a long list's stretches, each on a thread of its own.
        mutable std::atomic<bool> written = false;
        // Whether bytes hold the part; else the first fault met, or stoppedAtNul when the form cannot
        // hold a string's NUL character.
        bool laidOut = false;
        // The part's bytes: those of pieces, in order, then bytes. A writer that lays out a part in
        // pieces of its own hands them over as they are, so that they are copied only once, into the
        // whole.
        std::vector<PlistData> pieces;
        PlistData bytes;
        // The bytes of pieces and bytes together.
        std::size_t size() const;
        Ref<const ErrorInfo> failure;
        bool stoppedAtNul = false;
        Ref<Operation> laying;
        // Where the part stands among those laid out, for handing its bytes over.
        std::size_t index = 0;
    };
    // A whole laid out in pieces, the parts laid out ahead that it holds standing among them by their
    // places alone: their bytes are taken over (takeBytes) once the whole is laid out, never copied, and a
    // whole given up before that leaves them to the next.
    class WholeInPieces {
    public:
        // Adds bytes after those added; none adds nothing.
        void add(PlistData bytes);
        // Adds the bytes written so far, leaving the buffer empty for the next piece.
        void endPiece(PlistData* bytes) { add(std::exchange(*bytes, PlistData())); }
        // Before count more bytes are written into bytes: a buffer they would take past a piece's size is
        // added, and the next one starts with room for a piece.
        void endPieceIfFull(PlistData* bytes, std::size_t count);
        // Adds a finished part's bytes after those added.
        void add(const Part& part);
        // Adds what later holds after those added.
        void add(WholeInPieces&& later);
        // The bytes held, the parts' included.
        std::size_t size() const;
        // The pieces of a whole that holds no part (a part's own layout), handed over.
        std::vector<PlistData> takePieces();

    private:
        friend class PartsLaidOutAhead;
        std::vector<PlistData> pieces;
        // Each part stands before the piece of the index given.
        std::vector<std::pair<std::size_t, const Part*>> parts;
    };
    // A part larger than this is laid out in pieces of this size. One buffer doubled as it grew would
    // copy its bytes at each doubling and leave the smaller buffers behind, free but still resident: a
    // drawing's save would hold each layer's bytes about twice over.
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    // Lays out part.value at part.depth into part.bytes, setting laidOut or the failure fields.
    using LayOut = std::function<void(Part& part)>;
    // Lays out part.value, a dictionary, with one more entry after its own: key with an array of count
    // items made by make as they are written, a few at a time.
    using LayOutWithItemsMade =
        std::function<void(Part& part, std::string_view key, std::size_t count, const ItemsMaker& make)>;

    // layOutWithItemsMade, when given, is the form's own for lists made as they are written.
    explicit PartsLaidOutAhead(LayOut layOut, LayOutWithItemsMade layOutWithItemsMade = nullptr);
    ~PartsLaidOutAhead();
    PartsLaidOutAhead(const PartsLaidOutAhead&) = delete;
    PartsLaidOutAhead& operator=(const PartsLaidOutAhead&) = delete;

    // Starts laying out part; anything but an array or a dictionary is left to be laid out in place.
    void layOut(const PlistValue& part, int depth);
    // Whether the form lays out lists made as they are written.
    bool laysOutItemsMade() const { return static_cast<bool>(layOutPartWithItemsMade); }
    // Starts laying out dictionary with one more entry after its own: key with the list of count items that
    // make makes as they are written. Such a part is made while it is laid out, so it is never laid out in
    // place, and what laying it out throws is thrown by finishedPart. Without a worker it is laid out here.
    void layOutWithItemsMade(const PlistValue& dictionary, int depth, std::string key, std::size_t count,
                             ItemsMaker make);
    // Whether any part was laid out with items made. The whole then lacks what such parts made, so it
    // cannot be written in another form than theirs.
    bool hasMadeParts() const;
    // Waits until every part is laid out, for a caller that may then change what the parts were made from.
    void waitUntilAllFinished();
    // Whether the bytes of every part laid out with items made went into the whole: one that did not stood
    // nowhere in it, and the whole would lack what was made for it.
    bool everyMadePartWritten() const;
    // The part laid out for the array or dictionary value at depth, waiting for it to be finished; null
    // for any other value, when there is none, or when it threw.
    const Part* finishedPart(const PlistValue& value, int depth) const;
    // The bytes of whole in order, in pieces, those of the parts of these that stand in it moved out of
    // them: the parts then hold no bytes.
    std::vector<PlistData> takeBytes(WholeInPieces whole);

private:
    // Starts laying out part, a dictionary, by layOut of its own, which makes more than the value holds.
    void layOutMade(const PlistValue& part, int depth, LayOut layOut);
    // Starts laying out part by layOut on a worker; false when no worker could take it.
    bool start(std::unique_ptr<Part>& part, const LayOut& layOut);
    void addStarted(std::unique_ptr<Part> part);

    LayOut layOutPart;
    LayOutWithItemsMade layOutPartWithItemsMade;
    Ref<OperationQueue> workers;
    std::vector<std::unique_ptr<Part>> parts;
    int deepest = -1;
};

} // namespace platform
