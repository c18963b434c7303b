#pragma once

// The spelling panel, closed at launch when the stored arrangement left it open.
class VLDShellSpellingHooks {
public:
    virtual bool spellingPanelVisible() const = 0;
    virtual void closeSpellingPanel() = 0;

protected:
    ~VLDShellSpellingHooks() = default;
};
