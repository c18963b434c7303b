#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Opens files and web addresses with the user's default programs, through URLOpenHooks; while none is
// installed nothing opens. Main thread only.
class Workspace {
public:
    // Opens the regular file at path, at fragment when one is given (a PDF viewer shows the named
    // destination); false when there is none or nothing opened it. The address escapes "%" and "#" in
    // the path, so that a file name may hold them.
    static bool openFile(const std::filesystem::path& path, const std::string& fragment = {});
    // The path and fragment of an address openFile made; nothing for an address of another scheme.
    static std::optional<std::filesystem::path> localFileOfURL(const std::string& url, std::string* fragment);
    // Opens a web address ("https://…").
    static bool openURL(const std::string& url);
};

} // namespace platform
