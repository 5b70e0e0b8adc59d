// PLACEHOLDER: replaced by the today panels.
#include "render/today_panels.h"

HIMAGELIST pimImages;

void DrawDatePanel(HDC, int16_t) {}
void DrawOwnerPanel(HDC, int16_t) {}
void DrawAppointmentsPanel(HDC, int16_t) {}
void DrawTodoPanel(HDC, int16_t) {}
