// PLACEHOLDER: replaced by the info sheet.
#include "render/info_sheet.h"

int16_t infoIndex = -1;

void DrawInfoSheet(HDC, int16_t, int16_t, int16_t) {}
