// Whole-file reading and writing over platform/files.h, so that the checker
// opens files exactly as the emulator does on each platform.
#include "tools/skincheck/file_bytes.h"

#include <cstdio>

#include "platform/files.h"

// The bytes are read straight into the string, in reads that double in
// size: a large file takes a few calls, not one for every few kilobytes.
bool ReadFileBytes(const std::string &path, std::string &bytes, size_t limit)
{
    bytes.clear();
    FileHandle file = OpenForReading(path.c_str(), false);
    if (!file)
        return false;
    size_t chunk = 64 * 1024, have = 0, got = 0;
    bool read = true;
    while (have < limit) {
        size_t want = chunk < limit - have ? chunk : limit - have;
        bytes.resize(have + want);
        read = ReadBytes(file, bytes.data() + have, want, &got);
        if (!read || got == 0)
            break;
        have += got < want ? got : want;
        if (chunk < (size_t{1} << 24))
            chunk *= 2;
    }
    bytes.resize(have);
    CloseFile(file);
    return read;
}

bool WriteFileBytes(const std::string &path, const std::string &bytes)
{
    FileHandle file = OpenForWriting(path.c_str());
    if (!file)
        return false;
    size_t put = 0;
    // The file's end is set only after all the bytes were written; a short write counts as
    // failure.
    bool written = WriteBytes(file, bytes.data(), bytes.size(), &put) && put == bytes.size()
        && EndFileHere(file);
    CloseFile(file);
    return written;
}

// The caller must make sure that offset + 1 lies inside the string. The bytes 34 12 in hexadecimal
// give 0x1234.
uint16_t Le16(const std::string &bytes, size_t offset)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset])
                                 | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// Needs four bytes from offset; the low half comes first.
uint32_t Le32(const std::string &bytes, size_t offset)
{
    return static_cast<uint32_t>(Le16(bytes, offset)) | static_cast<uint32_t>(Le16(bytes, offset + 2)) << 16;
}

std::string Shown(const std::string &raw)
{
    std::string shown;
    for (char c : raw) {
        // Made unsigned first, because a negative char would pass as below 32 and print as more
        // than two hexadecimal digits.
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (byte < 32 || byte > 126) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else
            shown += c;
    }
    return shown;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}
