#pragma once

#include "app/VLDAbout.h"

#include <memory>

// Makes the About panel's window: a small floating panel with the program's name, its version and its
// build identifier, which stays above the drawings and takes the keyboard only when needed.
std::unique_ptr<VLDAbout::Face> makeAboutWindow();
