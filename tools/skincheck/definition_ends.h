// The checks of a definition's line ends, end marks and command texts, of a
// file that ends early and of text past the end: the places where a reading
// that went out of step shows first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/skincheck/walk.h"

// An LF or CR alone in the read: where the file ends its lines so, one error
// for the whole file, which is mended everywhere at once; elsewhere a stray
// byte of its line.
Repair CheckLoneLineEnds(Walk &walk, const ReaderLine &line, const ReadPiece &piece);

// The piece came short: the file ends inside it.
Repair CheckEarlyEnd(Walk &walk, const ReaderLine &line, size_t i);

Repair CheckMark(Walk &walk, const ReaderLine &line, size_t i);
Repair CheckTextOpener(Walk &walk, const ReaderLine &line, size_t i);
Repair CheckCommandText(Walk &walk, const ReaderLine &line, size_t i);

// Text that stands from `from` where place ("the line end") is read.
Repair Leftover(Walk &walk, const ReaderLine &line, size_t i, uint32_t from, const char *place);

// What follows the last byte read: nothing but line ends, or text that is
// never read.
Repair CheckAfterEnd(Walk &walk);
