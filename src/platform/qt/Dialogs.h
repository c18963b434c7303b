#pragma once

namespace platform::qt {

// Shows alerts as Qt message boxes and open and save panels as Qt file dialogs.
void installDialogPresenters();

} // namespace platform::qt
