// The skin the page tool's and the saves' tests make their pages on, and the
// path spelling their host files need.
#pragma once

#include <string>

// Slots: 0 date, 1 to 3 items (records 0 to 2), 4 a shared item (entry 0),
// 5 a page button, 6 a shared item (entry 1), 7 an item (record 3), 8 exit.
std::string ToolSkinDefinition();
constexpr int kToolSkinRecords = 4;

// A stored path with its backslashes as the host's folder separators.
std::string Slashed(std::string path);

// A host path as the emulator under Wine stores it: on drive Z, with
// backslashes.
std::string OnDriveZ(const std::string &path);
