/*
 * Holds property-list values, their dictionary and its keys, and reads numbers out of text.
 * Strings, data and containers live in counted nodes that copies share, while numbers, booleans
 * and dates sit in the value itself. Changing a container first gives the value a node of its own,
 * so its other copies keep their content. A dictionary keeps its entries in a vector in the order
 * they were added and, once it outgrows a plain scan, a hash table of their positions, which has
 * to be rebuilt when positions shift.
 */
#include "platform/PlistValue.h"

#include "platform/TextHash.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace platform {

// The shared storage of strings, data and containers: a count of owners ahead of the content, one block
// each. The count is atomic because values read on one thread are shared with another.
struct PlistValue::Node {
    // Starts at one for the value that creates the node, so the factories below never call
    // retain(). The struct has no virtual destructor: a node must be deleted as its real type.
    std::atomic<std::uint32_t> owners{1};
};
struct PlistValue::StringNode : Node {
    explicit StringNode(std::string text) : text(std::move(text)) {}
    std::string text;
};
struct PlistValue::DataNode : Node {
    explicit DataNode(PlistData bytes) : bytes(std::move(bytes)) {}
    PlistData bytes;
};
struct PlistValue::ArrayNode : Node {
    explicit ArrayNode(PlistArray items) : items(std::move(items)) {}
    PlistArray items;
};
struct PlistValue::DictionaryNode : Node {
    explicit DictionaryNode(PlistDictionary entries) : entries(std::move(entries)) {}
    PlistDictionary entries;
};

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
// Unlike std::isdigit this takes any char, negative ones included, and does not depend on the
// locale.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimals of up to this many digits are read exactly by one division (see stringDoubleValue).
constexpr std::size_t kMostQuickDigits = 15;
// 10^0 to 10^22: every one of them is exactly a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Drops the fraction and clamps to the range: 2.9 gives 2, -2.9 gives -2 and 1e19 the largest
// integer. The tests come before the cast because converting a double that is out of range, or not
// a number, is undefined.
std::int64_t saturatingTruncate(double d) {
    if (std::isnan(d))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (d >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

} // namespace

// Reads the longest number at the front and ignores what follows: "12.5pt" gives 12.5, and text
// without a leading number gives 0. It works in two passes, first finding where the number ends,
// then converting that stretch.
double stringDoubleValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The sign stays outside the stretch to convert, since std::from_chars accepts no plus sign;
    // it is applied to the result.
    std::size_t start = i;
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    // The digits as one integer, which wraps past 19 digits but is used only for few.
    std::uint64_t mantissa = 0;
    while (i < text.size() && isDigit(text[i])) {
        mantissa = 10 * mantissa + static_cast<std::uint64_t>(text[i] - '0');
        ++i, ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            mantissa = 10 * mantissa + static_cast<std::uint64_t>(text[i] - '0');
            // Digits after the point extend the same integer and are counted apart. "12.50" ends
            // with mantissa 1250, digits 4 and fractionDigits 2, which the quick path turns into
            // 1250 / 100 = 12.5.
            ++i, ++digits, ++fractionDigits;
        }
    }
    // A lone sign or point ends here, so the conversion below has at least one digit to work on.
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it ("1e" reads as 1).
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // j looks ahead while i stays before the letter, so an "e" without digits is left out of
        // the number.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
            exponent = true;
        }
    }
    // The plain decimals a drawing stores by the hundred thousand: up to 15 digits are exactly a double, as
    // is the power of ten, so their one division rounds the true value once, as a full reading does.
    if (!exponent && digits <= kMostQuickDigits) {
        // fractionDigits is at most digits, hence at most 15, and stays inside the table, which
        // ends at 22.
        const double quick = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
        return negative ? -quick : quick;
    }
    double value = 0;
    // std::from_chars ignores the locale, so the point is the decimal sign everywhere.
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the exponent's sign, as strtod does.
        std::size_t e = text.find_first_of("eE", start);
        bool tiny = e != std::string_view::npos && e < i && e + 1 < i && text[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

// Reads blanks, a sign and digits, and stops at the first other character: "12.9" gives 12 and
// "1e3" gives 1. Numbers too large for 64 bits become the nearest limit.
std::int64_t stringIntegerValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulate negatively so the most negative value fits.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        int digit = text[i] - '0';
        // Tells before multiplying whether the next step would pass the minimum, as signed
        // overflow is undefined. With value at -922337203685477580, a digit 8 gives the bound
        // -922337203685477580 and just fits, while a digit 9 gives -922337203685477579 and
        // overflows. The flag then decides the result, whatever digits follow.
        if (value < (kMin + digit) / 10) {
            overflow = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (overflow)
        return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    if (negative)
        return value;
    // 9223372036854775808 without a minus sign ends at kMin, which has no positive counterpart, so
    // it saturates instead of being negated.
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

// One character decides, after blanks, a sign and leading zeros: "YES", "true" and "-007" are
// true, while "no", "000" and "0.5" are false.
bool stringBoolValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i >= text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// PlistValue

PlistValue::PlistValue(const PlistValue& other) : kind(other.kind), scalar(other.scalar) {
    // Runs after kind and scalar are copied, because it reads them from this value to find the
    // node.
    retain();
}

PlistValue::PlistValue(PlistValue&& other) noexcept : kind(other.kind), scalar(other.scalar) {
    // The reference moves over without touching the count. The source must turn null, or its
    // destructor would give up a reference it no longer has.
    other.kind = Type::null;
    other.scalar.integerNumber = 0;
}

PlistValue& PlistValue::operator=(const PlistValue& other) {
    if (this != &other) {
        other.retain();
        release();
        kind = other.kind;
        scalar = other.scalar;
    }
    return *this;
}

PlistValue& PlistValue::operator=(PlistValue&& other) noexcept {
    if (this != &other) {
        release();
        kind = other.kind;
        scalar = other.scalar;
        other.kind = Type::null;
        other.scalar.integerNumber = 0;
    }
    return *this;
}

PlistValue::~PlistValue() {
    release();
}

void PlistValue::retain() const {
    // Relaxed order is enough: the value being copied already holds a reference, so the node
    // cannot go away meanwhile.
    if (hasNode())
        scalar.node->owners.fetch_add(1, std::memory_order_relaxed);
}

// Gives up this value's reference and deletes the node with the last one. kind and scalar keep
// their old contents, so a caller that goes on using the value must overwrite them.
void PlistValue::release() {
    if (!hasNode())
        return;
    // The only owner needs no locked decrement: no other can take a reference meanwhile. Most of a freed
    // tree's nodes have one owner.
    if (scalar.node->owners.load(std::memory_order_acquire) != 1 &&
        scalar.node->owners.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // The cast picks the destructor to run. Deleting a container destroys its elements, which
    // release their own nodes in turn.
    switch (kind) {
    case Type::string:
        delete static_cast<StringNode*>(scalar.node);
        break;
    case Type::data:
        delete static_cast<DataNode*>(scalar.node);
        break;
    case Type::array:
        delete static_cast<ArrayNode*>(scalar.node);
        break;
    case Type::dictionary:
        delete static_cast<DictionaryNode*>(scalar.node);
        break;
    default:
        break;
    }
}

// Returns a node that this value alone owns, copying a shared one first. It may be called only on
// an array or a dictionary: any kind but array is taken for a dictionary.
PlistValue::Node* PlistValue::ownNode() {
    if (scalar.node->owners.load(std::memory_order_acquire) == 1)
        return scalar.node;
    // The copy is made before the old reference is given up, so a failed allocation leaves the
    // value as it was. It is one level deep: nested containers only gain an owner and are copied
    // when they are changed themselves.
    Node* copy = nullptr;
    if (kind == Type::array)
        copy = new ArrayNode(static_cast<const ArrayNode*>(scalar.node)->items);
    else
        copy = new DictionaryNode(static_cast<const DictionaryNode*>(scalar.node)->entries);
    release();
    scalar.node = copy;
    return copy;
}

PlistValue PlistValue::string(std::string_view s) {
    return string(std::string(s));
}

PlistValue PlistValue::string(std::string&& s) {
    PlistValue v;
    v.kind = Type::string;
    v.scalar.node = new StringNode(std::move(s));
    return v;
}

PlistValue PlistValue::integer(std::int64_t i) {
    PlistValue v;
    v.kind = Type::integer;
    v.scalar.integerNumber = i;
    return v;
}

PlistValue PlistValue::real(double d) {
    PlistValue v;
    v.kind = Type::real;
    v.scalar.realNumber = d;
    return v;
}

PlistValue PlistValue::boolean(bool b) {
    PlistValue v;
    v.kind = Type::boolean;
    v.scalar.flag = b;
    return v;
}

PlistValue PlistValue::data(PlistData bytes) {
    PlistValue v;
    v.kind = Type::data;
    v.scalar.node = new DataNode(std::move(bytes));
    return v;
}

PlistValue PlistValue::data(std::string_view bytes) {
    return data(PlistData(bytes.begin(), bytes.end()));
}

// The seconds go into realNumber, the field reals use too; only kind tells a date from a real.
PlistValue PlistValue::date(PlistDate d) {
    PlistValue v;
    v.kind = Type::date;
    v.scalar.realNumber = d.secondsSinceReferenceDate;
    return v;
}

PlistValue PlistValue::array() {
    return array(PlistArray());
}

PlistValue PlistValue::array(PlistArray items) {
    PlistValue v;
    v.kind = Type::array;
    v.scalar.node = new ArrayNode(std::move(items));
    return v;
}

PlistValue PlistValue::dictionary() {
    return dictionary(PlistDictionary());
}

PlistValue PlistValue::dictionary(PlistDictionary entries) {
    PlistValue v;
    v.kind = Type::dictionary;
    v.scalar.node = new DictionaryNode(std::move(entries));
    return v;
}

// The one null that failed lookups refer to. Being static, it lets operator[] and at() return a
// reference even when there is nothing to refer to.
const PlistValue& PlistValue::null() {
    static const PlistValue none;
    return none;
}

// This accessor and the other as... ones answer for the exact type and never convert: an integer 3
// gives nothing from asReal(), while doubleValue() gives 3.0. The pointers lead into the node and
// last no longer than it does.
const std::string* PlistValue::asString() const {
    return kind == Type::string ? &static_cast<const StringNode*>(scalar.node)->text : nullptr;
}

const PlistData* PlistValue::asData() const {
    return kind == Type::data ? &static_cast<const DataNode*>(scalar.node)->bytes : nullptr;
}

const PlistArray* PlistValue::asArray() const {
    return kind == Type::array ? &static_cast<const ArrayNode*>(scalar.node)->items : nullptr;
}

const PlistDictionary* PlistValue::asDictionary() const {
    return kind == Type::dictionary ? &static_cast<const DictionaryNode*>(scalar.node)->entries : nullptr;
}

std::optional<std::int64_t> PlistValue::asInteger() const {
    if (kind != Type::integer)
        return std::nullopt;
    return scalar.integerNumber;
}

std::optional<double> PlistValue::asReal() const {
    if (kind != Type::real)
        return std::nullopt;
    return scalar.realNumber;
}

std::optional<bool> PlistValue::asBoolean() const {
    if (kind != Type::boolean)
        return std::nullopt;
    return scalar.flag;
}

std::optional<PlistDate> PlistValue::asDate() const {
    if (kind != Type::date)
        return std::nullopt;
    return PlistDate{scalar.realNumber};
}

// The view borrows the node's text, so it must not outlive the last value that shares the node.
// Other types give an empty view; numbers are not written out.
std::string_view PlistValue::stringValue() const {
    const std::string* s = asString();
    return s ? std::string_view(*s) : std::string_view();
}

// Converts what has a number in it, strings through their leading number. Null, data, dates and
// containers give 0, so a caller who must tell these from a real zero has to check the type.
double PlistValue::doubleValue() const {
    switch (kind) {
    case Type::integer:
        return static_cast<double>(scalar.integerNumber);
    case Type::real:
        return scalar.realNumber;
    case Type::boolean:
        return scalar.flag ? 1 : 0;
    case Type::string:
        return stringDoubleValue(*asString());
    default:
        return 0;
    }
}

std::int64_t PlistValue::integerValue() const {
    switch (kind) {
    case Type::integer:
        return scalar.integerNumber;
    case Type::real:
        return saturatingTruncate(scalar.realNumber);
    case Type::boolean:
        return scalar.flag ? 1 : 0;
    // Strings are read as integers directly, not by way of a double, which would lose digits
    // beyond 2^53.
    case Type::string:
        return stringIntegerValue(*asString());
    default:
        return 0;
    }
}

// Does not always agree with integerValue(): a real 0.5 is true here but truncates to 0 there, and
// the string "YES" is true but reads as 0.
bool PlistValue::boolValue() const {
    switch (kind) {
    case Type::integer:
        return scalar.integerNumber != 0;
    case Type::real:
        return scalar.realNumber != 0;
    case Type::boolean:
        return scalar.flag;
    case Type::string:
        return stringBoolValue(*asString());
    default:
        return false;
    }
}

// A missing key, or a value that is no dictionary, gives the shared null. Lookups can therefore be
// chained: value["a"]["b"] is null when either step fails. The reference points into the
// dictionary and may dangle once that is changed.
const PlistValue& PlistValue::operator[](std::string_view key) const {
    const PlistDictionary* d = asDictionary();
    const PlistValue* found = d ? d->find(key) : nullptr;
    return found ? *found : null();
}

const PlistValue& PlistValue::at(std::size_t index) const {
    const PlistArray* a = asArray();
    return a && index < a->size() ? (*a)[index] : null();
}

// Counts the elements of containers only; a string or data gives 0 whatever its length.
std::size_t PlistValue::count() const {
    if (const PlistArray* a = asArray())
        return a->size();
    if (const PlistDictionary* d = asDictionary())
        return d->size();
    return 0;
}

// The pointer leads into a node owned by this value alone at the time of the call. Fetch it again
// after copying the value, as writes through an old pointer would show in the copy too.
PlistDictionary* PlistValue::mutableDictionary() {
    if (kind != Type::dictionary)
        return nullptr;
    return &static_cast<DictionaryNode*>(ownNode())->entries;
}

PlistArray* PlistValue::mutableArray() {
    if (kind != Type::array)
        return nullptr;
    return &static_cast<ArrayNode*>(ownNode())->items;
}

// Does nothing unless the value already is a dictionary; a null value does not turn into one.
void PlistValue::set(PlistKey key, PlistValue value) {
    if (PlistDictionary* d = mutableDictionary())
        d->set(std::move(key), std::move(value));
}

// Taking the argument by value makes appending an array to itself work: the argument is a second
// owner, so mutableArray() copies the node and the array ends up holding its former content rather
// than itself.
void PlistValue::append(PlistValue value) {
    if (PlistArray* a = mutableArray())
        a->push_back(std::move(value));
}

// Types must match first, so an integer 1 and a real 1.0 differ.
bool operator==(const PlistValue& a, const PlistValue& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case PlistValue::Type::null:
        return true;
    case PlistValue::Type::integer:
        return a.scalar.integerNumber == b.scalar.integerNumber;
    case PlistValue::Type::real:
    case PlistValue::Type::date:
        return a.scalar.realNumber == b.scalar.realNumber;
    case PlistValue::Type::boolean:
        return a.scalar.flag == b.scalar.flag;
    case PlistValue::Type::string:
        // Values that share a node are equal without looking inside. The same shortcut below
        // spares walking whole trees, and it means that an array holding a NaN equals its own copy
        // but not an array built separately.
        return a.scalar.node == b.scalar.node || *a.asString() == *b.asString();
    case PlistValue::Type::data:
        return a.scalar.node == b.scalar.node || *a.asData() == *b.asData();
    case PlistValue::Type::array:
        return a.scalar.node == b.scalar.node || *a.asArray() == *b.asArray();
    case PlistValue::Type::dictionary:
        return a.scalar.node == b.scalar.node || *a.asDictionary() == *b.asDictionary();
    }
    return false;
}

// PlistKey

// The count of owners ahead of the text, in one block.
struct PlistKey::Shared {
    std::atomic<std::uint32_t> owners{1};
    // The text begins right behind the header; characters need no alignment, so no padding is
    // called for.
    char* text() { return reinterpret_cast<char*>(this + 1); }
};

// Stores short text in the key itself and longer text in a counted block. Only size() bytes are
// copied, with no terminator, so the text must be read together with its size.
PlistKey::PlistKey(std::string_view text) : size_(static_cast<std::uint32_t>(text.size())) {
    if (text.size() <= kInside) {
        form_ = Form::inside;
        std::memcpy(inside_, text.data(), text.size());
        return;
    }
    form_ = Form::shared;
    // Header and text share one allocation. As the header is built by placement new, release() has
    // to destroy it and free the block by hand.
    void* block = ::operator new(sizeof(Shared) + text.size());
    far_.shared = new (block) Shared;
    std::memcpy(far_.shared->text(), text.data(), text.size());
    far_.text = far_.shared->text();
}

// Long text is pointed at rather than copied, so it must outlive the key and each copy made of it,
// as a string literal does. Short text is copied as usual.
PlistKey PlistKey::constant(std::string_view text) {
    if (text.size() <= kInside)
        return PlistKey(text);
    PlistKey key;
    key.form_ = Form::lasting;
    key.size_ = static_cast<std::uint32_t>(text.size());
    key.far_.text = text.data();
    key.far_.shared = nullptr;
    return key;
}

PlistKey::PlistKey(const PlistKey& other) : size_(other.size_), form_(other.form_) {
    // The bytes of inside_ also carry the far_ pointers, so one copy serves each form. A shared
    // block then needs its count raised.
    std::memcpy(inside_, other.inside_, kInside);
    if (form_ == Form::shared)
        far_.shared->owners.fetch_add(1, std::memory_order_relaxed);
}

PlistKey::PlistKey(PlistKey&& other) noexcept : size_(other.size_), form_(other.form_) {
    std::memcpy(inside_, other.inside_, kInside);
    // Leaves the source as an empty key kept inside, so its destructor does not give up the
    // reference that has moved here.
    other.form_ = Form::inside;
    other.size_ = 0;
}

PlistKey& PlistKey::operator=(const PlistKey& other) {
    if (this != &other) {
        // The copy takes its reference before the old text is released, and the move then hands it
        // over.
        PlistKey copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PlistKey& PlistKey::operator=(PlistKey&& other) noexcept {
    if (this != &other) {
        release();
        std::memcpy(inside_, other.inside_, kInside);
        size_ = other.size_;
        form_ = other.form_;
        other.form_ = Form::inside;
        other.size_ = 0;
    }
    return *this;
}

// Only a shared block is counted and freed; lasting text belongs to someone else. The key is empty
// afterwards, so a second call finds nothing to release.
void PlistKey::release() {
    if (form_ == Form::shared && far_.shared->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        far_.shared->~Shared();
        ::operator delete(static_cast<void*>(far_.shared));
    }
    form_ = Form::inside;
    size_ = 0;
}

// PlistDictionary

namespace {
// Dictionaries up to this size are scanned rather than indexed: a graphic's dictionary holds a dozen or so
// entries, and drawings hold tens of thousands of them, each of whose keys an index would copy.
constexpr std::size_t kScannedEntries = 16;
constexpr std::size_t kFirstCapacity = 4;
} // namespace

// Goes through set(), so when a key is listed twice the later value wins and keeps the place of
// the first.
PlistDictionary::PlistDictionary(std::initializer_list<Entry> list) {
    entries.reserve(list.size());
    for (const Entry& e : list)
        set(e.first, e.second);
}

// The index is rebuilt rather than copied; for a small dictionary that amounts to having none.
PlistDictionary::PlistDictionary(const PlistDictionary& other) : entries(other.entries) {
    reindex();
}

PlistDictionary& PlistDictionary::operator=(const PlistDictionary& other) {
    if (this != &other) {
        entries = other.entries;
        reindex();
    }
    return *this;
}

PlistDictionary::~PlistDictionary() = default;

namespace {

// Whether an entry's key is key: keys of one length mostly differ in their first byte already, which is
// compared before the rest.
bool isKey(const PlistKey& entryKey, std::string_view key) {
    if (entryKey.size() != key.size())
        return false;
    const char* const text = entryKey.data();
    // The empty key is settled first: it has no first byte to read, and its size minus one would
    // wrap around.
    return key.empty() || (text[0] == key[0] && std::memcmp(text + 1, key.data() + 1, key.size() - 1) == 0);
}

} // namespace

const PlistValue* PlistDictionary::find(std::string_view key) const {
    // Most dictionaries hold a few entries: a scan finds a key there without making a string for the index.
    if (entries.size() <= kScannedEntries) {
        for (const Entry& entry : entries)
            if (isKey(entry.first, key))
                return &entry.second;
        return nullptr;
    }
    // index[0] holds the number of slots, a power of two, so the mask stands in for a remainder.
    // The slots follow, each with an entry's position plus one, or 0 when free.
    const std::size_t mask = index[0] - 1;
    // Steps from the hashed slot to the next until the key or a free slot turns up. The loop has
    // no other end, so it depends on the table never being full.
    for (std::size_t slot = textHash(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t position = index[1 + slot];
        if (position == 0)
            return nullptr;
        if (isKey(entries[position - 1].first, key))
            return &entries[position - 1].second;
    }
}

PlistValue* PlistDictionary::find(std::string_view key) {
    return const_cast<PlistValue*>(std::as_const(*this).find(key));
}

// Returns a value of its own that stays valid when the dictionary changes, unlike the pointer from
// find(). An absent key and a stored null look the same here.
PlistValue PlistDictionary::value(std::string_view key) const {
    const PlistValue* v = find(key);
    return v ? *v : PlistValue();
}

// An existing key keeps its place and only its value is replaced; a new one goes to the end.
// Adding may move the entries, so pointers from find() must not be kept across a call.
void PlistDictionary::set(PlistKey key, PlistValue value) {
    if (PlistValue* existing = find(key.view())) {
        *existing = std::move(value);
        return;
    }
    // Most dictionaries hold a few entries: room for them at once spares growing one entry at a time.
    if (entries.capacity() == 0)
        entries.reserve(kFirstCapacity);
    // The 17th entry finds no table and builds one of 128 slots. Entries up to the 64th are then
    // added singly, since 2 * 64 still fits; the 65th rebuilds it with 512 slots.
    entries.emplace_back(std::move(key), std::move(value));
    // The table stays at most half full, so that a search soon meets a free slot.
    if (entries.size() > kScannedEntries && index && 2 * entries.size() <= index[0])
        indexEntry(entries.size() - 1);
    else if (entries.size() > kScannedEntries)
        reindex();
}

bool PlistDictionary::remove(std::string_view key) {
    const PlistValue* found = find(key);
    if (!found)
        return false;
    // Finds the entry by the address of its value, which turns the pointer into an iterator
    // without comparing keys again.
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [found](const Entry& entry) { return &entry.second == found; });
    // Erasing keeps the order but moves later entries down by one, so the positions in the index
    // no longer hold and it is rebuilt. Each removal thus costs time in proportion to the size.
    entries.erase(at);
    reindex();
    return true;
}

void PlistDictionary::clear() {
    entries.clear();
    index.reset();
}

// The index is kept only for dictionaries larger than a scan covers.
void PlistDictionary::reindex() {
    if (entries.size() <= kScannedEntries) {
        index.reset();
        return;
    }
    // Doubling keeps the count a power of two, as the mask requires. The result has at least four
    // slots per entry, so the dictionary can about double before the next rebuild.
    std::uint32_t slots = 64;
    while (slots < 4 * entries.size())
        slots *= 2;
    // std::make_unique sets the array to zero, which marks each slot free. The slot count must be
    // stored before indexEntry() reads it.
    index = std::make_unique<std::uint32_t[]>(1 + slots);
    index[0] = slots;
    for (std::size_t i = 0; i < entries.size(); ++i)
        indexEntry(i);
}

// Puts one entry in the first free slot from its hash onward. It compares no keys, so the entry
// must not be in the table yet, and a free slot must exist for the loop to end.
void PlistDictionary::indexEntry(std::size_t position) {
    const std::size_t mask = index[0] - 1;
    std::size_t slot = textHash(entries[position].first.view()) & mask;
    while (index[1 + slot] != 0)
        slot = (slot + 1) & mask;
    index[1 + slot] = static_cast<std::uint32_t>(position + 1);
}

// Copies the keys in the order of the entries; sortedKeys() gives an order that does not depend on
// how the dictionary was filled.
std::vector<std::string> PlistDictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(entries.size());
    for (const Entry& e : entries)
        result.push_back(e.first.str());
    return result;
}

std::vector<std::string> PlistDictionary::sortedKeys() const {
    std::vector<std::string> result = keys();
    std::sort(result.begin(), result.end());
    return result;
}

// Order does not matter: with equal sizes and unique keys, finding each entry of a in b is enough.
// {x, y} equals {y, x}, only by way of find() instead of the quick match by place.
bool operator==(const PlistDictionary& a, const PlistDictionary& b) {
    if (a.size() != b.size())
        return false;
    // Dictionaries written by one table hold their keys in one order: the entry at the same place is
    // tried first, and since keys are unique it is the one a search would find.
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const PlistDictionary::Entry& e = a.entries[i];
        const PlistDictionary::Entry& same = b.entries[i];
        const PlistValue* other = e.first.sharesTextWith(same.first) || isKey(same.first, e.first.view())
                                      ? &same.second
                                      : b.find(e.first.view());
        if (!other || !(*other == e.second))
            return false;
    }
    return true;
}

} // namespace platform
