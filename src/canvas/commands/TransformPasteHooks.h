#pragma once

class VLDAffineTrans;
class VLDDocumentView;

// Gives a pasted transform to a view's selection through the free transform panel, which answers; while
// none is installed Paste Transform is not offered and does nothing.
class TransformPasteHooks {
public:
    virtual ~TransformPasteHooks() = default;
    virtual void pasteTransform(VLDDocumentView& view, const VLDAffineTrans& transform) = 0;
};

// Main thread only; null uninstalls.
void installTransformPasteHooks(TransformPasteHooks* hooks);
