// What a second start of the program hands the running one, and the command line it came from: the input
// is read as a hand-over message, and split at zero bytes as command-line arguments. What either reads
// encodes and decodes back to the same request, within the message limits.
#include "FuzzTarget.h"

#include "app/VLDCommandLine.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

void checkRequest(const VLDLaunchRequest& request) {
    for (const std::filesystem::path& file : request.files)
        fuzz::check(file.is_absolute(), "every file of a request is absolute");
    // Help and the version are answered by the start that was asked; never handed to a running program.
    if (request.kind == VLDLaunchRequest::Kind::help || request.kind == VLDLaunchRequest::Kind::version)
        return;
    const std::string message = encodeLaunchRequest(request);
    if (message.size() > kLaunchRequestMaxBytes || request.files.size() > kLaunchRequestMaxFiles)
        return;
    const std::optional<VLDLaunchRequest> back = decodeLaunchRequest(message);
    fuzz::check(back.has_value(), "an encoded request decodes");
    fuzz::check(back->kind == request.kind && back->files == request.files,
                "a request decodes to what was encoded");
}

} // namespace

VELONMAR_FUZZ_TARGET(launch_request) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (const std::optional<VLDLaunchRequest> request = decodeLaunchRequest(text)) {
        fuzz::check(request->files.size() <= kLaunchRequestMaxFiles,
                    "a request holds no more files than allowed");
        checkRequest(*request);
    }
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string error;
    if (const std::optional<VLDLaunchRequest> request = parseCommandLine(arguments, "/home/user", &error))
        checkRequest(*request);
    else
        fuzz::check(!error.empty(), "a refused command line says why");
}
