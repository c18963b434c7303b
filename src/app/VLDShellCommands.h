#pragma once

class VLDAppDelegate;
class VLDShellActionRouter;

// Registers with the router the menu commands built so far that act on the application and on the
// front drawing: New, New From Clipboard, Open, Close, Save, Save As, Quit, Undo and Redo, the drawing
// view's selection commands, and the manual and web pages of the Help menu. The front drawing is looked
// up when a command runs, so each command follows the window the user works in. The delegate must have
// made its document controller and outlive the router's use.
void installShellCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate);
