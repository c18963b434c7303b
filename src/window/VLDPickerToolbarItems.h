#pragma once

#include "platform/Object.h"

#include <string>
#include <string_view>

class VLDDocumentWindowController;
class VLDToolbarItem;

// The toolbar's picker item for an identifier (the fill, stroke and text colours, the gradient, the
// pattern and the texture); null for any other identifier.
platform::Ref<VLDToolbarItem> makePickerToolbarItem(std::string_view identifier, std::string imageName,
                                                    std::string label, std::string paletteLabel,
                                                    std::string toolTip,
                                                    VLDDocumentWindowController* controller);
