// Text operators over a crafted font: the bytes before the first NUL are the font's ToUnicode map, the
// rest a content stream whose words run one by one through the capture, then the clean-up. Bytes after a
// second NUL are a font program the PDF embeds, rebuilt for the text system, whose rebuilt face must read
// back with characters.
#include "FuzzTarget.h"

#include "images/pdf/VLDPDFCapture.h"
#include "model/VLDGroup.h"

#include "platform/OpenTypeFontBuilder.h"

#include <algorithm>

namespace {

// Every name is the default face, so shown text is always laid out.
class AnyFont : public PDFFontService {
public:
    platform::Ref<const platform::Font> installedFont(std::string_view, double size) override {
        return platform::Font::defaultFont(size > 0 && size < 1000 ? size : 12);
    }
    platform::Ref<const platform::Font> mappedFont(std::string_view, bool, double) override {
        return nullptr;
    }
    std::optional<std::string> characterMapName(std::string_view) override { return std::nullopt; }
    void setUseEmbeddedGlyphs(std::string_view, bool) override {}
    char32_t unicodeWithCharacterMap(std::string_view, std::uint16_t) override { return 0; }
    platform::Ref<const platform::Font> embeddedFont(const std::vector<std::uint8_t>&,
                                                     const platform::FontProgramStyle&,
                                                     const platform::FontProgramCharacters&, double,
                                                     std::string*) override {
        return nullptr;
    }
};

} // namespace

VELONMAR_FUZZ_TARGET(pdf_text) {
    const std::string_view all(reinterpret_cast<const char*>(data.data()), data.size());
    const std::size_t split = std::min(all.find('\0'), all.size());
    AnyFont fonts;
    VLDPDFCapture::Limits limits;
    limits.graphics = 2000;
    VLDPDFCapture capture(nullptr, limits, fonts);
    PDFFontResolver::cmapEncodingWithToUnicodeText(capture.topState().textState().font, all.substr(0, split));
    VLDPDFResourceContent resources;
    resources.fontDict = platform::PdfObject::parse(
        "<< /F1 << /Subtype /TrueType /BaseFont /Sans >> /F2 << /Subtype /Type0 /BaseFont "
        "/ABCDEF+X-Identity-H "
        "/Encoding /Identity-H >> /F3 << /Subtype /Type1 /BaseFont /Y /Encoding /WinAnsiEncoding >> >>");

    std::string_view content = split < all.size() ? all.substr(split + 1) : std::string_view();
    if (const std::size_t program = content.find('\0'); program != std::string_view::npos) {
        const std::vector<std::uint8_t> bytes(content.begin() + program + 1, content.end());
        content = content.substr(0, program);
        platform::FontProgramStyle style;
        style.name = "ABCDEF+Fuzzed";
        std::string error;
        const std::vector<std::uint8_t> rebuilt =
            platform::openTypeFromFontProgram(bytes, style, {{{U'A', 65}, {U'B', 66}}, false}, &error);
        fuzz::check(!rebuilt.empty() || !error.empty(), "a font program failed without a reason");
        if (!rebuilt.empty()) {
            const std::vector<char32_t> characters = platform::charactersOfGlyphs(rebuilt);
            fuzz::check(std::any_of(characters.begin(), characters.end(), [](char32_t c) { return c != 0; }),
                        "the rebuilt face reads back with no characters");
        }
    }
    PDFOperandStack stack;
    std::size_t at = 0, operators = 0;
    while (at < content.size() && operators < 2000) {
        while (at < content.size() && (content[at] == ' ' || content[at] == '\n' || content[at] == '\r'))
            ++at;
        if (at >= content.size())
            break;
        // An array runs to its closing bracket; any other word to the next blank.
        std::size_t end = content[at] == '[' ? content.find(']', at) : content.find_first_of(" \n\r", at);
        end = end == std::string_view::npos ? content.size() : end + (content[at] == '[' ? 1 : 0);
        const std::string word(content.substr(at, end - at));
        at = end;
        const platform::PdfObject operand = platform::PdfObject::parse(word);
        if (!operand.isNull()) {
            if (stack.size() < 64)
                stack.push(operand);
            continue;
        }
        capture.handleOperator(word, stack, resources);
        stack.clear();
        ++operators;
    }
    capture.handleOperator("ET", stack, resources);
    fuzz::check(capture.graphicsArray().size() <= limits.graphics + 1000, "text ran past the graphic budget");
    const platform::Ref<VLDGroup> group = capture.stopCaptureDraw();
    fuzz::check(!group || !group->groupArray().empty(), "an empty group was made");
}
