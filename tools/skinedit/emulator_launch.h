// "Show in emulator": the emulator beside the editor (pelmemu.exe in the
// editor's own folder) started on the edited page, or brought forward when it
// runs already; its live reload then shows each save. A bare definition is
// shown through a page file beside it that loads it: the page file of its
// folder that loads exactly this definition (the lowest page number first),
// else a new "previewNN.pmd" beside it that names the skin, NN being the
// definition's own page digits for a numbered skin and 01 otherwise.
#pragma once

#include <string>

// The page file to show the document on, made when there is none; empty
// (with why in *why) when none can be had.
std::string PageFileForShowing(std::string *why);

// Starts the emulator or brings it forward; says in the status line what it
// did. True when an emulator shows now.
bool ShowInEmulator();

// The editor's launch timer: the emulator's window has come, or is waited for.
void OnLaunchTimer();

constexpr unsigned kLaunchTimer = 2;
