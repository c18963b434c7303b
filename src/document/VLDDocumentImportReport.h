#pragma once

class VLDDocDataPacket;
class VLDDocument;
class VLDImportReport;

// Tells the user once what an import left out of its file, kinds and counts; nothing for an empty report.
void informImportLeftOut(const VLDImportReport& report);

// When the packet's import left parts of its file out, tells the user once, over the drawing's window,
// once the load has finished.
void tellImportLeftOutAfterLoad(const VLDDocument& document, const VLDDocDataPacket& packet);
