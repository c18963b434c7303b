#pragma once

#include "document/VLDDocDictOperation.h"

// The background import of a bitmap file (TIFF, JPEG, PNG, GIF, BMP): a document dictionary of one page
// of the image's size, holding the image as the one graphic of the layer "Paper". Contents that do not
// decode give no dictionary and no error; the document tells the user.
class VLDDocBitmapImageOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

protected:
    void main() override;
};
