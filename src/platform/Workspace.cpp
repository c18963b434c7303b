/*
 * Turns absolute file paths into file addresses and back, and hands addresses to the installed
 * hooks to open. openFile escapes the path, appends the fragment and goes through openURL;
 * localFileOfURL undoes that encoding, so the two must change together. While no hooks are
 * installed, opening answers false.
 */
#include "platform/Workspace.h"

#include "platform/HookSlot.h"
#include "platform/URLOpenHooks.h"

#include <string_view>
#include <system_error>

namespace platform {

namespace {

HookSlot<URLOpenHooks> urlOpenHooksSlot;

constexpr std::string_view kFileScheme = "file://";

} // namespace

bool Workspace::openFile(const std::filesystem::path& path, const std::string& fragment) {
    // Taking the error here makes a failed status lookup answer false instead of throwing.
    std::error_code failed;
    // The default program is started apart from us and cannot tell that the file is missing.
    if (!path.is_absolute() || !std::filesystem::is_regular_file(path, failed))
        return false;
    std::string url(kFileScheme);
    for (const char c : path.string()) {
        // Escaping "%" as well keeps the encoding reversible: "a%23#" becomes "a%2523%23", which
        // decodes to "a%23#" again.
        if (c == '%')
            url += "%25";
        else if (c == '#')
            url += "%23";
        else
            url.push_back(c);
    }
    if (!fragment.empty())
        url += "#" + fragment;
    return openURL(url);
}

std::optional<std::filesystem::path> Workspace::localFileOfURL(const std::string& url,
                                                               std::string* fragment) {
    if (!url.starts_with(kFileScheme))
        return std::nullopt;
    const std::string_view rest = std::string_view(url).substr(kFileScheme.size());
    // The path's own "#" are escaped, so the first one found starts the fragment, which may hold
    // more.
    const std::size_t mark = rest.find('#');
    if (fragment)
        *fragment = mark == std::string_view::npos ? std::string() : std::string(rest.substr(mark + 1));
    const std::string_view escaped = rest.substr(0, mark);
    std::string path;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Near the end substr yields fewer than three characters, which match neither escape and
        // are copied unchanged.
        if (escaped.substr(i, 3) == "%25") {
            path.push_back('%');
            i += 2;
        } else if (escaped.substr(i, 3) == "%23") {
            path.push_back('#');
            i += 2;
        } else {
            path.push_back(escaped[i]);
        }
    }
    return std::filesystem::path(path);
}

bool Workspace::openURL(const std::string& url) {
    URLOpenHooks* hooks = urlOpenHooksSlot.installed();
    return hooks && hooks->openURL(url);
}

void installURLOpenHooks(URLOpenHooks* hooks) {
    urlOpenHooksSlot.install(hooks);
}

} // namespace platform
