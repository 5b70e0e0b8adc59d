// The files the editor's window tests make (a skin bitmap of known colours in
// known places, a definition, a page file) and the pixels read back from a
// window. The emulator's window tests have helpers like these; theirs name a
// file writer as the skin checker's library does, which these tests link.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A 24-bit picture; colours are COLORREF values (RGB(r, g, b)).
struct Picture {
    int width;
    int height;
    std::vector<COLORREF> pixels;
};

Picture FilledPicture(int width, int height, COLORREF colour);
void FillArea(Picture &picture, int left, int top, int right, int bottom, COLORREF colour);

// A bottom-up 24-bit BMP file.
void WriteBitmapFile(const std::string &path, const Picture &picture);

void PutFile(const std::string &path, const std::string &bytes);
std::string FileBytesAt(const std::string &path);

// A definition's eight head lines (strip colour navy, short font line, the
// page name hidden), then the hot spot lines, the last one ending with mark.
std::string TestDefinition(const std::vector<std::string> &lines, const std::string &mark = "*");

struct ItemRecord {
    int16_t kind;
    std::string path;
    std::string label;
};

// A page file naming the skin bitmap and the page name, with item records.
std::string PageBytes(const std::string &skin, const std::string &name, const std::vector<ItemRecord> &records = {});

// A window's client pixels as the window holds them.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bits;         // 0x00RRGGBB, top-down

    COLORREF At(int x, int y) const;
    int CountNot(COLORREF colour, int left, int top, int right, int bottom) const;
};

Pixels WindowPixels(HWND window);
