#pragma once

// Resets the pointer of every open drawing once the cursor settings are loaded anew, as the drawing
// windows do it; while none is installed nothing is refreshed.
class DocumentCursorRefreshHooks {
public:
    virtual ~DocumentCursorRefreshHooks() = default;
    virtual void refreshDocumentCursors() = 0;
};

// Main thread only; null uninstalls.
void installDocumentCursorRefreshHooks(DocumentCursorRefreshHooks* hooks);
