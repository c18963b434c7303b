/*
 * Cuts one record out of a file's flat pair list and answers typed questions about it by scanning
 * its pairs from the front. The reading constructor moves the caller's mark along, so records can
 * be built one after another from the same list. The required look-ups share one flag,
 * informationFound: a run of them can be made first and the flag asked once at the end. Look-ups
 * by code find nothing once releaseLinePairs has emptied the list, so values have to be loaded
 * before that.
 */
#include "exchange/dxf/model/DXFLinePairBase.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"

#include <strings.h>

namespace {

constexpr int kFlagBits = 64;

} // namespace

// Here found stays false and recordRelease 0, their defaults in the class; the other two
// constructors set both.
DXFLinePairBase::DXFLinePairBase(const std::optional<std::string>& handleText, DXFHandleRegistry& registry)
    : handle(handleText ? platform::make<DXFHandleLinePair>(kDXFHandleCode, *handleText, &registry)
                        : platform::make<DXFHandleLinePair>(kDXFHandleCode, registry)) {}

// A mark at the end of the list, or on a pair that is not text, is left where it is and gives an
// empty record with found still true. A loop over records therefore has to check that mark
// advanced.
DXFLinePairBase::DXFLinePairBase(const DXFLinePairList& pairs, std::size_t* mark)
    : recordRelease(kReadReleaseNumber) {
    if (*mark < pairs.size() && pairs[*mark]->stringPair()) {
        recordName = pairs[*mark]->stringLinePair();
        ++*mark;
        std::size_t end = *mark;
        while (end < pairs.size() && !pairs[end]->isFileSeparator())
            ++end;
        // Records are many and small: a list grown pair by pair would be reallocated several times and
        // left up to half empty.
        linePairs.reserve(end - *mark);
        // With pairs 0 LINE, 5 1A, 8 WALL, 0 CIRCLE and mark 0, end is 3: two pairs are taken and
        // mark stops at 3, on the separator that opens the next record.
        for (; *mark < end; ++*mark) {
            const platform::Ref<DXFLinePair>& pair = pairs[*mark];
            linePairs.push_back(pair);
            // The handle gets a reference of its own besides the list's, which lets it outlive
            // releaseLinePairs. When a record holds several handle pairs, the last one wins.
            if (DXFHandleLinePair* handlePair = pair->handleLinePair())
                handle = platform::Ref<DXFHandleLinePair>::retaining(handlePair);
        }
    }
    found = true;
}

// The handle stays null even if a handle pair is added to the list later: only the reading
// constructor looks for one.
DXFLinePairBase::DXFLinePairBase() : found(true), recordRelease(kReadReleaseNumber) {}

// The pointer is borrowed from linePairs and holds only while the pair stays in that list.
const DXFLinePair* DXFLinePairBase::firstPairWithCode(std::int64_t code) const {
    for (const platform::Ref<DXFLinePair>& pair : linePairs)
        if (pair->codeLinePair() == code)
            return pair.get();
    return nullptr;
}

// Answers false in either case, so that a look-up can return it directly. It never sets found back
// to true, so one missing required value outlasts later successes, except that loadValueDeferCode
// overwrites the flag.
bool DXFLinePairBase::missing(bool required) {
    if (required)
        found = false;
    return false;
}

// A miss leaves out untouched, so a default put there beforehand survives; the loaders below do
// the same.
bool DXFLinePairBase::loadString(std::string* out, std::int64_t code, bool required) {
    const DXFLinePair* any = firstPairWithCode(code);
    const DXFStringLinePair* pair = any ? any->stringPair() : nullptr;
    if (!pair)
        return missing(required);
    *out = pair->stringLinePair();
    return true;
}

bool DXFLinePairBase::loadValue(double* out, std::int64_t code, bool required) {
    const DXFLinePair* any = firstPairWithCode(code);
    const DXFFloatLinePair* pair = any ? any->floatPair() : nullptr;
    if (!pair)
        return missing(required);
    *out = pair->floatLinePair();
    return true;
}

bool DXFLinePairBase::loadSignedInteger(std::int64_t* out, std::int64_t code, bool required) {
    const DXFLinePair* any = firstPairWithCode(code);
    const DXFIntegerLinePair* pair = any ? any->integerPair() : nullptr;
    if (!pair)
        return missing(required);
    *out = pair->integerLinePair();
    return true;
}

bool DXFLinePairBase::loadInteger(std::uint64_t* out, std::int64_t code, bool required) {
    std::int64_t value = 0;
    // A negative value wraps around: -1 becomes 2^64 - 1, with its bit pattern kept for loadFlag.
    if (!loadSignedInteger(&value, code, required))
        return false;
    *out = static_cast<std::uint64_t>(value);
    return true;
}

bool DXFLinePairBase::loadFlag(signed char* out, int flagBit, std::int64_t code, bool required) {
    std::uint64_t value = 0;
    // Checked before the shift, since shifting a 64-bit value by a negative count or by 64 and
    // more is undefined. For a value of 5 (binary 101), bit 2 gives 1 and bit 1 gives 0.
    if (flagBit < 0 || flagBit >= kFlagBits)
        return missing(required);
    if (!loadInteger(&value, code, required))
        return false;
    *out = (value >> flagBit & 1) != 0 ? 1 : 0;
    return true;
}

std::vector<double> DXFLinePairBase::numbersWithCode(std::int64_t code) const {
    std::vector<double> numbers;
    for (const platform::Ref<DXFLinePair>& pair : linePairs)
        if (pair->codeLinePair() == code)
            numbers.push_back(DXFFloatLinePair::numberOfPair(*pair));
    return numbers;
}

std::optional<platform::Point> DXFLinePairBase::loadPoint(std::int64_t xCode, std::int64_t yCode) {
    platform::Point point;
    // Both are asked as not required, so a missing end leaves informationFound alone.
    if (!loadValue(&point.x, xCode, false) || !loadValue(&point.y, yCode, false))
        return std::nullopt;
    return point;
}

// Appends to what out already holds, without clearing it.
bool DXFLinePairBase::loadArray(platform::PlistArray* out, std::int64_t code, bool required) {
    bool appended = false;
    for (const platform::Ref<DXFLinePair>& pair : linePairs) {
        if (pair->codeLinePair() != code)
            continue;
        if (const DXFIntegerLinePair* integer = pair->integerPair())
            out->push_back(platform::PlistValue::integer(integer->integerLinePair()));
        else if (const DXFFloatLinePair* real = pair->floatPair())
            out->push_back(platform::PlistValue::real(real->floatLinePair()));
        else
            out->push_back(platform::PlistValue::string(pair->stringLinePair()));
        appended = true;
    }
    return appended || missing(required);
}

bool DXFLinePairBase::loadValueDeferCode(double* out, std::int64_t code, std::int64_t deferCode) {
    std::optional<std::size_t> wanted;
    std::optional<std::size_t> deferred;
    for (std::size_t i = 0; i < linePairs.size() && !(wanted && deferred); ++i) {
        const std::int64_t pairCode = linePairs[i]->codeLinePair();
        if (pairCode == deferCode)
            deferred = i;
        else if (pairCode == code)
            wanted = i;
    }
    const DXFFloatLinePair* pair = wanted ? linePairs[*wanted]->floatPair() : nullptr;
    found = pair && (!deferred || *deferred < *wanted);
    if (found)
        *out = pair->floatLinePair();
    return found;
}

std::int64_t DXFLinePairBase::checkForData(std::int64_t code, const std::string& name, bool required) {
    for (std::size_t i = 0; i < linePairs.size(); ++i) {
        const DXFLinePair& pair = *linePairs[i];
        if (pair.codeLinePair() != code || strcasecmp(pair.stringLinePair().c_str(), "ACAD") != 0)
            continue;
        // An "ACAD" pair at the very end has no name pair to compare.
        if (i + 1 < linePairs.size()) {
            const DXFLinePair& next = *linePairs[i + 1];
            if (next.codeLinePair() == kDXFApplicationNameCode &&
                strcasecmp(next.stringLinePair().c_str(), name.c_str()) == 0)
                return static_cast<std::int64_t>(i + 2);
        }
        ++i;
    }
    missing(required);
    return kNotFound;
}

DXFLinePairBase::~DXFLinePairBase() = default;
