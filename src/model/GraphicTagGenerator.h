#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The application's tag generator: a new tag written through tag (when not null) and its tag string of 8
// upper-case hexadecimal digits, least significant first. Installed by the application at start-up; main
// thread only.
using GraphicTagGenerator = std::function<std::string(std::uint32_t* tag)>;
void installGraphicTagGenerator(GraphicTagGenerator generator);
// A new tag string, empty while no generator is installed.
std::string buildGraphicTagStringSettingTag(std::uint32_t* tag);
