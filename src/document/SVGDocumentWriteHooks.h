#pragma once

#include "platform/PlistValue.h"

class VLDDocument;

// The program's SVG writer: it writes a document as SVG whenever the window's export controller offers no
// SVG of its own. While none is installed such a document is not written as SVG.
class SVGDocumentWriteHooks {
public:
    virtual ~SVGDocumentWriteHooks() = default;
    // False when it cannot.
    virtual bool writeSVGDocument(const VLDDocument& document, platform::PlistData* data) = 0;
};

// Main thread only; null uninstalls.
void installSVGDocumentWriteHooks(SVGDocumentWriteHooks* hooks);
