#pragma once

#include <functional>

class VLDAppDelegate;
class VLDDocument;
class VLDDocumentView;
class VLDShellActionRouter;

// Registers with the router the menu commands built so far that act on the application and on the
// front drawing: New, New From Clipboard, Open, Close, Save, Save As, Quit, Undo and Redo, the drawing
// view's commands, and the manual and web pages of the Help menu. The front drawing is looked
// up when a command runs, so each command follows the window the user works in. The delegate must have
// made its document controller and outlive the router's use.
void installShellCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate);

// Registers the drawing view's commands: Cut, Copy, Paste and Paste in Place, Delete, Select All and Select
// Special, Group and Ungroup, and the path rebuilds Reverse Path, Double Vertices and Halve Vertices. Each
// acts on the view that frontView answers when the command runs, and is disabled while it answers null.
void installDrawingViewCommands(VLDShellActionRouter& router,
                                const std::function<VLDDocumentView*()>& frontView);

// New From Clipboard's paste: the general pasteboard goes into the new drawing's view.
void pasteIntoNewDrawing(VLDDocument& drawing);
// Installs that paste, and the rendering of every open drawing's pasteboard promises before the program's
// own Quit, as the delegate's hooks.
void installPasteboardHooks(VLDAppDelegate& delegate);
