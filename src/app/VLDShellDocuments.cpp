#include "app/VLDShellDocuments.h"

namespace {

std::function<std::vector<VLDShellDocument*>()>& documentsSource() {
    static std::function<std::vector<VLDShellDocument*>()> source;
    return source;
}

} // namespace

std::vector<VLDShellDocument*> orderedDocuments() {
    const auto& source = documentsSource();
    return source ? source() : std::vector<VLDShellDocument*>{};
}

void setOrderedDocumentsSource(std::function<std::vector<VLDShellDocument*>()> source) {
    documentsSource() = std::move(source);
}

std::vector<VLDShellDocument*> openDrawingDocuments() {
    std::vector<VLDShellDocument*> drawings;
    for (VLDShellDocument* document : orderedDocuments())
        if (document && document->documentKind() == VLDShellDocument::Kind::drawing)
            drawings.push_back(document);
    return drawings;
}

std::vector<VLDShellLibPalette*> openLibraryPalettes() {
    std::vector<VLDShellLibPalette*> palettes;
    for (VLDShellDocument* document : orderedDocuments())
        if (document && document->documentKind() == VLDShellDocument::Kind::library)
            if (VLDShellLibPalette* palette = document->libPalette())
                palettes.push_back(palette);
    return palettes;
}

bool hasOpenDrawingDocument() {
    return !openDrawingDocuments().empty();
}
