#pragma once

#include "document/VLDDocDictOperation.h"

// The background import of a PDF file: a document of one page across and one page down for each of its
// pages, each page a PDF image graphic standing below the one before on the layer "Paper". Data that is
// no PDF gives no dictionary and no error; the document tells the user.
class VLDDocPDFOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

protected:
    void main() override;
};

// The background import of an EPS file: one page of its bounding box's size holding it as an EPS image
// graphic on the layer "Paper". Data that is no EPS gives no dictionary and no error.
class VLDDocEPSImageOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

protected:
    void main() override;
};
