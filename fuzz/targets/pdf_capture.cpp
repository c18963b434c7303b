// Turning PDF pages into graphics: the content operators, colour spaces, images, shadings, forms and
// pattern cells of any bytes, then the clean-up and grouping of what was captured.
#include "FuzzTarget.h"

#include "images/pdf/VLDPDFCapture.h"
#include "model/VLDGroup.h"

VELONMAR_FUZZ_TARGET(pdf_capture) {
    VLDPDFCapture::Limits limits;
    limits.graphics = 5000;
    limits.operators = 200000;
    limits.pages = 50;
    VLDPDFCapture capture(nullptr, limits);
    const platform::PlistData bytes(data.begin(), data.end());
    capture.captureDrawPDF(bytes);
    fuzz::check(capture.graphicsArray().size() <= limits.graphics, "the graphic budget was overrun");
    const platform::Ref<VLDGroup> group = capture.stopCaptureDraw();
    fuzz::check(!group || !group->groupArray().empty(), "an empty group was made");
}
