#include "platform/PlistValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>

namespace platform {

struct PlistValue::Storage {
    std::variant<std::string, PlistData, PlistArray, PlistDictionary> content;
};

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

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

double stringDoubleValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it ("1e" reads as 1).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double value = 0;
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
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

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

PlistValue PlistValue::string(std::string_view s) {
    PlistValue v;
    v.kind = Type::string;
    v.storage = std::make_shared<Storage>(Storage{std::string(s)});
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
    v.storage = std::make_shared<Storage>(Storage{std::move(bytes)});
    return v;
}

PlistValue PlistValue::data(std::string_view bytes) {
    return data(PlistData(bytes.begin(), bytes.end()));
}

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
    v.storage = std::make_shared<Storage>(Storage{std::move(items)});
    return v;
}

PlistValue PlistValue::dictionary() {
    return dictionary(PlistDictionary());
}

PlistValue PlistValue::dictionary(PlistDictionary entries) {
    PlistValue v;
    v.kind = Type::dictionary;
    v.storage = std::make_shared<Storage>(Storage{std::move(entries)});
    return v;
}

const std::string* PlistValue::asString() const {
    return kind == Type::string ? &std::get<std::string>(storage->content) : nullptr;
}

const PlistData* PlistValue::asData() const {
    return kind == Type::data ? &std::get<PlistData>(storage->content) : nullptr;
}

const PlistArray* PlistValue::asArray() const {
    return kind == Type::array ? &std::get<PlistArray>(storage->content) : nullptr;
}

const PlistDictionary* PlistValue::asDictionary() const {
    return kind == Type::dictionary ? &std::get<PlistDictionary>(storage->content) : nullptr;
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

std::string_view PlistValue::stringValue() const {
    const std::string* s = asString();
    return s ? std::string_view(*s) : std::string_view();
}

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
    case Type::string:
        return stringIntegerValue(*asString());
    default:
        return 0;
    }
}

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

PlistValue PlistValue::operator[](std::string_view key) const {
    const PlistDictionary* d = asDictionary();
    return d ? d->value(key) : PlistValue();
}

PlistValue PlistValue::at(std::size_t index) const {
    const PlistArray* a = asArray();
    return a && index < a->size() ? (*a)[index] : PlistValue();
}

std::size_t PlistValue::count() const {
    if (const PlistArray* a = asArray())
        return a->size();
    if (const PlistDictionary* d = asDictionary())
        return d->size();
    return 0;
}

PlistDictionary* PlistValue::mutableDictionary() {
    if (kind != Type::dictionary)
        return nullptr;
    if (storage.use_count() > 1)
        storage = std::make_shared<Storage>(*storage);
    return &std::get<PlistDictionary>(storage->content);
}

PlistArray* PlistValue::mutableArray() {
    if (kind != Type::array)
        return nullptr;
    if (storage.use_count() > 1)
        storage = std::make_shared<Storage>(*storage);
    return &std::get<PlistArray>(storage->content);
}

void PlistValue::set(std::string key, PlistValue value) {
    if (PlistDictionary* d = mutableDictionary())
        d->set(std::move(key), std::move(value));
}

void PlistValue::append(PlistValue value) {
    if (PlistArray* a = mutableArray())
        a->push_back(std::move(value));
}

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
    default:
        return a.storage == b.storage || a.storage->content == b.storage->content;
    }
}

// PlistDictionary

namespace {
// Dictionaries up to this size are scanned rather than indexed: a graphic's dictionary holds a dozen or so
// entries, and drawings hold tens of thousands of them, each of whose keys an index would copy.
constexpr std::size_t kScannedEntries = 16;
constexpr std::size_t kFirstCapacity = 4;
} // namespace

PlistDictionary::PlistDictionary(std::initializer_list<Entry> list) {
    entries.reserve(list.size());
    for (const Entry& e : list)
        set(e.first, e.second);
}

const PlistValue* PlistDictionary::find(std::string_view key) const {
    // Most dictionaries hold a few entries: a scan finds a key there without making a string for the index.
    if (entries.size() <= kScannedEntries) {
        for (const Entry& entry : entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    auto it = index.find(std::string(key));
    return it == index.end() ? nullptr : &entries[it->second].second;
}

PlistValue* PlistDictionary::find(std::string_view key) {
    return const_cast<PlistValue*>(std::as_const(*this).find(key));
}

PlistValue PlistDictionary::value(std::string_view key) const {
    const PlistValue* v = find(key);
    return v ? *v : PlistValue();
}

void PlistDictionary::set(std::string key, PlistValue value) {
    if (PlistValue* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    // Most dictionaries hold a few entries: room for them at once spares growing one entry at a time.
    if (entries.capacity() == 0)
        entries.reserve(kFirstCapacity);
    entries.emplace_back(std::move(key), std::move(value));
    if (entries.size() > kScannedEntries + 1)
        index.emplace(entries.back().first, entries.size() - 1);
    else if (entries.size() == kScannedEntries + 1)
        reindex();
}

bool PlistDictionary::remove(std::string_view key) {
    const PlistValue* found = find(key);
    if (!found)
        return false;
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [found](const Entry& entry) { return &entry.second == found; });
    entries.erase(at);
    reindex();
    return true;
}

void PlistDictionary::clear() {
    entries.clear();
    index.clear();
}

// The index is kept only for dictionaries larger than a scan covers.
void PlistDictionary::reindex() {
    index.clear();
    if (entries.size() <= kScannedEntries)
        return;
    for (std::size_t i = 0; i < entries.size(); ++i)
        index.emplace(entries[i].first, i);
}

std::vector<std::string> PlistDictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(entries.size());
    for (const Entry& e : entries)
        result.push_back(e.first);
    return result;
}

std::vector<std::string> PlistDictionary::sortedKeys() const {
    std::vector<std::string> result = keys();
    std::sort(result.begin(), result.end());
    return result;
}

bool operator==(const PlistDictionary& a, const PlistDictionary& b) {
    if (a.size() != b.size())
        return false;
    for (const PlistDictionary::Entry& e : a) {
        const PlistValue* other = b.find(e.first);
        if (!other || !(*other == e.second))
            return false;
    }
    return true;
}

} // namespace platform
