// The page file: a page's skin bitmap path, its name and the assignments of
// its item hot spots, in fixed-size little-endian fields.
//
//   0    4    head, zero
//   4    260  skin bitmap path
//   264  32   page name
//   296  292  one record per item slot, in slot order: kind (2), path (260), label (30)
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"

constexpr uint32_t kPageHeadSize = 4;
constexpr uint32_t kPageSkinOffset = 4;
constexpr uint32_t kPageNameOffset = 264;
constexpr uint32_t kPageRecordsOffset = 296;
constexpr uint32_t kPageRecordSize = 292;

// What stands for the skin of a page file that names none.
extern const char kNoSkinName[];        // "xyz.bmp"

// Writes the page model to the file at pagePath. The old file is replaced
// only by a complete new one; pageDirty is cleared when the save succeeded.
// The skin stored is the one shown, except while the default skin stands in
// for the page's own: then the page keeps the skin it names, and the records
// after the default's item slots stay as the file holds them.
// When the model never read the page's records (its skin did not load), the
// slots not assigned since keep the records the file holds, and so does
// everything after them. True on success; lastSaveFailure says why not.
bool WritePageFile();

// Reads the head of an open page file: the skin path into skinPath (a
// kPathSize buffer that the caller has filled with its default) and the name
// into pageName (cleared first). Each read only after the one before it
// succeeded; a text filling its whole field is cut at the field's end.
void ReadPageHead(FileHandle file, char *skinPath);

// The first part of ReadPageHead: the head and the skin path, true when the
// skin path came. The page name is left unread, and no record changes.
bool ReadPageSkin(FileHandle file, char *skinPath);

// Reads the item records that follow the head into the page's item slots, in
// slot order, until a read brings nothing. The slots the file holds no
// record for are emptied whole, so that no text of another page stays in
// them. False when a read failed, so that the records after it were not read.
bool ReadPageRecords(FileHandle file);

// Empties the item slots from index first on: kind none, path and label zero.
void EmptyItemsFrom(int16_t first);

// Stores the chosen skin bitmap path (a kPathSize buffer) in the page files.
// A numbered skin is stored as its "00" bitmap into pages 01 to 19 of the
// current page's folder, made when missing; a single skin into the current
// page file only. Nothing else in the files changes. Each page is stored
// whole or not at all; the set stops at the first page that cannot be stored.
// False when a page could not be stored; lastSaveFailure names it.
bool StoreSkinInPages(char *chosenPath);

// The pages a numbered skin is stored into: 01 to 19.
constexpr int kSkinSetPages = 19;

// StoreSkinInPages for a set that must change whole or not at all: every
// page's new content is made whole beside it before any page is replaced.
// Returns how many pages carry the new skin: all of them (19, or 1 for a
// single skin) on success, 0 when the new content could not be made, and a
// number between only when a replace failed part way through the set.
// lastSaveFailure names the page that failed.
int StoreSkinInWholeSet(char *chosenPath);

enum FieldRead {
    FieldFailed,                        // the read failed
    FieldAtEnd,                         // the file ended before the field
    FieldCame,                          // some or all of the field came
};

// Reads up to size bytes of a stored text field into field and keeps the
// text ended inside it; a field cut short by the file's end is zero after
// what came.
FieldRead ReadStoredText(FileHandle file, char *field, size_t size);

// ReadStoredText, true when some of the field came.
bool ReadTextField(FileHandle file, char *field, size_t size);

// pagePath with its page digits replaced by page (two digits), into out
// (kPathSize). False when pagePath is too short to have page digits.
bool PageFileNameFor(int page, char *out);
