// The growth measures of the long runs.
#include "tests/win/support/soak_growth.h"

#include <psapi.h>

#include <algorithm>
#include <vector>

namespace {

// The table index sits in the low word of a handle; the high word counts the
// entry's reuses.
int IndexOf(const void *handle)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(handle) & 0xFFFF);
}

// Wine finds an object from its table index alone and answers for an empty
// entry as for a stale handle, so each index can be asked.
constexpr UINT_PTR kTableEnd = 0x10000;
// USER handles count their index in steps of two from 0x20.
constexpr UINT_PTR kFirstUserHandle = 0x20;

int CountGdiEntries()
{
    int live = 0;
    for (UINT_PTR index = 1; index < kTableEnd; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)))
            ++live;
    return live;
}

// Asking a window handle the server does not know costs a round trip, so
// windows are found by walking the desktop instead; menus are asked by index.
int CountMenuEntries()
{
    int live = 0;
    for (UINT_PTR index = kFirstUserHandle; index < kTableEnd; index += 2)
        if (IsMenu(reinterpret_cast<HMENU>(index)))
            ++live;
    return live;
}

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM lParam)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        ++*reinterpret_cast<int *>(lParam);
    return TRUE;
}

int CountWindowAndChildren(HWND window)
{
    int live = 0;
    CountOwnWindow(window, reinterpret_cast<LPARAM>(&live));
    EnumChildWindows(window, CountOwnWindow, reinterpret_cast<LPARAM>(&live));
    return live;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM lParam)
{
    *reinterpret_cast<int *>(lParam) += CountWindowAndChildren(window);
    return TRUE;
}

int CountOwnWindows()
{
    int live = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&live));
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
        live += CountWindowAndChildren(window);
    return live;
}

}  // namespace

int HighestNewGdiIndex(int count)
{
    std::vector<HBRUSH> brushes;
    int highest = 0;
    for (int i = 0; i < count; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i & 0xFF, 0, 0)));
        highest = std::max(highest, IndexOf(brushes.back()));
    }
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    return highest;
}

// Menus live in the same table as windows and icons, so a leaked window or
// icon pushes the batch of menus up just as a leaked menu does.
int HighestNewUserIndex(int count)
{
    std::vector<HMENU> menus;
    int highest = 0;
    for (int i = 0; i < count; ++i) {
        menus.push_back(CreatePopupMenu());
        highest = std::max(highest, IndexOf(menus.back()));
    }
    for (HMENU menu : menus)
        DestroyMenu(menu);
    return highest;
}

// Wine reports no PrivateUsage; the heaps all take their pages from here.
SIZE_T CommittedPrivateBytes()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char *address = nullptr;
    while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const char *next = static_cast<const char *>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return total;
}

GrowthSample SampleGrowth()
{
    GrowthSample sample = {};
    sample.gdiReach = HighestNewGdiIndex(kGrowthBatch);
    sample.userReach = HighestNewUserIndex(kGrowthBatch);
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&counters),
                             sizeof counters)) {
        sample.privateBytes = counters.PrivateUsage;
        sample.workingSet = counters.WorkingSetSize;
    }
    if (sample.privateBytes == 0)
        sample.privateBytes = CommittedPrivateBytes();
    return sample;
}

LiveObjects CountLiveObjects()
{
    LiveObjects live = {};
    DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    live.gdi = gdi ? static_cast<int>(gdi) : CountGdiEntries();
    live.user = user ? static_cast<int>(user) : CountOwnWindows() + CountMenuEntries();
    return live;
}
