#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

class DXFEntity;
class DXFGroupObject;
class DXFLayer;
class VLDLayer;

// The layer an entity without a layer name of its own lies on, DXF's default layer.
inline constexpr const char* kDXFDefaultLayerName = "0";

// The name of the layer entity lies on.
std::string dxfEntityLayerName(const DXFEntity& entity);

// A program layer for dxfLayer, holding the graphics of the entities on it (the layer's name matched
// exactly) and the parts of inserted blocks on it, in entity order, and, when groups is given, the program
// groups of the DXF groups whose entities all lie on it, nested as they nest. Every group with an entity on
// this layer is taken out of groups, so a group spanning layers is built on none. The list's hold on each
// entity ends once its graphic is made: an entity held nowhere else goes before the next one converts.
platform::Ref<VLDLayer> layerWithDXFLayer(const DXFLayer& dxfLayer,
                                          std::vector<platform::Ref<DXFEntity>> entities,
                                          std::vector<platform::Ref<DXFGroupObject>>* groups);
