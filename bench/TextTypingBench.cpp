// Typing 1,000 characters one key at a time at the end of a text area holding 20 pages of text, through
// the in-place editor (each key inserted, the model's undoable copy of the text taken, the editor's
// container checked); beside it the same text laid out again with one PangoLayout after each key. Each
// side runs in a process of its own (the shared peer-run main), and the table after the runs gives both
// times and ours over Pango's.

#include "PeerRuns.h"

#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"
#include "platform/TextStorage.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

using platform::Ref;

namespace {

constexpr int kPages = 20;
// About one page of 12-point text in a 540-point column.
constexpr std::size_t kCharactersPerPage = 3000;
constexpr int kKeys = 1000;
constexpr double kColumnWidth = 540;
constexpr double kFontSize = 12;
constexpr const char* kFamily = "DejaVu Sans";

// The starting text: words with a paragraph break now and then.
std::string startingText() {
    static const char* const kWords[] = {"vector", "drawing", "layer",   "canvas", "stroke",  "gradient",
                                         "bezier", "anchor",  "kerning", "glyph",  "pattern", "shadow"};
    std::string text;
    unsigned seed = 17u;
    for (int word = 0; text.size() < kPages * kCharactersPerPage; ++word) {
        seed = seed * 1103515245u + 12345u;
        text += kWords[(seed >> 16) % std::size(kWords)];
        text += word % 60 == 59 ? '\n' : ' ';
    }
    return text;
}

// The key typed at step i: letters with a space every sixth key.
char keyAt(int i) {
    return i % 6 == 5 ? ' ' : static_cast<char>('a' + i % 26);
}

int typeIntoTextArea() {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withFamily(kFamily, kFontSize));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    const Ref<const platform::AttributedString> contents =
        platform::make<platform::AttributedString>(std::string_view(startingText()), attributes);
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(contents);
    area->setHiddenBounds(platform::makeRect(36, 36, kColumnWidth, 720));
    const Ref<VLDEditTextView> editor = platform::make<VLDEditTextView>();
    editor->setEditTextStorage(platform::make<platform::TextStorage>(*contents));
    editor->textContainer().setContainerSize(area->layoutBounds().size);
    editor->setHorizontallyResizable(false);
    editor->setVerticallyResizable(true);
    editor->setMaxSize({kColumnWidth, 1e7});
    editor->setTypingAttributes(attributes);
    editor->setDelegate(area.get());
    editor->setSelectedRange(platform::makeRange(contents->length(), 0));
    for (int i = 0; i < kKeys; ++i)
        editor->insertText(std::string(1, keyAt(i)));
    benchmark::DoNotOptimize(area->vldContents()->length());
    return area->vldContents()->length() == contents->length() + kKeys ? 0 : 1;
}

int typeIntoPangoLayout() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, kFamily);
    pango_font_description_set_absolute_size(description, kFontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, static_cast<int>(kColumnWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    std::string text = startingText();
    int height = 0;
    for (int i = 0; i < kKeys; ++i) {
        text += keyAt(i);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        int width = 0;
        pango_layout_get_size(layout, &width, &height);
    }
    benchmark::DoNotOptimize(height);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return height > 0 ? 0 : 1;
}

int runOurWork(const std::string& work, const std::filesystem::path&) {
    if (work == "text-area")
        return typeIntoTextArea();
    if (work == "pango")
        return typeIntoPangoLayout();
    return 1;
}

std::vector<Comparison> comparisons(const std::filesystem::path& folder) {
    // The peer is this program too, doing Pango's side.
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return {{"type-1000-keys-20-pages",
             "text-area",
             self.c_str(),
             {self, "--our-work", "pango", folder.string()}}};
}

void printSummary() {
    printPeerTable(
        "1,000 keys typed into 20 pages: the in-place editor (ours) and a PangoLayout per key (peer)", true);
}

} // namespace

int main(int argc, char** argv) {
    registerTextGraphicClasses();
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-typing-bench-", 0, 0, runOurWork, comparisons, printSummary,
                                    [](const std::filesystem::path&) { return true; }});
}
