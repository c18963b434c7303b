/*
 * Checks that a document's edited state follows its undo manager and its explicit change counts,
 * that a failed revert leaves it as it was, and that an action is what enables a menu item. Steps
 * reach the document through the undo manager it hands out: a registered step counts once its
 * event group ends, then undo and redo move the state around the last save.
 */
#include "platform/Document.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Document;
using platform::DocumentChange;
using platform::Ref;

namespace {

// A step whose undoing registers it again, as a model change does.
struct ReversibleStep {
    explicit ReversibleStep(platform::UndoManager& undo) : manager(undo) {}
    // Called directly it registers an undo; run by that undo it registers again, which the manager
    // takes as the redo. The closure holds this, so the step must outlive any undo or redo that
    // runs it.
    void operator()() {
        manager.registerUndo(this, [this] { (*this)(); });
    }
    platform::UndoManager& manager;
};

} // namespace

TEST(Document, CountsTheUndoManagersStepsAsChanges) {
    const Ref<Document> document = platform::make<Document>();
    platform::UndoManager& undo = *document->undoManager();
    ReversibleStep step(undo);
    EXPECT_FALSE(document->isDocumentEdited());

    // A step counts once its event ends, not while it is open.
    step();
    EXPECT_FALSE(document->isDocumentEdited());
    undo.endEventGroup();
    EXPECT_TRUE(document->isDocumentEdited());
    undo.undo();
    EXPECT_FALSE(document->isDocumentEdited());
    undo.redo();
    EXPECT_TRUE(document->isDocumentEdited());

    // Saved, then undone past the save: edited again.
    document->updateChangeCount(DocumentChange::cleared);
    EXPECT_FALSE(document->isDocumentEdited());
    // Seen from the save, the count goes 0, -1, 0: one step below the saved state differs from the
    // file as much as one above it.
    undo.undo();
    EXPECT_TRUE(document->isDocumentEdited());
    undo.redo();
    EXPECT_FALSE(document->isDocumentEdited());

    // A closed document counts nothing more.
    document->close();
    EXPECT_TRUE(document->isClosed());
    step();
    undo.endEventGroup();
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST(Document, RevertingWithoutAReaderFailsAndKeepsTheChanges) {
    const Ref<Document> document = platform::make<Document>();
    document->updateChangeCount(DocumentChange::done);
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(
        document->revertToContentsOfURL("/tmp/drawing.vmdraw", "com.tobrenn.velonmar.graphic", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), platform::kPlatformErrorDomain);
    EXPECT_TRUE(document->isDocumentEdited());
    // A failed revert must not take over the address it was given.
    EXPECT_TRUE(document->fileURL().empty());
    // No slot: still no crash.
    EXPECT_FALSE(document->revertToContentsOfURL("/tmp/drawing.vmdraw", "", nullptr));
}

TEST(Document, ItemsWithAnActionAreEnabled) {
    const Ref<Document> document = platform::make<Document>();
    const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>("Revert");
    EXPECT_FALSE(document->validateMenuItem(*item));
    item->setAction([](platform::MenuItem&) {});
    EXPECT_TRUE(document->validateMenuItem(*item));
    EXPECT_FALSE(document->autosavesInPlace());
}
