#pragma once

#include <vector>

class VLDShellDocument;

// The application's ordered document list, front to back, as the document controller keeps it; while
// none is installed the list is empty.
class OrderedDocumentsHooks {
public:
    virtual ~OrderedDocumentsHooks() = default;
    virtual std::vector<VLDShellDocument*> orderedDocuments() const = 0;
};

// Main thread only; null uninstalls.
void installOrderedDocumentsHooks(OrderedDocumentsHooks* hooks);
