/*
 * Reaches the shared compact grid controller through the sharedPanelInstance template, keyed by
 * its class.
 */
#include "panels/VLDUnbuiltFormPanels.h"

VLDGridRefMini& VLDGridRefMini::sharedPanelController() {
    return sharedPanelInstance<VLDGridRefMini>();
}
