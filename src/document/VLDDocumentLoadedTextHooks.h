#pragma once

// Answers what stamps ask of the drawing that holds them from the drawing itself; installed with the
// graphic classes.
void installDocumentLoadedTextHooks();
