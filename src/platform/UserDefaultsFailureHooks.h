#pragma once

namespace platform {

class ErrorInfo;

// Where settings failures nobody asked about go (the destructor's save, a synchronize without an error
// slot); while none is installed they go to the standard error.
class UserDefaultsFailureHooks {
public:
    virtual ~UserDefaultsFailureHooks() = default;
    virtual void reportUserDefaultsFailure(const ErrorInfo& error) = 0;
};

// Null puts the standard error back; any thread may report.
void installUserDefaultsFailureHooks(UserDefaultsFailureHooks* hooks);

} // namespace platform
