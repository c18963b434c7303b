#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GraphicDocument;

// The bytes a drawing shares under a tag, for PDF image graphics read with a tag in place of their bytes;
// the drawing answers. While none is installed, and for an unknown tag, none.
class SharedPDFDataHooks {
public:
    virtual ~SharedPDFDataHooks() = default;
    // Null for an unknown tag; the bytes stay the drawing's.
    virtual const std::vector<std::uint8_t>* sharedPDFData(const GraphicDocument& document,
                                                           const std::string& tag) = 0;
};

// Main thread only; null uninstalls.
void installSharedPDFDataHooks(SharedPDFDataHooks* hooks);
