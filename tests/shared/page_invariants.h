// What must hold for the page model after any input, however hostile: the
// fuzz targets, the soak run and the bad-input table all check it after every
// step.
#pragma once

#include <string>

// An empty text when every invariant holds; otherwise the first one broken,
// in words, for the test's failure message.
std::string BrokenPageInvariant();
