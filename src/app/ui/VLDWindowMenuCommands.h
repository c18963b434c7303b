#pragma once

class VLDShellActionRouter;

// Window ▸ Minimize: the active window, a drawing's, a library's or a panel, is minimized; the item is
// enabled while a window of the program is active.
void installMinimizeCommand(VLDShellActionRouter& router);
