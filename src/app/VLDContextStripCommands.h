#pragma once

class VLDAppDelegate;
class VLDShellActionRouter;

// The drawing windows' context strips reach the colour and style panel, the cursor settings and the
// pasteboard through the application, and send zoom-to-selection by name. Installed once at start-up.
void installContextStripCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate);
