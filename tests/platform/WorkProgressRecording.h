#pragma once

#include "platform/WorkProgress.h"

#include <chrono>
#include <string>
#include <vector>

// While it lives, the progress of long work is recorded as the application would show it: the titles of
// the works begun, their ends and every share told (each one is heard, not one per look interval).
class WorkProgressRecording : public platform::WorkProgressHooks {
public:
    WorkProgressRecording() {
        platform::installWorkProgressHooks(this);
        platform::WorkProgress::setLookInterval(std::chrono::milliseconds(0));
    }
    ~WorkProgressRecording() override {
        platform::installWorkProgressHooks(nullptr);
        platform::WorkProgress::setLookInterval(platform::WorkProgress::kLookInterval);
    }
    WorkProgressRecording(const WorkProgressRecording&) = delete;
    WorkProgressRecording& operator=(const WorkProgressRecording&) = delete;

    void workStarted(const std::string& title) override { log.push_back(title); }
    void workProgressed(double share) override { shares.push_back(share); }
    void workEnded() override { log.push_back("ended"); }

    std::vector<std::string> log;
    std::vector<double> shares;
};
