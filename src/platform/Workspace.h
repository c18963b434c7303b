#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Opens files and web addresses with the user's default programs. The application installs the opener;
// tests install their own; without one nothing opens. Main thread only.
class Workspace {
public:
    // Answers whether the address was handed to a program that opens it.
    using Opener = std::function<bool(const std::string& url)>;

    // Opens the regular file at path, at fragment when one is given (a PDF viewer shows the named
    // destination); false when there is none or nothing opened it. The address escapes "%" and "#" in
    // the path, so that a file name may hold them.
    static bool openFile(const std::filesystem::path& path, const std::string& fragment = {});
    // The path and fragment of an address openFile made; nothing for an address of another scheme.
    static std::optional<std::filesystem::path> localFileOfURL(const std::string& url, std::string* fragment);
    // Opens a web address ("https://…").
    static bool openURL(const std::string& url);
    static void setOpener(Opener opener);
};

} // namespace platform
