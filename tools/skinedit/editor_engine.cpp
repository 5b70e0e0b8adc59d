// The core's records and skin surface inside the editor, and the page model
// filled from the document.
#include "tools/skinedit/editor_engine.h"

#include <cstring>

#include "dialogs/pim_data.h"
#include "pages/page_digits.h"
#include "pages/page_file.h"
#include "pages/page_loading.h"
#include "pages/page_model.h"
#include "pages/shared_list.h"
#include "pages/skin_definition.h"
#include "pages/skin_objects.h"
#include "pages/text_buffer.h"
#include "shell/item_icons.h"
#include "shell/shell_state.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/skincheck/file_bytes.h"
#include "tools/skinedit/editor_state.h"

namespace {

// A name no file can have: the page the core starts on, held empty.
const char kStartPage[] = "?:\\skin editor start page01.pmd";
const std::string kEmptyPage;

// The definition's name with "bmp" for its last three characters, the bitmap
// digits put in when the definition gives usable ones, otherwise found by the
// skin file search as page loading finds it.
void BitmapBesideDefinition(const SkinDefinitionResult &definition, char *work)
{
    CopyText(work, kPathSize, editor.document.path.c_str());
    size_t length = BoundedLength(work, kPathSize);
    if (length >= 3)
        CopyText(work + length - 3, 4, "bmp");
    bool digits = definition.hasBitmapDigits && definition.bitmapDigits[0] && definition.bitmapDigits[1];
    if (digits && length >= 6) {
        work[length - 6] = definition.bitmapDigits[0];
        work[length - 5] = definition.bitmapDigits[1];
        return;
    }
    ResolveSkinFile(work);
}

void FillFromDefinition()
{
    currentPage = editor.page;
    CopyText(skinDefinitionPath, kPathSize, editor.document.path.c_str());
    SkinDefinitionResult definition = ReadSkinDefinition();
    char bitmap[kPathSize];
    BitmapBesideDefinition(definition, bitmap);
    if (strcmp(bitmap, skinBitmapPath) != 0) {
        CopyText(skinBitmapPath, kPathSize, bitmap);
        LoadSkinBitmap();
    }
    EmptyItemsFrom(0);
    ClearText(pageName, kNameSize);
}

void FillFromPage()
{
    CopyText(pagePath, kPathSize, editor.pagePath.c_str());
    currentPage = PageNumberFromPath(pagePath, kPathSize);
    ReadSharedList();
    LoadPage();
}

void ApplyPim()
{
    if (editor.pim == PimSample) {
        FillSampleAppointments();
        FillSampleTodos();
        SetDefaultOwnerName();
        return;
    }
    ApplyPimProfile(editor.pim);
}

} // namespace

HeldDocument::HeldDocument()
    : definition(editor.document.path, editor.document.bytes), page(editor.pagePath, editor.pageBytes)
{
}

bool StartEngine(HINSTANCE instance)
{
    if (!PreparePageSurface(instance, kStartPage))
        return false;
    HeldBytes start(kStartPage, kEmptyPage);
    return OpenPageSurface(instance, kStartPage);
}

void StopEngine()
{
    ClosePageSurface();
}

void FillPageModel()
{
    if (editor.source == SourceNothing || !menuPage)
        return;
    HeldDocument held;
    if (editor.source == SourcePage)
        FillFromPage();
    else
        FillFromDefinition();
    AssignHotSpotIcons(-1);
    ApplyPim();
}

void ReloadBitmapAndPage()
{
    std::string bytes;
    if (editor.source == SourcePage && ReadFileBytes(editor.pagePath, bytes))
        editor.pageBytes = bytes;
    ReloadSkinBitmap();
}

void ReloadSkinBitmap()
{
    // Names no real bitmap, so that the load reads the bitmap anew.
    CopyText(skinBitmapPath, kPathSize, "\\zxs.bmp");
    FillPageModel();
}

void DefaultDefinitionPath(char *path)
{
    CopyText(path, kPathSize, programDirectory);
    AppendText(path, kPathSize, "default00.txt");
}
