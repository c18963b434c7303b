#pragma once

class VLDDocDataPacket;
class VLDDocument;

// When the packet's import left parts of its file out, tells the user once, over the drawing's window,
// once the load has finished.
void tellImportLeftOutAfterLoad(const VLDDocument& document, const VLDDocDataPacket& packet);
