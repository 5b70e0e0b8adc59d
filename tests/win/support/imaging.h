// The platform's imaging component (GDI+), which the tests and the
// renderer's benchmark read PNG files back with: a reader that is not the
// renderer's own writer.
#pragma once

// Starts the imaging component for the run; false when it is missing.
bool StartImaging();
void StopImaging();
