#pragma once

class VLDColorModification;
class VLDGraphic;

// The tint, opacity and outline the graphic's layer draws it with; none for a graphic on no layer.
const VLDColorModification& layerColorModificationOf(const VLDGraphic& graphic);
