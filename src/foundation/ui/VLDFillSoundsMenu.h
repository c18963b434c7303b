#pragma once

#include <string>

class QComboBox;

// Refills a sounds pop-up: the localised "None", a separator, then the alert sounds of the system and user
// sound folders. When neither folder can be listed, shows the error in an alert and leaves the pop-up as
// it was.
void fillSoundsMenu(QComboBox* popUp);
// The same with the folders given.
void fillSoundsMenu(QComboBox* popUp, const std::string& systemFolder, const std::string& userFolder);
