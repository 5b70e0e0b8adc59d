// The path rules of start-up: the program's folder from its module name, and
// the first page's path from the command line. Both write into 260-byte
// buffers and never past them.
#pragma once

#include <cstddef>

// Writes the folder of the program into programDirectory (kPathSize bytes),
// with its trailing backslash. A module name beginning with "\Program Disk"
// is read as "\Nand Disk\Program Files" followed by the rest, as on the
// handheld. Names that give no usable folder are answered safely:
//  - a rewrite that would not fit is not made (the module's own folder is kept);
//  - a name whose folder would not fit gives an empty folder;
//  - a name without a backslash after its first character gives "\" when it
//    begins with one, otherwise an empty folder (the working folder).
void DeriveProgramDirectory(const char *moduleName, char *programDirectory);

// Writes the first page's path into pagePath (kPathSize bytes): a command
// line of more than 4 characters, spaces included and its double quotes
// taken out, otherwise programDirectory followed by "page01.pmd". A command line too long
// for the buffer is refused in favour of the default page, and a default page
// whose path would not fit becomes "page01.pmd" in the working folder: a cut
// path would name, and later create, some other file.
void DeriveFirstPagePath(const char *commandLine, const char *programDirectory,
                         char *pagePath);

enum PageArgument {
    NoPageArgument,                     // at most 4 characters once the quotes are out
    PageArgumentTaken,
    PageArgumentTooLong,                // more than the path buffer holds
};

// The page file a command line names, by the rule above, into path
// (kPathSize bytes) when it is taken. A second start reads its command line
// by this rule, and so does the running emulator the page it is handed.
PageArgument ReadPageArgument(const char *commandLine, char *path);
