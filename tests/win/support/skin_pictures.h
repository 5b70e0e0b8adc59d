// Skin bitmaps, definition heads and page files as the window tests write
// them, and a window's client area read back as pixels. Free of any file
// writer, so that the emulator's tests and the skin editor's tests share
// them, each with a writer of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A 24-bit picture; colours are COLORREF values (RGB(r, g, b)).
struct SkinPicture {
    int width;
    int height;
    std::vector<COLORREF> pixels;

    SkinPicture(int w, int h, COLORREF fill) : width(w), height(h), pixels(w * h, fill) {}
    void Fill(int left, int top, int right, int bottom, COLORREF colour);
};

// The bytes of the picture as a bottom-up 24-bit BMP file.
std::string SkinBitmapBytes(const SkinPicture &picture);

// A definition's eight head lines with the given third colour (the strip),
// font line and page name position; hot spot lines and the end follow.
std::string DefinitionHead(const char *stripColour = "000,000,128", const char *fontLine = "000",
                           const char *pageNamePosition = "250,000");

// The bytes of a page file naming the skin and the page name, with records
// (kind, path, label) for the page's items.
struct PageRecord {
    int16_t kind;
    std::string path, label;
};
std::string PageFileBytes(const std::string &skin, const std::string &name,
                          const std::vector<PageRecord> &records = {});

// The client area's pixels, read back from the window.
struct ClientPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> bits;         // 0x00RRGGBB, top-down

    COLORREF At(int x, int y) const;
    // Points of the rectangle whose colour is not `colour`.
    int CountNot(COLORREF colour, int left, int top, int right, int bottom) const;
    int Count(COLORREF colour, int left, int top, int right, int bottom) const;
};

// What the window's client area holds now, through its DC.
ClientPixels ReadClientPixels(HWND window);
