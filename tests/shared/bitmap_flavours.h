// Skin bitmap files in the flavours that paint programs save, each written
// from one known picture, with that picture: the window tests load them as
// skins, and the host test has ImageMagick decode the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where a flavour's file is cut short; CutNone leaves it whole.
enum BitmapCut {
    CutNone,
    CutInFileHeader,
    CutInInfoHeader,
    CutInPalette,
    CutInRows,          // the pixel rows, or the run-length stream, cut in half
    CutLastByte,        // one byte short of the end
    CutEndMark,         // a run-length stream without its end-of-bitmap mark
};

struct BitmapFlavour {
    const char *name;           // names the case in failures and file names
    uint32_t headerSize;        // 12 (OS/2 core), 40, 108 (V4) or 124 (V5)
    uint16_t bitCount;
    uint32_t compression;       // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
    bool topDown;
    uint32_t masks[4];          // red, green, blue, alpha: bit fields, and V4/V5 headers
    uint32_t colours;           // palette entries stored; 0 for all of them
    bool skips;                 // run-length: a jump over pixels and an early end
    BitmapCut cut;
};

// A flavour written out: the file's bytes and the picture a correct reader
// shows, 0x00RRGGBB, rows from the top.
struct BitmapSample {
    std::string bytes;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Every flavour the tests load; the cut ones must be refused.
const std::vector<BitmapFlavour> &BitmapFlavours();

// The flavour of that name, or null.
const BitmapFlavour *BitmapFlavourNamed(const std::string &name);

// The flavour written from a picture of 243 x 297 pixels, so that every
// pixel size needs padding at a row's end, or of the size given (at least
// 16 x 16, for the jumps of the run-length flavours).
BitmapSample MakeBitmapSample(const BitmapFlavour &flavour);
BitmapSample MakeBitmapSample(const BitmapFlavour &flavour, int width, int height);

// A file name for the flavour: its name with every character but letters
// and digits made a dash, and ".bmp".
std::string BitmapFlavourFileName(const BitmapFlavour &flavour);
