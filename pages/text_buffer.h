// Bounded text operations: every write into one of the system's fixed text
// buffers goes through these, so that no text runs past its buffer and no
// text is read past the field that holds it.
#pragma once

#include <cstddef>

// Length of text, reading at most size bytes of it.
size_t BoundedLength(const char *text, size_t size);

// Copies src into dst (size bytes) and always ends it with a zero byte; a
// text that does not fit is cut. The rest of dst becomes zero bytes, so that
// a field saved whole carries nothing of what it held before. Returns the
// length written.
size_t CopyText(char *dst, size_t size, const char *src);

// Empties a text field whole: every byte of it zero.
void ClearText(char *field, size_t size);

// Appends src to the text in dst; cut like CopyText. Returns the new length.
size_t AppendText(char *dst, size_t size, const char *src);

// True when src, with its zero byte, fits into size bytes.
bool TextFits(const char *src, size_t size);
