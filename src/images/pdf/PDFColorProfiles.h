#pragma once

#include "platform/ColorProfile.h"
#include "platform/PdfObjects.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The ICC profiles one capture meets, each read once: a space named again by every cs is not decoded and
// checked again, and a profile that cannot be used is reported once in the capture's log. While it lives
// it is the calling thread's; the colour-space readers reach it through profileOfStream.
class PDFColorProfiles {
public:
    explicit PDFColorProfiles(std::vector<std::string>& log);
    ~PDFColorProfiles();
    PDFColorProfiles(const PDFColorProfiles&) = delete;
    PDFColorProfiles& operator=(const PDFColorProfiles&) = delete;

    // The usable profile in stream for colours of components components, or null: the space then falls
    // back on the device space. Without a capture's profiles on this thread the stream is read each time
    // and nothing is reported.
    static platform::Ref<const platform::ColorProfile> profileOfStream(const platform::PdfObject& stream,
                                                                       int components);

private:
    platform::Ref<const platform::ColorProfile> known(const platform::PdfObject& stream, int components);

    std::map<std::pair<int, int>, platform::Ref<const platform::ColorProfile>> read;
    std::vector<std::string>& log;
    PDFColorProfiles* previous;
};
