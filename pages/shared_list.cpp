// Reading and writing the shared list file.
#include "pages/shared_list.h"

#include <cstring>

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
    FileHandle file = OpenForReading(scratchPath, createMissingSharedList != 0);
    if (!file)
        return;
    char head[kSharedListHeadSize];
    size_t got = 0;
    if (ReadBytes(file, head, sizeof head, &got)) {
        for (int entry = kFirstSharedEntry; entry < kFirstSharedEntry + kSharedEntries; ++entry) {
            // A path that brings nothing is followed by a label that brings
            // nothing, so stopping there reads the same.
            if (!ReadTextField(file, textBlock->paths[entry], kPathSize)
                || !ReadTextField(file, textBlock->labels[entry], kLabelSize))
                break;
        }
    }
    CloseFile(file);
}

bool WriteSharedList()
{
    MakeSharedListName();
    SafeSave save;
    if (!BeginSafeSave(save, scratchPath))
        return false;
    static const char head[kSharedListHeadSize] = {};
    SaveBytes(save, head, sizeof head);
    for (int entry = kFirstSharedEntry; entry < kFirstSharedEntry + kSharedEntries; ++entry) {
        SaveTextField(save, textBlock->paths[entry], kPathSize);
        SaveTextField(save, textBlock->labels[entry], kLabelSize);
    }
    if (!FinishSafeSave(save, true))
        return false;
    listDirty = 0;
    return true;
}
