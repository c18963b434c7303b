#pragma once

#include <string>

namespace platform {

// Why reading, writing or drawing an image failed; filled in through an optional out-parameter.
struct ImageError {
    std::string message;
};

inline void setImageError(ImageError* error, std::string message) {
    if (error)
        error->message = std::move(message);
}

} // namespace platform
