#pragma once

#include "app/ApplicationWindowsHooks.h"
#include "app/OrderedDocumentsHooks.h"

#include <vector>

// The shell's lists as a test keeps them: whatever its vector holds when asked. The test installs a fake
// (installOrderedDocumentsHooks, installApplicationWindowsHooks) for as long as it needs.
class OrderedDocumentsFake final : public OrderedDocumentsHooks {
public:
    explicit OrderedDocumentsFake(const std::vector<VLDShellDocument*>& documents) : listed(&documents) {}
    std::vector<VLDShellDocument*> orderedDocuments() const override { return *listed; }

private:
    const std::vector<VLDShellDocument*>* listed;
};

class ApplicationWindowsFake final : public ApplicationWindowsHooks {
public:
    explicit ApplicationWindowsFake(const std::vector<VLDShellWindow*>& windows) : listed(&windows) {}
    std::vector<VLDShellWindow*> applicationWindows() const override { return *listed; }

private:
    const std::vector<VLDShellWindow*>* listed;
};
