#pragma once

#include "platform/Object.h"

#include <functional>
#include <vector>

class VLDAppDelegate;
class VLDDocument;
class VLDFillet;
class VLDDocumentView;
class VLDShellActionRouter;

// Registers with the router the menu commands built so far that act on the application and on the
// front drawing: New, New From Clipboard, New Library, Open, Close, Save, Save As (these three act on the
// library whose palette is the main window, when one is), Page Setup (which shows or closes
// the page setup panel, inspecting the front drawing), Print, Quit, Undo and Redo, the drawing
// view's commands, and the manual and web pages of the Help menu. The front drawing is looked
// up when a command runs, so each command follows the window the user works in. The delegate must have
// made its document controller and outlive the router's use.
void installShellCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate);

// The remembered fillet settings, oldest first.
using FilletHistorySource = std::function<std::vector<platform::Ref<const VLDFillet>>()>;
// Hears of each fillet setting the Fillet command applied, to remember it.
using FilletAppliedSink = std::function<void(const VLDFillet& applied)>;

// Registers the drawing view's commands: Cut, Copy, Paste and Paste in Place, Delete, Select All and Select
// Special, Group and Ungroup, the path rebuilds Reverse Path, Double Vertices, Halve Vertices, Smooth, Shape
// and Round Path, Unjoin, Convert to Filled Shape, Fillet with its Repeat, and the Colors item, which shows
// the shared colour panel and sends each colour picked in it to the view's changeColor. Each acts on the view
// that frontView answers when the command runs (or the colour arrives), and is disabled while it answers
// null; the Colors item is always enabled. Fillet starts from filletHistory's first fillet when no fillet was
// performed yet. Cut, Copy, Paste and Delete act on the selected layers while the window's layers table has
// the keyboard. The per-layer outline and cloak items toggle the layer they name.
void installDrawingViewCommands(VLDShellActionRouter& router,
                                const std::function<VLDDocumentView*()>& frontView,
                                const FilletHistorySource& filletHistory = {},
                                const FilletAppliedSink& filletApplied = {});

// New From Clipboard's paste: the general pasteboard goes into the new drawing's view.
void pasteIntoNewDrawing(VLDDocument& drawing);
// Installs that paste, and the rendering of every open drawing's pasteboard promises before the program's
// own Quit, as the delegate's hooks.
void installPasteboardHooks(VLDAppDelegate& delegate);
