// The resources as stored in the program: menu 125 entry by entry, the two
// dialog templates field by field, the item icons and the PIM picture strip.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/resource_ids.h"

namespace {

// Reads the resources from the running test program's own module and checks them in three ways.
// The menu goes through the menu functions of Windows; the dialog templates are parsed from their
// raw bytes by TemplateReader into a DialogTemplate, which the tests compare field by field; icons
// and the picture strip are drawn onto a Surface, whose pixels are then counted. No window or
// dialog is created, so a failure points at the stored data and not at the code that uses it.
HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// ---- menu 125 ----

struct MenuEntry {
    // The id of a separator is not compared, so the tables give it as 0.
    const char *text;   // nullptr for a separator
    UINT id;
};

// Checks one popup of the menu, found by position because its caption is the only name it has. A
// failed ASSERT leaves just this helper, so the caller still goes on to the next popup.
void ExpectPopup(HMENU menu, int position, const char *caption, const std::vector<MenuEntry> &entries)
{
    char text[64] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, caption);
    HMENU popup = GetSubMenu(menu, position);
    ASSERT_NE(popup, nullptr) << caption;
    // The counts must match before the loop, which uses one index for both the menu and the table.
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(entries.size())) << caption;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Built anew for each entry, because the call overwrites cch with the length of the text,
        // and the next call needs the full buffer size there again.
        MENUITEMINFOA info = {sizeof info, MIIM_FTYPE | MIIM_ID | MIIM_STRING};
        char entryText[64] = "";
        info.dwTypeData = entryText;
        info.cch = sizeof entryText;
        ASSERT_TRUE(GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info));
        if (!entries[i].text) {
            EXPECT_TRUE(info.fType & MFT_SEPARATOR) << caption << " entry " << i;
            continue;
        }
        EXPECT_STREQ(entryText, entries[i].text) << caption << " entry " << i;
        EXPECT_EQ(info.wID, entries[i].id) << caption << " entry " << i;
    }
}

TEST(Resources, MenuHoldsItsFourPopups)
{
    // A menu loaded this way and attached to no window belongs to the caller; DestroyMenu at the
    // end frees it together with its popups.
    HMENU menu = LoadMenuA(Instance(), MAKEINTRESOURCEA(125));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    ExpectPopup(menu, 0, "PIM", {{"Origional Size", 40043}, {"Alternate Size", 40044},
                                 {nullptr, 0}, {"Cancel", 40016}});
    // The doubled ampersand in "Paste && Delete" is the stored form; a menu shows it as a single
    // one, while a lone ampersand would underline the next letter.
    ExpectPopup(menu, 1, "FILE", {{"Delete", 40026}, {"Rename...", 40047}, {"Add Shortcut...", 40048},
                                  {"Add Directory...", 40025}, {nullptr, 0}, {"Copy", 40050},
                                  {"Paste", 40051}, {"Paste && Delete", 40052},
                                  {"Paste Shortcut", 40053}, {nullptr, 0}, {"Cancel", 40016}});
    ExpectPopup(menu, 2, "Items", {{"Assign File...", 40018}, {"Assign Directory...", 40046},
                                   {nullptr, 0}, {"Clear", 40015}, {nullptr, 0}, {"Cancel", 40016}});
    ExpectPopup(menu, 3, "Opts", {{"Load Skin...", 40036}, {"Save Changes", 40007},
                                  {"Show Hotspots", 40033}, {"Show PIM Popup", 40045},
                                  {nullptr, 0}, {"Cancel", 40016}});
    DestroyMenu(menu);
}

// ---- dialog templates, read through a little-endian cursor ----

struct TemplateReader {
    // Points into the loaded resource and does not own it. Each read moves offset forward, so the
    // fields must be read in the order in which they are stored.
    const uint8_t *bytes;
    size_t size;
    size_t offset = 0;
    bool overrun = false;

    // Puts the lowest byte first: C0 00 C8 80 gives 0x80C800C0. A read past the end returns 0,
    // sets overrun and leaves offset alone. That zero also ends the text loops below, so a
    // template cut short cannot run them on beyond its data.
    uint32_t Read(size_t width)
    {
        if (offset + width > size) {
            overrun = true;
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
        offset += width;
        return value;
    }
    uint16_t Word() { return static_cast<uint16_t>(Read(2)); }
    uint32_t Dword() { return Read(4); }
    int16_t Short() { return static_cast<int16_t>(Read(2)); }
    // Rounds up to a multiple of four counted from the start of the template: 30 becomes 32, and
    // 32 stays.
    void AlignToDword() { offset = (offset + 3) & ~size_t(3); }

    // Reads 16-bit characters up to a zero word and keeps the low byte of each, which is enough
    // for the plain ASCII texts compared here.
    std::string Text()
    {
        std::string text;
        while (uint16_t c = Word())
            text += static_cast<char>(c);
        return text;
    }
    // A name or, after 0xFFFF, an ordinal; the predefined control classes are
    // given by their names.
    std::string NameOrOrdinal()
    {
        // The first word decides the form: 0xFFFF announces an ordinal, 0 means an empty name, and
        // anything else is already the first character, so the loop below starts with it instead
        // of reading again.
        uint16_t first = Word();
        if (first == 0xFFFF) {
            switch (uint16_t ordinal = Word()) {
            case 0x80: return "BUTTON";
            case 0x81: return "EDIT";
            case 0x82: return "STATIC";
            default: return "#" + std::to_string(ordinal);
            }
        }
        std::string text;
        for (uint16_t c = first; c; c = Word())
            text += static_cast<char>(c);
        return text;
    }
};

// The order of the fields is that of the braces in the tests' tables; moving one would silently
// shift the expected values.
struct DialogItem {
    uint32_t style, exStyle;
    int16_t x, y, cx, cy;
    int32_t id;
    std::string className, text;
};

// Holds both template forms. Weight, italic and charset exist only in the extended form and stay 0
// for a classic one.
struct DialogTemplate {
    bool extended;
    uint32_t style, exStyle;
    int16_t x, y, cx, cy;
    std::string menu, className, caption;
    uint16_t pointSize, weight = 0;
    uint8_t italic = 0, charset = 0;
    std::string face;
    std::vector<DialogItem> items;
};

DialogItem ReadItem(TemplateReader &r, bool extended)
{
    DialogItem item;
    // Each item starts on a four-byte boundary, while the texts before it can end between two.
    r.AlignToDword();
    // The two forms store the styles in opposite order, and only the extended one has a help id in
    // front.
    if (extended) {
        r.Dword();   // help id
        item.exStyle = r.Dword();
        item.style = r.Dword();
    } else {
        item.style = r.Dword();
        item.exStyle = r.Dword();
    }
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    // The id has four bytes in the extended form and two in the classic one. Reading the short one
    // as signed turns 0xFFFF into -1, the value the tables use for plain labels.
    item.id = extended ? static_cast<int32_t>(r.Dword()) : r.Short();
    item.className = r.NameOrOrdinal();
    item.text = r.NameOrOrdinal();
    r.offset += r.Word();   // creation data
    return item;
}

DialogTemplate ReadTemplate(int id)
{
    HRSRC found = FindResourceA(Instance(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));   // RT_DIALOG
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; an empty
    // template goes back instead, and the caller's own checks then fail as well.
    EXPECT_NE(found, nullptr) << "dialog " << id;
    DialogTemplate t = {};
    if (!found)
        return t;
    TemplateReader r = {static_cast<const uint8_t *>(LockResource(LoadResource(Instance(), found))),
                        SizeofResource(Instance(), found)};
    // An extended template opens with the words 1 and 0xFFFF. A classic one opens with its style:
    // for 0x80C800C0 the first word is 0x00C0, so the test stops there.
    t.extended = r.Word() == 1 && r.Word() == 0xFFFF;
    if (t.extended) {
        r.Dword();   // help id
        t.exStyle = r.Dword();
        t.style = r.Dword();
    } else {
        // Goes back to the start, since the words read for the test above belong to the style.
        r.offset = 0;
        t.style = r.Dword();
        t.exStyle = r.Dword();
    }
    uint16_t count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.menu = r.NameOrOrdinal();
    t.className = r.NameOrOrdinal();
    t.caption = r.Text();
    // Point size and face are stored only in templates with the DS_SETFONT style, and they are
    // read here without asking, so this reader suits only such templates.
    t.pointSize = r.Word();
    if (t.extended) {
        t.weight = r.Word();
        t.italic = static_cast<uint8_t>(r.Read(1));
        t.charset = static_cast<uint8_t>(r.Read(1));
    }
    t.face = r.Text();
    for (uint16_t i = 0; i < count; ++i)
        t.items.push_back(ReadItem(r, t.extended));
    // One check at the end is enough, because overrun is never reset once a read has failed.
    EXPECT_FALSE(r.overrun) << "dialog " << id << " template is cut short";
    return t;
}

// Compares by position and not by id, since several labels can share the id -1, as the three in
// dialog 120 do.
void ExpectItems(const DialogTemplate &t, const std::vector<DialogItem> &expected)
{
    ASSERT_EQ(t.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const DialogItem &got = t.items[i], &want = expected[i];
        EXPECT_EQ(got.id, want.id) << "item " << i;
        EXPECT_EQ(got.className, want.className) << "item " << i;
        EXPECT_EQ(got.text, want.text) << "item " << i;
        EXPECT_EQ(got.style, want.style) << "item " << i;
        EXPECT_EQ(got.exStyle, want.exStyle) << "item " << i;
        EXPECT_EQ(got.x, want.x) << "item " << i;
        EXPECT_EQ(got.y, want.y) << "item " << i;
        EXPECT_EQ(got.cx, want.cx) << "item " << i;
        EXPECT_EQ(got.cy, want.cy) << "item " << i;
    }
}

TEST(Resources, AssignItemDialogIsAnExtendedTemplate)
{
    DialogTemplate t = ReadTemplate(119);
    EXPECT_TRUE(t.extended);
    EXPECT_EQ(t.style, 0x80C800C0u);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, 25);
    EXPECT_EQ(t.cx, 123);
    EXPECT_EQ(t.cy, 42);
    EXPECT_EQ(t.menu, "");
    EXPECT_EQ(t.caption, "Assign Item");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, DEFAULT_CHARSET);
    EXPECT_EQ(t.face, "System");
    // The order matters too: the edit field comes first in the template, then the button, then the
    // static text.
    ExpectItems(t, {
        {0x50810080, 0, 4, 23, 98, 12, 1048, "EDIT", ""},
        {0x50010000, 0, 105, 5, 15, 12, 1000, "BUTTON", "..."},
        {0x50020000, 0x200, 4, 5, 98, 12, 1046, "STATIC", ""},
    });
}

TEST(Resources, SettingsInfoDialogIsAClassicTemplate)
{
    DialogTemplate t = ReadTemplate(120);
    EXPECT_FALSE(t.extended);
    EXPECT_EQ(t.style, 0x80C800C0u);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.x, 1);
    EXPECT_EQ(t.y, 5);
    EXPECT_EQ(t.cx, 133);
    EXPECT_EQ(t.cy, 63);
    EXPECT_EQ(t.caption, "Settings Info");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.face, "System");
    ExpectItems(t, {
        {0x50020000, 0, 3, 8, 23, 10, -1, "STATIC", "Name:"},
        {0x50810080, 0, 28, 7, 101, 12, 1047, "EDIT", ""},
        {0x50020000, 0, 5, 29, 17, 8, -1, "STATIC", "PMD:"},
        {0x50020000, 0x20000, 27, 28, 102, 12, 1051, "STATIC", "Static"},
        {0x50020000, 0, 5, 48, 16, 8, -1, "STATIC", "Skin:"},
        {0x50020000, 0x20000, 27, 47, 102, 12, 1052, "STATIC", "Static"},
    });
}

// ---- icons and the picture strip: pixels ----

// The pixels of a 32-bit top-down surface of the given size, 0x00RRGGBB.
struct Surface {
    // Owns the device context and the bitmap, so it must not be copied, or both would be released
    // twice. The pixels belong to the bitmap and end with it. Call GdiFlush after drawing and
    // before reading, as GDI may still hold calls back.
    HDC dc;
    HBITMAP bitmap, oldBitmap;
    uint32_t *pixels;
    int width, height;

    Surface(int w, int h, uint32_t fill) : width(w), height(h)
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        dc = CreateCompatibleDC(nullptr);
        void *bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels = static_cast<uint32_t *>(bits);
        oldBitmap = static_cast<HBITMAP>(SelectObject(dc, bitmap));
        for (int i = 0; i < w * h; ++i)
            pixels[i] = fill;
    }
    ~Surface()
    {
        // A bitmap cannot be deleted while it is selected, so the old one goes back in first.
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Masks off the top byte, which carries no colour and which drawing may leave at any value.
    uint32_t At(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
    // Takes a width and a height, not a right and bottom edge.
    int CountNot(uint32_t colour, int x0, int y0, int w, int h) const
    {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                count += At(x, y) != colour;
        return count;
    }
};

TEST(Resources, ItemIconsHaveBothSizes)
{
    const int ids[] = {127, 128, 129, 130};
    for (int id : ids) {
        for (int size : {32, 16}) {
            HICON icon = static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(id), IMAGE_ICON,
                                                       size, size, 0));
            ASSERT_NE(icon, nullptr) << id << " at " << size;
            ICONINFO info = {};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP colour = {};
            GetObjectA(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size) << id << " has no " << size << " pixel image";
            // GetIconInfo hands out copies of both bitmaps, which the caller must delete; the icon
            // itself stays usable for the drawing below.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);

            // Drawn on magenta, a real picture covers much of its square but not all of it.
            const uint32_t magenta = 0xFF00FF;
            Surface surface(size, size, magenta);
            DrawIconEx(surface.dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
            GdiFlush();
            int drawn = surface.CountNot(magenta, 0, 0, size, size);
            // For 32 pixels more than 341 of 1024 must be drawn, for 16 more than 85 of 256.
            EXPECT_GT(drawn, size * size / 3) << id << " at " << size;
            EXPECT_LT(drawn, size * size) << id << " at " << size << " has no transparent corner";
            DestroyIcon(icon);
        }
    }
}

TEST(Resources, PimStripHoldsElevenPicturesOnBlue)
{
    // LR_CREATEDIBSECTION keeps the stored colour depth; without it the bitmap would be converted
    // for the display, and the check for 4 bits would say nothing about the resource.
    HBITMAP strip = static_cast<HBITMAP>(LoadImageA(Instance(), MAKEINTRESOURCEA(123), IMAGE_BITMAP,
                                                    0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(strip, nullptr);
    DIBSECTION dib = {};
    ASSERT_TRUE(GetObjectA(strip, sizeof dib, &dib));
    EXPECT_EQ(dib.dsBm.bmWidth, 132);
    EXPECT_EQ(dib.dsBm.bmHeight, 12);
    EXPECT_EQ(dib.dsBmih.biBitCount, 4) << "16 colours";

    Surface surface(132, 12, 0);
    HDC stripDC = CreateCompatibleDC(nullptr);
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(stripDC, strip));
    // Copying to 32 bits turns the palette indexes into plain colours that can be compared.
    BitBlt(surface.dc, 0, 0, 132, 12, stripDC, 0, 0, SRCCOPY);
    SelectObject(stripDC, oldBitmap);
    DeleteDC(stripDC);
    DeleteObject(strip);
    GdiFlush();

    const uint32_t blue = 0x0000FF;
    const uint32_t red = 0xFF0000, black = 0x000000, grey = 0x808080;
    for (int cell = 0; cell < 11; ++cell) {
        // The 132 columns hold eleven cells of 12, so cell 5 spans columns 60 to 71 and must be
        // blue throughout; any other needs more than 12 of its 144 pixels in another colour.
        int drawn = surface.CountNot(blue, cell * 12, 0, 12, 12);
        if (cell == 5)
            EXPECT_EQ(drawn, 0) << "picture 5 is empty";
        else
            EXPECT_GT(drawn, 12) << "picture " << cell << " is missing";
    }
    // The three ticks differ only in colour: red, black, grey.
    const uint32_t tickColours[] = {red, black, grey};
    for (int tick = 0; tick < 3; ++tick) {
        // The ticks are cells 2, 3 and 4, starting at columns 24, 36 and 48. Matching the exact
        // colour also catches two ticks that have changed places.
        int cell = 2 + tick, matching = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                matching += surface.At(cell * 12 + x, y) == tickColours[tick];
        EXPECT_GT(matching, 8) << "tick " << cell;
    }
}

} // namespace
