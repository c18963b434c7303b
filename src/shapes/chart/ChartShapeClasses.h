#pragma once

// Registers the chart shapes' classes: each is made by its stored name ("Class") and drawn from the
// chart palette with the rectangle's creation cursor. Called once with the other shape classes.
void registerChartShapeClasses();
