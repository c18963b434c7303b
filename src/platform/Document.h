#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace platform {

class FileWrapper;
class MenuItem;
class UndoManager;

// The kinds of change a document counts.
enum class DocumentChange {
    // A change was made (or redone): one more unsaved change.
    done,
    // A change was undone: one fewer.
    undone,
    // The document was saved or read: no unsaved change.
    cleared,
};

// The base of the documents of the document architecture: the document's own undo manager, the count
// of its unsaved changes, its file, and the requests the architecture makes of it (validating menu
// items, reverting, closing). The undo manager's steps count as changes: closing a step counts one up,
// undoing one down, redoing one up again. Main thread only.
class Document : public Object {
public:
    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Never null.
    UndoManager* undoManager() const { return undo.get(); }

    // Records a change; a subclass that adds to this calls the base first.
    virtual void updateChangeCount(DocumentChange change);
    // Whether there are changes since the document was last saved or read; undoing past that point
    // counts as a change too.
    bool isDocumentEdited() const { return changeCount != 0; }

    // The base answer: an item is enabled when it has an action.
    virtual bool validateMenuItem(const MenuItem& item);

    // Whether the document saves itself in place while it is edited.
    virtual bool autosavesInPlace() const { return false; }

    // The file the document was read from or saved to, and its type name; empty for a new document. A
    // document that keeps something in step with its file overrides the setter, which saving and
    // reverting call too.
    const std::string& fileURL() const { return url; }
    virtual void setFileURL(std::string value) { url = std::move(value); }
    const std::string& fileType() const { return type; }
    void setFileType(std::string value) { type = std::move(value); }

    // Reads the file again (readFromURL); on success the document is unchanged again and has nothing to
    // undo. A failure leaves the reading error in the slot.
    virtual bool revertToContentsOfURL(const std::string& fileURL, const std::string& fileType,
                                       Ref<const ErrorInfo>* error);
    // Reads a file of the type into the document. The base reads nothing: it answers false with an
    // error, so a document class that reads files overrides it.
    virtual bool readFromURL(const std::string& fileURL, const std::string& fileType,
                             Ref<const ErrorInfo>* error);

    // The document's contents in a type, as a file or a package to be written. The base writes nothing:
    // it answers null with an error, so a document class that saves overrides it.
    virtual Ref<FileWrapper> fileWrapperOfType(const std::string& fileType, Ref<const ErrorInfo>* error);
    // Saves to the file at path in the type: the old file there is replaced whole or, on failure, left
    // exactly as it was (FileWrapper::replaceItemAtPath). On success the document takes the file and has
    // no unsaved changes; on failure it keeps its changes and its file, and the error says why. What killed
    // saves of the file left beside it goes first.
    bool saveToURL(const std::string& path, const std::string& fileType, Ref<const ErrorInfo>* error);

    // The document is closed: it counts no more changes.
    virtual void close();
    bool isClosed() const { return closed; }

private:
    void observeUndoManager();

    Ref<UndoManager> undo;
    std::int64_t changeCount = 0;
    std::string url;
    std::string type;
    bool closed = false;
};

} // namespace platform
