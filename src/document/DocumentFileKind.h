#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which kind of file a file on disk is, for opening it: its name's extension in any of the spellings
// other programs write ("jpeg" and "tif" as well as the program's own, in any case), and, when the name
// says nothing the program reads, its first bytes. Saving keeps to the program's own extensions.

// The code of an extension in any usual spelling; unknown for anything else.
std::int32_t documentTypeFromUsualExtension(std::optional<std::string_view> extension);
// Every extension a kind of file goes by, the program's own first; none for codes outside the table.
std::vector<std::string> usualExtensionsForDocumentType(std::int32_t type);
// The code that a file's first bytes show; unknown when they show nothing the program reads.
std::int32_t documentTypeFromContents(std::string_view head);
// The code of a file: its extension when that names a kind the program reads, else its contents. A
// folder is a bundle only by its extension.
std::int32_t documentTypeOfFile(const std::filesystem::path& path);
// The desktop's MIME type of a kind of file, as the desktop's shared lists name it;
// "application/octet-stream" for the unknown code.
std::string mimeTypeForDocumentType(std::int32_t type);
