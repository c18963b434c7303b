#pragma once

// Whether an open library window accepts attribute values dragged from the panels, as the library layer
// answers it; while none is installed the panels' drag icons stay off.
class LibraryPropertyDragHooks {
public:
    virtual ~LibraryPropertyDragHooks() = default;
    virtual bool libraryAcceptsPropertyDrag() const = 0;
};

// Main thread only; null uninstalls.
void installLibraryPropertyDragHooks(LibraryPropertyDragHooks* hooks);
