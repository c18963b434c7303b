#pragma once

// Whether a drag comes from the brushes panel's list, whose brushes only go between rows; the brushes
// panel answers. While none is installed no drag counts as one and a dropped brush is pasted like any
// value.
class BrushListDragHooks {
public:
    virtual ~BrushListDragHooks() = default;
    virtual bool isBrushListSource(const void* dragSource) = 0;
};

// Main thread only; null uninstalls.
void installBrushListDragHooks(BrushListDragHooks* hooks);
