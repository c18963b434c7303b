#pragma once

#include <cstdint>
#include <string>

// The application's tag generator: a new tag written through tag (when not null) and its tag string of 8
// upper-case hexadecimal digits, least significant first. While none is installed no tag is made.
class GraphicTagHooks {
public:
    virtual ~GraphicTagHooks() = default;
    virtual std::string newGraphicTagString(std::uint32_t* tag) = 0;
};

// Main thread only; null uninstalls.
void installGraphicTagHooks(GraphicTagHooks* hooks);
