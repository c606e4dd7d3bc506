// The two options every program answers itself, before GLUT reads the
// command line: --help and --version.
#pragma once

// What a program says about itself for --help: its name and the lines that
// follow the usage line (what it does, its mouse and its keys).
struct ProgramHelp {
    const char *name;  // the program's command name, "tabrin"
    const char *about; // lines ending in newlines, printed after the usage line
};

// Looks through the command line for --help and --version, passing over
// the values of GLUT's -display and -geometry.  At the first of the two it
// prints the usage (with GLUT's options) or the name and version on
// standard output and ends the program with status 0, before any window
// or display is opened.  Returns when neither is there.
void answerHelpAndVersion(int argc, char **argv, const ProgramHelp &help);
