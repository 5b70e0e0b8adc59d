// Formatting listings as a table and as JSON.
#include "tools/pagetool/listing_format.h"

#include <cstdio>

#include "pages/page_model.h"
#include "platform/code_page_1252.h"
#include "tools/pagetool/shown_text.h"
#include "tools/pagetool/tool_paths.h"

namespace {

// The longest label without its zero byte; the table adds 2 for the gap to the next column.
constexpr size_t kLabelColumn = kLabelSize - 1;

// The characters of a text: a UTF-8 sequence counts once, any other byte
// (a code-page character, as the Windows build shows texts) once.
size_t CharacterCount(const std::string &text)
{
    size_t count = 0;
    // Where ReadUtf8 gives a length of 0 the step is one byte, without which the loop would not
    // end.
    for (size_t at = 0, length; at < text.size(); at += length ? length : 1, ++count)
        ReadUtf8(text, at, &length);
    return count;
}

std::string Padded(const std::string &text, size_t width)
{
    // Counting characters instead of bytes keeps the columns aligned under accented labels. A
    // longer text is returned whole, and the test also keeps width - characters from wrapping
    // below zero.
    size_t characters = CharacterCount(text);
    return characters >= width ? text : text + std::string(width - characters, ' ');
}

std::string WithoutTrailingSpaces(std::string line)
{
    // An empty path leaves the padding of the label column at the line's end.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string HeadLine(const char *key, const std::string &value)
{
    // The longest key with its colon, "shared list:", takes 12 characters, and 13 leaves one space
    // after it.
    return Padded(std::string(key) + ":", 13) + ShownText(value) + "\n";
}

std::string KeptIn(const ListingRow &row)
{
    if (row.record >= 0)
        return "record " + std::to_string(row.record);
    return (row.slot >= 0 ? "shared " : "entry ") + std::to_string(row.entry);
}

std::string TableRow(const Listing &listing, const ListingRow &row)
{
    // The widths 7, 6, 11 and 11 must match the column heads written out in ListHead and PageHead.
    // The label is escaped before it is padded, so an escape counts at its shown length.
    std::string line = listing.isList ? Padded(std::to_string(row.entry), 7)
                                      : Padded(row.slot >= 0 ? std::to_string(row.slot) : "-", 6) +
                                            Padded(KeptIn(row), 11);
    line += Padded(KindWord(row.kind), 11) + Padded(ShownText(row.label), kLabelColumn + 2) +
            ShownText(ShownPath(row.path.c_str()));
    if (!row.note.empty())
        line += "  (" + ShownText(row.note) + ")";
    return WithoutTrailingSpaces(line) + "\n";
}

std::string PageHead(const Listing &listing)
{
    std::string head = HeadLine("page", listing.file + " (page " + std::to_string(listing.page) + ", " +
                                            std::to_string(listing.bytes) + " bytes)");
    head += HeadLine("name", listing.name);
    head += HeadLine("skin", listing.skin);
    if (listing.skinRead) {
        head += HeadLine("definition", listing.definition + " (" + std::to_string(listing.hotSpots) + " hot spots)");
        head += HeadLine("bitmap", listing.bitmap + (listing.bitmapFound ? "" : " (not found)"));
    }
    head += HeadLine("shared list", listing.sharedList);
    return head + "\n" + "slot  kept in    kind       " + Padded("label", kLabelColumn + 2) + "path\n";
}

std::string ListHead(const Listing &listing)
{
    return HeadLine("shared list", listing.file + " (" + std::to_string(listing.bytes) + " bytes)") + "\n" +
           "entry  kind       " + Padded("label", kLabelColumn + 2) + "path\n";
}

void AppendEscaped(unsigned codePoint, std::string *quoted)
{
    // The longest result, a pair, takes 12 characters and a zero byte.
    char escaped[16];
    if (codePoint > 0xFFFF) {
        // Above U+FFFF JSON needs a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
        // bits give D83D and whose lower ten bits give DE00.
        codePoint -= 0x10000;
        snprintf(escaped, sizeof escaped, "\\u%04X\\u%04X", 0xD800 + (codePoint >> 10), 0xDC00 + (codePoint & 0x3FF));
    } else {
        snprintf(escaped, sizeof escaped, "\\u%04X", codePoint);
    }
    *quoted += escaped;
}

// The character that a byte of code page 1252 stands for.
unsigned CodePointOfCodePageByte(char byte)
{
    // Room for the three bytes of a character such as the euro sign (byte 0x80, U+20AC) and for
    // the zero byte that building a string from it needs.
    char utf8[4];
    size_t length = 0;
    Utf8OfCodePageText(&byte, 1, utf8, sizeof utf8);
    return ReadUtf8(std::string(utf8), 0, &length);
}

// Texts shown on Linux are UTF-8, and their characters are escaped as such;
// any other byte above ASCII is a stored code-page byte (the Windows build
// shows texts as stored), escaped as the character it stands for.
std::string Quoted(const std::string &text)
{
    std::string quoted = "\"";
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        unsigned char byte = static_cast<unsigned char>(c);
        size_t length = 0;
        unsigned codePoint = byte > 0x7F ? ReadUtf8(text, at, &length) : 0;
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (length > 1) {
            AppendEscaped(codePoint, &quoted);
            // The loop's own step passes the remaining byte of the sequence.
            at += length - 1;
        } else if (byte > 0x7F) {
            AppendEscaped(CodePointOfCodePageByte(c), &quoted);
        } else if (byte < 0x20 || byte > 0x7E) {
            // Byte 0x7F comes here too, so the quoted text is plain printable ASCII.
            AppendEscaped(byte, &quoted);
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string NumberOrNull(int value)
{
    // A slot, record or entry of -1 stands for none; 0 is a valid number and stays one.
    return value >= 0 ? std::to_string(value) : "null";
}

std::string TextOrNull(const std::string &text)
{
    return text.empty() ? "null" : Quoted(text);
}

std::string Member(const char *key, const std::string &value, bool last = false)
{
    // The value must already be JSON, quoted where it is text. JSON allows no comma after the last
    // member, so last leaves it out.
    return std::string("  \"") + key + "\": " + value + (last ? "\n" : ",\n");
}

std::string JsonRow(const ListingRow &row)
{
    // The one path of the row gives two members: path as this system names it, and storedPath in
    // its stored form. The row ends without a comma, which ListingJson puts between rows.
    return "    {\"slot\": " + NumberOrNull(row.slot) + ", \"record\": " + NumberOrNull(row.record) +
           ", \"entry\": " + NumberOrNull(row.entry) + ", \"kind\": " + Quoted(KindWord(row.kind)) +
           ", \"path\": " + Quoted(ShownPath(row.path.c_str())) +
           ", \"storedPath\": " + Quoted(StoredText(row.path.c_str())) +
           ", \"label\": " + Quoted(row.label) + ", \"note\": " + TextOrNull(row.note) + "}";
}

std::string JsonPageMembers(const Listing &listing)
{
    // Each member ends in a comma, so another has to follow; ListingJson puts items after them.
    return Member("page", std::to_string(listing.page)) + Member("name", Quoted(listing.name)) +
           Member("skin", Quoted(listing.skin)) + Member("skinStored", Quoted(listing.skinStored)) +
           Member("skinRead", listing.skinRead ? "true" : "false") +
           Member("definition", TextOrNull(listing.definition)) + Member("bitmap", TextOrNull(listing.bitmap)) +
           Member("bitmapFound", listing.bitmapFound ? "true" : "false") +
           Member("hotSpots", std::to_string(listing.hotSpots)) + Member("sharedList", Quoted(listing.sharedList));
}

std::string JsonProblems(const Listing &listing)
{
    // The separator goes before each problem, so none trails the last: the first only starts a new
    // line, later ones add a comma, and an empty list stays [].
    std::string problems = "[";
    for (size_t i = 0; i < listing.problems.size(); ++i)
        problems += std::string(i ? ",\n" : "\n") + "    {\"severity\": " +
                    Quoted(SeverityWord(listing.problems[i].severity)) + ", \"message\": " +
                    Quoted(listing.problems[i].message) + "}";
    return problems + (listing.problems.empty() ? "]" : "\n  ]");
}

} // namespace

std::string KindWord(int16_t kind)
{
    // An unknown kind keeps its number, as "kind 7", in the table and in JSON alike.
    switch (kind) {
    case KindNone:      return "none";
    case KindFile:      return "file";
    case KindDirectory: return "directory";
    default:            return "kind " + std::to_string(kind);
    }
}

std::string ListingTable(const Listing &listing)
{
    std::string table = listing.isList ? ListHead(listing) : PageHead(listing);
    for (const ListingRow &row : listing.rows)
        table += TableRow(listing, row);
    if (!listing.problems.empty())
        table += "\n";
    for (const ListingProblem &problem : listing.problems)
        table += ShownText(listing.file) + ": " + SeverityWord(problem.severity) + ": " +
                 ShownText(problem.message) + "\n";
    return table;
}

std::string ListingJson(const Listing &listing)
{
    std::string json = "{\n" + Member("file", Quoted(listing.file)) +
                       Member("type", listing.isList ? "\"list\"" : "\"page\"") +
                       Member("bytes", std::to_string(listing.bytes));
    // A shared list has none of these members, not even as null, so a script must look at type
    // before it reads them.
    if (!listing.isList)
        json += JsonPageMembers(listing);
    std::string items = "[";
    for (size_t i = 0; i < listing.rows.size(); ++i)
        items += (i ? ",\n" : "\n") + JsonRow(listing.rows[i]);
    items += listing.rows.empty() ? "]" : "\n  ]";
    return json + Member("items", items) + Member("problems", JsonProblems(listing), true) + "}\n";
}
