// The editor draws through the core's skin surface alone: no window of the
// emulator's class in its process, no hook in its program, and its unsaved
// document held in memory for the core's readers, so that the screen shows
// the edit while the files on disk stay exactly as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "shell/shell_state.h"
#include "tests/skinedit/win/editor_fixture.h"
#include "tests/win/support/emulator_process.h"
#include "tools/pagerender/page_pictures.h"
#include "tools/skinedit/editor_ids.h"
#include "tools/skinedit/editor_state.h"
#include "tools/skinedit/screen_surface.h"
#include "tools/skinedit/screen_view.h"

namespace {

const COLORREF kSkin = RGB(30, 110, 170);
const COLORREF kNavy = RGB(0, 0, 128);
const std::string kItem = "00,1,1,010,010,060,060,000,000";
const std::string kExit = "02,0,0,190,250,230,290,000,000";

struct WindowSearch {
    DWORD process;
    const char *className;
    std::vector<HWND> found;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM context)
{
    WindowSearch &search = *reinterpret_cast<WindowSearch *>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (process == search.process && strcmp(name, search.className) == 0)
        search.found.push_back(window);
    return TRUE;
}

// The top-level windows of the class in the process, shown or hidden.
std::vector<HWND> WindowsOfClass(DWORD process, const char *className)
{
    WindowSearch search = {process, className, {}};
    EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Little-endian fields of a file's bytes; 0 past the end.
uint64_t Field(const std::string &bytes, size_t at, int size)
{
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | (at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0);
    return value;
}

// The file offset of a relative address of a PE32+ image, or 0.
size_t OffsetOf(const std::string &image, size_t sections, int count, uint64_t address)
{
    for (int i = 0; i < count; ++i) {
        size_t section = sections + 40 * i;
        uint64_t start = Field(image, section + 12, 4), size = Field(image, section + 16, 4);
        if (address >= start && address < start + size)
            return static_cast<size_t>(Field(image, section + 20, 4) + (address - start));
    }
    return 0;
}

// Whether the program's import table names the function, by its import
// table's names (a program built by mingw imports by name).
bool ImportsFunction(const std::string &image, const std::string &function)
{
    size_t pe = static_cast<size_t>(Field(image, 0x3C, 4));
    if (image.compare(pe, 4, std::string("PE\0\0", 4)) != 0 || Field(image, pe + 24, 2) != 0x20B)
        return false;
    int count = static_cast<int>(Field(image, pe + 6, 2));
    size_t optional = pe + 24;
    size_t sections = optional + static_cast<size_t>(Field(image, pe + 20, 2));
    size_t descriptor = OffsetOf(image, sections, count, Field(image, optional + 120, 4));
    for (; descriptor && Field(image, descriptor + 12, 4) != 0; descriptor += 20) {
        uint64_t thunks = Field(image, descriptor, 4) ? Field(image, descriptor, 4) : Field(image, descriptor + 16, 4);
        for (size_t thunk = OffsetOf(image, sections, count, thunks); thunk && Field(image, thunk, 8); thunk += 8) {
            uint64_t entry = Field(image, thunk, 8);
            if (entry >> 63)
                continue;
            size_t name = OffsetOf(image, sections, count, entry);
            if (name && image.compare(name + 2, function.size() + 1, function.c_str(), function.size() + 1) == 0)
                return true;
        }
    }
    return false;
}

// The document's page composed afresh into a DIB section of its own, against
// the screen's picture: the pixels that differ.
int DocumentPictureDiffers()
{
    HBITMAP picture = CreatePictureBitmap(kSurfaceWidth, kSurfaceHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, picture);
    ComposeDocumentPage(dc);
    int differ = 0;
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x)
            differ += GetPixel(dc, x, y) != ScreenSurfacePixel(x, y);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(picture);
    return differ;
}

class CoreSurface : public EditorTest {
protected:
    void SetUp() override
    {
        WriteBitmapFile(folder / "skin.bmp", SkinPicture(240, 340, kSkin));
        PutFile(folder / "skin.txt", TestDefinition({kItem, kExit}));
        PutFile(folder / "page01.pmd", PageFileBytes(folder / "skin.bmp", "One", {{KindFile, "C:\\a.txt", "Alpha"}}));
    }
};

TEST_F(CoreSurface, TheEditorMakesNoEmulatorWindowAndItsProgramSetsNoHook)
{
    ASSERT_TRUE(StartOn(folder / "page01.pmd"));
    ASSERT_EQ(editor.source, SourcePage);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_TRUE(WindowsOfClass(GetCurrentProcessId(), kMainClassName).empty());
    EXPECT_EQ(ScreenSurfacePixel(5, 310), kNavy) << "the page is drawn all the same";

    std::string exe = WineNameOf(SKINEDIT_EXE);
    std::string image = FileBytesAt(exe);
    ASSERT_TRUE(ImportsFunction(image, "CreateWindowExA")) << "the import table is read";
    EXPECT_FALSE(ImportsFunction(image, "SetWindowsHookExA"));
    EXPECT_FALSE(ImportsFunction(image, "SetWindowsHookExW"));
}

// The program itself, started as the designer starts it, with no window of
// this process for its own to wait on.
TEST_F(CoreSurface, TheProgramShowsItsPageWithNoEmulatorWindow)
{
    std::string exe = WineNameOf(SKINEDIT_EXE);
    ProgramRun run = {};
    std::string commandLine = "\"" + exe + "\" \"" + folder.path + "page01.pmd\"";
    STARTUPINFOA startup = {sizeof startup};
    run.started = CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &run.info) != FALSE;
    ASSERT_TRUE(run.started);
    DWORD process = run.info.dwProcessId;
    // Its window is made first, and named after the file once it is open.
    std::vector<HWND> editors;
    char title[128] = "";
    for (int i = 0; i < 300 && !strstr(title, "(page page01.pmd)"); ++i, Sleep(50)) {
        editors = WindowsOfClass(process, kEditorClassName);
        if (editors.size() == 1)
            GetWindowTextA(editors[0], title, sizeof title);
    }
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_STREQ(title, "skin.txt (page page01.pmd) - Skin Editor");
    EXPECT_TRUE(WindowsOfClass(process, kMainClassName).empty());
    PostMessageA(editors[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(run, 15000), 0);
    FinishRun(run);
}

// The strip's colour edited and not saved: the screen shows it, the files
// hold what they held, and undo brings the screen back.
TEST_F(CoreSurface, UnsavedEditsAreWhatTheScreenShowsWhileTheFilesStayAsTheyWere)
{
    std::string definition = FileBytesAt(folder / "skin.txt");
    std::string page = FileBytesAt(folder / "page01.pmd");
    ASSERT_TRUE(StartOn(folder / "page01.pmd"));
    Command(IDM_EDITOR_ZOOM_1);
    EXPECT_EQ(ScreenSurfacePixel(5, 310), kNavy);

    TypeIntoField(HeadStripRed, "200");
    TypeIntoField(HeadStripBlue, "040");
    ASSERT_TRUE(DocumentChanged(editor.document));
    UpdateWindow(screenView);
    EXPECT_EQ(ScreenSurfacePixel(5, 310), RGB(200, 0, 40));
    POINT at = ScreenToView(5, 310);
    EXPECT_EQ(WindowPixels(screenView).At(at.x, at.y), RGB(200, 0, 40));
    EXPECT_EQ(menuPage->slots[0].kind, KindFile) << "the page's items as the editor read them";
    EXPECT_EQ(DocumentPictureDiffers(), 0) << "a picture of the document holds what the screen shows";
    EXPECT_EQ(FileBytesAt(folder / "skin.txt"), definition);
    EXPECT_EQ(FileBytesAt(folder / "page01.pmd"), page);

    Command(IDM_EDITOR_UNDO);
    Command(IDM_EDITOR_UNDO);
    UpdateWindow(screenView);
    EXPECT_EQ(ScreenSurfacePixel(5, 310), kNavy);
    EXPECT_EQ(FileBytesAt(folder / "skin.txt"), definition);
}

// The page file is held as the editor read it: another program's save of it
// shows once the editor is asked to read it again, and not before.
TEST_F(CoreSurface, ThePageFileShowsAsReadUntilItIsReadAgain)
{
    ASSERT_TRUE(StartOn(folder / "page01.pmd"));
    ASSERT_EQ(menuPage->slots[0].kind, KindFile);
    PutFile(folder / "page01.pmd", PageFileBytes(folder / "skin.bmp", "One", {{KindDirectory, "C:\\b", "Beta"}}));
    TypeIntoField(HeadStripRed, "200");
    EXPECT_EQ(menuPage->slots[0].kind, KindFile);
    Command(IDM_EDITOR_RELOAD);
    UpdateWindow(screenView);
    EXPECT_EQ(menuPage->slots[0].kind, KindDirectory);
    EXPECT_STREQ(menuPage->slots[0].label, "Beta");
    EXPECT_EQ(ScreenSurfacePixel(5, 310), RGB(200, 0, 128)) << "the edit stays";
}

} // namespace
