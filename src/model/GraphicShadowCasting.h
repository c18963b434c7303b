#pragma once

#include "attributes/VLDShadow.h"

class VLDColorModification;
class VLDGraphic;
class VLDGraphicStyle;
namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// What drawing a path graphic, alone or as a member of a joined outline, reads of it for its line and
// shadow.

// The thinnest line drawn: the window's, or 0.5 while the graphic has no window.
double graphicMinLineWidth(const VLDGraphic& graphic);
// What the shadow operations read of graphic: hostPath and hostStyle are its path and style, held by the
// caller while the host is used.
VLDShadowHost graphicShadowHost(const VLDGraphic& graphic, const platform::BezierPath& hostPath,
                                const VLDGraphicStyle& hostStyle);
// Puts shadow in force for what host draws next: a vector shadow draws at once (in its modified colour)
// and answers false; a bitmap shadow saves the graphics state, sets itself and answers true, and the
// caller restores the state once for it.
bool castGraphicShadow(platform::GraphicsContext& context, const VLDShadow& shadow, const VLDShadowHost& host,
                       const VLDColorModification& colorModification, bool toImage);
