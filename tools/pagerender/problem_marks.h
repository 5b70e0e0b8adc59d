// The checker's findings drawn onto a page's picture: a numbered frame round
// each hot spot that has a problem, coloured by the worst of them, and the
// numbered messages as a list on white to go below the picture.
#pragma once

#include <windows.h>

#include "tools/pagerender/page_problems.h"

constexpr COLORREF kErrorColour = RGB(255, 0, 0);
constexpr COLORREF kWarningColour = RGB(255, 160, 0);
constexpr COLORREF kNoteColour = RGB(0, 110, 255);
constexpr COLORREF kFrameLineColour = RGB(0, 0, 0);   // the inner line, which stands out where the colour does not
constexpr int kFrameWidth = 2;                         // of the colour, the inner line inside it is 1

// Frames the hot spots of the problems on picture (a bitmap selected into no
// device context), each cut to the screen; a hot spot with nothing of it on
// the screen is only listed.
void FrameProblemSpots(HBITMAP picture, const PageProblems &found);

// The problems as a numbered list on white, kPictureWidth wide, each message
// wrapped to that width; a page without problems gets the line saying so.
// Null when there is no memory; *height is the list's height.
HBITMAP DrawProblemList(const PageProblems &found, int *height);

// One new bitmap holding top above bottom, both kPictureWidth wide; null
// when there is no memory.
HBITMAP StackPictures(HBITMAP top, int topHeight, HBITMAP bottom, int bottomHeight);
