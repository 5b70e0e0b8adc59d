// The shared list file of a folder: ten items that every page of the folder
// shows in its shared hot spots, beside the page files under the page name
// with the page digits "00".
//
//   0    40   head, zero
//   40   290  ten entries, entry k at 40 + 290 k: path (260), label (30)
#pragma once

#include <cstdint>

constexpr uint32_t kSharedListHeadSize = 40;
constexpr uint32_t kSharedListSize = 2940;

// The list's file name for pagePath, into scratchPath. A page path too short
// to have page digits gives "00.pmd" in the working folder.
void MakeSharedListName();

// Clears the ten shared entries and reads them from the folder's list file,
// made empty when missing; a short file is read as far as it goes.
void ReadSharedList();

// 1 (from the start): ReadSharedList makes a missing list file. A program
// that only looks at pages sets it to 0, so that it leaves the folder as it
// found it.
extern uint8_t createMissingSharedList;

// Writes the ten shared entries to the folder's list file. The old file is
// replaced only by a complete new one (bytes it held beyond the list are
// kept); listDirty is cleared when the save succeeded. When the list could
// not be read, the entries not assigned since keep what the file holds.
// True on success; lastSaveFailure says why not.
bool WriteSharedList();
