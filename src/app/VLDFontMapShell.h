#pragma once

class VLDAppDelegate;

// At launch the set the application states name becomes the active font-map set, which readers of
// drawings, SVG, PDF and DXF files ask; the factory sets are written into the font-maps folder first
// when it has none of them. Null uninstalls the hook and lets the active set go.
void installFontMapShell(VLDAppDelegate* delegate);
