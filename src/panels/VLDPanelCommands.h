#pragma once

class VLDShellActionRouter;

// The menu commands that show and hide the attribute panels: each closes its panel when it shows and
// shows it otherwise.
void installPanelCommands(VLDShellActionRouter& router);
