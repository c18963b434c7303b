#pragma once

#include <string>

namespace platform {

// Hands a file or web address to the user's default program for it; the application installs the
// desktop's, tests their own. While none is installed nothing opens.
class URLOpenHooks {
public:
    virtual ~URLOpenHooks() = default;
    // Whether the address was handed to a program that opens it.
    virtual bool openURL(const std::string& url) = 0;
};

// Main thread only; null uninstalls.
void installURLOpenHooks(URLOpenHooks* hooks);

} // namespace platform
