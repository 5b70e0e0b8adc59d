// One run of the page renderer: the pages of a request drawn by the emulator
// and written as PNG files.
#pragma once

#include <windows.h>

#include "tools/pagerender/render_request.h"

// Draws what the request asks for and returns its exit code. The program's
// own module is instance: the emulator's resources and default skin come
// from it and its folder.
int RunRender(HINSTANCE instance, const RenderRequest &request);
