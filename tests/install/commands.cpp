/*
 * Runs shell commands and inspects files and their text, keeping no state between calls. Failures
 * come back as plain values: a file that can't be opened reads as empty text, which the PNG check
 * then rejects as too short.
 */
#include "commands.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

CommandResult runCommand(const std::string &command)
{
    CommandResult result;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    // Reading to end of file first keeps the command from blocking on a full pipe; -1 stands for a
    // shell that did not exit normally.
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const std::string &text)
{
    std::string out = "'";
    // A quote can't be escaped inside single quotes, so it closes them, adds \' and reopens: it's
    // becomes 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isExecutableFile(const std::string &path)
{
    // Directories can pass X_OK too, hence the regular file test.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

bool pngSize(const std::string &path, int &width, int &height)
{
    // The signature, then the IHDR chunk: length, type, width, height.
    std::string head = readText(path).substr(0, 24);
    if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        head.compare(12, 4, "IHDR") != 0)
        return false;
    // The unsigned casts stop bytes from 0x80 up being sign-extended: 0, 0, 1, 44 gives 300.
    auto bigEndian = [&](size_t at) {
        return int((unsigned char)head[at]) << 24 | int((unsigned char)head[at + 1]) << 16 |
               int((unsigned char)head[at + 2]) << 8 | int((unsigned char)head[at + 3]);
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string desktopValue(const std::string &entry, const std::string &key)
{
    bool inGroup = false;
    for (const std::string &line : linesOf(entry)) {
        // Any other header ends the group, so an action's Name is skipped; matching "Name=" also
        // passes over "Name[de]=".
        if (!line.empty() && line[0] == '[')
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}
