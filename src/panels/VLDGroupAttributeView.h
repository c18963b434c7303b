#pragma once

#include "panels/VLDAttributeView.h"

// A view of the bar's family with no controls of its own; defined with the others, never shown.
class VLDGroupAttributeView : public VLDAttributeView {
public:
    using VLDAttributeView::VLDAttributeView;
};
