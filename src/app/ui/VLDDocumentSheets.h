#pragma once

class VLDAppDelegate;
class VLDDocumentWindows;
class VLDShellActionRouter;

// The drawing window's own sheets, shown over the front drawing's window: "Auto Numerate" for the
// numbering command (quick keys and the toolbar's Numerate item reach it) and the document properties
// for File ▸ Document Properties….
void installDocumentSheets(VLDShellActionRouter& router, VLDAppDelegate& delegate,
                           VLDDocumentWindows& windows);
