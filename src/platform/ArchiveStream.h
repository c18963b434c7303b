#pragma once

#include "platform/ErrorInfo.h"
#include "platform/ItemsMadeInBatches.h"
#include "platform/Object.h"
#include "platform/PartsLaidOutAhead.h"
#include "platform/PlistValue.h"
#include "platform/PlistValuePool.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

// Our typed archive stream: the binary form in which colours, paths, fonts, attributed strings and
// property-list values are stored inside drawings and on the pasteboard. The stream starts with the magic
// "VLAR" and a 16-bit version, then holds a sequence of items, each a tag byte and its payload. Lengths
// and counts are checked against the bytes that remain before anything is allocated, nesting is bounded,
// and every failure is an error, never a crash.
//
// Tags: 0x00 null, 0x01 false, 0x02 true, 0x03 integer, 0x04 real, 0x05 string, 0x06 data, 0x07 date,
// 0x08 array, 0x09 dictionary; 0x10 colour, 0x11 bezier path, 0x12 image; from 0x20 classes registered by
// other layers (fonts, attributed strings) through ArchiveRegistry.
namespace archive {
inline constexpr std::string_view kMagic = "VLAR";
inline constexpr std::uint16_t kVersion = 1;
// Deeper than any stored value nests; guards the recursive readers' stack.
inline constexpr int kMaxDepth = 256;

enum Tag : std::uint8_t {
    nullTag = 0x00,
    falseTag = 0x01,
    trueTag = 0x02,
    integerTag = 0x03,
    realTag = 0x04,
    stringTag = 0x05,
    dataTag = 0x06,
    dateTag = 0x07,
    arrayTag = 0x08,
    dictionaryTag = 0x09,
    colorTag = 0x10,
    bezierPathTag = 0x11,
    imageTag = 0x12,
    firstExtensionTag = 0x20,
};
} // namespace archive

class ArchiveWriter;
class ArchiveReader;

// The closed list of classes the stream can hold. Colours and bezier paths are built in; other layers
// register their classes at start-up with a tag of their own from archive::firstExtensionTag.
class ArchiveRegistry {
public:
    using Encoder = std::function<void(const Object&, ArchiveWriter&)>;
    // Answers the object read, or null after reporting the failure on the reader.
    using Decoder = std::function<Ref<Object>(ArchiveReader&)>;

    // False when the tag is below the extension range or the tag or class is already registered.
    static bool registerClass(std::uint8_t tag, std::type_index type, std::string_view name, Encoder encode,
                              Decoder decode);
    template <typename T>
    static bool registerClass(std::uint8_t tag, std::string_view name,
                              std::function<void(const T&, ArchiveWriter&)> encode,
                              std::function<Ref<T>(ArchiveReader&)> decode) {
        return registerClass(
            tag, typeid(T), name,
            [encode](const Object& object, ArchiveWriter& writer) {
                encode(static_cast<const T&>(object), writer);
            },
            [decode](ArchiveReader& reader) -> Ref<Object> { return decode(reader); });
    }
};

class ArchiveWriter {
public:
    ArchiveWriter();

    // A property-list value as one item (a null value is written as null).
    void writeValue(const PlistValue& value);
    // Copies in the bytes of the parts laid out ahead where they stand in the values written. The depth
    // of a value is the number of arrays and dictionaries around it.
    void setPartsAhead(const PartsLaidOutAhead* parts) { ahead = parts; }
    // Lays the archive out in pieces with the parts laid out ahead standing among them, their bytes taken
    // over by finish rather than copied in.
    void takePartsAhead(PartsLaidOutAhead* parts);
    // Lays out a part of a value for PartsLaidOutAhead.
    static void writePart(PartsLaidOutAhead::Part& part);
    // Lays out part.value, a dictionary, with one more entry after its own: key with an array of count
    // items, made a few at a time by make on this thread and let go of once written, so that the whole
    // array never stands in memory. The bytes are those of writePart for the dictionary holding the array.
    static void writePartWithItemsMade(PartsLaidOutAhead::Part& part, std::string_view key, std::size_t count,
                                       const ItemsMaker& make);
    // A dictionary written entry by entry: its head, saying how many entries follow, then each entry. The
    // bytes are those of writeValue for a dictionary holding the same entries in the same order, so the
    // last entries may be written once they are known.
    void writeDictionaryHead(std::size_t count);
    void writeDictionaryEntry(std::string_view key, const PlistValue& value);
    // A colour, path or registered object as one item; null writes null. An unregistered class is an
    // error.
    void writeObject(const Object* object);
    template <typename T> void writeObject(const Ref<T>& object) {
        writeObject(static_cast<const Object*>(object.get()));
    }

    // Pieces for the encoders of registered classes.
    void writeByte(std::uint8_t b);
    void writeCount(std::uint64_t n);
    void writeInt64(std::int64_t i);
    // Non-finite numbers are refused by the encoders that need finite ones, not here.
    void writeDouble(double d);
    void writeString(std::string_view s);
    void writeData(std::span<const std::uint8_t> bytes);
    // Records the first failure; the archive then cannot be finished.
    void fail(std::string_view reason);
    bool failed() const { return static_cast<bool>(firstError); }

    // The archive bytes, handed over (the writer is done with them), or false with the first error recorded.
    bool finish(PlistData* data, Ref<const ErrorInfo>* error);
    // The same in pieces, in order, for a writer that takes the parts laid out ahead.
    bool finish(std::vector<PlistData>* data, Ref<const ErrorInfo>* error);

private:
    friend class ArchiveDepthGuard;
    void writeValueAt(const PlistValue& value);
    bool writeArrayItemsInStretches(const PlistArray& items);
    // An array's tag, count and items, made in batches and each batch let go of once written.
    void writeItemsMade(std::size_t count, const ItemsMaker& make);
    // Room at once for those of the items laid out ahead (a drawing's layers, megabytes each): joined one
    // by one, the bytes before them would be copied again and fresh pages faulted in each time the
    // buffer doubled.
    void reserveForPartsAhead(const PlistArray& items);
    // A writer of a piece of a stream (a stretch of items, a part laid out ahead), without the stream's
    // head, its values nested at depth.
    void startAsPiece(int pieceDepth);
    // Joins a piece's bytes in order; its failure counts when none came before it.
    void appendWritten(const PlistData& written, const Ref<const ErrorInfo>& failure);
    void appendPart(const PartsLaidOutAhead::Part& part);
    void appendBytes(const void* from, std::size_t count);
    // For a part's writer: the stretches' bytes are kept as pieces after those written so far.
    void keepPiecesOf(std::vector<ArchiveWriter>& stretches);
    // Moves the bytes gathered so far into bytes; everything that reads or moves bytes comes after it.
    void flushGathered();
    // Moves the bytes written so far to the pieces.
    void endPiece();
    // The checks of a finished archive of size bytes; false with the first error recorded.
    bool finishedWhole(std::size_t size, Ref<const ErrorInfo>* error);
    // Room in bytes for count more; a part's writer first moves full bytes to its pieces.
    void makeRoom(std::size_t count);

    // A drawing's archive is millions of short writes (tags, lengths, keys, numbers): they are gathered
    // here and joined to bytes a few kilobytes at a time, each of them a copy into a small array rather
    // than a vector's call.
    static constexpr std::size_t kGatheredBytes = 4096;
    std::array<std::uint8_t, kGatheredBytes> gathered;
    std::size_t gatheredCount = 0;
    PlistData bytes;
    // A part's writer, or one that takes the parts laid out ahead, keeps its stretches' bytes as they are;
    // the bytes written are pieces, then bytes.
    bool keepsPieces = false;
    PartsLaidOutAhead::WholeInPieces pieces;
    // Set for a writer that takes the parts laid out ahead: they stand among the pieces.
    PartsLaidOutAhead* taken = nullptr;
    Ref<const ErrorInfo> firstError;
    int depth = 0;
    // A stretch writer writes its items alone: one level of threads is enough.
    bool writesStretch = false;
    const PartsLaidOutAhead* ahead = nullptr;
};

class ArchiveReader {
public:
    explicit ArchiveReader(std::span<const std::uint8_t> data);
    explicit ArchiveReader(std::string_view data);

    // The stream's version; 0 when the header is bad.
    int version() const { return streamVersion; }
    // The data is a file mapped into memory: the pages of each stretch read go back to the system, as the
    // file gives them again if they are read once more, so that a large drawing's bytes and its tree are
    // not both held whole.
    void setFileMapped(bool mapped) { fileMapped = mapped; }

    // The next item as a property-list value; an object item there is an error.
    bool readValue(PlistValue* value);
    // The next item as an object (null included); a value item there is an error.
    bool readObject(Ref<Object>* object);
    // The next item as an object of class T (or null); an object of another class is an error.
    template <typename T> bool readObject(Ref<T>* object) {
        Ref<Object> any;
        if (!readObject(&any))
            return false;
        if (!any) {
            *object = nullptr;
            return true;
        }
        T* typed = dynamic_cast<T*>(any.get());
        if (!typed)
            return fail("An object of another class was found.");
        *object = Ref<T>::retaining(typed);
        return true;
    }

    // Pieces for the decoders of registered classes; each answers false once anything failed.
    // Inline: a drawing's archive is millions of these reads.
    bool readByte(std::uint8_t* b) {
        if (failed() || position == data.size())
            return take(1, nullptr);
        *b = data[position++];
        return true;
    }
    // A count of things that take at least minimumBytesEach bytes each, checked against what remains.
    // Inline too: most counts are a short string's length, one byte, and the divisor is then known where
    // it is called.
    [[gnu::always_inline]] bool readCount(std::uint64_t* n, std::size_t minimumBytesEach) {
        if (!failed() && position < data.size() && data[position] < 0x80 &&
            (minimumBytesEach == 0 || data[position] <= (data.size() - position - 1) / minimumBytesEach)) {
            *n = data[position++];
            return true;
        }
        return readLongCount(n, minimumBytesEach);
    }
    bool readInt64(std::int64_t* i);
    bool readDouble(double* d);
    // A finite number; anything else is an error.
    bool readFiniteDouble(double* d);
    // A UTF-8 string.
    bool readString(std::string* s);
    bool readData(PlistData* bytes);
    // Records the first failure with the position it happened at; answers false.
    bool fail(std::string_view reason);
    bool failed() const { return static_cast<bool>(firstError); }
    const Ref<const ErrorInfo>& error() const { return firstError; }

    bool atEnd() const { return position == data.size(); }
    // False with an error when something failed or bytes are left over.
    bool finish(Ref<const ErrorInfo>* error);

private:
    friend class ArchiveDepthGuard;
    // A reader of one stretch of a long array, starting at start at the nesting depth of the array.
    ArchiveReader(const ArchiveReader& whole, std::size_t start, int arrayDepth);
    bool readValueWithTag(std::uint8_t tag, PlistValue* value);
    bool readArrayItems(std::uint64_t count, PlistArray* items);
    bool readArrayItemsInStretches(std::uint64_t count, PlistArray* items);
    // Moves past the value whose tag was just read, checking its shape but building nothing.
    bool skipValueWithTag(std::uint8_t tag);
    bool readVarint(std::uint64_t* n);
    // readCount for a count of several bytes, or one too large.
    bool readLongCount(std::uint64_t* n, std::size_t minimumBytesEach);
    // readString's text as a view of the archive's own bytes: no copy for text looked up or kept once.
    bool readStringView(std::string_view* s);
    bool take(std::size_t n, const std::uint8_t** bytes) {
        if (failed())
            return false;
        if (n > data.size() - position)
            return fail("The archive is truncated.");
        *bytes = data.data() + position;
        position += n;
        return true;
    }

    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    int streamVersion = 0;
    Ref<const ErrorInfo> firstError;
    int depth = 0;
    // Items the arrays being read have reserved room for and not yet read.
    std::uint64_t promisedItems = 0;
    // A stretch reader reads its items alone: one level of threads is enough.
    bool readsStretch = false;
    bool fileMapped = false;
    // Equal values read are kept once; a stretch has its own pool, being read on a thread of its own.
    PlistValuePool pool;
    // The entries of the dictionaries being read, innermost last.
    PlistValuePool::EntriesRead entriesRead;
};

// Convenience forms for a single item.
bool archivedDataWithValue(const PlistValue& value, PlistData* data, Ref<const ErrorInfo>* error,
                           const PartsLaidOutAhead* ahead = nullptr);
// The same in pieces, in order, for a file written piece by piece: the bytes of the parts laid out ahead
// are taken over (ahead holds them no more), not copied in.
bool archivedDataWithValue(const PlistValue& value, std::vector<PlistData>* pieces,
                           Ref<const ErrorInfo>* error, PartsLaidOutAhead* ahead);
bool archivedDataWithObject(const Object* object, PlistData* data, Ref<const ErrorInfo>* error);
// With fileMapped, data is a file mapped into memory (see ArchiveReader::setFileMapped).
bool unarchiveValue(std::span<const std::uint8_t> data, PlistValue* value, Ref<const ErrorInfo>* error,
                    bool fileMapped = false);
bool unarchiveObject(std::span<const std::uint8_t> data, Ref<Object>* object, Ref<const ErrorInfo>* error);

} // namespace platform
