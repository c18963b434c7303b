#pragma once

#include <vector>

// The backing scale factors of the screens, which the windowing layer installs at start-up; while none is
// installed no screen counts as one of double density.
class ScreenScaleFactorsHooks {
public:
    virtual ~ScreenScaleFactorsHooks() = default;
    virtual std::vector<double> screenScaleFactors() const = 0;
};

// Null uninstalls.
void installScreenScaleFactorsHooks(ScreenScaleFactorsHooks* hooks);
