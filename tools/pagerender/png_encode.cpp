// Writing PNG files' bytes with zlib's deflate.
#include "tools/pagerender/png_encode.h"

#include <zlib.h>

#include <cstring>
#include <new>
#include <system_error>
#include <thread>

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kRgbColourType = 2;
// Deflate's fastest level with matches: the pictures are flat colour and
// outlines, which it packs nearly as well as the slower levels.
constexpr int kDeflateLevel = 1;
constexpr int kDeflateMemory = 8;
// The filtered bytes that make a band worth a thread of its own. The
// threads start one after the other, and under Wine each start costs about
// what deflating a few hundred kilobytes does, so a picture is cut into a
// few large bands (a sheet of 19 pages into five) rather than one for each
// processor: measured on the sheet, 8.8 ms with 15 bands, 5.4 ms with five.
constexpr size_t kBandBytes = 768 * 1024;
// A chunk's length is a 31-bit number.
constexpr size_t kMaxChunkData = 0x7FFFFFFF;

void PutUint32(uint8_t *at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

// The CRC of a chunk covers its type and its data, not its length.
uint32_t ChunkCrc(const uint8_t *typeAndData, size_t size)
{
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), typeAndData, size));
}

void AppendChunk(std::vector<uint8_t> &png, const char *type, const uint8_t *data, uint32_t size)
{
    size_t start = png.size();
    png.resize(start + 12 + size);
    uint8_t *chunk = png.data() + start;
    PutUint32(chunk, size);
    std::memcpy(chunk + 4, type, 4);
    if (size)
        std::memcpy(chunk + 8, data, size);
    PutUint32(chunk + 8 + size, ChunkCrc(chunk + 4, 4 + size));
}

void AppendHeader(std::vector<uint8_t> &png, int width, int height)
{
    uint8_t header[13] = {};
    PutUint32(header, static_cast<uint32_t>(width));
    PutUint32(header + 4, static_cast<uint32_t>(height));
    header[8] = 8;                      // bits per sample
    header[9] = kRgbColourType;         // compression, filter and interlace methods stay 0
    AppendChunk(png, "IHDR", header, sizeof header);
}

// 96 pixels an inch (3780 a metre), the screen's resolution, as the
// renderer's files have always said, so that viewers show them at the same
// size as before.
void AppendResolution(std::vector<uint8_t> &png)
{
    uint8_t resolution[9] = {};
    PutUint32(resolution, 3780);
    PutUint32(resolution + 4, 3780);
    resolution[8] = 1;                  // the unit is the metre
    AppendChunk(png, "pHYs", resolution, sizeof resolution);
}

void ToRgb(const uint8_t *bgrx, int width, uint8_t *rgb)
{
    for (int x = 0; x < width; ++x, bgrx += 4, rgb += 3) {
        rgb[0] = bgrx[2];
        rgb[1] = bgrx[1];
        rgb[2] = bgrx[0];
    }
}

// Writes the filter type and the filtered bytes of one row of rgb to out;
// above is the row before, zeros for the first, as the format has it.
void FilterRow(PngRowFilter filter, const uint8_t *rgb, const uint8_t *above, size_t size, uint8_t *out)
{
    out[0] = static_cast<uint8_t>(filter);
    ++out;
    switch (filter) {
    case PngRowFilter::None:
        std::memcpy(out, rgb, size);
        break;
    case PngRowFilter::Sub:
        for (size_t i = 0; i < size && i < 3; ++i)
            out[i] = rgb[i];
        for (size_t i = 3; i < size; ++i)
            out[i] = static_cast<uint8_t>(rgb[i] - rgb[i - 3]);
        break;
    case PngRowFilter::Up:
        for (size_t i = 0; i < size; ++i)
            out[i] = static_cast<uint8_t>(rgb[i] - above[i]);
        break;
    }
}

// One band of rows deflated on its own, as raw deflate data that ends on a
// byte boundary (a sync flush) so that the bands' data laid end to end is one
// stream; the last band ends the stream. Each band starts with an empty
// window, which costs a little size for the bands run side by side.
struct Band {
    int firstRow = 0, rows = 0;
    bool last = false;
    std::vector<uint8_t> deflated;
    uLong adler = 0;                    // of the band's filtered bytes
    size_t filteredSize = 0;
    bool done = false;
};

// Deflate's output goes into band.deflated, grown as it fills.
bool DeflateInto(z_stream &stream, Band &band, int flush)
{
    int result;
    do {
        if (!stream.avail_out) {
            size_t produced = band.deflated.size();   // all of it filled
            size_t more = produced < 65536 ? 65536 : produced;
            band.deflated.resize(produced + more);
            stream.next_out = band.deflated.data() + produced;
            stream.avail_out = static_cast<uInt>(more);
        }
        result = deflate(&stream, flush);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            return false;
    } while (stream.avail_in || (flush != Z_NO_FLUSH && !stream.avail_out) ||
             (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
}

void DeflateRows(const PngSource &source, PngRowFilter filter, Band &band)
{
    size_t rgbSize = static_cast<size_t>(source.width) * 3;
    std::vector<uint8_t> rows(rgbSize * 3 + 1);
    uint8_t *current = rows.data(), *above = current + rgbSize, *filtered = above + rgbSize;
    if (band.firstRow > 0)
        ToRgb(source.top + (band.firstRow - 1) * source.stride, source.width, above);
    z_stream stream = {};
    if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, -15, kDeflateMemory, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    band.deflated.resize(rgbSize * band.rows / 5 + 1024);   // flat pictures stay well under a fifth
    stream.next_out = band.deflated.data();
    stream.avail_out = static_cast<uInt>(band.deflated.size());
    band.adler = adler32_z(0, nullptr, 0);
    bool fine = true;
    for (int y = band.firstRow; fine && y < band.firstRow + band.rows; ++y) {
        ToRgb(source.top + y * source.stride, source.width, current);
        FilterRow(filter, current, above, rgbSize, filtered);
        band.adler = adler32_z(band.adler, filtered, rgbSize + 1);
        band.filteredSize += rgbSize + 1;
        stream.next_in = filtered;
        stream.avail_in = static_cast<uInt>(rgbSize + 1);
        fine = DeflateInto(stream, band, Z_NO_FLUSH);
        std::swap(current, above);
    }
    fine = fine && DeflateInto(stream, band, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.deflated.resize(band.deflated.size() - stream.avail_out);
    deflateEnd(&stream);
    band.done = fine;
}

// A band left undone when memory runs out, in whichever thread it runs.
void DeflateBand(const PngSource &source, PngRowFilter filter, Band &band)
{
    try {
        DeflateRows(source, filter, band);
    } catch (const std::bad_alloc &) {
        band.done = false;
    }
}

// How many bands the picture is cut into: one for a small picture, where a
// thread would cost more than it saves, up to one per processor.
int BandCount(const PngSource &source)
{
    size_t filtered = (static_cast<size_t>(source.width) * 3 + 1) * static_cast<size_t>(source.height);
    size_t bands = filtered / kBandBytes;
    size_t processors = std::thread::hardware_concurrency();
    if (bands > processors)
        bands = processors;
    if (bands > static_cast<size_t>(source.height))
        bands = static_cast<size_t>(source.height);
    return bands > 1 ? static_cast<int>(bands) : 1;
}

// Deflates the bands side by side, this thread taking the first. A band
// whose thread cannot be started is deflated here after the others.
void DeflateBands(const PngSource &source, PngRowFilter filter, std::vector<Band> &bands)
{
    std::vector<std::thread> helpers;
    std::vector<size_t> left;
    for (size_t i = 1; i < bands.size(); ++i) {
        try {
            helpers.emplace_back(DeflateBand, std::cref(source), filter, std::ref(bands[i]));
        } catch (const std::system_error &) {
            left.push_back(i);
        }
    }
    DeflateBand(source, filter, bands[0]);
    for (size_t i : left)
        DeflateBand(source, filter, bands[i]);
    for (std::thread &helper : helpers)
        helper.join();
}

// The IDAT chunk: zlib's header, the bands' deflate data, and the Adler-32
// of all the filtered bytes, combined from the bands'.
bool AppendImageData(std::vector<uint8_t> &png, const std::vector<Band> &bands)
{
    size_t size = 2 + 4;
    for (const Band &band : bands) {
        if (!band.done)
            return false;
        size += band.deflated.size();
    }
    if (size > kMaxChunkData)
        return false;
    size_t start = png.size();
    png.resize(start + 12 + size);
    uint8_t *chunk = png.data() + start;
    PutUint32(chunk, static_cast<uint32_t>(size));
    std::memcpy(chunk + 4, "IDAT", 4);
    uint8_t *at = chunk + 8;
    *at++ = 0x78;                       // deflate with a 32K window
    *at++ = 0x01;                       // the fastest level, no dictionary; the pair is a multiple of 31
    uLong adler = adler32_z(0, nullptr, 0);
    for (const Band &band : bands) {
        std::memcpy(at, band.deflated.data(), band.deflated.size());
        at += band.deflated.size();
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredSize));
    }
    PutUint32(at, static_cast<uint32_t>(adler));
    PutUint32(chunk + 8 + size, ChunkCrc(chunk + 4, 4 + size));
    return true;
}

bool EncodeRows(const PngSource &source, PngRowFilter filter, std::vector<uint8_t> &png)
{
    int count = BandCount(source);
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[i].firstRow = static_cast<int>(static_cast<int64_t>(source.height) * i / count);
        bands[i].rows = static_cast<int>(static_cast<int64_t>(source.height) * (i + 1) / count) - bands[i].firstRow;
        bands[i].last = i == count - 1;
    }
    DeflateBands(source, filter, bands);
    if (!AppendImageData(png, bands))
        return false;
    AppendChunk(png, "IEND", nullptr, 0);
    return true;
}

}  // namespace

bool EncodePng(const PngSource &source, PngRowFilter filter, std::vector<uint8_t> &png)
{
    png.clear();
    // All the filtered bytes are counted in 31 bits where zlib sums them up
    // (Adler-32 lengths are a long, 32 bits on Windows).
    if (source.width <= 0 || source.height <= 0 || !source.top ||
        (static_cast<uint64_t>(source.width) * 3 + 1) * static_cast<uint64_t>(source.height) > kMaxChunkData)
        return false;
    try {
        png.assign(kSignature, kSignature + sizeof kSignature);
        AppendHeader(png, source.width, source.height);
        AppendResolution(png);
        if (EncodeRows(source, filter, png))
            return true;
    } catch (const std::bad_alloc &) {
    }
    png.clear();
    return false;
}
