/*
 * Turns handle texts into 64-bit values and keeps a pair's text, value and validity in step. The
 * two reading constructors hand their text to parseHandleString, which also enters the value into
 * an active registry. The allocating constructor works the other way round: the registry supplies
 * the value and the text is made from it.
 */
#include "exchange/dxf/model/DXFHandleLinePair.h"

#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "foundation/VLDHexStrings.h"

#include <optional>

namespace {

// Sixteen hexadecimal digits fill the 64 bits a handle may have.
constexpr std::size_t kMaxHandleDigits = 16;

std::string handleText(const std::optional<std::uint64_t>& handle) {
    return handle ? DXFIntegerLinePair::hexString(*handle) : std::string();
}

} // namespace

bool parseHandleString(std::uint64_t* out, std::string_view text, DXFHandleRegistry* registry) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Blanks are trimmed before the digits are counted, but leading zeros count. Within 16 digits
    // the shift below cannot push a digit out of the value.
    if (text.empty() || text.size() > kMaxHandleDigits)
        return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    *out = value;
    if (registry && registry->active())
        registry->registerHandle(value);
    return true;
}

DXFHandleLinePair::DXFHandleLinePair(std::int64_t code, DXFHandleRegistry& registry)
    : DXFStringLinePair(code, std::string()) {
    // The base starts with empty text because the handle is known only once the registry has
    // answered.
    const std::optional<std::uint64_t> allocated = registry.allocateHandle();
    loadAndComputeLengthWithCode(code, handleText(allocated));
    handle = allocated.value_or(0);
    valid = allocated.has_value();
}

DXFHandleLinePair::DXFHandleLinePair(std::int64_t code, std::string value, DXFHandleRegistry* registry)
    : DXFStringLinePair(code, std::move(value)) {
    valid = parseHandleString(&handle, stringLinePair(), registry);
}

DXFHandleLinePair::DXFHandleLinePair(std::int64_t code, std::string value, std::uint64_t length,
                                     DXFHandleRegistry* registry)
    : DXFStringLinePair(code, std::move(value), length) {
    valid = parseHandleString(&handle, stringLinePair(), registry);
}

// The second attempt passes no registry, so comparing a pair cannot register a handle.
bool DXFHandleLinePair::matchesTargetHandle(std::uint64_t target) {
    if (!valid)
        valid = parseHandleString(&handle, stringLinePair(), nullptr);
    return valid && handle == target;
}
