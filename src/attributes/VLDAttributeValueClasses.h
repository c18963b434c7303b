#pragma once

// Registers every attribute value class of the program with the archive class registry, once. The
// registry calls it before its first lookup, so a stored class name finds its class even in a program
// that never names the class itself.
void registerAttributeValueClasses();
