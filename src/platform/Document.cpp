#include "platform/Document.h"

#include "platform/FileWrapper.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgress.h"

#include <atomic>
#include <exception>
#include <thread>

namespace platform {

Document::Document() : undo(make<UndoManager>()) {
    observeUndoManager();
}

Document::~Document() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void Document::observeUndoManager() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The undo manager posts a closed group only for a step made outside undo and redo.
    center.addObserver(this, kUndoManagerDidCloseUndoGroupNotification, undo.get(),
                       [this](const Notification&) { updateChangeCount(DocumentChange::done); });
    center.addObserver(this, kUndoManagerDidUndoChangeNotification, undo.get(),
                       [this](const Notification&) { updateChangeCount(DocumentChange::undone); });
    center.addObserver(this, kUndoManagerDidRedoChangeNotification, undo.get(),
                       [this](const Notification&) { updateChangeCount(DocumentChange::done); });
}

void Document::updateChangeCount(DocumentChange change) {
    if (closed)
        return;
    switch (change) {
    case DocumentChange::done:
        ++changeCount;
        break;
    case DocumentChange::undone:
        --changeCount;
        break;
    case DocumentChange::cleared:
        changeCount = 0;
        // Typing on after a save is a change of its own, not more of the step the save kept.
        undo->breakCoalescing();
        break;
    }
}

bool Document::validateMenuItem(const MenuItem& item) {
    return static_cast<bool>(item.action());
}

bool Document::revertToContentsOfURL(const std::string& fileURL, const std::string& fileType,
                                     Ref<const ErrorInfo>* error) {
    if (!readFromURL(fileURL, fileType, error))
        return false;
    setFileURL(fileURL);
    type = fileType;
    // The steps recorded belong to the contents just replaced: undoing one now would act on the file's.
    undo->removeAllActions();
    updateChangeCount(DocumentChange::cleared);
    return true;
}

bool Document::readFromURL(const std::string& fileURL, const std::string&, Ref<const ErrorInfo>* error) {
    return setError(
        error, ErrorInfo::platform(PlatformErrorCode::fileRead, "This document cannot read files.", fileURL));
}

Ref<FileWrapper> Document::fileWrapperOfType(const std::string& fileType, Ref<const ErrorInfo>* error) {
    setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite, "This document cannot write files.",
                                        fileType));
    return nullptr;
}

namespace {

// A save shown as long work writes its file on a thread of its own, the windows painting meanwhile (a
// large drawing's file is synced to the disk before it takes the old one's place).
bool replaceItemShowingProgress(FileWrapper& wrapper, const std::string& path, Ref<const ErrorInfo>* error) {
    if (!WorkProgress::isShown())
        return wrapper.replaceItemAtPath(path, error);
    WorkProgress::beginStep(1);
    std::atomic<bool> written{false};
    bool replaced = false;
    std::thread writer([&] {
        // Nothing may leave the thread; running out of memory fails this save alone.
        try {
            replaced = wrapper.replaceItemAtPath(path, error);
        } catch (const std::exception& exception) {
            replaced = setError(
                error, ErrorInfo::platform(PlatformErrorCode::fileWrite, exception.what(), path));
        }
        written = true;
    });
    WorkProgress::waitFor([&written] { return written.load(); });
    writer.join();
    return replaced;
}

} // namespace

bool Document::saveToURL(const std::string& path, const std::string& fileType, Ref<const ErrorInfo>* error) {
    Ref<FileWrapper> wrapper = fileWrapperOfType(fileType, error);
    if (!wrapper)
        return false;
    // Saves of this file that were killed left their temporaries beside it, hundreds of megabytes after a
    // few: they go before this one needs the room.
    FileWrapper::removeLeftoverTemporaries(path);
    if (!replaceItemShowingProgress(*wrapper, path, error))
        return false;
    setFileURL(path);
    type = fileType;
    updateChangeCount(DocumentChange::cleared);
    return true;
}

void Document::close() {
    closed = true;
    NotificationCenter::defaultCenter().removeObserver(this);
}

} // namespace platform
