#include "platform/BinaryPropertyList.h"

#include "platform/AttributedString.h"
#include "platform/ItemsMadeInBatches.h"
#include "platform/LargeBuffer.h"
#include "platform/PlistValuePool.h"
#include "platform/PropertyListSerialization.h"
#include "platform/TextHash.h"
#include "platform/Utf8Check.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include <sys/mman.h>

namespace platform {
namespace {

using Error = Ref<const ErrorInfo>;

constexpr std::string_view kMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;
// Each object of the expanded tree costs this much besides its text or bytes: about what one reference
// takes in the file, so that the budget below is in the file's own measure.
constexpr std::uint64_t kExpandedObjectBytes = 16;
// Shared objects may expand a small file into a huge tree ("a refers to b a thousand times, b to a long
// string a thousand times"). The tree may take this many times the data's size, and this much at least.
constexpr std::uint64_t kExpansionPerByte = 32;
constexpr std::uint64_t kMinExpansionBytes = std::uint64_t(16) << 20;
// Our writer shares scalars only up to this size, so what it writes stays within the budget above.
constexpr std::size_t kMaxSharedObjectBytes = 32;
// How much of a mapped file a pass leaves behind before it hands those pages back: a few dozen system
// calls for a large layer's file, and no more resident at a time than a moment's reading.
constexpr std::uint64_t kMappedPagesGivenBackBytes = 2 << 20;

// Object markers: the high nibble is the kind, the low one a size or count.
enum Marker : std::uint8_t {
    falseMarker = 0x08,
    trueMarker = 0x09,
    integerMarker = 0x10,
    realMarker = 0x23,
    dateMarker = 0x33,
    dataMarker = 0x40,
    asciiMarker = 0x50,
    utf16Marker = 0x60,
    arrayMarker = 0xA0,
    dictionaryMarker = 0xD0,
};
// The low nibble that says the count follows as an integer object.
constexpr std::uint8_t kCountFollows = 0xF;

void appendBigEndian(std::string& out, std::uint64_t v, std::size_t n) {
    for (std::size_t i = n; i-- > 0;)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Bytes needed for unsigned values up to v: 1, 2, 4 or 8.
std::size_t widthFor(std::uint64_t v) {
    return v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : v <= 0xFFFFFFFF ? 4 : 8;
}

// --- bounded reading -------------------------------------------------------------------------------------

// Reads forward through a stretch of the data. Every length, count and offset taken from the data is
// measured here against the bytes that remain, so no reader of the form can run past the stretch's end.
class ByteCursor {
public:
    ByteCursor() = default;
    explicit ByteCursor(std::span<const std::uint8_t> bytes, std::uint64_t at = 0) : bytes(bytes), at(at) {}

    std::uint64_t remaining() const { return at < bytes.size() ? bytes.size() - at : 0; }

    // The next count units of unitSize bytes each; false, taking nothing, when fewer remain.
    bool take(std::uint64_t count, std::uint64_t unitSize, std::span<const std::uint8_t>* out) {
        if (unitSize == 0 || count > remaining() / unitSize)
            return false;
        const auto length = static_cast<std::size_t>(count * unitSize);
        *out = bytes.subspan(static_cast<std::size_t>(at), length);
        at += length;
        return true;
    }
    bool byte(std::uint8_t* out) {
        std::span<const std::uint8_t> taken;
        if (!take(1, 1, &taken))
            return false;
        *out = taken[0];
        return true;
    }
    // An unsigned big-endian number of 1 to 8 bytes.
    bool number(std::size_t width, std::uint64_t* out) {
        std::span<const std::uint8_t> taken;
        if (width < 1 || width > 8 || !take(1, width, &taken))
            return false;
        *out = 0;
        for (const std::uint8_t b : taken)
            *out = (*out << 8) | b;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::uint64_t at = 0;
};

// The unsigned big-endian number that is item i of a run of numbers width bytes wide, which the cursor
// took whole, so item i lies inside it (0 should it not). Read in place: a drawing's tables of offsets and
// references are read a million times.
std::uint64_t numberAt(std::span<const std::uint8_t> run, std::uint64_t i, std::size_t width) {
    if (i >= run.size() || (i + 1) * width > run.size())
        return 0;
    const std::uint8_t* const at = run.data() + i * width;
    switch (width) {
    case 1:
        return at[0];
    case 2:
        return std::uint64_t{at[0]} << 8 | at[1];
    default: {
        std::uint64_t v = 0;
        for (std::size_t k = 0; k < width; ++k)
            v = v << 8 | at[k];
        return v;
    }
    }
}

// Where the trailer puts the objects and the table of their offsets, checked against the data's size.
class ObjectTable {
public:
    bool read(std::span<const std::uint8_t> data) {
        if (data.size() < kMagic.size() + kTrailerSize + 2)
            return false;
        const std::uint64_t tableLimit = data.size() - kTrailerSize;
        ByteCursor trailer(data, tableLimit + 6);
        std::uint64_t offsetWidth = 0, refWidth = 0, tableOffset = 0;
        if (!trailer.number(1, &offsetWidth) || !trailer.number(1, &refWidth) ||
            !trailer.number(8, &objectCount) || !trailer.number(8, &top) || !trailer.number(8, &tableOffset))
            return false;
        offsetSize = static_cast<std::size_t>(offsetWidth);
        refSize = static_cast<std::size_t>(refWidth);
        if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || objectCount == 0 ||
            top >= objectCount || tableOffset <= kMagic.size() || tableOffset > tableLimit)
            return false;
        ByteCursor table(data.first(static_cast<std::size_t>(tableLimit)), tableOffset);
        if (!table.take(objectCount, offsetSize, &offsets))
            return false;
        objects = data.first(static_cast<std::size_t>(tableOffset));
        return true;
    }

    // A cursor at the object's marker; false when the table puts it outside the objects.
    bool object(std::uint64_t index, ByteCursor* at) const {
        if (index >= objectCount)
            return false;
        const std::uint64_t offset = numberAt(offsets, index, offsetSize);
        if (offset < kMagic.size() || offset >= objects.size())
            return false;
        *at = ByteCursor(objects, offset);
        return true;
    }

    // Where the object lies among the objects (0 when the table puts it outside them).
    std::uint64_t offset(std::uint64_t index) const {
        return index < objectCount ? numberAt(offsets, index, offsetSize) : 0;
    }
    std::span<const std::uint8_t> objectBytes() const { return objects; }
    std::span<const std::uint8_t> offsetBytes() const { return offsets; }
    std::size_t offsetWidth() const { return offsetSize; }

    // The object's marker, with the cursor just after it.
    bool marker(std::uint64_t index, std::uint8_t* marker, ByteCursor* at) const {
        return object(index, at) && at->byte(marker);
    }

    // The count of a data, text or container object whose marker was just read: the marker's low nibble,
    // or the integer object of 1 to 8 bytes that follows it.
    static bool count(std::uint8_t marker, ByteCursor* at, std::uint64_t* count) {
        *count = marker & 0xF;
        if (*count != kCountFollows)
            return true;
        std::uint8_t integer = 0;
        return at->byte(&integer) && (integer >> 4) == (integerMarker >> 4) && (integer & 0xF) <= 3 &&
               at->number(std::size_t{1} << (integer & 0xF), count);
    }

    // A container's references, a dictionary's keys first.
    bool references(std::uint64_t count, std::uint64_t perEntry, ByteCursor* at,
                    std::span<const std::uint8_t>* refs) const {
        return count <= std::numeric_limits<std::uint64_t>::max() / perEntry &&
               at->take(count * perEntry, refSize, refs);
    }
    std::uint64_t reference(std::span<const std::uint8_t> refs, std::uint64_t i) const {
        return numberAt(refs, i, refSize);
    }

    std::uint64_t objectCount = 0, top = 0;

private:
    std::span<const std::uint8_t> objects, offsets;
    std::size_t offsetSize = 0, refSize = 0;
};

// The tables a pass keeps for each object (millions for a drawing's layer, tens of megabytes), each in a
// mapping of its own, so that their pages go back to the system when the pass ends. From the heaps, they
// would stay with the process beside the trees that other layers' reads are still making on other threads,
// which take fresh pages of their own.
template <class T> struct ObjectTableAllocator {
    using value_type = T;
    // Smaller tables come from the heaps.
    static constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

    ObjectTableAllocator() = default;
    template <class U> ObjectTableAllocator(const ObjectTableAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMappedBytes)
            return static_cast<T*>(::operator new(bytes));
        void* const start =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED)
            throw std::bad_alloc();
        adviseHugePages(start, bytes);
        return static_cast<T*>(start);
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMappedBytes)
            ::operator delete(p);
        else
            ::munmap(p, bytes);
    }
    template <class U> bool operator==(const ObjectTableAllocator<U>&) const { return true; }
};
template <class T> using ObjectTableVector = std::vector<T, ObjectTableAllocator<T>>;

// The pages of a mapped file that a depth-first pass has gone past, handed back as it goes, so that the
// file is not held whole beside the tree read from it (a package's layer files are read side by side).
// Our writer lays the objects out, and numbers them, in the order such a pass first meets them, so the
// pass comes back behind it only to shared keys and numbers and to the references of the containers it
// is in. The system may keep a file's pages in blocks of up to a huge page and map a whole block at a
// fault, so whole blocks behind the pass go back, and all of them each time: one that the pass came back
// to would otherwise stay mapped whole for a few bytes.
class PassedPages {
public:
    PassedPages(std::span<const std::uint8_t> data, const ObjectTable& table, bool fileMapped)
        : data(data), table(table), mapped(fileMapped) {}

    void passing(std::uint64_t object) {
        if (!mapped || object < farthestObject)
            return;
        farthestObject = object;
        giveBackBehind(table.objectBytes(), table.offset(object), &objectsGivenBack);
        giveBackBehind(table.offsetBytes(), object * table.offsetWidth(), &offsetsGivenBack);
    }

private:
    // The run bytes within the data from its start up to the block that holds reached, once the pass has
    // gone on far enough since the last time.
    void giveBackBehind(std::span<const std::uint8_t> bytes, std::uint64_t reached,
                        std::uint64_t* givenBack) {
        if (reached >= bytes.size())
            return;
        const auto runStart = static_cast<std::uint64_t>(bytes.data() - data.data());
        const std::uint64_t blockStart = (runStart + reached) & ~std::uint64_t{kHugePageBytes - 1};
        if (blockStart < runStart + *givenBack + kMappedPagesGivenBackBytes)
            return;
        giveBackBufferPages(bytes.data(), data.data() + blockStart);
        *givenBack = blockStart - runStart;
    }

    std::span<const std::uint8_t> data;
    const ObjectTable& table;
    bool mapped;
    std::uint64_t farthestObject = 0;
    std::uint64_t objectsGivenBack = 0;
    std::uint64_t offsetsGivenBack = 0;
};

// The kinds of object, as the high nibble of their marker.
enum Kind : std::uint8_t {
    dataKind = dataMarker >> 4,
    asciiKind = asciiMarker >> 4,
    utf16Kind = utf16Marker >> 4,
    uidKind = 0x8,
    arrayKind = arrayMarker >> 4,
    setKind = 0xC,
    dictionaryKind = dictionaryMarker >> 4,
};

// --- reading checks --------------------------------------------------------------------------------------

class StructureCheck {
public:
    StructureCheck(std::span<const std::uint8_t> data, Error* error, bool fileMapped)
        : data(data), error(error), passed(data, table, fileMapped) {}

    bool run(bool* keysHoldNul) {
        if (!table.read(data))
            return setError(error, propertyListReadError("The binary property list has a bad trailer or "
                                                         "offset table."));
        ByteCursor at;
        for (std::uint64_t i = 0; i < table.objectCount; ++i)
            if (!table.object(i, &at))
                return setError(
                    error, propertyListReadError("The binary property list has an object outside its data."));
        if (!walk())
            return false;
        if (keysHoldNul)
            *keysHoldNul = nulInKeys;
        return true;
    }

private:
    // The text or bytes an object holds, which the expanded tree copies once per reference.
    std::uint64_t contentBytes(std::uint64_t object) const {
        std::uint8_t marker = 0;
        std::uint64_t count = 0;
        ByteCursor at;
        const int kind = table.marker(object, &marker, &at) ? marker >> 4 : 0;
        if ((kind != dataKind && kind != asciiKind && kind != utf16Kind) ||
            !ObjectTable::count(marker, &at, &count))
            return 0;
        const std::uint64_t unitSize = kind == utf16Kind ? 2 : 1;
        return std::min(count, at.remaining() / unitSize) * unitSize;
    }

    // Every object lies whole before the offset table: its number, its count and its content. Text must
    // also be UTF-16 without lone surrogates, and a dictionary key must be text.
    bool isWholeObject(std::uint64_t object, bool isKey) {
        std::uint8_t marker = 0;
        ByteCursor at;
        if (!table.marker(object, &marker, &at))
            return false;
        const int kind = marker >> 4;
        std::span<const std::uint8_t> content;
        std::uint64_t count = 0;
        if (isKey && kind != asciiKind && kind != utf16Kind)
            return false;
        switch (kind) {
        case integerMarker >> 4:
        case realMarker >> 4:
        case dateMarker >> 4:
            return at.take(1, std::size_t{1} << (marker & 0xF), &content);
        case uidKind:
            return at.take((marker & 0xF) + 1, 1, &content);
        case dataKind:
            return ObjectTable::count(marker, &at, &count) && at.take(count, 1, &content);
        case asciiKind:
        case utf16Kind:
            break;
        default:
            return true; // a container's references are its children's to check
        }
        const bool wide = kind == utf16Kind;
        if (!ObjectTable::count(marker, &at, &count) || !at.take(count, wide ? 2 : 1, &content))
            return false;
        if (!wide) {
            nulInKeys |= isKey && std::find(content.begin(), content.end(), 0) != content.end();
            return true;
        }
        bool highSurrogate = false;
        for (std::size_t i = 0; i < content.size(); i += 2) {
            const unsigned unit = unsigned{content[i]} << 8 | content[i + 1];
            const bool high = unit >= 0xD800 && unit <= 0xDBFF;
            const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
            if ((low && !highSurrogate) || (highSurrogate && !low))
                return false;
            nulInKeys |= isKey && unit == 0;
            highSurrogate = high;
        }
        return !highSurrogate;
    }

    // Adds the children of a container object to out; false when its header or references run outside the
    // data.
    bool children(std::uint64_t object, std::vector<std::uint64_t>* out) {
        std::uint8_t marker = 0;
        ByteCursor at;
        if (!table.marker(object, &marker, &at))
            return false;
        const int kind = marker >> 4;
        if (kind != arrayKind && kind != setKind && kind != dictionaryKind)
            return true;
        std::uint64_t count = 0;
        std::span<const std::uint8_t> refs;
        const std::uint64_t perEntry = kind == dictionaryKind ? 2 : 1;
        if (!ObjectTable::count(marker, &at, &count) || !table.references(count, perEntry, &at, &refs))
            return false;
        for (std::uint64_t i = 0; i < count * perEntry; ++i) {
            const std::uint64_t child = table.reference(refs, i);
            if (child >= table.objectCount || (kind == dictionaryKind && i < count && !isWholeKey(child)))
                return false;
            out->push_back(child);
        }
        return true;
    }

    // isWholeObject for a dictionary's key, checked once for all the dictionaries that share it (a
    // drawing's keys are shared by tens of thousands).
    bool isWholeKey(std::uint64_t object) {
        if (keysChecked.empty())
            keysChecked.assign(static_cast<std::size_t>(table.objectCount), false);
        const auto at = static_cast<std::size_t>(object);
        if (keysChecked[at])
            return true;
        if (!isWholeObject(object, true))
            return false;
        keysChecked[at] = true;
        return true;
    }

    // Depth first, without recursion: no cycles, nesting within the readers' depth, and the bytes of
    // the expanded tree within the budget.
    bool walk() {
        enum : std::uint8_t { unvisited, open, done };
        ObjectTableVector<std::uint8_t> state(table.objectCount, unvisited);
        ObjectTableVector<std::uint32_t> height(table.objectCount, 0);
        ObjectTableVector<std::uint64_t> expanded(table.objectCount, 0);
        // The children of the open objects, innermost last, each object's from first up to end: one list
        // for them all, not one for each of a drawing's hundreds of thousands of objects.
        std::vector<std::uint64_t> pending;
        struct Frame {
            std::uint64_t object;
            std::size_t first;
            std::size_t next;
            std::size_t end;
        };
        std::vector<Frame> stack;
        auto push = [&](std::uint64_t object) -> bool {
            passed.passing(object);
            if (!isWholeObject(object, false))
                return setError(error,
                                propertyListReadError(
                                    "An object runs past the data or holds text that is not valid UTF-16."));
            const std::size_t first = pending.size();
            if (!children(object, &pending))
                return setError(error,
                                propertyListReadError("The binary property list has a malformed container."));
            state[object] = open;
            stack.push_back(Frame{object, first, first, pending.size()});
            if (stack.size() > static_cast<std::size_t>(PropertyListSerialization::kMaxDepth))
                return setError(error, propertyListReadError("The property list nests too deeply."));
            return true;
        };
        if (!push(table.top))
            return false;
        const std::uint64_t budget = std::max(kMinExpansionBytes, kExpansionPerByte * data.size());
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next < frame.end) {
                const std::uint64_t child = pending[frame.next++];
                if (state[child] == open)
                    return setError(error,
                                    propertyListReadError("The binary property list contains itself."));
                if (state[child] == unvisited && !push(child))
                    return false;
                continue;
            }
            std::uint32_t h = 0;
            std::uint64_t total = kExpandedObjectBytes + contentBytes(frame.object);
            for (std::size_t i = frame.first; i < frame.end; ++i) {
                const std::uint64_t child = pending[i];
                h = std::max(h, height[child] + 1);
                total = std::min(budget + 1, total + expanded[child]);
            }
            height[frame.object] = h;
            expanded[frame.object] = total;
            state[frame.object] = done;
            pending.resize(frame.first);
            stack.pop_back();
            if (total > budget)
                return setError(error, propertyListReadError("The binary property list expands too far."));
        }
        if (height[table.top] >= static_cast<std::uint32_t>(PropertyListSerialization::kMaxDepth))
            return setError(error, propertyListReadError("The property list nests too deeply."));
        return true;
    }

    std::span<const std::uint8_t> data;
    Error* error;
    ObjectTable table;
    PassedPages passed;
    bool nulInKeys = false;
    std::vector<bool> keysChecked;
};

// --- reading ---------------------------------------------------------------------------------------------

// Builds the values straight from data that passed the structure check, for the kinds every reader reads
// alike. Anything else (16-byte integers, sets, archive references, bytes beyond ASCII in single-byte
// text, repeated keys) answers false and is left to the full reader.
class PlainReader {
public:
    PlainReader(std::span<const std::uint8_t> data, bool fileMapped)
        : data(data), passed(data, table, fileMapped) {}

    bool read(PlistValue* value) {
        if (!table.read(data))
            return false;
        built.resize(static_cast<std::size_t>(table.objectCount));
        isBuilt.assign(static_cast<std::size_t>(table.objectCount), false);
        return readObject(table.top, value);
    }

private:
    // The writer keeps each equal key, number and small dictionary once and refers to it wherever it
    // stands (a key tens of thousands of times): each object is built once and shared after that.
    bool readObject(std::uint64_t object, PlistValue* out) {
        const auto at = static_cast<std::size_t>(object);
        if (at < isBuilt.size() && isBuilt[at]) {
            *out = built[at];
            return true;
        }
        passed.passing(object);
        if (!buildObject(object, out))
            return false;
        if (at < isBuilt.size()) {
            built[at] = *out;
            isBuilt[at] = true;
        }
        return true;
    }

    bool buildObject(std::uint64_t object, PlistValue* out) {
        std::uint8_t marker = 0;
        ByteCursor at;
        if (!table.marker(object, &marker, &at))
            return false;
        const int size = marker & 0xF;
        std::uint64_t bits = 0;
        switch (marker >> 4) {
        case 0x0:
            if (marker != falseMarker && marker != trueMarker)
                return false;
            *out = PlistValue::boolean(marker == trueMarker);
            return true;
        case integerMarker >> 4:
            // One, two and four bytes are unsigned, eight the two's complement of a signed number.
            if (size > 3 || !at.number(std::size_t{1} << size, &bits))
                return false;
            *out = PlistValue::integer(static_cast<std::int64_t>(bits));
            return true;
        case realMarker >> 4:
            if ((size != 2 && size != 3) || !at.number(std::size_t{1} << size, &bits))
                return false;
            *out = PlistValue::real(size == 3 ? std::bit_cast<double>(bits)
                                              : std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
            return true;
        case dateMarker >> 4:
            if (marker != dateMarker || !at.number(8, &bits))
                return false;
            *out = PlistValue::date({std::bit_cast<double>(bits)});
            return true;
        case dataKind: {
            std::uint64_t n = 0;
            std::span<const std::uint8_t> bytes;
            if (!ObjectTable::count(marker, &at, &n) || !at.take(n, 1, &bytes))
                return false;
            *out =
                PlistValue::data(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            return true;
        }
        case asciiKind:
        case utf16Kind: {
            // Plain text goes to the pool as it stands in the data, without a string of its own first.
            std::string_view plain;
            std::string text;
            if (!readText(marker, &at, &plain, &text))
                return false;
            *out = pool.string(marker >> 4 == asciiKind ? plain : std::string_view(text));
            return true;
        }
        case arrayKind:
        case dictionaryKind:
            return readContainer(marker, &at, out);
        default:
            return false;
        }
    }

    // ASCII text as it stands in the data (plain), or UTF-16 made into text (its surrogates paired, as the
    // check made sure); either may hold NUL characters.
    static bool readText(std::uint8_t marker, ByteCursor* at, std::string_view* plain, std::string* text) {
        const bool wide = marker >> 4 == utf16Kind;
        if (!wide && marker >> 4 != asciiKind)
            return false;
        std::uint64_t n = 0;
        std::span<const std::uint8_t> units;
        if (!ObjectTable::count(marker, at, &n) || !at->take(n, wide ? 2 : 1, &units))
            return false;
        if (!wide) {
            *plain = std::string_view(reinterpret_cast<const char*>(units.data()), units.size());
            return isAscii(*plain);
        }
        std::u16string wideText(static_cast<std::size_t>(n), u'\0');
        for (std::size_t i = 0; i < wideText.size(); ++i)
            wideText[i] = static_cast<char16_t>(unsigned{units[2 * i]} << 8 | units[2 * i + 1]);
        *text = utf8FromUtf16(wideText);
        return true;
    }

    // A key is text; as a value, it is built once however many dictionaries it stands in.
    bool readKey(std::uint64_t object, PlistValue* key) {
        std::uint8_t marker = 0;
        ByteCursor at;
        return table.marker(object, &marker, &at) && (marker >> 4 == asciiKind || marker >> 4 == utf16Kind) &&
               readObject(object, key) && key->isString();
    }

    bool readContainer(std::uint8_t marker, ByteCursor* at, PlistValue* out) {
        const bool isDictionary = marker >> 4 == dictionaryKind;
        std::uint64_t n = 0;
        std::span<const std::uint8_t> refs;
        if (!ObjectTable::count(marker, at, &n) || !table.references(n, isDictionary ? 2 : 1, at, &refs))
            return false;
        if (!isDictionary) {
            PlistArray items(static_cast<std::size_t>(n));
            for (std::uint64_t i = 0; i < n; ++i)
                if (!readObject(table.reference(refs, i), &items[i]))
                    return false;
            *out = pool.intern(PlistValue::array(std::move(items)));
            return true;
        }
        if (n <= kGatheredEntries)
            return readSmallDictionary(refs, n, out);
        PlistDictionary entries;
        entries.reserve(static_cast<std::size_t>(n));
        for (std::uint64_t i = 0; i < n; ++i) {
            PlistValue key;
            PlistValue item;
            if (!readKey(table.reference(refs, i), &key) || !readObject(table.reference(refs, n + i), &item))
                return false;
            // A repeated key replaces rather than adds: the dictionary does not grow.
            entries.set(pool.key(*key.asString()), std::move(item));
            if (entries.size() != i + 1)
                return false;
        }
        *out = pool.intern(PlistValue::dictionary(std::move(entries)));
        return true;
    }

    // The writer shares equal scalars but writes each dictionary out, so a drawing's points and colours
    // come again and again. A small one's entries are gathered on the reader's own stack of entries (a
    // nested dictionary's above its parent's, gone again before the parent reads on), so that one the pool
    // keeps already is handed out without being made. The keys are views of the key strings built, which
    // the reader holds until it is done.
    bool readSmallDictionary(std::span<const std::uint8_t> refs, std::uint64_t n, PlistValue* out) {
        const std::size_t first = entriesRead.size();
        const auto gathered = [&] {
            for (std::uint64_t i = 0; i < n; ++i) {
                PlistValue key;
                PlistValue item;
                if (!readKey(table.reference(refs, i), &key) ||
                    !readObject(table.reference(refs, n + i), &item))
                    return false;
                const std::string_view text = *key.asString();
                // A repeated key is refused, as in a large dictionary.
                for (std::size_t j = first; j < entriesRead.size(); ++j)
                    if (entriesRead[j].first == text)
                        return false;
                entriesRead.emplace_back(text, std::move(item));
            }
            return true;
        };
        const bool read = gathered();
        if (read)
            *out = pool.dictionary(entriesRead, first);
        entriesRead.resize(first);
        return read;
    }

    // Dictionaries up to this size are gathered before they are made.
    static constexpr std::uint64_t kGatheredEntries = 16;

    std::span<const std::uint8_t> data;
    ObjectTable table;
    PassedPages passed;
    PlistValuePool pool;
    // The entries of the small dictionaries being read, innermost last.
    PlistValuePool::EntriesRead entriesRead;
    ObjectTableVector<PlistValue> built;
    ObjectTableVector<bool> isBuilt;
};

// --- writing ---------------------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(Error* error) : error(error) {}

    bool write(const PlistValue& value, PlistData* data) {
        std::uint64_t top = 0;
        return flatten(value, 0, &top) && layOut(top, data);
    }

    // As write for the dictionary holding one more entry, key with the array of the items made, flattened
    // as flatten would: the dictionary's entries, the key, then the array and its items in order.
    bool writeWithItemsMade(const PlistValue& dictionary, std::string_view key, std::size_t count,
                            const ItemsMaker& make, PlistData* data) {
        const PlistDictionary* entries = dictionary.asDictionary();
        if (!entries)
            return setError(error,
                            propertyListWriteError("A list made as it is written is not a dictionary."));
        const std::uint64_t top = openContainer(dictionaryMarker, entries->size() + 1);
        const std::size_t from = pending.size();
        for (const auto& [entryKey, item] : *entries)
            if (!flattenEntry(entryKey, item, 1))
                return false;
        if (!checkText(key))
            return false;
        pending.push_back(narrow(stringScalar(key)));
        const std::uint64_t array = openContainer(arrayMarker, count);
        const std::size_t itemsFrom = pending.size();
        bool itemFailed = false;
        const bool made = writeItemsMadeInBatches(count, make, [&](const PlistValue& item) {
            std::uint64_t child = 0;
            itemFailed = !flatten(item, 2, &child);
            if (!itemFailed)
                pending.push_back(narrow(child));
            return !itemFailed;
        });
        if (itemFailed)
            return false;
        if (!made)
            return setError(
                error, propertyListWriteError("A list made as it was written has another count of items."));
        closeContainer(array, itemsFrom, false);
        pending.push_back(narrow(array));
        closeContainer(top, from, true);
        return layOut(top, data);
    }

private:
    // The flattened objects laid out into data, top the top object.
    bool layOut(std::uint64_t top, PlistData* data) {
        const std::size_t refSize = widthFor(objects.size() - 1);
        const std::uint64_t tableOffset = kMagic.size() + heads.size() + refs.size() * refSize;
        if (tableOffset > storedFileLimit())
            return setError(error, propertyListWriteError("The property list is too large."));
        const std::size_t offsetSize = widthFor(tableOffset);
        const std::uint64_t total = tableOffset + objects.size() * offsetSize + kTrailerSize;
        if (total > storedFileLimit())
            return setError(error, propertyListWriteError("The property list is too large."));
        if (!data)
            return true;
        // Laid out once into a buffer of its final size: the objects in order, each head followed by its
        // references, then the table of where each starts and the trailer.
        data->resize(static_cast<std::size_t>(total));
        std::uint8_t* at = data->data();
        const auto put = [&at](std::uint64_t v, std::size_t n) {
            for (std::size_t i = n; i-- > 0;)
                *at++ = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
        };
        std::memcpy(at, kMagic.data(), kMagic.size());
        at += kMagic.size();
        std::uint8_t* const table = data->data() + tableOffset;
        std::uint8_t* entry = table;
        for (const Object& object : objects) {
            const auto offset = static_cast<std::uint64_t>(at - data->data());
            for (std::size_t i = offsetSize; i-- > 0;)
                *entry++ = static_cast<std::uint8_t>((offset >> (8 * i)) & 0xFF);
            std::memcpy(at, heads.data() + object.headAt, object.headLength);
            at += object.headLength;
            for (std::size_t i = 0; i < object.refCount; ++i)
                put(refs[object.refsAt + i], refSize);
        }
        at = entry;
        std::memset(at, 0, 6);
        at += 6;
        *at++ = static_cast<std::uint8_t>(offsetSize);
        *at++ = static_cast<std::uint8_t>(refSize);
        put(objects.size(), 8);
        put(top, 8);
        put(tableOffset, 8);
        return true;
    }

    // One object: where its marker, count and content lie among the heads, and for a container where its
    // references lie among the references. A layer's file makes hundreds of thousands of these, so they are
    // kept in 32 bits: the heads and the references are each below the stored file limit (flatten stops
    // once either passes it), and so are the numbers of objects and references.
    struct Object {
        std::uint32_t headAt = 0, headLength = 0;
        std::uint32_t refsAt = 0, refCount = 0;
    };
    using ObjectIndex = std::uint32_t;

    static ObjectIndex narrow(std::size_t n) { return static_cast<ObjectIndex>(n); }

    bool withinLimit() {
        if (heads.size() > storedFileLimit() || refs.size() > storedFileLimit())
            return setError(error, propertyListWriteError("The property list is too large."));
        return true;
    }

    std::string_view headOf(std::uint64_t index) const {
        const Object& object = objects[index];
        return std::string_view(heads).substr(object.headAt, object.headLength);
    }

    void appendHeader(std::uint8_t marker, std::uint64_t count) {
        if (count < kCountFollows) {
            heads += static_cast<char>(marker | count);
            return;
        }
        heads += static_cast<char>(marker | kCountFollows);
        const std::size_t width = widthFor(count);
        heads += static_cast<char>(integerMarker | std::countr_zero(width));
        appendBigEndian(heads, count, width);
    }

    void appendInteger(std::int64_t i) {
        // Unsigned in 1, 2 or 4 bytes; eight bytes are signed.
        const auto u = static_cast<std::uint64_t>(i);
        const std::size_t width = i < 0 ? 8 : widthFor(u);
        heads += static_cast<char>(integerMarker | std::countr_zero(width));
        appendBigEndian(heads, u, width);
    }

    void appendNumber(std::uint8_t marker, double d) {
        heads += static_cast<char>(marker);
        appendBigEndian(heads, std::bit_cast<std::uint64_t>(d), 8);
    }

    // ASCII text without NUL as bytes; anything else as UTF-16, which libplist reads back whole.
    void appendString(std::string_view s) {
        if (isAscii(s) && s.find('\0') == std::string_view::npos) {
            appendHeader(asciiMarker, s.size());
            heads += s;
            return;
        }
        const std::u16string units = utf16FromUtf8(s);
        appendHeader(utf16Marker, units.size());
        for (char16_t unit : units)
            appendBigEndian(heads, unit, 2);
    }

    bool checkText(std::string_view s) {
        if (!isValidUtf8(s))
            return setError(error, propertyListWriteError("A string is not valid UTF-8."));
        return true;
    }

    // The scalar whose head was appended from start on: the earlier object with the same head when it is
    // small enough to share, else a new object.
    std::uint64_t scalar(std::size_t start) {
        const std::size_t length = heads.size() - start;
        objects.push_back({narrow(start), narrow(length), 0, 0});
        const std::uint64_t index = objects.size() - 1;
        if (length <= kMaxSharedObjectBytes) {
            const std::uint64_t earlier = sharedObject(index);
            if (earlier != index) {
                objects.pop_back();
                heads.resize(start);
                return earlier;
            }
        }
        return index;
    }

    // Small scalars are written once and shared. An open table of object numbers (plus one; 0 is an empty
    // slot) and their heads' hashes, at most half full: the earlier object with the same head, or index
    // itself, entered as new.
    std::uint64_t sharedObject(std::uint64_t index) {
        if ((sharedCount + 1) * 2 > sharedSlots.size())
            growSharedTable();
        const std::string_view head = headOf(index);
        const std::size_t hash = textHash(head);
        const std::size_t mask = sharedSlots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            if (sharedSlots[slot] == 0) {
                sharedSlots[slot] = narrow(index + 1);
                sharedHashes[slot] = hash;
                ++sharedCount;
                return index;
            }
            if (sharedHashes[slot] == hash && headOf(sharedSlots[slot] - 1) == head)
                return sharedSlots[slot] - 1;
        }
    }

    void growSharedTable() {
        std::vector<ObjectIndex> slots(std::max<std::size_t>(1024, sharedSlots.size() * 2), 0);
        std::vector<std::size_t> hashes(slots.size(), 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = 0; i < sharedSlots.size(); ++i) {
            if (sharedSlots[i] == 0)
                continue;
            std::size_t slot = sharedHashes[i] & mask;
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = sharedSlots[i];
            hashes[slot] = sharedHashes[i];
        }
        sharedSlots = std::move(slots);
        sharedHashes = std::move(hashes);
    }

    std::uint64_t stringScalar(std::string_view s) {
        const std::size_t start = heads.size();
        appendString(s);
        return scalar(start);
    }

    // A container's object, its head written; its references follow once its children are flattened.
    std::uint64_t openContainer(std::uint8_t marker, std::size_t count) {
        const std::size_t start = heads.size();
        appendHeader(marker, count);
        objects.push_back({narrow(start), narrow(heads.size() - start), 0, 0});
        return objects.size() - 1;
    }

    // The references gathered on the pending stack from `from` on become the container's; a dictionary's
    // were gathered key, value, key, value and are stored keys first.
    void closeContainer(std::uint64_t index, std::size_t from, bool pairs) {
        Object& object = objects[index];
        object.refsAt = narrow(refs.size());
        object.refCount = narrow(pending.size() - from);
        if (pairs) {
            for (std::size_t i = from; i < pending.size(); i += 2)
                refs.push_back(pending[i]);
            for (std::size_t i = from + 1; i < pending.size(); i += 2)
                refs.push_back(pending[i]);
        } else {
            refs.insert(refs.end(), pending.begin() + static_cast<std::ptrdiff_t>(from), pending.end());
        }
        pending.resize(from);
    }

    // A dictionary's entry onto the pending stack: its key, then its value at depth.
    bool flattenEntry(std::string_view key, const PlistValue& item, int depth) {
        if (!checkText(key))
            return false;
        pending.push_back(narrow(stringScalar(key)));
        std::uint64_t child = 0;
        if (!flatten(item, depth, &child))
            return false;
        pending.push_back(narrow(child));
        return true;
    }

    bool flatten(const PlistValue& value, int depth, std::uint64_t* index) {
        if (depth > PropertyListSerialization::kMaxDepth)
            return setError(error, propertyListWriteError("The property list nests too deeply."));
        if (!withinLimit())
            return false;
        const std::size_t start = heads.size();
        switch (value.type()) {
        case PlistValue::Type::null:
            return setError(error, propertyListWriteError("A property list cannot hold an empty value."));
        case PlistValue::Type::boolean:
            heads += static_cast<char>(*value.asBoolean() ? trueMarker : falseMarker);
            *index = scalar(start);
            return true;
        case PlistValue::Type::integer:
            appendInteger(*value.asInteger());
            *index = scalar(start);
            return true;
        case PlistValue::Type::real:
            appendNumber(realMarker, *value.asReal());
            *index = scalar(start);
            return true;
        case PlistValue::Type::date:
            appendNumber(dateMarker, value.asDate()->secondsSinceReferenceDate);
            *index = scalar(start);
            return true;
        case PlistValue::Type::string:
            if (!checkText(*value.asString()))
                return false;
            *index = stringScalar(*value.asString());
            return true;
        case PlistValue::Type::data: {
            const PlistData& bytes = *value.asData();
            appendHeader(dataMarker, bytes.size());
            heads.append(bytes.begin(), bytes.end());
            *index = scalar(start);
            return true;
        }
        case PlistValue::Type::array: {
            const PlistArray& items = *value.asArray();
            *index = openContainer(arrayMarker, items.size());
            const std::size_t from = pending.size();
            for (const PlistValue& item : items) {
                std::uint64_t child = 0;
                if (!flatten(item, depth + 1, &child))
                    return false;
                pending.push_back(narrow(child));
            }
            closeContainer(*index, from, false);
            return true;
        }
        case PlistValue::Type::dictionary: {
            const PlistDictionary& entries = *value.asDictionary();
            *index = openContainer(dictionaryMarker, entries.size());
            const std::size_t from = pending.size();
            for (const auto& [key, item] : entries)
                if (!flattenEntry(key, item, depth + 1))
                    return false;
            closeContainer(*index, from, true);
            return true;
        }
        }
        return false;
    }

    Error* error;
    std::string heads;
    std::vector<ObjectIndex> refs;
    std::vector<ObjectIndex> pending;
    std::vector<Object> objects;
    std::vector<ObjectIndex> sharedSlots;
    std::vector<std::size_t> sharedHashes;
    std::size_t sharedCount = 0;
};

} // namespace

Ref<const ErrorInfo> propertyListReadError(std::string_view reason) {
    return ErrorInfo::platform(PlatformErrorCode::propertyListRead, "The property list could not be read.",
                               reason);
}

Ref<const ErrorInfo> propertyListWriteError(std::string_view reason) {
    return ErrorInfo::platform(PlatformErrorCode::propertyListWrite,
                               "The property list could not be written.", reason);
}

bool checkBinaryPropertyList(std::span<const std::uint8_t> data, Ref<const ErrorInfo>* error,
                             bool* keysHoldNul, bool fileMapped) {
    return StructureCheck(data, error, fileMapped).run(keysHoldNul);
}

bool readPlainBinaryPropertyList(std::span<const std::uint8_t> data, PlistValue* value, bool fileMapped) {
    PlistValue result;
    if (!PlainReader(data, fileMapped).read(&result))
        return false;
    *value = std::move(result);
    return true;
}

bool writeBinaryPropertyList(const PlistValue& value, PlistData* data, Ref<const ErrorInfo>* error) {
    return Writer(error).write(value, data);
}

bool writeBinaryPropertyListWithItemsMade(const PlistValue& dictionary, std::string_view key,
                                          std::size_t count, const ItemsMaker& make, PlistData* data,
                                          Ref<const ErrorInfo>* error) {
    return Writer(error).writeWithItemsMade(dictionary, key, count, make, data);
}

bool binaryPropertyListDate(std::span<const std::uint8_t> data, double* seconds) {
    ObjectTable table;
    std::uint8_t marker = 0;
    ByteCursor at;
    std::uint64_t bits = 0;
    if (!table.read(data) || !table.marker(table.top, &marker, &at) || marker != dateMarker ||
        !at.number(8, &bits))
        return false;
    *seconds = std::bit_cast<double>(bits);
    return true;
}

} // namespace platform
