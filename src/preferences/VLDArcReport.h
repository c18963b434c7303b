#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value the details drawer's arc and pie tabs show and edit, an application-wide choice: its codes
// and names. Stateless.
class VLDArcReport {
public:
    enum : std::int32_t {
        kRadius = 0,
        kLength = 1,
        kAngle = 2,
        kMedian = 3,
        kChord = 4,
    };
    // The name of code, localised when asked; nothing for a code that is no report.
    static std::optional<std::string> name(std::int32_t code, bool localize);
    // The code of a name; a name that matches none reads as the radius.
    static std::int32_t fromName(std::string_view name, bool localize);
    // The localised names, radius to chord.
    static std::vector<std::string> names();
};
