#pragma once
// The few services of the stand-in PC that the game shell uses, in the shell's
// own terms: waiting for a key, pauses, bells, disk space, files and the printer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

// Waits for one key press of any kind (an extended key counts once).
void WaitAnyKey();
void Pause(int milliseconds);
void SoundBell(int times);

// Free bytes on the drive of the current directory.
std::uint64_t FreeBytes();

// The old attribute query: 0 when the file exists and may be opened,
// 2 when it is missing, 5 when access is denied, another code otherwise.
int FileAttributeError(const std::string& name);

// The name of the file in the current directory that matches `name`
// regardless of case; empty when there is none.
std::string FindFileIgnoringCase(const std::string& name);

// The names of the entries of the current directory (files of every attribute).
std::vector<std::string> DirectoryNames();

// Graphics in the current window.
void ClearCurrentWindow();
void SetDrawColour(int colour);
void DrawTextAt(int x, int y, std::string_view text);

// One line to the printer channel.
void PrinterLine(std::string_view line);

} // namespace kesu
