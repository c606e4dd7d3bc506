// Commands and files for the install tests: the validators and Debian's
// package tools are run as a user would run them, and their output kept.
#pragma once

#include <string>
#include <vector>

struct CommandResult {
    int status = -1;    // exit status; -1 if the command did not exit normally
    std::string output; // standard output and standard error together
};

// Runs `command` through the shell.
CommandResult runCommand(const std::string &command);

// `text` quoted for the shell.
std::string quoted(const std::string &text);

// The whole content of a file; empty if it cannot be read.
std::string readText(const std::string &path);

bool isExecutableFile(const std::string &path);

// The size that a PNG file's header gives; false if the file is no PNG.
bool pngSize(const std::string &path, int &width, int &height);

// The value of `key` in the [Desktop Entry] group of a desktop entry's text;
// empty if it has none.
std::string desktopValue(const std::string &entry, const std::string &key);

// The lines of `text`.
std::vector<std::string> linesOf(const std::string &text);
