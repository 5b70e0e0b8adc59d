// Page loading and the skin file search.
#include "pages/page_loading.h"

#include <cstring>

#include "pages/held_files.h"
#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_model.h"
#include "pages/skin_definition.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "platform/files.h"

static const char kDefaultSkinName[] = "default00";

// The page digits that a numbered skin uses for currentPage. Pages outside
// 1 to 19 have none of their own, so the search goes on with "00".
static bool PageDigitsOf(int16_t page, char digits[2])
{
    if (page < 1 || page > 19)
        return false;
    digits[0] = page < 10 ? '0' : '1';
    digits[1] = static_cast<char>('0' + page % 10);
    return true;
}

static bool ExistsWithDigits(char *path, size_t length, const char digits[2])
{
    path[length - 6] = digits[0];
    path[length - 5] = digits[1];
    return ModelFileExists(path);
}

static void UseDefaultSkin(char *path, const char *extension)
{
    char name[kPathSize];
    CopyText(name, kPathSize, programDirectory);
    AppendText(name, kPathSize, kDefaultSkinName);
    AppendText(name, kPathSize, extension);
    // A program folder too long for the name leaves the default in the working folder.
    if (strlen(programDirectory) + strlen(kDefaultSkinName) + strlen(extension) >= kPathSize) {
        CopyText(name, kPathSize, kDefaultSkinName);
        AppendText(name, kPathSize, extension);
    }
    CopyText(path, kPathSize, name);
}

// ResolveSkinFile; true when the default skin took the place of the path's
// own files.
static bool ResolveToDefault(char *path, int16_t page)
{
    size_t length = BoundedLength(path, kPathSize - 1);
    path[length] = 0;
    char extension[5];
    CopyText(extension, sizeof extension, path + (length >= 4 ? length - 4 : 0));

    if (IsNumberedSkinPath(path, length)) {
        char digits[2];
        if (PageDigitsOf(page, digits) && ExistsWithDigits(path, length, digits))
            return false;
        if (ExistsWithDigits(path, length, "00"))
            return false;
    } else if (ModelFileExists(path)) {
        return false;
    }
    UseDefaultSkin(path, extension);
    return true;
}

void ResolveSkinFile(char *path)
{
    ResolveToDefault(path, currentPage);
}

void ResolveSkinFileForPage(char *path, int16_t page)
{
    ResolveToDefault(path, page);
}

// Too short to have an extension to replace: as if the page named no skin.
static void KeepUsableSkinName(char *skin)
{
    if (BoundedLength(skin, kPathSize) < 4)
        CopyText(skin, kPathSize, kNoSkinName);
}

// The stored skin path with its last three characters replaced by the
// extension wanted, into work.
static void SkinFileName(const char *skin, const char *extension, char *work)
{
    CopyText(work, kPathSize, skin);
    size_t length = strlen(work);
    CopyText(work + length - 3, 4, extension);
}

bool SkinDefinitionOfPage(const char *pageFile, int16_t page, char *definition)
{
    FileHandle file = OpenModelFile(pageFile, false);
    if (!file)
        return false;
    char skin[kPathSize];
    CopyText(skin, kPathSize, kNoSkinName);
    ReadPageSkin(file, skin);
    CloseModelFile(file);
    KeepUsableSkinName(skin);
    SkinFileName(skin, "txt", definition);
    ResolveToDefault(definition, page);
    return true;
}

// A zero byte among the digits would end the name there, leaving a name that
// no longer ends in "bmp" for the skin's Open button to hand the shell: such
// digits are not used, and the bitmap is searched for as without them.
static bool UsableBitmapDigits(const SkinDefinitionResult &definition)
{
    return definition.hasBitmapDigits && definition.bitmapDigits[0] && definition.bitmapDigits[1];
}

static void PutBitmapDigits(char *work, const char *digits)
{
    size_t length = strlen(work);
    if (length < 6)
        return;
    work[length - 6] = digits[0];
    work[length - 5] = digits[1];
}

// A page that names no skin has none to keep: its saves store the default
// that it shows.
static void NoteNamedSkin(bool defaultStandsIn)
{
    CopyText(namedSkinPath, kPathSize, scratchPath);
    defaultSkinStandsIn = defaultStandsIn && strcmp(scratchPath, kNoSkinName) != 0;
}

void LoadPage()
{
    char work[kPathSize];
    ClearText(pageName, kNameSize);
    ClearText(scratchPath, kPathSize);
    // Until the records are read, the model holds nothing of this page.
    pageRecordsRead = false;
    itemsAssignedSinceLoad = 0;
    defaultSkinStandsIn = false;
    FileHandle file = OpenModelFile(pagePath, true);
    if (!file)
        return;

    CopyText(scratchPath, kPathSize, kNoSkinName);
    ReadPageHead(file, scratchPath);
    KeepUsableSkinName(scratchPath);

    SkinFileName(scratchPath, "txt", work);
    ResolveSkinFile(work);
    CopyText(skinDefinitionPath, kPathSize, work);
    SkinDefinitionResult definition = ReadSkinDefinition();

    SkinFileName(scratchPath, "bmp", work);
    bool standsIn = false;
    if (UsableBitmapDigits(definition))
        PutBitmapDigits(work, definition.bitmapDigits);
    else
        standsIn = ResolveToDefault(work, currentPage);
    NoteNamedSkin(standsIn);

    bool skinLoaded;
    if (strcmp(work, skinBitmapPath) != 0) {
        CopyText(skinBitmapPath, kPathSize, work);
        skinLoaded = LoadSkinBitmap();
    } else {
        skinLoaded = definition.succeeded;
    }
    if (skinLoaded)
        pageRecordsRead = ReadPageRecords(file);
    else
        EmptyItemsFrom(0);
    CloseModelFile(file);
    ShowInfoSheetWithoutSelection();
}
