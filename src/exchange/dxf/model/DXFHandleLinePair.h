#pragma once

#include "exchange/dxf/model/DXFStringLinePair.h"

#include <string_view>

class DXFHandleRegistry;

// The value of a handle text: hexadecimal digits in either case, blanks around them allowed. Fails for
// empty text, any other character, and more than 16 digits (a handle too long to hold is refused rather
// than cut, which would alias another record's handle). On success the value is stored and registered
// when a registry is given and active; on failure out is left alone.
bool parseHandleString(std::uint64_t* out, std::string_view text, DXFHandleRegistry* registry);

// A handle pair (groups 5 and 105): the text, and the handle it names when it parses.
class DXFHandleLinePair : public DXFStringLinePair {
public:
    // A new handle from the export's registry, written in lower-case hexadecimal; an invalid pair with
    // empty text when the registry refuses (it is not active).
    DXFHandleLinePair(std::int64_t code, DXFHandleRegistry& registry);
    // The text is parsed, and registered into the registry when one is given.
    DXFHandleLinePair(std::int64_t code, std::string value, DXFHandleRegistry* registry);
    DXFHandleLinePair(std::int64_t code, std::string value, std::uint64_t length,
                      DXFHandleRegistry* registry);

    DXFHandleLinePair* handleLinePair() override { return this; }
    std::uint64_t handleHandleLinePair() const { return handle; }
    bool handleValid() const { return valid; }
    // Whether the text names target; a text that does not parse matches nothing.
    bool matchesTargetHandle(std::uint64_t target);

private:
    std::uint64_t handle = 0;
    bool valid = false;
};
