#pragma once

#include "library/VLDShellLibPalette.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <functional>
#include <vector>

// What the shell asks of the open documents and library palettes, answered by the document layer.

// An open document.
class VLDShellDocument {
public:
    enum class Kind { drawing, library, other };

    virtual ~VLDShellDocument() = default;
    virtual Kind documentKind() const = 0;
    // A library document's palette; null for other documents and for a library without one.
    virtual VLDShellLibPalette* libPalette() const { return nullptr; }
    // The drawing view and the window controller, which the shell keeps alive for a while after the
    // document went away; null when the document has none.
    virtual platform::Ref<platform::Object> graphicView() const = 0;
    virtual platform::Ref<platform::Object> graphicController() const = 0;
    // The document window's configuration (frame, zoom, drawer sides), for new drawings made like it.
    virtual platform::PlistValue docWindowConfiguratonDictionary() const = 0;
};

// The application's ordered document list, front to back, as the installed OrderedDocumentsHooks answer;
// empty while the document layer has installed none. Main thread only.
std::vector<VLDShellDocument*> orderedDocuments();

// The drawings of that list, front to back.
std::vector<VLDShellDocument*> openDrawingDocuments();
// The palette of every library document of that list that has one, in list order.
std::vector<VLDShellLibPalette*> openLibraryPalettes();
bool hasOpenDrawingDocument();
