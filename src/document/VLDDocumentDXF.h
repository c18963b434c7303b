#pragma once

#include "platform/Geometry.h"

class VLDDocDataPacket;
class VLDDocument;

// After a DXF drawing is opened and its analysis accepted: unwraps free transforms around single graphics
// that neither turn nor mirror them, moves every graphic (guides left alone) by the negated offset in
// drawing points and scales it by 1 / scale about the origin, texts included, then forgets the analysis,
// fits the pages in the window and shows the rulers. Offsets of 0.01 or less on both axes move nothing; a
// scale within 0.005 of 1, or not above 0.000000001, changes nothing. With holdWhole (the user placed no
// part of the drawing on the paper) the pages grow, across and down, to hold the whole drawing.
void dxfAdjust(VLDDocument& document, platform::Point offset, double scale, bool holdWhole = false);

// Lands an opened DXF drawing on its pages: a drawing that lies beyond the first page, or before it, has
// its top-left corner moved to the pages' corner, and the pages grow, across and down, until they hold it
// whole (never beyond the most pages a side). Answers whether the graphics moved.
bool dxfFitPagesToDrawing(VLDDocument& document, bool moveOntoPage);

// When the packet read a DXF file into layers, shows the analysis sheet over the drawing's window once
// the load has finished, after telling what the import left out; without a window, or with no sheet to
// show, the drawing stays as read. False when no sheet was asked for: what was left out is then told
// by the caller.
bool showDXFAnalysisAfterLoad(VLDDocument& document, const VLDDocDataPacket& packet);
