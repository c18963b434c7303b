#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Domain of the errors the platform layer itself reports (property lists, archives, locale files).
inline constexpr std::string_view kPlatformErrorDomain = "VelonmarPlatformError";

enum class PlatformErrorCode : std::int64_t {
    propertyListRead = 1,
    propertyListWrite = 2,
    archiveRead = 3,
    archiveWrite = 4,
    fileRead = 5,
    fileWrite = 6,
    stringsRead = 7,
    invalidArgument = 8,
    // The printing system refused or lost a job.
    printJob = 9,
};

// An immutable error: a domain, a code and the three user-facing texts. Shared as Ref<const ErrorInfo>;
// failures are handed back through a `Ref<const ErrorInfo>*` out-parameter that may be null.
class ErrorInfo : public Object {
public:
    static Ref<const ErrorInfo> make(std::string_view domain, std::int64_t code, std::string_view description,
                                     std::string_view failureReason = {},
                                     std::string_view recoverySuggestion = {});
    // An error of the platform's own domain.
    static Ref<const ErrorInfo> platform(PlatformErrorCode code, std::string_view description,
                                         std::string_view failureReason = {});

    const std::string& domain() const { return errorDomain; }
    std::int64_t code() const { return errorCode; }
    // Each text is empty when the error does not carry it.
    const std::string& description() const { return descriptionText; }
    const std::string& failureReason() const { return failureReasonText; }
    const std::string& recoverySuggestion() const { return recoverySuggestionText; }
    // The description, or a generic text naming the domain and code when there is none.
    std::string localizedDescription() const;

    bool isEqual(const ErrorInfo& other) const;

private:
    ErrorInfo() = default;

    std::string errorDomain;
    std::int64_t errorCode = 0;
    std::string descriptionText;
    std::string failureReasonText;
    std::string recoverySuggestionText;
};

// Writes error into the slot when there is a slot; answers false so callers can `return setError(...)`.
bool setError(Ref<const ErrorInfo>* slot, Ref<const ErrorInfo> error);
// As setError, but an error already in the slot stays: the first failure reported wins.
bool storeFirstError(Ref<const ErrorInfo>* slot, Ref<const ErrorInfo> error);

} // namespace platform
