// The today panels of the emulated screen: the date, the owner, and the
// appointment and to-do rows of the sample PIM data with their pictures.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

// The eleven 12 x 12 PIM pictures of bitmap resource 123, blue transparent.
extern HIMAGELIST pimImages;

void DrawDatePanel(HDC dc, int16_t index);
void DrawOwnerPanel(HDC dc, int16_t index);
void DrawAppointmentsPanel(HDC dc, int16_t index);
void DrawTodoPanel(HDC dc, int16_t index);

// A rectangle that holds every pixel the panel of hot spot index can draw:
// its texts are clipped to the panel's box (their shadows one pixel beyond),
// and the rows of a list panel, with their pictures in its left column, run
// down below it as far as they take.
RECT TodayPanelReach(int16_t index);
