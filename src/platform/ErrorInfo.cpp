/*
 * Builds errors whose fields are filled once, in make, and only read afterwards; platform is a
 * shorter way in that supplies the domain. setError and storeFirstError place an error in a
 * caller's slot and differ only in whether one already there is replaced.
 */
#include "platform/ErrorInfo.h"

#include <fmt/format.h>

namespace platform {

Ref<const ErrorInfo> ErrorInfo::make(std::string_view domain, std::int64_t code, std::string_view description,
                                     std::string_view failureReason, std::string_view recoverySuggestion) {
    Ref<ErrorInfo> error = Ref<ErrorInfo>::adopt(new ErrorInfo());
    error->errorDomain = domain;
    error->errorCode = code;
    error->descriptionText = description;
    error->failureReasonText = failureReason;
    error->recoverySuggestionText = recoverySuggestion;
    // Returned as a Ref to const, so callers can share the error but not change it.
    return error;
}

Ref<const ErrorInfo> ErrorInfo::platform(PlatformErrorCode code, std::string_view description,
                                         std::string_view failureReason) {
    return make(kPlatformErrorDomain, static_cast<std::int64_t>(code), description, failureReason);
}

std::string ErrorInfo::localizedDescription() const {
    if (!descriptionText.empty())
        return descriptionText;
    // Domain "EpsImageRep" with code 1 ends in "(EpsImageRep error 1.)".
    return fmt::format("The operation could not be completed. ({} error {}.)", errorDomain, errorCode);
}

bool ErrorInfo::isEqual(const ErrorInfo& other) const {
    return errorDomain == other.errorDomain && errorCode == other.errorCode &&
           descriptionText == other.descriptionText && failureReasonText == other.failureReasonText &&
           recoverySuggestionText == other.recoverySuggestionText;
}

bool setError(Ref<const ErrorInfo>* slot, Ref<const ErrorInfo> error) {
    if (slot)
        *slot = std::move(error);
    return false;
}

bool storeFirstError(Ref<const ErrorInfo>* slot, Ref<const ErrorInfo> error) {
    // The slot pointer is tested first because it may be null; an error that loses to an earlier
    // one is simply dropped.
    if (slot && !*slot)
        *slot = std::move(error);
    return false;
}

} // namespace platform
