// What Windows shows of each built program before it runs: the icon that
// Explorer and the taskbar take (the first icon group of the file, and
// ExtractIcon's index 0), drawn pixel for pixel as the program's icon file,
// and the manifest that declares the program DPI aware.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/win/support/emulator_process.h"

namespace {

// Compares pictures and resource text taken from built programs with what the build means to put
// in them. Both sides of an icon comparison pass through PixelsOf, the same drawing on the same
// background, so exact equality of the pixel vectors is a fair test. The program table drives the
// checks, and ProgramFile keeps a module open while its resource names and bytes are in use.
struct Program {
    const char *name;
    const char *buildPath;
};

// The emulator must stay first, because EmulatorKeepsItsItemIcons takes entry 0. The other tests
// that use the table walk all of it, so a program added here needs the icon and the manifest too.
const Program kPrograms[] = {
    {"pelmemu.exe", PELMEMU_EXE},
    {"skinedit.exe", SKINEDIT_EXE},
    {"skincheck.exe", SKINCHECK_EXE},
    {"pagerender.exe", PAGERENDER_EXE},
    {"pagetool.exe", PAGETOOL_EXE},
    {"make_sample_pages.exe", SAMPLE_PAGES_EXE},
};

// The program file, open for its resources only: nothing of it runs.
struct ProgramFile {
    HMODULE module;
    // A failed load leaves module null. Tests assert on it before going on, since the resource
    // functions take a null module to mean the running test program itself.
    explicit ProgramFile(const Program &program)
        : module(LoadLibraryExA(WineNameOf(program.buildPath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~ProgramFile()
    {
        if (module)
            FreeLibrary(module);
    }
};

BOOL CALLBACK TakeFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR found)
{
    *reinterpret_cast<LPSTR *>(found) = name;
    // Stops the enumeration at the first name; going on would overwrite it with later ones.
    return FALSE;
}

// The icon group Explorer takes: the first that the file lists.
LPCSTR FirstIconGroup(HMODULE module)
{
    LPSTR first = nullptr;
    // The result is not checked: a callback that stops the enumeration makes it FALSE even when a
    // name was found. With no icon group, first stays null.
    EnumResourceNamesA(module, RT_GROUP_ICON, TakeFirstName, reinterpret_cast<LONG_PTR>(&first));
    return first;
}

// An icon drawn on magenta, as its pixels.
std::vector<uint32_t> PixelsOf(HICON icon, int size)
{
    BITMAPINFO info = {};
    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows, so point x,y is at y * size + x and one flat copy fills the picture.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // Serves first as the magenta background and then as the result.
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0xFF00FF);
    std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t *>(bits));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    // GDI may hold drawing back in a batch; it has to be finished before the bits are read
    // directly.
    GdiFlush();
    const uint32_t *drawn = static_cast<const uint32_t *>(bits);
    // The top byte is masked off, so an untouched point reads 0xFF00FF whatever the drawing left
    // there.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = drawn[i] & 0xFFFFFF;
    // The bitmap must leave the device context before it can be deleted, and bits goes with it;
    // pixels already holds the copy.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// The program's icon as make_assets drew it, at one size.
std::vector<uint32_t> ProgramIconPixels(int size)
{
    HICON icon = static_cast<HICON>(LoadImageA(nullptr, WineNameOf(PROGRAM_ICON_FILE).c_str(), IMAGE_ICON,
                                               size, size, LR_LOADFROMFILE));
    // An empty vector never equals the size * size points of PixelsOf, so a missing icon file
    // fails the comparisons.
    if (!icon)
        return {};
    std::vector<uint32_t> pixels = PixelsOf(icon, size);
    DestroyIcon(icon);
    return pixels;
}

std::string ManifestOf(HMODULE module)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char *bytes = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
    // The length comes from the resource's size, as its data need not end with a zero byte. A
    // failure at any step above gives an empty string.
    return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

TEST(ProgramIdentity, ReferenceIconIsAPictureWithATransparentEdge)
{
    std::vector<uint32_t> pixels = ProgramIconPixels(32);
    ASSERT_EQ(pixels.size(), 32u * 32u) << PROGRAM_ICON_FILE << " does not load";
    // At size 32 there are 1024 points, so between 1 and 511 of them must have stayed magenta.
    size_t magenta = std::count(pixels.begin(), pixels.end(), 0xFF00FFu);
    EXPECT_GT(magenta, 0u) << "no transparent edge";
    EXPECT_LT(magenta, pixels.size() / 2) << "hardly anything drawn";
}

TEST(ProgramIdentity, FirstIconGroupIsTheProgramIconInEverySize)
{
    for (const Program &program : kPrograms) {
        ProgramFile file(program);
        ASSERT_NE(file.module, nullptr) << program.name << " cannot be opened";
        LPCSTR first = FirstIconGroup(file.module);
        ASSERT_NE(first, nullptr) << program.name << " has no icon";
        // A group named by text arrives as a pointer, whose low word could match the id by chance,
        // so IS_INTRESOURCE is asked first.
        EXPECT_TRUE(IS_INTRESOURCE(first) && LOWORD(reinterpret_cast<ULONG_PTR>(first)) == IDI_PROGRAM)
            << program.name << ": the first icon group is not the program's";
        for (int size : {16, 32, 48, 64, 256}) {
            HICON icon = static_cast<HICON>(LoadImageA(file.module, first, IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr) << program.name << " at " << size;
            EXPECT_TRUE(PixelsOf(icon, size) == ProgramIconPixels(size))
                << program.name << ": its first icon at " << size << " is not the program's icon";
            DestroyIcon(icon);
        }
    }
}

TEST(ProgramIdentity, ExtractIconTakesTheProgramIcon)
{
    // ExtractIcon gives icons of the system's large size, so the reference is loaded at that size.
    const int size = GetSystemMetrics(SM_CXICON);
    for (const Program &program : kPrograms) {
        HICON icon = ExtractIconA(GetModuleHandleA(nullptr), WineNameOf(program.buildPath).c_str(), 0);
        ASSERT_NE(icon, nullptr) << program.name;
        // ExtractIcon returns 1, not null, for a file that is no program, library or icon file.
        ASSERT_NE(reinterpret_cast<ULONG_PTR>(icon), 1u) << program.name << " is not a program file";
        EXPECT_TRUE(PixelsOf(icon, size) == ProgramIconPixels(size)) << program.name;
        DestroyIcon(icon);
    }
}

TEST(ProgramIdentity, ManifestDeclaresDpiAwareness)
{
    for (const Program &program : kPrograms) {
        ProgramFile file(program);
        ASSERT_NE(file.module, nullptr) << program.name;
        std::string manifest = ManifestOf(file.module);
        ASSERT_FALSE(manifest.empty()) << program.name << " has no manifest";
        // An exact text search: the same setting written with other spacing or a namespace prefix
        // would fail.
        EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                                "true</dpiAware>"),
                  std::string::npos)
            << program.name << ": " << manifest;
    }
}

// The emulator's item icons keep the ids that the pages' drawing loads.
TEST(ProgramIdentity, EmulatorKeepsItsItemIcons)
{
    ProgramFile file(kPrograms[0]);
    ASSERT_NE(file.module, nullptr);
    for (int id : {IDI_FOLDER_LARGE, IDI_FOLDER_SMALL, IDI_FILE_LARGE, IDI_FILE_SMALL})
        EXPECT_NE(FindResourceA(file.module, MAKEINTRESOURCEA(id), RT_GROUP_ICON), nullptr) << id;
}

}  // namespace
