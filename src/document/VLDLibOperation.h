#pragma once

#include "document/VLDDocDictOperation.h"

// The background read of a library file: its property list, from our typed archive stream for the
// binary type and from a property list for the text type. There is no version test.
class VLDLibOperation : public VLDDocDictOperation {
public:
    using VLDDocDictOperation::VLDDocDictOperation;

protected:
    void main() override;
};
