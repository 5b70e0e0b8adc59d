// Reading the page tool's command line, and what it says about itself.
#include "tools/pagetool/command_line.h"

namespace {

// The operands each command takes, and the options it knows.
struct VerbForm {
    const char *verb;
    // The exact number of operands, neither more nor fewer: CheckAgainstForm compares it with
    // those collected, so move needs its file and two slots, 3 in all.
    size_t operands;
    const char *options;                // the option names it takes, each followed by a space
};

// A new command needs its row here, and its options must also be known to ValueOption or
// FlagOption, since TakeOption refuses a name that neither knows. The closing space in a list
// matters: the lookup searches for the name with a space after it, so a last option without one
// would not be found.
const VerbForm kVerbs[] = {
    {"create", 2, "pages names force "},
    {"show", 1, "json "},
    {"assign", 2, "file directory label "},
    {"clear", 2, ""},
    {"move", 3, "force "},
    {"skin", 2, ""},
    {"name", 2, ""},
};

// Gives null for an unknown command and for an empty verb, otherwise a pointer into kVerbs, which
// stays valid for the whole run.
const VerbForm *FormOf(const std::string &verb)
{
    for (const VerbForm &form : kVerbs)
        if (verb == form.verb)
            return &form;
    return nullptr;
}

// Gives the address of the field inside command, so that TakeOption can test and fill it without
// knowing which option it has. Null means that the name takes no value or is unknown; FlagOption
// is asked next.
ToolOption *ValueOption(ToolCommand &command, const std::string &name)
{
    if (name == "file")
        return &command.file;
    if (name == "directory")
        return &command.directory;
    if (name == "label")
        return &command.label;
    if (name == "pages")
        return &command.pages;
    if (name == "names")
        return &command.names;
    return nullptr;
}

bool *FlagOption(ToolCommand &command, const std::string &name)
{
    if (name == "json")
        return &command.json;
    if (name == "force")
        return &command.force;
    return nullptr;
}

// The first reason stays and later ones are dropped, so the order of the checks decides what the
// user reads: what is found while reading the arguments wins over what CheckAgainstForm finds
// afterwards.
void SetWrong(ToolCommand &command, const std::string &why)
{
    if (command.wrong.empty())
        command.wrong = why;
}

// Takes the option at args[i] (and its value), moving i past what it took.
void TakeOption(const std::vector<std::string> &args, size_t &i, ToolCommand &command, std::vector<std::string> &seen)
{
    std::string name = args[i].substr(2);
    std::string value;
    // The first equals sign splits, so --label=a=b gives the name label and the value a=b. The
    // value has to be copied out before name is shortened, because both come from the same string.
    size_t equals = name.find('=');
    bool inlineValue = equals != std::string::npos;
    if (inlineValue) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
    }
    // Recorded even when the option proves unknown or lacks its value; CheckAgainstForm may then
    // object as well, but the earlier reason is kept.
    seen.push_back(name);
    if (ToolOption *option = ValueOption(command, name)) {
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                SetWrong(command, "--" + name + " needs a value");
                return;
            }
            // The next argument is the value whatever it looks like: in --label --force the label
            // becomes "--force" and no flag is set. Advancing i makes the caller's loop go on
            // after the value.
            value = args[++i];
        }
        if (option->given)
            SetWrong(command, "--" + name + " is given twice");
        *option = ToolOption{true, value};
    } else if (bool *flag = FlagOption(command, name); flag && !inlineValue) {
        *flag = true;
    } else {
        // A flag written with a value, as in --json=1, ends here too, while a flag that is merely
        // repeated is accepted.
        SetWrong(command, "unknown option --" + name);
    }
}

// Runs after all arguments are read, because options may stand before the command they belong to.
void CheckAgainstForm(ToolCommand &command, const std::vector<std::string> &seen)
{
    const VerbForm *form = FormOf(command.verb);
    if (!form) {
        SetWrong(command, command.verb.empty() ? "no command given" : "unknown command " + command.verb);
        // Without a form there is nothing to compare with, and the checks below dereference it.
        return;
    }
    for (const std::string &name : seen)
        if (std::string(form->options).find(name + " ") == std::string::npos)
            SetWrong(command, command.verb + " takes no --" + name);
    if (command.operands.size() != form->operands)
        SetWrong(command, command.verb + " takes " + std::to_string(form->operands) +
                              (form->operands == 1 ? " operand, not " : " operands, not ") +
                              std::to_string(command.operands.size()));
    // The two are equal when both or neither are given, and both cases are refused. MakeAssignment
    // relies on this: it looks at --directory alone and otherwise takes the value of --file.
    if (command.verb == "assign" && command.file.given == command.directory.given)
        SetWrong(command, "assign takes one of --file and --directory");
}

} // namespace

// Never stops early: problems go into command.wrong and reading continues, so a later --help is
// still noticed. The first argument that is not an option becomes the command, the others
// operands.
ToolCommand ParseToolCommand(const std::vector<std::string> &args)
{
    // The braces set the flags and each option's given to false; the checks read them even when
    // the option never appears.
    ToolCommand command{};
    std::vector<std::string> seen;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // The order of these tests matters. A bare "help" counts only before a command, so it can
        // still be an operand after one. "--" must be tested before the single-dash case, which
        // would refuse it. A lone "-" is an ordinary argument, but "-1" is an unknown option
        // unless "--" came before it.
        if (!optionsEnded && (arg == "--help" || arg == "-h" || (command.verb.empty() && arg == "help")))
            command.help = true;
        else if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.size() > 2 && arg[0] == '-' && arg[1] == '-')
            TakeOption(args, i, command, seen);
        else if (!optionsEnded && arg.size() > 1 && arg[0] == '-')
            SetWrong(command, "unknown option " + arg);
        else if (command.verb.empty())
            command.verb = arg;
        else
            command.operands.push_back(arg);
    }
    // A request for help needs no command or operands, so the form is not checked.
    if (!command.help)
        CheckAgainstForm(command, seen);
    return command;
}

const char kToolUsage[] =
    "usage: pagetool create FOLDER SKIN.bmp [--pages N] [--names NAME,NAME...] [--force]\n"
    "       pagetool show FILE.pmd [--json]\n"
    "       pagetool assign FILE.pmd SLOT (--file PATH | --directory PATH) [--label TEXT]\n"
    "       pagetool clear FILE.pmd SLOT\n"
    "       pagetool move FILE.pmd FROM TO [--force]\n"
    "       pagetool skin PAGE.pmd SKIN.bmp\n"
    "       pagetool name PAGE.pmd NAME\n"
    "       pagetool --help\n";

// One literal, joined by the compiler from adjacent pieces, with the preprocessor choosing the
// paragraph on paths; a semicolon or comma between the pieces would break it. The limits are
// written out here, so the 19 pages must be changed together with kMostPages in create_set.cpp.
const char kToolHelp[] =
    "Makes and changes the emulator's page files (pageNN.pmd) and shared lists\n"
    "(the page00.pmd of a folder) with the emulator's own readers and writers.\n"
    "\n"
    "  create FOLDER SKIN.bmp   pages 01 to N in FOLDER (made when missing), each\n"
    "                           naming the skin, with an empty record for each of\n"
    "                           its items, and an empty shared list page00.pmd\n"
    "      --pages N            how many pages, 1 to 19 (default: one per name, or 1)\n"
    "      --names A,B,...      the pages' names in order, at most 19 (default\n"
    "                           \"Page 1\"...)\n"
    "      --force              make the pages again where they exist\n"
    "  show FILE.pmd            a page's item hot spots, or a list's ten entries,\n"
    "                           as a table, checked against the page's skin\n"
    "      --json               as JSON, for scripts\n"
    "  assign FILE.pmd SLOT     assign to the item hot spot SLOT\n"
    "      --file PATH          a file (a .pmd file links to that page)\n"
    "      --directory PATH     a folder\n"
    "      --label TEXT         the label (default: the name without its extension,\n"
    "                           as the Assign Item dialog proposes it)\n"
    "  clear FILE.pmd SLOT      empty the item hot spot SLOT\n"
    "  move FILE.pmd FROM TO    move an assignment to another item hot spot\n"
    "      --force              even when TO holds one\n"
    "  skin PAGE.pmd SKIN.bmp   store the skin as Load Skin does: a numbered skin\n"
    "                           by its 00 name into pages 01 to 19 of the folder\n"
    "                           (made when missing), a single skin into PAGE only\n"
    "  name PAGE.pmd NAME       set the page's name\n"
    "\n"
    "SLOT is a hot spot's number in the skin definition, counted from 0 as the\n"
    "info sheet shows it. A shared item's slot writes the folder's shared list;\n"
    "in a shared list itself, SLOT is the entry, 0 to 9.\n"
    "\n"
#ifdef _WIN32
    "Paths are Windows paths, stored as full paths.\n"
    "Texts are printed as the files hold them, but for control characters (bytes\n"
    "1 to 31 and 127): the table and the messages show each as \\xHH, its value\n"
    "in hexadecimal (\\x1B for escape), and --json writes them, as it writes\n"
    "every character above 126, as \\uHHHH.\n"
#else
    "Paths are Linux paths, stored as the emulator under Wine reads them (Z:\\...);\n"
    "a path that starts with a drive letter is stored as it is given.\n"
    "Page names and labels are given and printed in UTF-8, whatever the locale,\n"
    "and stored in the Windows code page 1252 of the emulator under Wine; one\n"
    "with a character that code page has none for is refused, and a name or a\n"
    "label is cut to its field in that code page's characters. Texts are printed\n"
    "as the files hold them, but for control characters (1 to 31, 127, and\n"
    "U+0080 to U+009F): the table and the messages show each as \\xHH or\n"
    "\\u00HH (\\x1B for escape), and --json writes them, as it writes every\n"
    "character above 126, as \\uHHHH.\n"
#endif
    "Errors and warnings read FILE: error|warning: message. Exit code: 0 done,\n"
    "1 done with warnings, 2 errors (nothing written) or a wrong command line,\n"
    "3 a file cannot be read.\n";
