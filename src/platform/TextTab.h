#pragma once

#include <map>
#include <string>

namespace platform {

// Tab stop kinds with the stored values 0…3.
enum class TextTabType { leftTab = 0, rightTab = 1, centerTab = 2, decimalTab = 3 };

// One tab stop of a paragraph style: where the text after a tab lines up. A small value. Locations
// count from where unindented text starts: the container's left edge plus the line fragment padding.
class TextTab {
public:
    TextTab() = default;
    TextTab(TextTabType type, double location) : tabType(type), position(location) {}
    TextTab(TextTabType type, double location, std::map<std::string, std::string> options)
        : tabType(type), position(location), tabOptions(std::move(options)) {}

    TextTabType tabStopType() const { return tabType; }
    double location() const { return position; }
    const std::map<std::string, std::string>& options() const { return tabOptions; }

    friend bool operator==(const TextTab&, const TextTab&) = default;

private:
    TextTabType tabType = TextTabType::leftTab;
    double position = 0;
    std::map<std::string, std::string> tabOptions;
};

} // namespace platform
