// Choosing a skin for page files, and what the emulator will make of it.
#include "tools/pagetool/skin_choice.h"

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/files.h"
#include "tools/pagetool/loaded_file.h"
#include "tools/pagetool/tool_paths.h"
#include "tools/skincheck/skin_files.h"

namespace {

bool EndsInBmp(const std::string &name)
{
    if (name.size() < 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
    for (char &c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".bmp";
}

} // namespace

bool ChooseSkin(const std::string &given, SkinChoice &skin, ToolReport &report)
{
    skin.given = given;
    if (!EndsInBmp(given)) {
        Say(report, given, ToolError, "is not a skin bitmap: a skin is named by its bitmap, NAME.bmp");
        return false;
    }
    std::string why;
    if (!StoredPathOf(given, skin.chosen, &why)) {
        Say(report, given, ToolError, why);
        return false;
    }
    size_t length = BoundedLength(skin.chosen, kPathSize);
    skin.numbered = IsNumberedSkinName(skin.chosen);
    CopyText(skin.stored, kPathSize, skin.chosen);
    // Load Skin's own rule: a numbered skin is stored by its general bitmap.
    if (skin.numbered)
        CopyText(skin.stored + length - 6, 7, "00.bmp");
    return true;
}

bool LookAtSkinForPage(const SkinChoice &skin, int16_t page, SkinLack &lack, ToolReport &report)
{
    LoadedFile loaded{};
    lack = SkinLack{};
    if (!ReadSkinOfPage(skin.stored, page, loaded)) {
        Say(report, ShownPath(skinDefinitionPath), ToolUnreadable, "the skin's definition cannot be read");
        return false;
    }
    lack.definitionMissing = loaded.skin == SkinMissing;
    if (loaded.skin == SkinFound && !loaded.bitmapFound)
        lack.bitmapMissing = ShownPath(loaded.bitmap.c_str());
    return true;
}

void WarnOfLack(const SkinChoice &skin, const SkinLack &lack, const std::string &pages, const std::string &file,
                ToolReport &report)
{
    if (lack.definitionMissing)
        Say(report, file, ToolWarning,
            "the skin's definition (" + ShownPath(WithExtension(skin.stored, "txt").c_str()) +
                ") is not found: the emulator shows its default skin on " + pages);
    else if (!lack.bitmapMissing.empty())
        Say(report, file, ToolWarning, "the skin's bitmap " + lack.bitmapMissing + " is not found for " + pages);
}

// A numbered skin given by one of its pages' bitmaps (harbour01.bmp beside
// harbour02.bmp) is the numbered skin it is named as, even without a 00
// bitmap: each page finds its own files, and the pages that find none are
// warned of by WarnOfLack. Only a name with no siblings is a single skin in
// disguise, by the checker's own rule.
void WarnOfHiddenSingleSkin(const SkinChoice &skin, const std::string &file, ToolReport &report)
{
    if (!skin.numbered || !FileExists(skin.chosen) || !IsLoneNumberedName(skin.chosen))
        return;
    Say(report, file, ToolWarning,
        ShownPath(skin.chosen) + " ends like page digits, so it is read as a numbered skin and stored as " +
            ShownPath(skin.stored) + ", which does not exist: name single skins so that they do not end in 0x or 1x");
}

bool CheckSkinForPage(const SkinChoice &skin, int16_t page, const std::string &file, ToolReport &report)
{
    SkinLack lack;
    if (!LookAtSkinForPage(skin, page, lack, report))
        return false;
    WarnOfHiddenSingleSkin(skin, file, report);
    WarnOfLack(skin, lack, "page " + std::to_string(page), file, report);
    return true;
}
