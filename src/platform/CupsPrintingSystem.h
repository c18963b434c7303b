#pragma once

#include "platform/PrintingSystem.h"

#include <string_view>

namespace platform {

// The printers of the CUPS service and the media each one offers. Without a running service it answers
// false from printers(), which the program reads as a system without printers.
PrintingSystem& cupsPrintingSystem();

// A CUPS media entry as a paper: named by the PPD name that CUPS gives the PWG media name ("iso_a4_210x297mm"
// is "A4"), or by the media name itself when there is none; sized from hundredths of millimetres.
PrinterPaper paperFromCupsMedia(std::string_view mediaName, int widthHundredthsMm, int lengthHundredthsMm);

} // namespace platform
