/*
 * Holds the providers that copy and paste call on and converts file URLs to paths. The install
 * functions store plain pointers that the getters hand back unchanged, so a provider has to
 * outlive its installation.
 */
#include "canvas/pasteboard/CanvasPasteboardLinks.h"

#include "model/VLDGraphic.h"

namespace {

constexpr std::string_view kFileURLPrefix = "file://";

// Answers -1 for a character that is no hex digit, which cannot be confused with a digit's 0 to
// 15.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Not owned: installing another provider replaces the pointer without deleting the former one.
// Each starts null, so callers have to test what a getter answers.
CanvasCopySettings* installedCopySettings = nullptr;
CanvasForeignContent* installedForeignContent = nullptr;
CanvasArrangeTools* installedArrangeTools = nullptr;

} // namespace

void installCanvasCopySettings(CanvasCopySettings* settings) {
    installedCopySettings = settings;
}

CanvasCopySettings* canvasCopySettings() {
    return installedCopySettings;
}

std::optional<std::vector<std::uint8_t>> CanvasForeignContent::equationPDFData(VLDGraphic&) {
    return std::nullopt;
}

std::vector<platform::Ref<VLDGraphic>>
CanvasForeignContent::makeEquationImages(const std::vector<std::uint8_t>&, platform::Point) {
    return {};
}

void installCanvasForeignContent(CanvasForeignContent* content) {
    installedForeignContent = content;
}

CanvasForeignContent* canvasForeignContent() {
    return installedForeignContent;
}

void installCanvasArrangeTools(CanvasArrangeTools* tools) {
    installedArrangeTools = tools;
}

CanvasArrangeTools* canvasArrangeTools() {
    return installedArrangeTools;
}

std::optional<std::string> pathOfFileURL(std::string_view url) {
    if (!url.starts_with(kFileURLPrefix))
        return std::nullopt;
    url.remove_prefix(kFileURLPrefix.size());
    // A host part ("file://localhost/...") names this machine.
    const std::size_t slash = url.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    // Drops the host but keeps the slash: "localhost/tmp/a" becomes "/tmp/a".
    url.remove_prefix(slash);
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') {
            path += url[i];
            continue;
        }
        // The length test keeps both reads inside url when an escape is cut short at the end.
        const int high = i + 2 < url.size() ? hexValue(url[i + 1]) : -1;
        const int low = i + 2 < url.size() ? hexValue(url[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        // Together with the loop's own step this passes over both digits.
        i += 2;
    }
    return path;
}
