#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"

#include <filesystem>
#include <string>

class VLDDocument;
class VLDLibDocument;

// The drawing format of a file by its extension: its type name, the plain drawing's when unknown.
std::string drawingTypeNameForPath(const std::filesystem::path& path);

// Saves the drawing under its file, or under one the user picks when it has none or chooseFile asks for
// another. False when the user cancels or the save fails; a failure is shown and the drawing stays
// marked changed.
bool saveDrawing(VLDDocument& document, bool chooseFile);

// The same for a library, in the text or binary library form its extension names (the text form when it
// names neither).
bool saveLibraryDocument(VLDLibDocument& library, bool chooseFile);

// Reads the drawing at path into an empty document; false with the error when it cannot be read.
bool openDrawing(VLDDocument& document, const std::filesystem::path& path,
                 platform::Ref<const platform::ErrorInfo>* error);
