#pragma once

#include "platform/Geometry.h"

#include <string>

class VLDTextArea;
namespace platform {
class AttributedString;
}

// Text dropped on a text area: inserted with undo at the character the drop point falls on, plain text
// taking the attributes of the text there. Made for one call; holds nothing of its own. Main thread only.
class VLDTextAreaDrops {
public:
    explicit VLDTextAreaDrops(VLDTextArea& area) : area(area) {}

    // Dropped text inserted at point with undo; plain text takes the attributes of the character there
    // (the one before at the end). False, with nothing changed, for empty dropped text.
    bool vldDropText(const platform::AttributedString& dropped, platform::Point point);
    bool vldDropPlainText(const std::string& dropped, platform::Point point);

private:
    VLDTextArea& area;
};
