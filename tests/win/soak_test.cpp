// A long random run through the real window procedure, on a private copy of
// the sample set: presses, drags, releases and hold timers at random points,
// page links, skin updates and loads, clears, the popup opened and closed,
// outlines and paints. After every event the page model must still be whole;
// from the thousandth event to the last neither the drawing objects nor the
// window objects nor the memory may grow. The run is drawn from a seed that
// it prints; PELM_SOAK_SEED and PELM_SOAK_EVENTS repeat or resize it. The
// hold timer fires only when the run sends its message, so that how long an
// event takes under Wine never changes what follows; the timer that fires
// while the chooser is open is an event of its own.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/pim_popup.h"
#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "render/frame.h"
#include "resources/resource_ids.h"
#include "shell/pointer_input.h"
#include "shell/shell_state.h"
#include "tests/shared/page_invariants.h"
#include "tests/win/support/emulator_fixture.h"
#include "tests/win/support/soak_growth.h"
#include "tests/win/support/soak_modal.h"
#include "tests/win/support/soak_sample_set.h"

namespace {

// splitmix64: the same numbers from the same seed on every build.
struct SoakRandom {
    uint64_t state;
};

uint32_t NextNumber(SoakRandom &random)
{
    uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int Below(SoakRandom &random, int count)
{
    return count > 0 ? static_cast<int>(NextNumber(random) % static_cast<uint32_t>(count)) : 0;
}

bool Chance(SoakRandom &random, int percent)
{
    return Below(random, 100) < percent;
}

enum SoakKind {
    SoakPress,
    SoakDrag,
    SoakRelease,
    SoakHold,
    SoakPageLink,
    SoakUpdateSkin,
    SoakLoadSkin,
    SoakHoldInChooser,
    SoakClear,
    SoakAssign,
    SoakPopupOpen,
    SoakPopupClose,
    SoakHotSpots,
    SoakOptionsMenu,
    SoakPaint,
    kSoakKindCount
};

const char *const kSoakKindNames[kSoakKindCount] = {
    "press", "drag", "release", "hold timer", "page link", "Update Skin", "Load Skin",
    "hold in chooser", "Clear", "assign", "popup open", "popup close", "Show Hotspots", "options menu", "paint"};

// Shares of 10,000. The events that go through the file chooser are rare:
// each costs a few hundred milliseconds under Wine.
struct KindShare {
    SoakKind kind;
    int share;
};
const KindShare kMix[] = {
    {SoakPress, 2500},     {SoakDrag, 1800},       {SoakRelease, 2000},   {SoakHold, 800},
    {SoakPageLink, 600},   {SoakUpdateSkin, 200},  {SoakLoadSkin, 50},    {SoakHoldInChooser, 20}, {SoakClear, 300},
    {SoakAssign, 30},      {SoakPopupOpen, 300},   {SoakPopupClose, 300}, {SoakHotSpots, 200},
    {SoakOptionsMenu, 120}, {SoakPaint, 800},
};

SoakKind DrawKind(SoakRandom &random)
{
    int total = 0;
    for (const KindShare &k : kMix)
        total += k.share;
    int pick = Below(random, total);
    for (const KindShare &k : kMix) {
        if (pick < k.share)
            return k.kind;
        pick -= k.share;
    }
    return SoakPaint;
}

// The entries of the two menus, as the keyboard reaches them.
constexpr int kAssignFileEntry = 1, kAssignDirectoryEntry = 2, kClearEntry = 3, kItemsCancelEntry = 4;
constexpr int kLoadSkinEntry = 1, kOptionsEntryCount = 5;

struct SoakTally {
    int events[kSoakKindCount];
    int menus, choosers, dialogs, pageChanges;
    int menusOverChooser;
};

struct SoakRun {
    uint64_t seed;
    int number;                 // of the current event, from 1
    SoakKind kind;
    SoakRandom random;
    std::string setFolder, programFolder;
    SoakTally tally;
    char event[200];            // what the current event did, for a failure message
    std::string failure;
};

struct Point {
    int x, y;
};

LPARAM PointParam(Point p)
{
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(mainWindow, message, wParam, lParam);
}

void ClickButton(int id)
{
    SendMessageA(GetDlgItem(mainWindow, id), BM_CLICK, 0, 0);
}

bool Contains(const HotSpot &spot, Point p)
{
    return spot.left <= p.x && p.x < spot.right && spot.top <= p.y && p.y < spot.bottom;
}

Point PointIn(SoakRandom &random, const HotSpot &spot)
{
    int width = spot.right - spot.left, height = spot.bottom - spot.top;
    return {spot.left + Below(random, width > 0 ? width : 1), spot.top + Below(random, height > 0 ? height : 1)};
}

// Beside the screen, far out in the 16-bit range, or anywhere in the window.
Point PointAnywhere(SoakRandom &random)
{
    switch (Below(random, 4)) {
    case 0:  return {240 + Below(random, kClientWidth - 240), Below(random, kClientHeight)};
    case 1:  return {Below(random, 65536), Below(random, 65536)};
    default: return {Below(random, kClientWidth), Below(random, kClientHeight)};
    }
}

Point PointOnScreen(SoakRandom &random)
{
    return {Below(random, 240), Below(random, 294)};
}

const HotSpot *Selected()
{
    return pressedIndex >= 0 && pressedIndex < hotSpotCount ? &menuPage->slots[pressedIndex] : nullptr;
}

// A point that a press gives to hot spot `index`: a lower hot spot lying over
// it takes some of its points.
bool PointHitting(SoakRandom &random, int index, Point *point)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        Point p = PointIn(random, menuPage->slots[index]);
        if (HotSpotAt(p.x, p.y) == index) {
            *point = p;
            return true;
        }
    }
    return false;
}

template <typename Wanted>
int DrawHotSpot(SoakRandom &random, Wanted wanted)
{
    std::vector<int> found;
    for (int i = 0; i < hotSpotCount; ++i)
        if (wanted(menuPage->slots[i]))
            found.push_back(i);
    return found.empty() ? -1 : found[static_cast<size_t>(Below(random, static_cast<int>(found.size())))];
}

bool EndsInPageExtension(const char *path)
{
    size_t length = BoundedLength(path, kPathSize);
    return length >= 4 && std::memcmp(path + length - 4, ".pmd", 4) == 0;
}

bool IsPageLink(const HotSpot &spot)
{
    return spot.type == TypePageLink || (IsItemSlot(spot) && spot.kind == KindFile && EndsInPageExtension(spot.path));
}

std::string DrawSkinPath(SoakRun &run)
{
    switch (Below(run.random, 7)) {
    case 0: case 1: return run.setFolder + "tide00.bmp";
    case 2:         return run.setFolder + "tide02.bmp";   // another name of the same numbered skin
    case 3: case 4: return run.programFolder + "default00.bmp";
    case 5:         return run.setFolder + "more\\..\\tide00.bmp";
    default:        return "";                            // cancelled
    }
}

ModalAnswer OptionsAnswer(SoakRun &run)
{
    ModalAnswer answer = {};
    answer.menuEntry = Below(run.random, kOptionsEntryCount + 1);
    // Loading a skin from this menu costs a chooser: keep it as rare as the button.
    if (answer.menuEntry == kLoadSkinEntry && !Chance(run.random, 10))
        answer.menuEntry = 0;
    if (answer.menuEntry == kLoadSkinEntry)
        answer.chooserPath = DrawSkinPath(run);
    return answer;
}

ModalAnswer ItemsAnswer(SoakRun &run)
{
    const int entries[] = {0, 0, kClearEntry, kItemsCancelEntry, kItemsCancelEntry};
    ModalAnswer answer = {};
    answer.menuEntry = entries[Below(run.random, 5)];
    return answer;
}

void Describe(SoakRun &run, const char *format, int a = 0, int b = 0, int c = 0)
{
    snprintf(run.event, sizeof run.event, format, a, b, c);
}

void Note(SoakRun &run, const char *what)
{
    if (run.failure.empty())
        run.failure = std::string(what) + " after " + run.event;
}

// Runs the event's messages and everything they post, answering the modal
// loops they open.
void Perform(SoakRun &run, const std::function<void()> &action, const ModalAnswer &answer = {})
{
    ModalOutcome outcome = RunAnswering(
        [&action] {
            action();
            PumpWaitingMessages();
        },
        answer);
    run.tally.menus += outcome.menus;
    run.tally.choosers += outcome.choosers;
    run.tally.dialogs += outcome.dialogs;
    if (outcome.watchdogFired)
        Note(run, "a modal loop stayed open");
    if (!outcome.unexpected.empty())
        Note(run, ("an unexpected dialog \"" + outcome.unexpected + "\"").c_str());
}

void Press(SoakRun &run, Point p)
{
    Describe(run, "press at (%d, %d)", p.x, p.y);
    Perform(run, [p] { Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(p)); });
}

// The exit hot spot would end the run: a release on it goes far outside instead.
void Release(SoakRun &run, Point p)
{
    const HotSpot *spot = Selected();
    if (spot && spot->type == TypeExit && Contains(*spot, p))
        p = {60000, 60000};
    Describe(run, "release at (%d, %d)", p.x, p.y);
    Perform(run, [p] { Send(WM_LBUTTONUP, 0, PointParam(p)); }, OptionsAnswer(run));
}

void PressSomewhere(SoakRun &run)
{
    int pick = Below(run.random, 100);
    if (pick < 65 && hotSpotCount > 0)
        Press(run, PointIn(run.random, menuPage->slots[Below(run.random, hotSpotCount)]));
    else if (pick < 90)
        Press(run, PointOnScreen(run.random));
    else
        Press(run, PointAnywhere(run.random));
}

void Drag(SoakRun &run)
{
    const WPARAM keys[] = {MK_LBUTTON, MK_LBUTTON, MK_LBUTTON, MK_LBUTTON, MK_LBUTTON | MK_SHIFT,
                           MK_LBUTTON | MK_CONTROL, MK_RBUTTON, 0};
    WPARAM key = keys[Below(run.random, 8)];
    const HotSpot *spot = Selected();
    Point p = spot && Chance(run.random, 50) ? PointIn(run.random, *spot) : PointOnScreen(run.random);
    if (Chance(run.random, 10))
        p = PointAnywhere(run.random);
    Describe(run, "drag to (%d, %d) with keys %d", p.x, p.y, static_cast<int>(key));
    Perform(run, [p, key] { Send(WM_MOUSEMOVE, key, PointParam(p)); });
}

void ReleaseSomewhere(SoakRun &run)
{
    const HotSpot *spot = Selected();
    int pick = Below(run.random, 100);
    if (spot && pick < 50)
        Release(run, PointIn(run.random, *spot));
    else if (pick < 80)
        Release(run, PointOnScreen(run.random));
    else
        Release(run, PointAnywhere(run.random));
}

void Hold(SoakRun &run, const ModalAnswer &answer)
{
    Describe(run, "hold timer on hot spot %d, menu entry %d", pressedIndex, answer.menuEntry);
    Perform(run, [] { Send(WM_TIMER, kHoldTimerId, 0); }, answer);
}

void Tap(SoakRun &run, Point p)
{
    Press(run, p);
    Release(run, p);
}

void FollowPageLink(SoakRun &run)
{
    int index = DrawHotSpot(run.random, IsPageLink);
    Point p;
    if (index < 0 || !PointHitting(run.random, index, &p)) {
        PressSomewhere(run);
        return;
    }
    std::string before = pagePath;
    Tap(run, p);
    if (before != pagePath)
        ++run.tally.pageChanges;
}

void UpdateSkin(SoakRun &run)
{
    bool button = Chance(run.random, 50);
    Describe(run, button ? "Update Skin button" : "Update Skin command");
    Perform(run, [button] { button ? ClickButton(IDC_UPDATE_SKIN) : (void)Send(WM_COMMAND, IDM_UPDATE_SKIN, 0); });
}

void LoadSkinChoosing(SoakRun &run, const std::string &path, bool button)
{
    ModalAnswer answer = {};
    answer.chooserPath = path;
    snprintf(run.event, sizeof run.event, "Load Skin %s choosing \"%s\"", button ? "button" : "command",
             path.c_str());
    Perform(run, [button] { button ? ClickButton(IDC_LOAD_SKIN) : (void)Send(WM_COMMAND, IDM_LOAD_SKIN, 0); },
            answer);
}

void LoadSkin(SoakRun &run)
{
    std::string path = DrawSkinPath(run);
    LoadSkinChoosing(run, path, Chance(run.random, 50));
}

// Presses an item and lets the hold timer fire; true when the press took it.
bool PressItem(SoakRun &run, bool assignedOnly)
{
    int index = DrawHotSpot(run.random, [assignedOnly](const HotSpot &spot) {
        return IsItemSlot(spot) && (!assignedOnly || spot.kind != KindNone);
    });
    Point p;
    if (index < 0 || !PointHitting(run.random, index, &p))
        return false;
    Press(run, p);
    return pressedIndex == index;
}

// The stylus went up outside the window, so the hold timer still runs when
// Load Skin opens the chooser: the items menu opens over the chooser and its
// command runs inside the chooser's loop.
void HoldInChooser(SoakRun &run)
{
    if (!PressItem(run, true) && !PressItem(run, false)) {
        PressSomewhere(run);
        return;
    }
    ModalAnswer answer = ItemsAnswer(run);
    answer.chooserPath = DrawSkinPath(run);
    answer.holdInChooser = true;
    snprintf(run.event, sizeof run.event, "Load Skin choosing \"%s\" with the hold timer on hot spot %d, menu entry %d",
             answer.chooserPath.c_str(), pressedIndex, answer.menuEntry);
    int menusBefore = run.tally.menus;
    Perform(run, [] { ClickButton(IDC_LOAD_SKIN); }, answer);
    run.tally.menusOverChooser += run.tally.menus - menusBefore;
}

void ClearItem(SoakRun &run)
{
    if (!PressItem(run, true) && !PressItem(run, false)) {
        PressSomewhere(run);
        return;
    }
    const HotSpot &spot = menuPage->slots[pressedIndex];
    int menusBefore = run.tally.menus;
    ModalAnswer answer = {};
    answer.menuEntry = kClearEntry;
    Hold(run, answer);
    if (run.tally.menus > menusBefore && (spot.kind != KindNone || spot.path[0] || spot.label[0]))
        Note(run, "an item kept its assignment through Clear");
}

void AssignItemAnswering(SoakRun &run, const ModalAnswer &answer)
{
    if (!PressItem(run, false)) {
        PressSomewhere(run);
        return;
    }
    const HotSpot &spot = menuPage->slots[pressedIndex];
    int dialogsBefore = run.tally.dialogs;
    Hold(run, answer);
    if (run.tally.dialogs > dialogsBefore && !answer.label.empty() &&
        (spot.kind == KindNone || answer.label.substr(0, kLabelSize - 1) != spot.label))
        Note(run, "an assignment with a label did not take");
}

void AssignItem(SoakRun &run)
{
    // The last is longer than the edit takes from the keyboard; the label keeps its first 29 characters.
    const char *const labels[] = {"Soak", "", "x", "A label of twenty-nine chars.",
                                  "A label set past the edit's limit of 29 characters"};
    const char *const files[] = {"page02.pmd", "more\\page01.pmd", "tide00.txt", ""};
    ModalAnswer answer = {};
    answer.menuEntry = Chance(run.random, 70) ? kAssignFileEntry : kAssignDirectoryEntry;
    answer.label = labels[Below(run.random, 5)];
    answer.browse = Chance(run.random, 60);
    if (answer.browse) {
        std::string file = files[Below(run.random, 4)];
        answer.chooserPath = file.empty() ? file : run.setFolder + file;
    }
    AssignItemAnswering(run, answer);
}

void OpenPopup(SoakRun &run)
{
    int index = -1;
    Point p;
    if (Chance(run.random, 60)) {
        index = DrawHotSpot(run.random, [](const HotSpot &spot) {
            return spot.type == TypePimPopup || (IsItemSlot(spot) && spot.kind == KindDirectory);
        });
    }
    if (index >= 0 && PointHitting(run.random, index, &p)) {
        Tap(run, p);
    } else {
        Describe(run, "Show PIM Popup command");
        Perform(run, [] { Send(WM_COMMAND, IDM_SHOW_PIM_POPUP, 0); });
    }
    if (!IsWindowVisible(popupWindow))
        Note(run, "the popup did not show");
}

void ClosePopup(SoakRun &run)
{
    Describe(run, "popup close button");
    Perform(run, [] { SendMessageA(GetDlgItem(popupWindow, IDC_POPUP_CLOSE), BM_CLICK, 0, 0); });
    if (IsWindowVisible(popupWindow))
        Note(run, "the popup stayed open");
}

void ToggleHotSpots(SoakRun &run)
{
    bool button = Chance(run.random, 50);
    uint8_t before = showHotSpots;
    Describe(run, button ? "Hot Spots button" : "Show Hotspots command");
    Perform(run, [button] { button ? ClickButton(IDC_HOT_SPOTS) : (void)Send(WM_COMMAND, IDM_SHOW_HOTSPOTS, 0); });
    if (showHotSpots == before)
        Note(run, "the outlines did not toggle");
}

void OptionsMenu(SoakRun &run)
{
    ModalAnswer answer = OptionsAnswer(run);
    Describe(run, "Options Menu button, entry %d", answer.menuEntry);
    Perform(run, [] { ClickButton(IDC_OPTIONS_MENU); }, answer);
}

void Paint(SoakRun &run)
{
    Point corner = PointOnScreen(run.random);
    bool whole = Chance(run.random, 50);
    Describe(run, whole ? "paint of the window" : "paint from (%d, %d)", corner.x, corner.y);
    Perform(run, [corner, whole] {
        RECT part = {corner.x, corner.y, corner.x + 60, corner.y + 60};
        InvalidateRect(mainWindow, whole ? nullptr : &part, FALSE);
        UpdateWindow(mainWindow);
    });
}

void RunEvent(SoakRun &run, SoakKind kind)
{
    switch (kind) {
    case SoakPress:       PressSomewhere(run); break;
    case SoakDrag:        Drag(run); break;
    case SoakRelease:     ReleaseSomewhere(run); break;
    case SoakHold:        Hold(run, ItemsAnswer(run)); break;
    case SoakPageLink:    FollowPageLink(run); break;
    case SoakUpdateSkin:  UpdateSkin(run); break;
    case SoakLoadSkin:    LoadSkin(run); break;
    case SoakHoldInChooser: HoldInChooser(run); break;
    case SoakClear:       ClearItem(run); break;
    case SoakAssign:      AssignItem(run); break;
    case SoakPopupOpen:   OpenPopup(run); break;
    case SoakPopupClose:  ClosePopup(run); break;
    case SoakHotSpots:    ToggleHotSpots(run); break;
    case SoakOptionsMenu: OptionsMenu(run); break;
    case SoakPaint:       Paint(run); break;
    case kSoakKindCount:  break;
    }
}

// A crash ends the test program at once (test_main): say first which event
// of which run it was.
const SoakRun *crashingRun;
LPTOP_LEVEL_EXCEPTION_FILTER programFilter;

LONG WINAPI ReportCrashedEvent(EXCEPTION_POINTERS *exception)
{
    if (crashingRun)
        fprintf(stderr, "soak: event %d (%s: %s) crashed; seed %llu\n", crashingRun->number,
                kSoakKindNames[crashingRun->kind], crashingRun->event,
                static_cast<unsigned long long>(crashingRun->seed));
    fflush(stderr);
    return programFilter ? programFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void AssignThroughTheChooser(SoakRun &run, const char *file)
{
    ModalAnswer answer = {};
    answer.menuEntry = kAssignFileEntry;
    answer.browse = true;
    answer.chooserPath = run.setFolder + file;
    answer.label = "Warm";
    AssignItemAnswering(run, answer);
}

void ShowPopupFromTheOptionsMenu(SoakRun &run)
{
    ModalAnswer answer = {};
    answer.menuEntry = kOptionsEntryCount - 1;  // "Show PIM Popup"
    Describe(run, "Options Menu button, Show PIM Popup");
    Perform(run, [] { ClickButton(IDC_OPTIONS_MENU); }, answer);
}

struct ScriptedEvent {
    SoakKind kind;
    void (*perform)(SoakRun &run);
};

// The run opens with each modal path once, so that what the system makes on
// first use (the chooser's pictures, the dialog's, the device context cache
// of nested loops) exists before the growth is first measured.
const ScriptedEvent kWarmUp[] = {
    {SoakLoadSkin, [](SoakRun &run) { LoadSkinChoosing(run, run.programFolder + "default00.bmp", true); }},
    {SoakLoadSkin, [](SoakRun &run) { LoadSkinChoosing(run, run.setFolder + "tide02.bmp", false); }},
    {SoakAssign, [](SoakRun &run) { AssignThroughTheChooser(run, "page02.pmd"); }},
    {SoakAssign, [](SoakRun &run) { AssignThroughTheChooser(run, "more\\page01.pmd"); }},
    {SoakAssign, [](SoakRun &run) { AssignThroughTheChooser(run, "tide00.txt"); }},
    {SoakOptionsMenu, ShowPopupFromTheOptionsMenu},
    {SoakPopupClose, ClosePopup},
};
constexpr int kWarmUpSteps = sizeof kWarmUp / sizeof kWarmUp[0];

unsigned long long EnvironmentNumber(const char *name, unsigned long long fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

struct SoakSample {
    LiveObjects live;
    GrowthSample growth;
};

SoakSample SampleSoak()
{
    return {CountLiveObjects(), SampleGrowth()};
}

void PrintGrowth(const char *when, const SoakSample &s)
{
    printf("soak: %-16s GDI objects %5d, USER objects %5d, highest new GDI handle %5d, highest new USER handle "
           "%5d, private %7lu KB, working set %7lu KB\n",
           when, s.live.gdi, s.live.user, s.growth.gdiReach, s.growth.userReach,
           static_cast<unsigned long>(s.growth.privateBytes / 1024),
           static_cast<unsigned long>(s.growth.workingSet / 1024));
}

void PrintTally(const SoakTally &tally)
{
    for (int k = 0; k < kSoakKindCount; ++k)
        printf("soak: %-14s %6d\n", kSoakKindNames[k], tally.events[k]);
    printf("soak: menus answered %d (over the chooser %d), choosers %d, Assign Item dialogs %d, page changes %d\n",
           tally.menus, tally.menusOverChooser, tally.choosers, tally.dialogs, tally.pageChanges);
}

// What may grow between the samples without counting as a leak. Wine keeps
// a cache of window device contexts (a DC and its clip region each) that
// grows to the most ever in use at once, which the nested chooser of the
// Assign Item dialog may first reach late in a run: up to three entries were
// seen after the thousandth event, never more, and the count then stays.
// The heaps grow in steps of their own.
constexpr int kGdiSlack = 8;
constexpr int kUserSlack = 2;
constexpr SIZE_T kPrivateSlack = 2u << 20;
constexpr SIZE_T kWorkingSetSlack = 4u << 20;

class Soak : public StartedEmulator {
protected:
    SampleSetCopy copy = {};
    std::string stagedBefore;

    void SetUp() override
    {
        stagedBefore = StagedPagesDigest();
        copy = CopySampleSet();
        ASSERT_TRUE(copy.made) << "the sample set could not be copied to " << copy.folder;
        Start((copy.folder + "page01.pmd").c_str());
        GateHoldTimer(mainWindow);
    }
    void TearDown() override
    {
        UngateHoldTimer();
        StartedEmulator::TearDown();
        EXPECT_EQ(RemoveSampleSet(copy), "");
    }
};

TEST_F(Soak, DISABLED_RandomEventsKeepThePageWholeAndNothingGrows)
{
    SoakRun run = {};
    uint64_t seed = EnvironmentNumber("PELM_SOAK_SEED", 20261218);
    int events = static_cast<int>(EnvironmentNumber("PELM_SOAK_EVENTS", 10000));
    ASSERT_GE(events, 1000) << "the growth is measured from the thousandth event";
    run.seed = run.random.state = seed;
    run.setFolder = copy.folder;
    run.programFolder = ProgramFolder();
    printf("soak: seed %llu, %d events (PELM_SOAK_SEED and PELM_SOAK_EVENTS repeat or resize the run)\n",
           static_cast<unsigned long long>(seed), events);
    auto started = std::chrono::steady_clock::now();

    crashingRun = &run;
    programFilter = SetUnhandledExceptionFilter(ReportCrashedEvent);
    SoakSample early = {}, late = {};
    std::string broken;
    int done = 0;
    for (; done < events && run.failure.empty() && broken.empty(); ++done) {
        run.number = done + 1;
        if (done < kWarmUpSteps) {
            run.kind = kWarmUp[done].kind;
            kWarmUp[done].perform(run);
        } else {
            run.kind = DrawKind(run.random);
            RunEvent(run, run.kind);
        }
        ++run.tally.events[run.kind];
        broken = BrokenPageInvariant();
        if (!IsWindow(mainWindow))
            Note(run, "the main window is gone");
        if (done + 1 == 1000) {
            early = SampleSoak();
            PrintGrowth("after event 1000", early);
        }
    }
    SetUnhandledExceptionFilter(programFilter);
    crashingRun = nullptr;
    late = SampleSoak();
    PrintGrowth("after the last", late);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    printf("soak: %d events in %.1f s\n", done, seconds);
    PrintTally(run.tally);

    ASSERT_EQ(broken, "") << "event " << run.number << " (" << kSoakKindNames[run.kind] << ": " << run.event
                          << ") broke the page model; seed " << seed;
    ASSERT_EQ(run.failure, "") << "event " << run.number << " (" << kSoakKindNames[run.kind] << "); seed " << seed;
    EXPECT_LE(late.live.gdi, early.live.gdi + kGdiSlack) << "drawing objects grew; seed " << seed;
    EXPECT_LE(late.live.user, early.live.user + kUserSlack) << "window objects grew; seed " << seed;
    EXPECT_LE(late.growth.privateBytes, early.growth.privateBytes + kPrivateSlack)
        << "private memory grew; seed " << seed;
    EXPECT_EQ(StagedPagesDigest(), stagedBefore) << "the run wrote beside the test program or into the staged set";
    EXPECT_LE(late.growth.workingSet, early.growth.workingSet + kWorkingSetSlack)
        << "the working set grew; seed " << seed;
}

// The counts must see what they stand for, or a flat figure proves nothing.
TEST(SoakGrowth, CountsSeeLeakedBrushesMenusWindowsAndMemory)
{
    SoakSample before = SampleSoak();
    std::vector<HBRUSH> brushes;
    std::vector<HMENU> menus;
    std::vector<HWND> windows;
    for (int i = 0; i < 20; ++i) {
        brushes.push_back(CreateSolidBrush(RGB(i, 1, 2)));
        menus.push_back(CreatePopupMenu());
        windows.push_back(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    }
    const SIZE_T blockSize = 64 * 1024;
    std::vector<char *> blocks;
    for (int i = 0; i < 64; ++i) {
        blocks.push_back(static_cast<char *>(VirtualAlloc(nullptr, blockSize, MEM_COMMIT, PAGE_READWRITE)));
        std::memset(blocks.back(), 1, blockSize);
    }
    SoakSample after = SampleSoak();
    EXPECT_GE(after.live.gdi, before.live.gdi + 20);
    EXPECT_GE(after.live.user, before.live.user + 40);
    EXPECT_GE(after.growth.privateBytes, before.growth.privateBytes + 64 * blockSize);
    for (char *block : blocks)
        VirtualFree(block, 0, MEM_RELEASE);
    for (HWND window : windows)
        DestroyWindow(window);
    for (HMENU menu : menus)
        DestroyMenu(menu);
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    SoakSample freed = SampleSoak();
    EXPECT_EQ(freed.live.gdi, before.live.gdi) << "and the counts fall back once they are freed";
    EXPECT_EQ(freed.live.user, before.live.user);
}

}  // namespace
