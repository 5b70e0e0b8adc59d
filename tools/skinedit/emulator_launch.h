// "Show in emulator": the emulator beside the editor (pelmemu.exe in the
// editor's own folder) started on the edited page, or, when it runs already,
// handed that page as a second start of its own hands it over; its live
// reload then shows each save. A bare definition is shown through a page
// file that loads it: the page file of its folder that loads exactly this
// definition (the page the editor shows first, then the lowest number), else
// the page of the editor's own preview set (tools/skinedit/preview_pages.h).
#pragma once

#include <string>

// The page file that shows the document, when there is one: the page file
// opened, or the one of the definition's folder that loads it. Empty when
// only a preview set would show it.
std::string PageFileOfDocument();

// The page file to show the document on, made when there is none; empty
// (with why in *why) when none can be had.
std::string PageFileForShowing(std::string *why);

// Starts the emulator on the page, or hands the page to the running one;
// says in the status line what it did. True when an emulator shows the page
// now.
bool ShowInEmulator();

// The editor's launch timer: the emulator's window has come, or is waited for.
void OnLaunchTimer();

constexpr unsigned kLaunchTimer = 2;
