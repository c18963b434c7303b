#pragma once

// Every kind of graphic a drawing, a library or the pasteboard may hold, registered by its stored class
// name (with the shading functions that image graphics store), so that reading them builds the real
// classes rather than placeholders. Safe to call more than once; the application calls it at start-up,
// and so does anything else that reads drawings.
void registerGraphicClasses();
