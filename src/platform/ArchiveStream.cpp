/*
 * Writes and reads a binary stream that opens with magic bytes and a version and then holds values
 * or objects, each led by a tag byte. The writer gathers small writes in a fixed buffer and
 * flushes them into a byte vector, which it may split into pieces; gathered bytes must be flushed
 * before anything is appended behind them. Both sides keep the first failure and report it from
 * finish, so callers need not check each step. Long arrays are split into stretches with a writer
 * or reader apiece, and the results are joined in order. Objects pass through a shared registry
 * whose coders call back into the same writer or reader.
 */
#include "platform/ArchiveStream.h"

#include "platform/ArchiveCodecs.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/LargeBuffer.h"
#include "platform/Operation.h"
#include "platform/StoredFileLimit.h"
#include "platform/Stretches.h"
#include "platform/Utf8Check.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include <fmt/format.h>

namespace platform {

using namespace archive;

// Counts nesting on a writer or reader for the life of one nested item.
class ArchiveDepthGuard {
public:
    // The level is counted before tooDeep is asked, so an item at level kMaxDepth still passes and
    // the next one down is refused. The destructor takes the level back on early returns too.
    explicit ArchiveDepthGuard(int& depth) : depth(depth) { ++depth; }
    ~ArchiveDepthGuard() { --depth; }
    ArchiveDepthGuard(const ArchiveDepthGuard&) = delete;
    ArchiveDepthGuard& operator=(const ArchiveDepthGuard&) = delete;
    bool tooDeep() const { return depth > kMaxDepth; }

private:
    int& depth;
};

namespace {

// The room kept after the parts laid out ahead, as a share of their bytes: a drawing's settings and its
// preview (a page as PDF, a small bitmap) are a few kilobytes to a few percent of its layers.
constexpr std::size_t kRoomAfterPartsAheadDivisor = 8;

// Room reserved for the items of the arrays being read. Each item takes at least a byte, but nested
// arrays all see the same bytes ahead: an array reserves only for the bytes its enclosing arrays have not
// already reserved for, so that all reservations together stay within what the input can hold.
class ArrayReservation {
public:
    // With 100 bytes left, nothing promised and a count of 1000, this reserves 100. While the
    // first item is read, promised still stands at 100, so an array nested in it with 90 bytes
    // left reserves nothing and grows as it is filled.
    ArrayReservation(std::uint64_t& promised, std::uint64_t count, std::uint64_t remaining)
        : promised(promised),
          unread(std::min(count, remaining > promised ? remaining - promised : std::uint64_t{0})),
          reserved(unread) {
        promised += unread;
    }
    // Gives back what was promised for items that were not read, which matters when the reading of
    // an array stops halfway.
    ~ArrayReservation() { promised -= unread; }
    ArrayReservation(const ArrayReservation&) = delete;
    ArrayReservation& operator=(const ArrayReservation&) = delete;

    std::uint64_t items() const { return reserved; }
    // An array may hold more items than were reserved for. The test keeps both unsigned counters
    // from wrapping below zero once the reservation is used up.
    void itemRead() {
        if (unread > 0) {
            --unread;
            --promised;
        }
    }

private:
    std::uint64_t& promised;
    // Must be declared before reserved, which is initialized from it. This one counts down as
    // items are read, while reserved keeps the figure that items() returns.
    std::uint64_t unread;
    std::uint64_t reserved;
};

// What is known of one class that can be archived. The coders use the tag and the two functions;
// the name serves the message for an object that could not be read.
struct ClassEntry {
    std::uint8_t tag;
    std::type_index type;
    std::string name;
    ArchiveRegistry::Encoder encode;
    ArchiveRegistry::Decoder decode;
};

// Keeps two maps in step under one lock: byType leads from a class to its tag, and byTag holds the
// entry itself. Lookups share the lock, additions take it alone.
class Registry {
public:
    static Registry& shared() {
        // Built on first use, with the language ensuring that one thread does so. The built-in
        // classes are added in the constructor and therefore stand in the maps before any other
        // class can claim their tags.
        static Registry registry;
        return registry;
    }

    bool add(ClassEntry entry) {
        std::unique_lock lock(mutex);
        // Both keys are tested before either map is changed, so a refused entry leaves no half
        // registration behind. A class cannot have two tags, nor a tag two classes.
        if (byTag.count(entry.tag) || byType.count(entry.type))
            return false;
        byType.emplace(entry.type, entry.tag);
        byTag.emplace(entry.tag, std::move(entry));
        return true;
    }
    // Copies so that no lock is held while coding (coders nest).
    bool forTag(std::uint8_t tag, ClassEntry* out) const {
        std::shared_lock lock(mutex);
        auto it = byTag.find(tag);
        if (it == byTag.end())
            return false;
        *out = it->second;
        return true;
    }
    // The class must match exactly. The at() below finds its entry because add fills both maps
    // under the same lock.
    bool forType(std::type_index type, ClassEntry* out) const {
        std::shared_lock lock(mutex);
        auto it = byType.find(type);
        if (it == byType.end())
            return false;
        *out = byTag.at(it->second);
        return true;
    }

private:
    // The static casts hold because writeObject picks an encoder by the exact dynamic type of the
    // object it passes.
    Registry() {
        add({colorTag, typeid(Color), "Color",
             [](const Object& o, ArchiveWriter& w) { encodeColor(static_cast<const Color&>(o), w); },
             decodeColor});
        add({bezierPathTag, typeid(BezierPath), "BezierPath",
             [](const Object& o, ArchiveWriter& w) { encodePath(static_cast<const BezierPath&>(o), w); },
             decodePath});
        add({imageTag, typeid(Image), "Image",
             [](const Object& o, ArchiveWriter& w) { encodeImage(static_cast<const Image&>(o), w); },
             decodeImage});
    }

    mutable std::shared_mutex mutex;
    std::map<std::uint8_t, ClassEntry> byTag;
    std::unordered_map<std::type_index, std::uint8_t> byType;
};

std::uint64_t doubleBits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

} // namespace

// --- registry --------------------------------------------------------------------------------------------

bool ArchiveRegistry::registerClass(std::uint8_t tag, std::type_index type, std::string_view name,
                                    Encoder encode, Decoder decode) {
    // Tags below firstExtensionTag are refused to callers from outside; the built-in classes go
    // straight to Registry::add and skip this test. False also comes back for a missing coder and
    // for a tag or type already taken.
    if (tag < firstExtensionTag || !encode || !decode)
        return false;
    return Registry::shared().add({tag, type, std::string(name), std::move(encode), std::move(decode)});
}

// --- writer ----------------------------------------------------------------------------------------------

ArchiveWriter::ArchiveWriter() {
    // The head goes straight into bytes and not through the gathering buffer, which lets
    // startAsPiece drop it by clearing bytes. The version follows the magic with its high byte
    // first, the order in which the reader puts it together.
    bytes.reserve(256);
    for (char c : kMagic)
        bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(kVersion >> 8));
    bytes.push_back(static_cast<std::uint8_t>(kVersion & 0xFF));
}

void ArchiveWriter::writeByte(std::uint8_t b) {
    // The buffer is emptied just before the byte that would not fit, so it may stand completely
    // full between calls.
    if (gatheredCount == kGatheredBytes)
        flushGathered();
    gathered[gatheredCount++] = b;
}

void ArchiveWriter::flushGathered() {
    if (gatheredCount == 0)
        return;
    makeRoom(gatheredCount);
    bytes.insert(bytes.end(), gathered.begin(), gathered.begin() + gatheredCount);
    gatheredCount = 0;
}

// Call this before taking bytes.end(): growing may move the storage, and when pieces are kept the
// bytes so far may be closed off as a finished piece.
void ArchiveWriter::makeRoom(std::size_t count) {
    if (keepsPieces)
        pieces.endPieceIfFull(&bytes, count);
    growLargeBuffer(&bytes, count);
}

void ArchiveWriter::writeCount(std::uint64_t n) {
    // Most counts are a short string's length, one byte: written as such, without a run's copy.
    if (n < 0x80)
        return writeByte(static_cast<std::uint8_t>(n));
    // Seven bits a byte, low bits first; the high bit says more follow.
    std::uint8_t encoded[10];
    std::size_t length = 0;
    // For example 300, or 0x12C, gives 0xAC (the low seven bits 0x2C with the high bit set),
    // leaving 2, which is written as 0x02. A full 64-bit number needs ten bytes, the size of the
    // array.
    while (n >= 0x80) {
        encoded[length++] = static_cast<std::uint8_t>(n | 0x80);
        n >>= 7;
    }
    encoded[length++] = static_cast<std::uint8_t>(n);
    appendBytes(encoded, length);
}

void ArchiveWriter::writeInt64(std::int64_t i) {
    // The unsigned copy makes the shifts well defined for negative numbers. The highest byte goes
    // first, so 1 is written as seven zero bytes and then 0x01, whatever the machine's own byte
    // order.
    auto u = static_cast<std::uint64_t>(i);
    std::uint8_t encoded[8];
    for (int k = 0; k < 8; ++k)
        encoded[k] = static_cast<std::uint8_t>(u >> (56 - 8 * k));
    appendBytes(encoded, sizeof encoded);
}

// The bit pattern is kept as it is, so negative zero, infinities and NaN pass through. A format
// that must not hold them has to test for itself, as encodePath does.
void ArchiveWriter::writeDouble(double d) {
    writeInt64(static_cast<std::int64_t>(doubleBits(d)));
}

void ArchiveWriter::writeString(std::string_view s) {
    // The string is still written after the failure is recorded; finish is what withholds the
    // result.
    if (!isValidUtf8(s))
        fail("A string is not valid UTF-8.");
    if (s.size() >= 0x80) {
        writeCount(s.size());
        return appendBytes(s.data(), s.size());
    }
    // Most strings are short keys and numbers: their one-byte length and text are gathered at once.
    if (gatheredCount + 1 + s.size() > kGatheredBytes)
        flushGathered();
    // Up to 127 bytes of text and a length byte are put here without another test, so
    // kGatheredBytes must be at least 128 for an emptied buffer to take them.
    gathered[gatheredCount] = static_cast<std::uint8_t>(s.size());
    if (!s.empty())
        std::memcpy(gathered.data() + gatheredCount + 1, s.data(), s.size());
    gatheredCount += 1 + s.size();
}

void ArchiveWriter::writeData(std::span<const std::uint8_t> data) {
    writeCount(data.size());
    appendBytes(data.data(), data.size());
}

// One copy of a run of bytes (a vector's insert from another element type would copy byte by byte).
void ArchiveWriter::appendBytes(const void* from, std::size_t count) {
    // An empty run may come with a null pointer, which must not reach memcpy.
    if (count == 0)
        return;
    if (gatheredCount + count <= kGatheredBytes) {
        std::memcpy(gathered.data() + gatheredCount, from, count);
        gatheredCount += count;
        return;
    }
    // What was gathered earlier belongs in front of this run, so it has to go out first.
    flushGathered();
    makeRoom(count);
    const auto* first = static_cast<const std::uint8_t*>(from);
    bytes.insert(bytes.end(), first, first + count);
}

// Later failures are dropped because they are often consequences of the first. Writing goes on
// after this call, and the archive is refused in finish.
void ArchiveWriter::fail(std::string_view reason) {
    if (!firstError)
        firstError =
            ErrorInfo::platform(PlatformErrorCode::archiveWrite, "The archive could not be written.", reason);
}

void ArchiveWriter::writeValue(const PlistValue& value) {
    writeValueAt(value);
}

void ArchiveWriter::writeValueAt(const PlistValue& value) {
    // A part is looked up before this value's own level is counted. Its depth is thus that of the
    // container around it, the same figure from which writePart starts its writer.
    if (const PartsLaidOutAhead::Part* part = ahead ? ahead->finishedPart(value, depth) : nullptr)
        return appendPart(*part);
    ArchiveDepthGuard guard(depth);
    if (guard.tooDeep())
        return fail("The value nests too deeply.");
    switch (value.type()) {
    case PlistValue::Type::null:
        writeByte(nullTag);
        break;
    case PlistValue::Type::boolean:
        writeByte(*value.asBoolean() ? trueTag : falseTag);
        break;
    case PlistValue::Type::integer:
        writeByte(integerTag);
        writeInt64(*value.asInteger());
        break;
    // Reals and dates are written without a test for finite numbers, and readValueWithTag takes
    // them back the same way.
    case PlistValue::Type::real:
        writeByte(realTag);
        writeDouble(*value.asReal());
        break;
    case PlistValue::Type::date:
        writeByte(dateTag);
        writeDouble(value.asDate()->secondsSinceReferenceDate);
        break;
    case PlistValue::Type::string:
        writeByte(stringTag);
        writeString(*value.asString());
        break;
    case PlistValue::Type::data:
        writeByte(dataTag);
        writeData(*value.asData());
        break;
    case PlistValue::Type::array:
        writeByte(arrayTag);
        writeCount(value.asArray()->size());
        reserveForPartsAhead(*value.asArray());
        // A false result means that nothing has been written yet, so the plain loop can write all
        // the items.
        if (!writeArrayItemsInStretches(*value.asArray()))
            for (const PlistValue& item : *value.asArray())
                writeValueAt(item);
        break;
    case PlistValue::Type::dictionary:
        writeDictionaryHead(value.asDictionary()->size());
        for (const auto& [key, item] : *value.asDictionary()) {
            // Keys are written without a tag byte, unlike string values, since nothing but a
            // string can stand here. The reader and skipValueWithTag count on this.
            writeString(key);
            writeValueAt(item);
        }
        break;
    }
}

bool ArchiveWriter::writeArrayItemsInStretches(const PlistArray& items) {
    // A writer that is itself working on a stretch does not split again, so long arrays inside
    // long arrays do not multiply the threads. These tests come before any byte is written, as the
    // caller's fallback requires.
    if (writesStretch || items.size() < kStretchedRunItems || stretchesForThisMachine() < 2)
        return false;
    const std::size_t stretchCount = stretchesForThisMachine();
    // Each thread writes the items of one stretch into bytes of its own; the bytes are then joined in
    // order, and the first failure in that order is the one a single writer would have met first.
    std::vector<ArchiveWriter> stretches(stretchCount);
    runOnStretchesOfItems(items.size(), stretchCount,
                          [&](std::size_t k, std::size_t first, std::size_t last) {
                              ArchiveWriter& writer = stretches[k];
                              // Starting from this array's depth makes the nesting limit fall on
                              // the same item as it would with a single writer.
                              writer.startAsPiece(depth);
                              writer.writesStretch = true;
                              // Parts may stand among the items (the layers of a drawing of hundreds).
                              writer.ahead = ahead;
                              writer.taken = taken;
                              // With parts to take over, appendPart sets them among the stretch's
                              // pieces. Without them a stretch leaves one run in bytes, which both
                              // ways of joining below can handle.
                              writer.keepsPieces = taken != nullptr;
                              for (std::size_t i = first; i < last; ++i)
                                  writer.writeValueAt(items[i]);
                              // The joining looks at bytes and pieces alone, so anything left in
                              // the gathering buffer would be lost.
                              writer.flushGathered();
                          });
    if (keepsPieces) {
        keepPiecesOf(stretches);
        return true;
    }
    // The array's tag and count may still be gathered, and they must stand before the items. The
    // sum of the stretches is then reserved in one step instead of growing for each of them.
    flushGathered();
    std::size_t total = 0;
    for (const ArchiveWriter& stretch : stretches)
        total += stretch.bytes.size();
    growLargeBuffer(&bytes, total);
    for (const ArchiveWriter& stretch : stretches)
        appendWritten(stretch.bytes, stretch.firstError);
    return true;
}

// Joins the stretches by moving their buffers instead of copying them. The piece in progress is
// closed first, since it holds what precedes the array, and the pieces of each stretch go before
// its bytes, which hold its tail.
void ArchiveWriter::keepPiecesOf(std::vector<ArchiveWriter>& stretches) {
    endPiece();
    for (ArchiveWriter& stretch : stretches) {
        if (stretch.firstError && !firstError)
            firstError = stretch.firstError;
        pieces.add(std::move(stretch.pieces));
        pieces.add(std::move(stretch.bytes));
    }
}

// Closes the bytes written so far as one piece, including those still gathered, which would
// otherwise turn up behind whatever is added next.
void ArchiveWriter::endPiece() {
    flushGathered();
    pieces.endPiece(&bytes);
}

void ArchiveWriter::reserveForPartsAhead(const PlistArray& items) {
    // Parts taken over are never copied in.
    if (!ahead || taken)
        return;
    // Runs inside the array's own depth guard, so finishedPart is asked with the same depth that
    // writeValueAt will use for these items.
    std::size_t total = 0;
    for (const PlistValue& item : items)
        if (const PartsLaidOutAhead::Part* part = ahead->finishedPart(item, depth))
            total += part->size();
    // The entries after the parts (settings, the preview) come on top: room for them too, or the first of
    // them would double the buffer and copy the whole into fresh pages once more. Room never written is
    // never faulted in.
    if (total > 0) {
        flushGathered();
        // Parts of 80 MB together reserve 90 MB: their own size and an eighth on top.
        growLargeBuffer(&bytes, total + total / kRoomAfterPartsAheadDivisor);
    }
}

// Makes a fresh writer produce a fragment to be joined into another stream. It discards everything
// written so far, so it must come before the first write. The depth given is that of the container
// the fragment will stand in.
void ArchiveWriter::startAsPiece(int pieceDepth) {
    // The stream's head is written once, by the whole writer.
    gatheredCount = 0;
    bytes.clear();
    depth = pieceDepth;
}

// Must be called in stream order, because the first failure handed in is the one that stays.
void ArchiveWriter::appendWritten(const PlistData& written, const Ref<const ErrorInfo>& failure) {
    if (failure && !firstError)
        firstError = failure;
    appendBytes(written.data(), written.size());
}

// Puts a part that is already laid out in the place of its value. When parts are taken over, it
// becomes an entry among the pieces; otherwise its bytes are copied into this stream.
void ArchiveWriter::appendPart(const PartsLaidOutAhead::Part& part) {
    // finishedWhole asks later whether the parts made as they were written have all been placed,
    // so the mark is set on both paths.
    part.written = true;
    if (taken) {
        endPiece();
        pieces.add(part);
        if (part.failure && !firstError)
            firstError = part.failure;
        return;
    }
    // The pieces hold the beginning of the part and bytes its end, so this order must be kept.
    for (const PlistData& piece : part.pieces)
        appendBytes(piece.data(), piece.size());
    appendWritten(part.bytes, part.failure);
}

// Lays one part out with a writer of its own and leaves the result in the part for appendPart to
// place later. A failure is stored there as well, and laidOut is true just when there was none.
void ArchiveWriter::writePart(PartsLaidOutAhead::Part& part) {
    ArchiveWriter writer;
    writer.startAsPiece(part.depth);
    writer.keepsPieces = true;
    writer.writeValueAt(part.value);
    writer.flushGathered();
    part.failure = writer.firstError;
    part.laidOut = !writer.firstError;
    part.pieces = writer.pieces.takePieces();
    part.bytes = std::move(writer.bytes);
}

// Lays out a dictionary made of the entries in part.value and one more under key, an array whose
// items come from make while it is being written. That array need not exist as a whole in memory.
void ArchiveWriter::writePartWithItemsMade(PartsLaidOutAhead::Part& part, std::string_view key,
                                           std::size_t count, const ItemsMaker& make) {
    ArchiveWriter writer;
    writer.startAsPiece(part.depth);
    // The items are made here, one batch after another: stretches on other threads would make them all.
    writer.writesStretch = true;
    writer.keepsPieces = true;
    {
        // The depths are those of writeValueAt for the dictionary and then for its array.
        ArchiveDepthGuard dictionaryGuard(writer.depth);
        const PlistDictionary* entries = part.value.asDictionary();
        if (dictionaryGuard.tooDeep() || !entries) {
            writer.fail(entries ? "The value nests too deeply."
                                : "A part made as written is not a dictionary.");
        } else {
            // The one added is for the entry under key, which follows the others. The stored count
            // must match the pairs written, or the reader would take the bytes after them for
            // something else.
            writer.writeDictionaryHead(entries->size() + 1);
            for (const auto& [entryKey, item] : *entries) {
                writer.writeString(entryKey);
                writer.writeValueAt(item);
            }
            writer.writeString(key);
            const ArchiveDepthGuard arrayGuard(writer.depth);
            if (arrayGuard.tooDeep())
                writer.fail("The value nests too deeply.");
            else
                writer.writeItemsMade(count, make);
        }
    }
    writer.flushGathered();
    part.failure = writer.firstError;
    part.laidOut = !writer.firstError;
    part.pieces = writer.pieces.takePieces();
    part.bytes = std::move(writer.bytes);
}

// The count goes out before the first item is made and cannot be corrected afterwards, so a maker
// that yields another number has to fail the archive. The caller counts the array's nesting level,
// as no guard is taken here.
void ArchiveWriter::writeItemsMade(std::size_t count, const ItemsMaker& make) {
    writeByte(arrayTag);
    writeCount(count);
    // A fault in an item is recorded and the rest written on, as when the whole array is written.
    if (!writeItemsMadeInBatches(count, make, [this](const PlistValue& item) {
            writeValueAt(item);
            return true;
        }))
        fail("An array made as it was written has another count of items.");
}

// The caller must follow this with exactly count pairs of key and value.
void ArchiveWriter::writeDictionaryHead(std::size_t count) {
    writeByte(dictionaryTag);
    writeCount(count);
}

void ArchiveWriter::writeDictionaryEntry(std::string_view key, const PlistValue& value) {
    // The entry's value sits one level inside its dictionary, as when the dictionary is written whole.
    ArchiveDepthGuard guard(depth);
    // The limit is not tested here, because writeValueAt counts one level more for the value and
    // tests it there.
    writeString(key);
    writeValueAt(value);
}

// Encoders that write further objects come back through here, so the depth also bounds chains of
// objects that refer to each other. A null object is a lone nullTag, which readObject turns back
// into null.
void ArchiveWriter::writeObject(const Object* object) {
    ArchiveDepthGuard guard(depth);
    if (guard.tooDeep())
        return fail("The objects nest too deeply.");
    if (!object)
        return writeByte(nullTag);
    // A type_index has no default constructor, so the entry to be filled starts out with void as
    // its type.
    ClassEntry entry{0, typeid(void), {}, {}, {}};
    // The typeid is that of the actual object. A subclass that was not registered fails here
    // instead of being stored as its base class with its own fields missing.
    if (!Registry::shared().forType(typeid(*object), &entry))
        return fail(fmt::format("Objects of the class {} cannot be archived.", typeid(*object).name()));
    writeByte(entry.tag);
    entry.encode(*object, *this);
}

// Use this together with the finish that returns a list of pieces. The finish with a single run
// hands out bytes alone and would leave out what has moved into pieces.
void ArchiveWriter::takePartsAhead(PartsLaidOutAhead* parts) {
    ahead = parts;
    taken = parts;
    keepsPieces = true;
}

// The last tests go through fail, so an earlier failure still takes precedence over them and is
// the one handed to the caller.
bool ArchiveWriter::finishedWhole(std::size_t size, Ref<const ErrorInfo>* error) {
    // No reader of ours would take it back.
    if (size > storedFileLimit())
        fail("The archive is too large to be read back.");
    // Such a part reaches the stream only where its value is met while writing. Without this test
    // its contents would be missing from an archive reported as good.
    if (ahead && !ahead->everyMadePartWritten())
        fail("A part made as it was laid out stands nowhere in the archive.");
    return firstError ? setError(error, firstError) : true;
}

// On failure data is left untouched. On success the buffer is moved out when data is given, so the
// writer has nothing left to go on with.
bool ArchiveWriter::finish(PlistData* data, Ref<const ErrorInfo>* error) {
    flushGathered();
    if (!finishedWhole(bytes.size(), error))
        return false;
    if (data)
        *data = std::move(bytes);
    return true;
}

bool ArchiveWriter::finish(std::vector<PlistData>* data, Ref<const ErrorInfo>* error) {
    endPiece();
    if (!finishedWhole(pieces.size(), error))
        return false;
    // Pieces that stand for parts taken over are resolved by the object that owns those parts;
    // with none taken over, the writer's own pieces are the whole result.
    if (data)
        *data = taken ? taken->takeBytes(std::move(pieces)) : pieces.takePieces();
    return true;
}

// --- reader ----------------------------------------------------------------------------------------------

ArchiveReader::ArchiveReader(std::span<const std::uint8_t> bytes) : data(bytes) {
    const std::uint8_t* header = nullptr;
    // Two bytes beyond the magic are required here, which is why the take below can be used
    // without testing its result.
    if (data.size() < kMagic.size() + 2 ||
        std::string_view(reinterpret_cast<const char*>(data.data()), kMagic.size()) != kMagic) {
        fail("The data is not an archive.");
        return;
    }
    position = kMagic.size();
    take(2, &header);
    const int found = header[0] << 8 | header[1];
    // Version 0 and versions above kVersion are refused. Older ones are let through, and
    // streamVersion records which one the stream has.
    if (found == 0 || found > kVersion) {
        fail(fmt::format("The archive has version {}, newer than this program reads ({}).", found, kVersion));
        return;
    }
    streamVersion = found;
}

ArchiveReader::ArchiveReader(std::string_view bytes)
    : ArchiveReader(
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {}

// Returns false so that a reading method can fail and return in one statement. The first reason
// stays, together with the position at that moment, so an outer method may add its own call
// without hiding the inner cause.
bool ArchiveReader::fail(std::string_view reason) {
    if (!firstError)
        firstError = ErrorInfo::platform(PlatformErrorCode::archiveRead, "The archive could not be read.",
                                         fmt::format("{} (at byte {})", reason, position));
    return false;
}

bool ArchiveReader::readVarint(std::uint64_t* n) {
    // Most counts and lengths fit in one byte.
    if (!failed() && position < data.size() && data[position] < 0x80) {
        *n = data[position++];
        return true;
    }
    // Undoes writeCount: 0xAC 0x02 gives 0x2C, or 44, plus 2 shifted by seven, or 256, which makes
    // 300.
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t b = 0;
        if (!readByte(&b))
            return false;
        // The tenth byte may carry only the top bit.
        if (shift == 63 && b > 1)
            return fail("A count is too large.");
        value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) {
            *n = value;
            return true;
        }
    }
    return fail("A count is too large.");
}

bool ArchiveReader::readLongCount(std::uint64_t* n, std::size_t minimumBytesEach) {
    std::uint64_t count = 0;
    if (!readVarint(&count))
        return false;
    // Dividing what is left avoids the overflow that multiplying a huge count could cause. With
    // 100 bytes left and two bytes for each item, 50 passes and 51 fails. A minimum of zero turns
    // the test off.
    if (minimumBytesEach > 0 && count > (data.size() - position) / minimumBytesEach)
        return fail(fmt::format("A count of {} is larger than the archive can hold.", count));
    *n = count;
    return true;
}

bool ArchiveReader::readInt64(std::int64_t* i) {
    const std::uint8_t* p = nullptr;
    if (!take(8, &p))
        return false;
    std::uint64_t u = 0;
    for (int k = 0; k < 8; ++k)
        u = (u << 8) | p[k];
    *i = static_cast<std::int64_t>(u);
    return true;
}

bool ArchiveReader::readDouble(double* d) {
    std::int64_t bits = 0;
    if (!readInt64(&bits))
        return false;
    *d = std::bit_cast<double>(bits);
    return true;
}

// The number is stored before it is tested, so on failure d may hold an infinity or a NaN and must
// not be used.
bool ArchiveReader::readFiniteDouble(double* d) {
    if (!readDouble(d))
        return false;
    if (!std::isfinite(*d))
        return fail("A number is not finite.");
    return true;
}

bool ArchiveReader::readString(std::string* s) {
    std::string_view text;
    if (!readStringView(&text))
        return false;
    s->assign(text);
    return true;
}

// The view points into the reader's input and is not a copy, so it lasts no longer than that
// input. readString is the variant that copies.
bool ArchiveReader::readStringView(std::string_view* s) {
    // Most strings of a drawing are short keys and numbers in plain ASCII: a length of one byte and bytes
    // below 0x80 are all valid.
    if (!failed() && position < data.size() && data[position] < 0x80 &&
        data[position] < data.size() - position) {
        // The strict comparison leaves room for the length byte: with 5 bytes left a length of 4
        // fits and a length of 5 does not. Nothing is consumed until the text proves to be ASCII,
        // so the general path below can start again at the length.
        const std::string_view text(reinterpret_cast<const char*>(data.data()) + position + 1,
                                    data[position]);
        if (isAscii(text)) {
            *s = text;
            position += 1 + text.size();
            return true;
        }
    }
    std::uint64_t length = 0;
    const std::uint8_t* p = nullptr;
    if (!readCount(&length, 1) || !take(static_cast<std::size_t>(length), &p))
        return false;
    const std::string_view text(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
    if (!isValidUtf8(text))
        return fail("A string is not valid UTF-8.");
    *s = text;
    return true;
}

// The length is held against the remaining input before anything is allocated, and bytes keeps its
// old content if that fails.
bool ArchiveReader::readData(PlistData* bytes) {
    std::uint64_t length = 0;
    const std::uint8_t* p = nullptr;
    if (!readCount(&length, 1) || !take(static_cast<std::size_t>(length), &p))
        return false;
    bytes->assign(p, p + length);
    return true;
}

// Reads into a local value first, so the caller's value changes only when the whole of it, nested
// items included, could be read.
bool ArchiveReader::readValue(PlistValue* value) {
    std::uint8_t tag = 0;
    if (!readByte(&tag))
        return false;
    PlistValue result;
    if (!readValueWithTag(tag, &result))
        return false;
    *value = std::move(result);
    return true;
}

// The caller has already consumed the tag. Nested arrays and dictionaries come back through here
// for their items, so the guard counts every level.
bool ArchiveReader::readValueWithTag(std::uint8_t tag, PlistValue* value) {
    ArchiveDepthGuard guard(depth);
    if (guard.tooDeep())
        return fail("The archive nests too deeply.");
    switch (tag) {
    case nullTag:
        *value = PlistValue();
        return true;
    case falseTag:
    case trueTag:
        *value = PlistValue::boolean(tag == trueTag);
        return true;
    case integerTag: {
        std::int64_t i = 0;
        if (!readInt64(&i))
            return false;
        *value = PlistValue::integer(i);
        return true;
    }
    case realTag:
    // Both are the same eight bytes; the tag alone tells a date from a plain number.
    case dateTag: {
        double d = 0;
        if (!readDouble(&d))
            return false;
        *value = tag == realTag ? PlistValue::real(d) : PlistValue::date({d});
        return true;
    }
    case stringTag: {
        std::string_view s;
        if (!readStringView(&s))
            return false;
        *value = pool.string(s);
        return true;
    }
    case dataTag: {
        PlistData bytes;
        if (!readData(&bytes))
            return false;
        *value = PlistValue::data(std::move(bytes));
        return true;
    }
    case arrayTag: {
        std::uint64_t count = 0;
        if (!readCount(&count, 1))
            return false;
        PlistArray items;
        // An attempt in stretches that gives up leaves position at the first item, so the plain
        // reading starts from the right place.
        if (!readArrayItemsInStretches(count, &items) && !readArrayItems(count, &items))
            return false;
        *value = pool.intern(PlistValue::array(std::move(items)));
        return true;
    }
    case dictionaryTag: {
        // A key takes at least its length byte, a value at least its tag.
        std::uint64_t count = 0;
        if (!readCount(&count, 2))
            return false;
        // The entries are gathered on the reader's own stack of entries (a nested dictionary's above its
        // parent's, gone again before the parent reads on), so that a dictionary the pool keeps already is
        // handed out without being made.
        const std::size_t first = entriesRead.size();
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string_view key;
            std::uint8_t itemTag = 0;
            PlistValue item;
            if (!readStringView(&key) || !readByte(&itemTag) || !readValueWithTag(itemTag, &item)) {
                // Drops just this dictionary's entries. Those below first belong to the
                // dictionaries around it that are still being read.
                entriesRead.resize(first);
                return false;
            }
            entriesRead.emplace_back(key, std::move(item));
        }
        *value = pool.dictionary(entriesRead, first);
        entriesRead.resize(first);
        return true;
    }
    default:
        // Tags from colorTag upwards belong to objects, which is what lets the message tell a
        // misplaced object from an unknown value. readObject draws the same line from the other
        // side.
        return fail(tag >= colorTag
                        ? fmt::format("An object (tag {:#04x}) was found where a value belongs.", tag)
                        : fmt::format("Unknown tag {:#04x}.", tag));
    }
}

bool ArchiveReader::readArrayItems(std::uint64_t count, PlistArray* items) {
    // Room is reserved for no more items than the input could still hold, and push_back grows the
    // array beyond that if needed.
    ArrayReservation reservation(promisedItems, count, data.size() - position);
    items->reserve(static_cast<std::size_t>(reservation.items()));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint8_t itemTag = 0;
        PlistValue item;
        if (!readByte(&itemTag) || !readValueWithTag(itemTag, &item))
            return false;
        items->push_back(std::move(item));
        reservation.itemRead();
        // A read run by an operation tells how far it is, and stops once the operation is cancelled.
        if (i % Operation::kItemsPerProgressReport == Operation::kItemsPerProgressReport - 1 &&
            !Operation::reportProgress(position, data.size()))
            return fail("The read was stopped.");
    }
    return true;
}

// Makes a reader over the same bytes that starts inside them, past the head, whose result it takes
// from the whole reader. It begins at the array's depth, and readsStretch keeps it from splitting
// arrays further.
ArchiveReader::ArchiveReader(const ArchiveReader& whole, std::size_t start, int arrayDepth)
    : data(whole.data), position(start), streamVersion(whole.streamVersion), depth(arrayDepth),
      readsStretch(true) {}

// Returns false without moving position when the array is too small, the machine offers a single
// stretch, this reader already works on one, or something in the items is wrong. The caller then
// reads the items in the plain way.
bool ArchiveReader::readArrayItemsInStretches(std::uint64_t count, PlistArray* items) {
    if (readsStretch || count < kStretchedRunItems || data.size() - position < kStretchedRunBytes ||
        stretchesForThisMachine() < 2)
        return false;
    // A scout finds where each item starts. Anything wrong in the items is left to the plain reading,
    // which reports it where it lies.
    ArchiveReader scout(*this, position, depth);
    // Room only for what a modest count needs: the count may be forged.
    std::vector<std::size_t> starts;
    starts.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 4096)) + 1);
    for (std::uint64_t i = 0; i < count; ++i) {
        starts.push_back(scout.position);
        std::uint8_t itemTag = 0;
        if (!scout.readByte(&itemTag) || !scout.skipValueWithTag(itemTag))
            return false;
    }
    // The end of the last item closes the list, so n items give n + 1 offsets. Three items of 10
    // bytes from offset 100 give 100, 110, 120 and 130, and the stretch from item 1 up to item 3
    // covers bytes 110 to 130.
    starts.push_back(scout.position);
    const bool read = readItemsInStretches(
        starts,
        [&](std::size_t first, std::size_t last, PlistArray* stretch) {
            ArchiveReader reader(*this, starts[first], depth);
            if (!reader.readArrayItems(last - first, stretch))
                return false;
            if (fileMapped)
                giveBackBufferPages(data.data() + starts[first], data.data() + starts[last]);
            return true;
        },
        items);
    if (read) {
        // The readers of the stretches moved positions of their own, so this one has to be set
        // past the array before reading goes on.
        position = starts.back();
        // The stretches were read on helpers, which tell nothing: the share is told here.
        Operation::reportProgress(position, data.size());
    }
    return read;
}

// Moves past a value without building it. It must follow the same layout, minimum sizes and depth
// counting as readValueWithTag, so a new tag has to be added to both; otherwise the offsets found
// by the scout would be wrong or long arrays would lose their split reading. Text is not checked
// as UTF-8 here, since the actual reading does that.
bool ArchiveReader::skipValueWithTag(std::uint8_t tag) {
    ArchiveDepthGuard guard(depth);
    if (guard.tooDeep())
        return fail("The archive nests too deeply.");
    const std::uint8_t* skipped = nullptr;
    std::uint64_t count = 0;
    switch (tag) {
    case nullTag:
    case falseTag:
    case trueTag:
        return true;
    case integerTag:
    case realTag:
    case dateTag:
        return take(8, &skipped);
    case stringTag:
    case dataTag:
        return readCount(&count, 1) && take(static_cast<std::size_t>(count), &skipped);
    case arrayTag:
        if (!readCount(&count, 1))
            return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint8_t itemTag = 0;
            if (!readByte(&itemTag) || !skipValueWithTag(itemTag))
                return false;
        }
        return true;
    case dictionaryTag:
        if (!readCount(&count, 2))
            return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint64_t keyLength = 0;
            std::uint8_t itemTag = 0;
            if (!readCount(&keyLength, 1) || !take(static_cast<std::size_t>(keyLength), &skipped) ||
                !readByte(&itemTag) || !skipValueWithTag(itemTag))
                return false;
        }
        return true;
    default:
        return fail("Unknown tag.");
    }
}

// Reads one object by looking up its tag and handing the reader to the registered decoder, which
// must consume exactly what the encoder wrote. The caller's object is assigned only on success.
bool ArchiveReader::readObject(Ref<Object>* object) {
    ArchiveDepthGuard guard(depth);
    if (guard.tooDeep())
        return fail("The archive nests too deeply.");
    std::uint8_t tag = 0;
    if (!readByte(&tag))
        return false;
    if (tag == nullTag) {
        *object = nullptr;
        return true;
    }
    ClassEntry entry{0, typeid(void), {}, {}, {}};
    if (!Registry::shared().forTag(tag, &entry))
        return fail(tag < colorTag
                        ? fmt::format("A value (tag {:#04x}) was found where an object belongs.", tag)
                        : fmt::format("Unknown tag {:#04x}.", tag));
    Ref<Object> decoded = entry.decode(*this);
    // A decoder that returns null has often recorded its own reason already, and that one is kept.
    // This message shows when it gave none.
    if (!decoded)
        return fail(fmt::format("The {} could not be read.", entry.name));
    // A decoder may return an object although a read inside it failed; such an object is dropped.
    if (failed())
        return false;
    *object = std::move(decoded);
    return true;
}

// The input must be used up exactly. Two archived items laid end to end are therefore refused
// after the first has been read.
bool ArchiveReader::finish(Ref<const ErrorInfo>* error) {
    if (!failed() && !atEnd())
        fail("Unexpected bytes follow the archive's last item.");
    if (failed())
        return setError(error, firstError);
    return true;
}

// --- single items ----------------------------------------------------------------------------------------

bool archivedDataWithValue(const PlistValue& value, PlistData* data, Ref<const ErrorInfo>* error,
                           const PartsLaidOutAhead* ahead) {
    // Writing returns nothing to test, since a failure is kept in the writer until finish reports
    // it.
    ArchiveWriter writer;
    writer.setPartsAhead(ahead);
    writer.writeValue(value);
    return writer.finish(data, error);
}

bool archivedDataWithValue(const PlistValue& value, std::vector<PlistData>* pieces,
                           Ref<const ErrorInfo>* error, PartsLaidOutAhead* ahead) {
    ArchiveWriter writer;
    // The parts' bytes are handed over to the result, so ahead is not const here as it is in the
    // variant above. The pieces put together in order form the archive.
    writer.takePartsAhead(ahead);
    writer.writeValue(value);
    return writer.finish(pieces, error);
}

bool archivedDataWithObject(const Object* object, PlistData* data, Ref<const ErrorInfo>* error) {
    ArchiveWriter writer;
    writer.writeObject(object);
    return writer.finish(data, error);
}

bool unarchiveValue(std::span<const std::uint8_t> data, PlistValue* value, Ref<const ErrorInfo>* error,
                    bool fileMapped) {
    ArchiveReader reader(data);
    reader.setFileMapped(fileMapped);
    PlistValue result;
    // The result can be ignored because finish reports a recorded failure. The caller's value is
    // not touched unless the whole input was read.
    reader.readValue(&result);
    if (!reader.finish(error))
        return false;
    *value = std::move(result);
    return true;
}

bool unarchiveObject(std::span<const std::uint8_t> data, Ref<Object>* object, Ref<const ErrorInfo>* error) {
    ArchiveReader reader(data);
    Ref<Object> result;
    // A stored null object counts as success and gives null, so callers must look at the returned
    // bool and not at the object to detect a failure.
    reader.readObject(&result);
    if (!reader.finish(error))
        return false;
    *object = std::move(result);
    return true;
}

} // namespace platform
