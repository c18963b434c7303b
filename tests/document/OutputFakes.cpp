/*
 * Finds the page objects in a PDF's raw bytes and returns the numbers of their media boxes as
 * text, in file order.
 */
#include "document/OutputFakes.h"

#include <regex>

std::vector<std::string> pdfMediaBoxes(const platform::PlistData& pdf) {
    const std::string text(pdf.begin(), pdf.end());
    std::vector<std::string> boxes;
    // The word boundary keeps /Pages nodes out, and refusing > keeps the match inside one page's
    // dictionary.
    const std::regex page(R"(/Type /Page\b[^s][^>]*?/MediaBox \[ ([0-9. ]+) \])");
    for (std::sregex_iterator it(text.begin(), text.end(), page), end; it != end; ++it)
        boxes.push_back((*it)[1]);
    return boxes;
}
