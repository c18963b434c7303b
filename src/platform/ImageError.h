#pragma once

#include "platform/ErrorInfo.h"

#include <string>
#include <string_view>

namespace platform {

// Image errors are platform errors: fileRead for data that cannot be decoded, fileWrite for a failed
// encoding, invalidArgument for a bitmap layout that cannot exist.
inline void setImageError(Ref<const ErrorInfo>* error, PlatformErrorCode code, std::string_view description,
                          std::string_view reason = {}) {
    setError(error, ErrorInfo::platform(code, description, reason));
}

// The most specific text of an error, for wrapping it into another.
inline std::string imageErrorReason(const Ref<const ErrorInfo>& error) {
    if (!error)
        return {};
    return error->failureReason().empty() ? error->description() : error->failureReason();
}

} // namespace platform
