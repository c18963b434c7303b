#pragma once

// What a graphic asks of the document, window controller, drawing view and layer that show it, one
// interface a header. The graphic holds each as a plain pointer that its owner clears; the document,
// canvas and layer classes implement these, and tests implement them with fakes, so the graphic model
// depends on none of them. Only the graphic's own header still takes them all at once; everywhere else
// includes the interface it uses.
#include "model/GraphicController.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicInspector.h"
#include "model/GraphicLayer.h"
#include "model/GraphicTablet.h"
#include "model/GraphicTagGenerator.h"
#include "model/GraphicView.h"
