// What a Windows program asks of its process before it starts the platform:
// its command line and file name in UTF-8, and a console to write to.
// Windows' own headers stay in process.cpp: they cannot share a translation
// unit with the Win16 API.
#pragma once

#include <string>
#include <vector>

namespace host {

// The command line's arguments in UTF-8, the program's name first, taken
// from the wide command line so that no character is lost to the ANSI code
// page.
std::vector<std::string> commandLineArguments();

// The full path of the program's own file, in UTF-8.
std::string programFile();

// For a program built for the GUI subsystem, which Windows starts without a
// console: where standard output and error lead nowhere (no file or pipe was
// given for them), they are joined to the console of the program that
// started this one, if it has one, so that --help or a script's output shows
// there.
void useParentConsole();

// Says message where the user sees it: on standard error where it leads to
// a console, a file or a pipe, else in a message box.
void reportError(const std::string& message);

}  // namespace host
