// The files the editor's window tests make (a skin bitmap of known colours in
// known places, a definition, a page file) and the pixels read back from a
// window, on the pictures and page bytes the emulator's window tests use.
// Their file writer is named as the skin checker's, which these tests link,
// so these have their own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/win/support/skin_pictures.h"

// A bottom-up 24-bit BMP file.
void WriteBitmapFile(const std::string &path, const SkinPicture &picture);

void PutFile(const std::string &path, const std::string &bytes);
std::string FileBytesAt(const std::string &path);

// A definition's eight head lines (strip colour navy, short font line, the
// page name hidden), then the hot spot lines, the last one ending with mark.
std::string TestDefinition(const std::vector<std::string> &lines, const std::string &mark = "*");

// A window's client pixels once it has painted what is due.
ClientPixels WindowPixels(HWND window);
