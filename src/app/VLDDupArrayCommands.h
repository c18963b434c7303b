#pragma once

#include <functional>
#include <memory>
#include <string>

class VLDAppDelegate;
class VLDDistribute;
class VLDDocumentView;
class VLDDupArray;

// The duplicate array sheet for the main drawing, wired to the application: each duplication becomes the
// Edit menu's Repeat ("Duplicate -> <tab>"), performed again on whatever drawing is main then.
// Refusals are told in an alert. Null without a drawing.
std::unique_ptr<VLDDupArray> makeMainDrawingDupArray(VLDAppDelegate& delegate);
// An alert telling the user why the sheet refused.
void showDupArrayAlert(const std::string& message);

// The folder the settings file panels start in: the remembered one, else the user's documents folder,
// else the home folder; empty when none of them exists.
std::string dupArrayStartFolder(const VLDAppDelegate& delegate);
// A settings file was written or read: its folder is remembered across launches.
void rememberDupArrayFolder(VLDAppDelegate& delegate, const std::string& filePath);
