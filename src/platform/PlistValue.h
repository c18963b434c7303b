#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class PlistValue;
class PlistDictionary;
class PlistKey;

using PlistData = std::vector<std::uint8_t>;
using PlistArray = std::vector<PlistValue>;

// A moment as seconds since 2001-01-01 00:00:00 UTC, the property-list reference date.
struct PlistDate {
    double secondsSinceReferenceDate = 0;
    friend bool operator==(const PlistDate&, const PlistDate&) = default;
};

// A property-list value: dictionary, array, string, data, integer, real, boolean or date, or null (no
// value). Copies are cheap: strings, data and containers sit in shared immutable storage that a change
// through a mutable accessor detaches first. Drawings hold millions of values, so a value is two words and
// its storage one small block with its own count of owners.
class PlistValue {
public:
    enum class Type { null, dictionary, array, string, data, integer, real, boolean, date };

    PlistValue() = default;
    PlistValue(const PlistValue& other);
    PlistValue(PlistValue&& other) noexcept;
    PlistValue& operator=(const PlistValue& other);
    PlistValue& operator=(PlistValue&& other) noexcept;
    ~PlistValue();

    static PlistValue string(std::string_view s);
    static PlistValue string(std::string&& s);
    static PlistValue string(const char* s) { return string(std::string_view(s)); }
    static PlistValue integer(std::int64_t i);
    static PlistValue real(double d);
    static PlistValue boolean(bool b);
    static PlistValue data(PlistData bytes);
    static PlistValue data(std::string_view bytes);
    static PlistValue date(PlistDate d);
    static PlistValue array();
    static PlistValue array(PlistArray items);
    static PlistValue dictionary();
    static PlistValue dictionary(PlistDictionary entries);

    Type type() const { return kind; }
    bool isNull() const { return kind == Type::null; }
    bool isString() const { return kind == Type::string; }
    bool isNumber() const { return kind == Type::integer || kind == Type::real; }
    bool isDictionary() const { return kind == Type::dictionary; }
    bool isArray() const { return kind == Type::array; }

    // Typed getters: null or nothing when the value has another type.
    const std::string* asString() const;
    const PlistData* asData() const;
    const PlistArray* asArray() const;
    const PlistDictionary* asDictionary() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<bool> asBoolean() const;
    std::optional<PlistDate> asDate() const;

    // The string, or "" for any other type.
    std::string_view stringValue() const;
    // Numbers, booleans (1 or 0) and strings (their leading number) as a double; 0 otherwise.
    double doubleValue() const;
    // As doubleValue, truncated toward zero and limited to the integer range.
    std::int64_t integerValue() const;
    // Booleans, numbers (non-zero) and strings ("YES", "true", "1" … see stringBoolValue); false otherwise.
    bool boolValue() const;

    // Entries and elements: the null value for a missing key, an index out of range or another type. The
    // reference lasts as long as this value and its storage are left unchanged.
    const PlistValue& operator[](std::string_view key) const;
    const PlistValue& at(std::size_t index) const;
    // The null value, for answers by reference that have nothing to refer to.
    static const PlistValue& null();
    // Elements of an array or entries of a dictionary; 0 for other types.
    std::size_t count() const;

    // Mutable access to a dictionary or array (detaching shared storage); null for other types.
    PlistDictionary* mutableDictionary();
    PlistArray* mutableArray();
    // Shortcuts; no effect on other types.
    void set(PlistKey key, PlistValue value);
    void append(PlistValue value);

    // Deep equality; an integer and a real are different values even when numerically equal.
    friend bool operator==(const PlistValue& a, const PlistValue& b);

private:
    struct Node;
    struct StringNode;
    struct DataNode;
    struct ArrayNode;
    struct DictionaryNode;

    bool hasNode() const {
        return kind == Type::string || kind == Type::data || kind == Type::array || kind == Type::dictionary;
    }
    void retain() const;
    void release();
    // The storage for a change: this value's own, copied first when others share it.
    Node* ownNode();

    Type kind = Type::null;
    union {
        std::int64_t integerNumber;
        double realNumber;
        bool flag;
        Node* node;
    } scalar{0};
};

// A dictionary key. Short keys sit inside the key itself; a longer one either refers to text that lasts
// for the program's life (PlistKey::constant, for the keys a writer names in code) or to one shared,
// immutable copy with its own count of owners, so that copying a key never copies its text. A reader
// makes each long key of a file once and shares it among all dictionaries that use it.
class PlistKey {
public:
    // The longest text kept inside the key itself.
    static constexpr std::size_t kInside = 16;

    PlistKey() : size_(0), form_(Form::inside) {}
    PlistKey(std::string_view text);
    PlistKey(const std::string& text) : PlistKey(std::string_view(text)) {}
    PlistKey(const char* text) : PlistKey(std::string_view(text)) {}
    PlistKey(const PlistKey& other);
    PlistKey(PlistKey&& other) noexcept;
    PlistKey& operator=(const PlistKey& other);
    PlistKey& operator=(PlistKey&& other) noexcept;
    ~PlistKey() { release(); }

    // A key for text that outlives every dictionary (a literal): neither copied nor counted.
    static PlistKey constant(std::string_view text);

    const char* data() const { return form_ == Form::inside ? inside_ : far_.text; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data(), size_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const { return view().ends_with(suffix); }
    // Whether this key shares its text with other (one shared copy, or the same lasting text).
    bool sharesTextWith(const PlistKey& other) const {
        return form_ != Form::inside && other.form_ == form_ && far_.text == other.far_.text;
    }

    friend bool operator==(const PlistKey& a, const PlistKey& b) { return a.view() == b.view(); }
    friend bool operator==(const PlistKey& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const PlistKey& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const PlistKey& a, const char* b) { return a.view() == std::string_view(b); }
    friend auto operator<=>(const PlistKey& a, const PlistKey& b) { return a.view() <=> b.view(); }
    friend auto operator<=>(const PlistKey& a, std::string_view b) { return a.view() <=> b; }
    friend auto operator<=>(const PlistKey& a, const std::string& b) {
        return a.view() <=> std::string_view(b);
    }
    friend auto operator<=>(const PlistKey& a, const char* b) { return a.view() <=> std::string_view(b); }

private:
    enum class Form : std::uint8_t { inside, lasting, shared };
    struct Shared;
    void release();

    union {
        char inside_[kInside];
        struct {
            const char* text;
            Shared* shared;
        } far_;
    };
    std::uint32_t size_;
    Form form_;
};

// A dictionary with string keys that keeps its keys in insertion order, so written property lists read
// the way they were built. Replacing a value keeps the key's place.
class PlistDictionary {
public:
    using Entry = std::pair<PlistKey, PlistValue>;

    PlistDictionary() = default;
    PlistDictionary(std::initializer_list<Entry> entries);
    PlistDictionary(const PlistDictionary& other);
    PlistDictionary(PlistDictionary&& other) noexcept = default;
    PlistDictionary& operator=(const PlistDictionary& other);
    PlistDictionary& operator=(PlistDictionary&& other) noexcept = default;
    ~PlistDictionary();

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The value for key, or null when absent.
    const PlistValue* find(std::string_view key) const;
    PlistValue* find(std::string_view key);
    // The value for key, or the null value when absent.
    PlistValue value(std::string_view key) const;
    void set(PlistKey key, PlistValue value);
    // Room for count entries, so a dictionary built entry by entry is not moved as it grows.
    void reserve(std::size_t count) { entries.reserve(count); }
    bool remove(std::string_view key);
    void clear();

    std::vector<std::string> keys() const;
    std::vector<std::string> sortedKeys() const;
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

    // Same keys with equal values, in any order.
    friend bool operator==(const PlistDictionary& a, const PlistDictionary& b);

private:
    void reindex();

    // Places the entry at position in the index.
    void indexEntry(std::size_t position);

    std::vector<Entry> entries;
    // Only for dictionaries larger than a scan covers (most have a dozen entries or fewer): an open
    // table of entry positions plus one (0 marks a free slot), found by the key's hash. Its first word
    // holds the number of slots, a power of two, so that an empty dictionary stays four words.
    std::unique_ptr<std::uint32_t[]> index;
};

// The leading decimal number of a text, read as strtod in the C locale: leading white space is skipped,
// a sign, digits, a fraction and an exponent are read as far as they go; no number gives 0. Only decimal
// notation is read (no hexadecimal, "inf" or "nan"). Overflow gives ±HUGE_VAL.
double stringDoubleValue(std::string_view text);
// The leading whole number of a text as strtol: white space, a sign, digits; limited to the integer range.
std::int64_t stringIntegerValue(std::string_view text);
// True when, after white space, an optional sign and leading zeros, the text starts with Y, y, T, t or a
// digit 1–9 ("YES", "true", "1").
bool stringBoolValue(std::string_view text);

} // namespace platform
