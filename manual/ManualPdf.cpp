// Lays out the user manual, written as plain text with a few line marks, into a PDF with Pango and
// Cairo. Built and run at build time; the PDF is installed with the program, which opens it from the
// Help menu.
//
// The text: "% " starts the title line and "%% " the subtitle line of the title page; "# " starts a
// chapter (on a new page), "## " a section; "- " starts an item of a list; blank lines end paragraphs;
// other lines join into the paragraph they stand in. Text between "*" marks is set in bold. A heading
// ending in "{#name}" becomes the PDF's named destination "name", which the program's Help buttons open;
// "{#one #two}" gives it several.

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

namespace {

// A4 in points, with margins that leave room for the page number below the text.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 62;
constexpr double kFooterGap = 28;
constexpr double kTextWidth = kPageWidth - 2 * kMargin;
// Headings need this much room below them for the lines that follow, or they start the next page.
constexpr double kHeadingKeepWithNext = 60;

enum class BlockKind { title, subtitle, chapter, section, paragraph, item };

struct Block {
    BlockKind kind;
    std::string text;
    // The named destinations at the block's first line.
    std::vector<std::string> anchors;
};

struct Style {
    const char* font;
    double spaceBefore;
    double spaceAfter;
    double indent;
};

Style styleOf(BlockKind kind) {
    switch (kind) {
    case BlockKind::title:
        return {"DejaVu Sans Bold 30", 220, 18, 0};
    case BlockKind::subtitle:
        return {"DejaVu Sans 14", 0, 12, 0};
    case BlockKind::chapter:
        return {"DejaVu Sans Bold 20", 0, 14, 0};
    case BlockKind::section:
        return {"DejaVu Sans Bold 13", 12, 6, 0};
    case BlockKind::item:
        return {"DejaVu Serif 10.5", 0, 4, 16};
    case BlockKind::paragraph:
        break;
    }
    return {"DejaVu Serif 10.5", 0, 8, 0};
}

bool startsWith(const std::string& line, const char* mark) {
    return line.rfind(mark, 0) == 0;
}

// Takes a trailing "{#name}" or "{#one #two}" off a heading's text and answers the names; names of
// letters and digits only, so that none can break out of cairo's tag attributes.
std::vector<std::string> takeAnchors(std::string& text) {
    const std::size_t open = text.rfind("{#");
    if (open == std::string::npos || text.back() != '}')
        return {};
    const std::string inside = text.substr(open + 1, text.size() - open - 2);
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < inside.size()) {
        const std::size_t end = std::min(inside.find(' ', at), inside.size());
        const std::string word = inside.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        const std::string name = word.substr(1);
        if (word[0] != '#' || name.empty() ||
            !std::all_of(name.begin(), name.end(), [](char c) { return g_ascii_isalnum(c); }))
            return {};
        names.push_back(name);
    }
    if (names.empty())
        return {};
    text.erase(text.find_last_not_of(' ', open - 1) + 1);
    return names;
}

// The blocks of the text, in order.
std::vector<Block> parseBlocks(std::istream& in) {
    std::vector<Block> blocks;
    bool open = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const struct {
            const char* mark;
            BlockKind kind;
        } marks[] = {{"%% ", BlockKind::subtitle},
                     {"% ", BlockKind::title},
                     {"## ", BlockKind::section},
                     {"# ", BlockKind::chapter},
                     {"- ", BlockKind::item}};
        bool marked = false;
        for (const auto& [mark, kind] : marks)
            if (startsWith(line, mark)) {
                blocks.push_back({kind, line.substr(std::string(mark).size()), {}});
                if (kind == BlockKind::chapter || kind == BlockKind::section)
                    blocks.back().anchors = takeAnchors(blocks.back().text);
                open = kind == BlockKind::item;
                marked = true;
                break;
            }
        if (marked)
            continue;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            open = false;
        } else if (open) {
            blocks.back().text += " " + line.substr(line.find_first_not_of(" \t"));
        } else {
            blocks.push_back({BlockKind::paragraph, line, {}});
            open = true;
        }
    }
    return blocks;
}

// The text as Pango markup: escaped, with "*…*" in bold.
std::string markupOf(const std::string& text) {
    std::string markup;
    bool bold = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t star = std::min(text.find('*', start), text.size());
        gchar* escaped = g_markup_escape_text(text.data() + start, static_cast<gssize>(star - start));
        markup += escaped;
        g_free(escaped);
        if (star == text.size())
            break;
        markup += bold ? "</b>" : "<b>";
        bold = !bold;
        start = star + 1;
    }
    if (bold)
        markup += "</b>";
    return markup;
}

class ManualWriter {
public:
    explicit ManualWriter(const char* path)
        : surface(cairo_pdf_surface_create(path, kPageWidth, kPageHeight)), cr(cairo_create(surface)) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Velonmar User Manual");
    }
    ~ManualWriter() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    ManualWriter(const ManualWriter&) = delete;
    ManualWriter& operator=(const ManualWriter&) = delete;

    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }

    void write(const std::vector<Block>& blocks) {
        for (const Block& block : blocks) {
            if (block.kind == BlockKind::chapter && !pageEmpty)
                newPage();
            const Style style = styleOf(block.kind);
            if (!pageEmpty || block.kind == BlockKind::title)
                y += style.spaceBefore;
            const bool heading = block.kind == BlockKind::chapter || block.kind == BlockKind::section;
            placeLayout(block, style, heading ? kHeadingKeepWithNext : 0);
            y += style.spaceAfter;
        }
        finishPage();
        cairo_surface_finish(surface);
    }

private:
    double bottom() const { return kPageHeight - kMargin; }

    void newPage() {
        finishPage();
        cairo_show_page(cr);
        ++page;
        y = kMargin;
        pageEmpty = true;
    }

    // The page number centred below the text, on every page but the title page.
    void finishPage() {
        if (page == 1)
            return;
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 9");
        pango_layout_set_font_description(layout, font);
        pango_layout_set_width(layout, static_cast<int>(kTextWidth * PANGO_SCALE));
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        pango_layout_set_text(layout, std::to_string(page).c_str(), -1);
        cairo_move_to(cr, kMargin, bottom() + kFooterGap - 10);
        pango_cairo_show_layout(cr, layout);
        pango_font_description_free(font);
        g_object_unref(layout);
    }

    // Places the block's lines one by one, moving to a new page where the next line does not fit;
    // keepWithNext asks for that much room below the first line as well.
    void placeLayout(const Block& block, const Style& style, double keepWithNext) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string(style.font);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_width(layout, static_cast<int>((kTextWidth - style.indent) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_spacing(layout, static_cast<int>(2 * PANGO_SCALE));
        pango_layout_set_markup(layout, markupOf(block.text).c_str(), -1);

        PangoLayoutIter* lines = pango_layout_get_iter(layout);
        bool first = true;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(lines, nullptr, &logical);
            const double height = static_cast<double>(logical.height) / PANGO_SCALE + 2;
            const double needed = height + (first ? keepWithNext : 0);
            if (y + needed > bottom() && !pageEmpty)
                newPage();
            const double baseline =
                static_cast<double>(pango_layout_iter_get_baseline(lines) - logical.y) / PANGO_SCALE;
            if (first && block.kind == BlockKind::item)
                showBullet(y + baseline);
            if (first)
                for (const std::string& anchor : block.anchors)
                    markDestination(anchor, y);
            cairo_move_to(cr, kMargin + style.indent + static_cast<double>(logical.x) / PANGO_SCALE,
                          y + baseline);
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(lines));
            y += height;
            pageEmpty = false;
            first = false;
        } while (pango_layout_iter_next_line(lines));
        pango_layout_iter_free(lines);
        pango_font_description_free(font);
        g_object_unref(layout);
    }

    // A named destination at the top of the line starting at top, so the viewer opens the page there.
    void markDestination(const std::string& name, double top) {
        const std::string attributes =
            "name='" + name + "' x=" + std::to_string(kMargin) + " y=" + std::to_string(top);
        cairo_tag_begin(cr, CAIRO_TAG_DEST, attributes.c_str());
        cairo_tag_end(cr, CAIRO_TAG_DEST);
    }

    void showBullet(double baseline) {
        // A fresh path: the text shown before leaves its end as the current point.
        cairo_new_path(cr);
        cairo_arc(cr, kMargin + 6, baseline - 3.5, 2, 0, 2 * G_PI);
        cairo_fill(cr);
    }

    cairo_surface_t* surface;
    cairo_t* cr;
    int page = 1;
    double y = kMargin;
    bool pageEmpty = true;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MANUAL.txt OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::vector<Block> blocks = parseBlocks(in);
    {
        ManualWriter writer(argv[2]);
        if (!writer.ok()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
        }
        writer.write(blocks);
    }
    return 0;
}
