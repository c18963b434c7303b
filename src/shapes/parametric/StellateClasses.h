#pragma once

// Registers the star family's concrete classes beyond the regular polygon (stars, cross stars and gears) with the archive
// class registry, each with its creation cursor. Called once from the shapes' own registration.
void registerStellateGraphicClasses();
