// Reading and writing the shared list file.
#include "pages/shared_list.h"

#include <cstring>

#include "pages/held_files.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/safe_save.h"
#include "pages/text_buffer.h"
#include "platform/files.h"

uint8_t createMissingSharedList = 1;

void MakeSharedListName()
{
    if (!PageFileNameFor(0, scratchPath))
        CopyText(scratchPath, kPathSize, "00.pmd");
}

static void ClearSharedEntries()
{
    for (int entry = kFirstSharedEntry; entry < kFirstSharedEntry + kSharedEntries; ++entry) {
        memset(textBlock->paths[entry], 0, kPathSize);
        memset(textBlock->labels[entry], 0, kLabelSize);
    }
}

void ReadSharedList()
{
    MakeSharedListName();
    ClearSharedEntries();
    sharedListRead = false;
    sharedAssignedSinceRead = 0;
    FileHandle file = OpenModelFile(scratchPath, createMissingSharedList != 0);
    if (!file)
        return;
    char head[kSharedListHeadSize];
    size_t got = 0;
    FieldRead read = ReadModelFile(file, head, sizeof head, &got) ? FieldCame : FieldFailed;
    for (int entry = kFirstSharedEntry; read == FieldCame && entry < kFirstSharedEntry + kSharedEntries; ++entry) {
        // A path that brings nothing is followed by a label that brings
        // nothing, so stopping there reads the same.
        read = ReadStoredText(file, textBlock->paths[entry], kPathSize);
        if (read == FieldCame)
            read = ReadStoredText(file, textBlock->labels[entry], kLabelSize);
    }
    sharedListRead = read != FieldFailed;
    CloseModelFile(file);
}

static bool TakenFromModel(int k)
{
    return sharedListRead || ((sharedAssignedSinceRead >> k) & 1);
}

bool WriteSharedList()
{
    MakeSharedListName();
    SafeSave save;
    if (!BeginSafeSave(save, scratchPath))
        return false;
    // Entries never read keep what the file holds: the list could not be
    // opened when the folder was reached, and its items are not those shown.
    static char stored[kSharedListSize];
    if (!sharedListRead)
        ReadTargetBytes(save, 0, stored, sizeof stored);
    static const char head[kSharedListHeadSize] = {};
    SaveBytes(save, head, sizeof head);
    for (int k = 0; k < kSharedEntries; ++k) {
        int entry = kFirstSharedEntry + k;
        if (TakenFromModel(k)) {
            SaveTextField(save, textBlock->paths[entry], kPathSize);
            SaveTextField(save, textBlock->labels[entry], kLabelSize);
        } else {
            SaveBytes(save, stored + kSharedListHeadSize + k * (kPathSize + kLabelSize), kPathSize + kLabelSize);
        }
    }
    if (!FinishSafeSave(save, true))
        return false;
    listDirty = 0;
    return true;
}
