#include "shapes/PathNumericInput.h"

#include "model/GraphicView.h"

#include <cctype>
#include <string_view>
#include <utility>

namespace {

PathNumericInputFactory& installedFactory() {
    static PathNumericInputFactory factory;
    return factory;
}

} // namespace

bool isNumericInputKey(char key) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    return lower != 0 && std::string_view("adloxy").find(lower) != std::string_view::npos;
}

void setPathNumericInputFactory(PathNumericInputFactory factory) {
    installedFactory() = std::move(factory);
}

std::unique_ptr<PathNumericInput> openPathNumericInput(platform::Point location, GraphicView& view) {
    const PathNumericInputFactory& factory = installedFactory();
    return factory ? factory(location, view) : nullptr;
}
