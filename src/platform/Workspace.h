#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Opens files and web addresses with the user's default programs. The application installs the opener;
// tests install their own; without one nothing opens. Main thread only.
class Workspace {
public:
    // Answers whether the address was handed to a program that opens it.
    using Opener = std::function<bool(const std::string& url)>;

    // Opens the regular file at path; false when there is none or nothing opened it.
    static bool openFile(const std::filesystem::path& path);
    // Opens a web address ("https://…").
    static bool openURL(const std::string& url);
    static void setOpener(Opener opener);
};

} // namespace platform
