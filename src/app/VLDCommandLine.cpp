/*
 * Turns program arguments into a launch request and carries an open or print request to another
 * instance as one flat message. parseCommandLine makes the paths absolute, as decodeLaunchRequest
 * demands of what encodeLaunchRequest wrote.
 */
#include "app/VLDCommandLine.h"

namespace {

constexpr std::string_view kPrintOption = "--print";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kShortHelpOption = "-h";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kEndOfOptions = "--";
// The first field of a hand-over message.
constexpr std::string_view kOpenKind = "open";
constexpr std::string_view kPrintKind = "print";

} // namespace

std::optional<VLDLaunchRequest> parseCommandLine(const std::vector<std::string>& arguments,
                                                 const std::filesystem::path& currentFolder,
                                                 std::string* error) {
    VLDLaunchRequest request;
    bool options = true;
    for (const std::string& argument : arguments) {
        // Only the first "--" is consumed; a later one, like any argument after it that starts
        // with a dash, is a file name.
        if (options && argument == kEndOfOptions) {
            options = false;
        } else if (options && (argument == kHelpOption || argument == kShortHelpOption)) {
            // Returns at once, so arguments after this one are not checked, while an unknown
            // option before it has already failed.
            return VLDLaunchRequest{VLDLaunchRequest::Kind::help, {}};
        } else if (options && argument == kVersionOption) {
            return VLDLaunchRequest{VLDLaunchRequest::Kind::version, {}};
        } else if (options && argument == kPrintOption) {
            request.kind = VLDLaunchRequest::Kind::print;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            // The size test lets a lone "-" through as a file name.
            if (error)
                *error = "unknown option " + argument;
            return std::nullopt;
        } else if (!argument.empty()) {
            const std::filesystem::path file(argument);
            // Normalising works on the text alone, so the file need not exist: "../a" against
            // "/x/y" gives "/x/a".
            request.files.push_back((file.is_absolute() ? file : currentFolder / file).lexically_normal());
        }
    }
    // Checked after the loop because "--print" may follow its files.
    if (request.kind == VLDLaunchRequest::Kind::print && request.files.empty()) {
        if (error)
            *error = "--print needs the files to print";
        return std::nullopt;
    }
    return request;
}

// A print of "/a/b" becomes 11 bytes: "print", zero, "/a/b", zero. A kind other than print is
// written as "open".
std::string encodeLaunchRequest(const VLDLaunchRequest& request) {
    std::string message(request.kind == VLDLaunchRequest::Kind::print ? kPrintKind : kOpenKind);
    message.push_back('\0');
    for (const std::filesystem::path& file : request.files) {
        message += file.string();
        message.push_back('\0');
    }
    return message;
}

std::optional<VLDLaunchRequest> decodeLaunchRequest(std::string_view message) {
    // The required final zero means each find below succeeds and fields has at least one entry for
    // front().
    if (message.size() > kLaunchRequestMaxBytes || message.empty() || message.back() != '\0')
        return std::nullopt;
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start < message.size();) {
        const std::size_t end = message.find('\0', start);
        fields.push_back(message.substr(start, end - start));
        start = end + 1;
    }
    VLDLaunchRequest request;
    if (fields.front() == kPrintKind)
        request.kind = VLDLaunchRequest::Kind::print;
    else if (fields.front() != kOpenKind)
        return std::nullopt;
    if (fields.size() - 1 > kLaunchRequestMaxFiles)
        return std::nullopt;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::filesystem::path file(fields[i]);
        // One bad path refuses the whole message, so no partial request is returned.
        if (fields[i].empty() || !file.is_absolute())
            return std::nullopt;
        request.files.push_back(file.lexically_normal());
    }
    return request;
}
