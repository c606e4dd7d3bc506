// What /proc tells of a benchmarked program (CPU time, memory, wake-ups)
// and of the machine the figures come from.
#include "bench.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <thread>

// Takes single figures out of the text files under /proc. Each figure starts with a whole file
// read into a string, which is empty when the file can't be opened; the parsers then search that
// string by field number or by line prefix. For the per-process figures, a process that has gone
// therefore shows up as -1. Nothing is kept between calls, so they can come in any order.
std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// utime + stime of the whole process, in clock ticks.
long cpuTicks(pid_t pid)
{
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself hold spaces or ')', so fields are
    // counted only from the last ')'.
    size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Skipping ") " makes the first word read field 3, which is why the count starts there.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15) {
            stime = std::atol(field.c_str());
            break;
        }
    }
    return utime + stime;
}

static long statusField(const std::string &path, const std::string &name)
{
    std::istringstream lines(readFile(path));
    std::string line;
    // Matching from the line's start, colon included, keeps "voluntary_ctxt_switches" from
    // matching the "nonvoluntary_ctxt_switches" line; atol skips the blanks and stops before a
    // unit.
    while (std::getline(lines, line))
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

long vmHwmKb(pid_t pid) { return statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM"); }

long vmRssKb(pid_t pid) { return statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS"); }

// Context switches of every thread: each is a wake-up of the process.
long wakeups(pid_t pid)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long total = 0;
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    // Only threads that exist now are listed, so the switches of ended ones are not in the total.
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::string status = tasks + "/" + entry->d_name + "/status";
        total += statusField(status, "voluntary_ctxt_switches") +
                 statusField(status, "nonvoluntary_ctxt_switches");
    }
    closedir(dir);
    return total;
}

// The machine the figures come from.
std::string machine()
{
    std::istringstream cpu(readFile("/proc/cpuinfo"));
    std::string line, model = "unknown processor";
    while (std::getline(cpu, line))
        if (line.compare(0, 10, "model name") == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    std::string kernel = readFile("/proc/sys/kernel/osrelease");
    // On an empty string npos + 1 wraps to 0, so the erase is harmless.
    kernel.erase(kernel.find_last_not_of('\n') + 1);
    return std::to_string(std::thread::hardware_concurrency()) + " cores (" + model + "), Linux " +
           kernel + "; Xvfb and Mesa llvmpipe with LP_NUM_THREADS=2.";
}
