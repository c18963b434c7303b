#pragma once

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <string_view>
#include <vector>

// Conversion between the gray, RGB and CMYK models by the formulas of stored drawings, and moving a set
// of colours onto one model.

// Fills target (one entry for gray, three for RGB, four for CMYK) from source in another model; an
// unknown source model writes nothing. Models are kGrayColorModel, kRGBColorModel and kCMYKColorModel.
void convertColorComponents(int sourceModel, const double* source, int targetModel, double* target);
// The colour converted to the model of a colour-space name or title, in the dictionary form.
platform::PlistValue colorPropertyListInColorSpace(const platform::Color& color,
                                                   std::string_view colorSpaceNameOrTitle);
// Moves mixed gray, RGB and CMYK colours onto one model (RGB when any is RGB, else CMYK).
void unifyColorModels(std::vector<platform::Ref<const platform::Color>>& colors);
