#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPDF;

// A PDF made in memory with qpdf: streams added by their dictionary and bytes, pages by their content and
// resources written in PDF syntax, which may name the added streams. Its source builds as C++17, the
// level qpdf's headers build at with every compiler we use, so this header names nothing of qpdf's.
class PDFBuilder {
public:
    PDFBuilder();
    ~PDFBuilder();

    // The reference ("N 0 R") of a new stream.
    std::string stream(const std::string& dict, const std::string& data);
    // Sets an entry of an added stream's dictionary, which may name the stream itself.
    void setKey(const std::string& reference, const std::string& key, const std::string& value);
    void page(const std::string& content, const std::string& resources = "<< >>", double height = 792);
    // The annotations array of the last page added, in PDF syntax.
    void pageAnnotations(const std::string& annotations);
    void pageTreeResources(const std::string& resources);
    std::vector<std::uint8_t> bytes();

private:
    std::unique_ptr<QPDF> pdf;
};
