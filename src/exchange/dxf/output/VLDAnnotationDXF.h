#pragma once

class DXFOutput;
class VLDAnnotation;
class VLDBezier;

// Appends the MTEXT of an annotation laid along host, after the host's own entities: one for the whole
// text in the box formats (Box, Along, Dimension), one per laid-out run in the contour formats, and for a
// dimension's Dimension format its drawn text box first. Each MTEXT takes a fresh handle; the host keeps
// its own. A hidden or empty annotation writes nothing.
void dxfAnnotationEntities(VLDAnnotation& annotation, VLDBezier& host, DXFOutput& output);

// The annotation of a path graphic, unless it is a dimension's, whose output writes its own.
void dxfHostAnnotationEntities(VLDBezier& host, DXFOutput& output);
