/*
 * Fetches a user-defaults entry and turns anything but a dictionary into null for readers.
 */
#include "attributes/VLDDefaultValueSlot.h"

#include "platform/UserDefaults.h"

platform::PlistValue storedDefaultsDictionary(std::string_view key) {
    platform::PlistValue stored = platform::UserDefaults::standardUserDefaults().objectForKey(key);
    return stored.isDictionary() ? stored : platform::PlistValue();
}
