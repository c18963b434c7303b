#pragma once

#include "text/NewTextSwitchesHooks.h"

#include "platform/TextAttributes.h"

// The switches a new text area takes, as the installed NewTextSwitchesHooks answer.
NewTextSwitches newTextSwitches();

// The attributes of the style for new text (VLDTextStyle).
platform::TextAttributes newTextStyleAttributes();
