#pragma once

#include "platform/GraphicsContext.h"

#include <string>
#include <vector>

namespace platform {

class ErrorInfo;

// A context that writes a PDF document, page by page, each page with its own size in points. The
// origin of every page is its top left.
class PdfDocumentContext : public GraphicsContext {
public:
    // Writes the file at path; null with an error when it cannot be created.
    static Ref<PdfDocumentContext> createForFile(const std::string& path,
                                                 Ref<const ErrorInfo>* error = nullptr);
    // Collects the document in memory; data() holds it once closed.
    static Ref<PdfDocumentContext> createForData();
    ~PdfDocumentContext() override;

    // Starts a page, ending an open one first. False for a size that is not positive and finite.
    // Drawing while no page is open is dropped.
    bool beginPage(Size pageSize);
    void endPage();
    int pageCount() const { return pages; }
    // Ends an open page and finishes the document; later drawing is lost. False with an error when
    // writing failed.
    bool close(Ref<const ErrorInfo>* error = nullptr);
    const std::vector<unsigned char>& data() const;

    explicit PdfDocumentContext(std::unique_ptr<Backend> backend);

private:
    void dropDrawingBetweenPages();
    void sizeDocumentFor(Size pageSize);

    // The document's own surface exists from the first page on, at that page's size.
    bool documentStarted() const { return pageOpen || pages > 0; }

    int pages = 0;
    Size documentSize;
    bool pageOpen = false;
    bool closed = false;
};

} // namespace platform
