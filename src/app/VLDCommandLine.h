#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the program was asked to do from the command line or by a second start of it: open files (a new
// untitled drawing when none are named), print them without a dialog, or, from the command line only,
// show how the program is called or which version it is.
struct VLDLaunchRequest {
    enum class Kind { open, print, help, version };
    Kind kind = Kind::open;
    // Absolute paths.
    std::vector<std::filesystem::path> files;
};

// The most a hand-over message may hold, so a running instance never takes in more than this.
inline constexpr std::size_t kLaunchRequestMaxBytes = 1 << 20;
inline constexpr std::size_t kLaunchRequestMaxFiles = 4096;

// How the program is called, for "--help" and after a command line it cannot take.
inline constexpr std::string_view kCommandLineUsage =
    "usage: velonmar [file ...]\n"
    "       velonmar --print file ...\n"
    "       velonmar --help\n"
    "       velonmar --version\n"
    "\n"
    "Opens each file in a window of its own, or an empty drawing when none is named; a running Velonmar\n"
    "is handed the files instead. --print prints each file on the printer its drawing names, without\n"
    "showing a window, and quits (status 1 when a file printed nothing).\n"
    "\n"
    "Files: drawings (.vmdraw, .vmddata, .vmdbundle), libraries (.vmdrawlib, .vmdrawlibb), and, each\n"
    "opened as a new drawing, PDF, EPS, SVG and SVGZ, DXF, PNG, JPEG, TIFF, GIF and BMP. A file whose\n"
    "name says nothing is opened as what its contents are.\n";

// Reads the arguments after the program's name: "--print" prints the files named, "--help" (or "-h")
// asks only for the usage, "--version" only for the version, "--" ends the options, every other argument is a file, made
// absolute against currentFolder. None with the reason for an unknown option or a "--print" without
// files. Needs no display, so it runs before the application starts.
std::optional<VLDLaunchRequest> parseCommandLine(const std::vector<std::string>& arguments,
                                                 const std::filesystem::path& currentFolder,
                                                 std::string* error);

// The request as handed to a running instance (never a help request): its kind and only the file paths, each
// ended by a zero byte.
std::string encodeLaunchRequest(const VLDLaunchRequest& request);
// None for a message that is not such a request: an unknown kind, a path that is not absolute or is
// empty, too many files or too many bytes.
std::optional<VLDLaunchRequest> decodeLaunchRequest(std::string_view message);
