// Instructions per redraw: every subject under valgrind's callgrind at
// once, collecting only inside its display callbacks, one profile a call.
#include "bench.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

struct Dump {
    std::string trigger;
    double instructions = -1;
};

static std::vector<Dump> readDumps(const std::string &dir)
{
    std::vector<std::pair<int, Dump>> numbered;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return {};
    while (dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        size_t dot = name.rfind('.');
        if (name.compare(0, 14, "callgrind.out.") != 0)
            continue;
        int part = std::atoi(name.c_str() + dot + 1);
        if (part <= 0)
            continue;
        Dump dump;
        std::string path = dir;
        path.append("/").append(name);
        std::istringstream lines(readFile(path));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.compare(0, 28, "desc: Trigger: --dump-after=") == 0)
                dump.trigger = line.substr(28);
            else if (line.compare(0, 8, "totals: ") == 0)
                dump.instructions = std::atof(line.c_str() + 8);
        }
        numbered.push_back({part, dump});
    }
    closedir(d);
    std::sort(numbered.begin(), numbered.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Dump> dumps;
    dumps.reserve(numbered.size());
    for (auto &n : numbered)
        dumps.push_back(n.second);
    return dumps;
}

// The number of dumps written so far, without reading them.
static size_t dumpCount(const std::string &dir)
{
    size_t count = 0;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *entry = readdir(d))
            if (std::strncmp(entry->d_name, "callgrind.out.", 14) == 0)
                ++count;
        closedir(d);
    }
    return count;
}

// The display callbacks of one subject under callgrind: collection is on only
// inside them, and each call leaves one dump with its instructions.
static std::vector<std::string> callgrindWrapper(const Subject &s, const std::string &dir)
{
    std::vector<std::string> w = {"valgrind", "-q", "--tool=callgrind", "--collect-atstart=no",
                                  "--callgrind-out-file=" + dir + "/callgrind.out"};
    for (const std::string &fn : {s.mainDisplay, s.sliderDisplay}) {
        if (fn.empty())
            continue;
        // One pattern per function: two that both match would toggle twice.
        w.push_back("--toggle-collect=" + fn + "()");
        w.push_back("--dump-after=" + fn + "()");
    }
    return w;
}

static std::string findValgrind()
{
    for (const char *path : {"/usr/bin/valgrind", "/usr/local/bin/valgrind"})
        if (access(path, X_OK) == 0)
            return path;
    return "";
}

// Drives `redraws` paced drag motions through a subject under callgrind and
// keeps the instructions of its redraws after the first frames (those build
// the rasterizer's code).
static void measureCost(Instance &in, const std::string &dir, int redraws, Results &r)
{
    if (!in.failure.empty())
        return;
    if (!pressToDrag(in))
        return;
    size_t perEvent = in.subject->shape == viewerShape ? 2 : 1;
    for (int i = 0; i < redraws; ++i) {
        int px = nextPoint(in), rootX, rootY;
        rootOf(in, px, rootX, rootY);
        size_t lines = in.program->lines.size(), dumps = dumpCount(dir);
        moveToRoot(in, rootX, rootY);
        if (!waitLines(in, lines + 1, 60000) ||
            !waitUntil([&] { return dumpCount(dir) >= dumps + perEvent; }, 60000)) {
            fail(in, "a drag motion under callgrind was not traced and redrawn");
            return;
        }
    }
    releaseDrag(in);
    kill(in.program->pid, SIGTERM);
    in.program->waitForExit(120000);
    std::vector<Dump> dumps = readDumps(dir);
    std::vector<double> mainCosts, sliderCosts;
    for (const Dump &d : dumps) {
        std::string fn = d.trigger.substr(0, d.trigger.find('('));
        if (fn == in.subject->mainDisplay)
            mainCosts.push_back(d.instructions);
        else if (!in.subject->sliderDisplay.empty() && fn == in.subject->sliderDisplay)
            sliderCosts.push_back(d.instructions);
    }
    // The last `redraws` of each kind are the drag's own, past every first frame.
    auto tail = [&](std::vector<double> &v) {
        if (v.size() > size_t(redraws))
            v.erase(v.begin(), v.end() - redraws);
    };
    tail(mainCosts);
    tail(sliderCosts);
    r.mainCost = mainCosts;
    r.sliderCost = sliderCosts;
}

// Starts `subject` under callgrind (`valgrind` its path) on a new X server,
// its profiles going to `dir`.
static void startUnderCallgrind(Instance &in, const Subject &subject, const std::string &valgrind,
                                const std::string &dir)
{
    std::vector<std::string> wrapper = callgrindWrapper(subject, dir);
    wrapper[0] = valgrind;
    in.subject = &subject;
    in.screen = std::make_unique<VirtualScreen>(1280, 1024);
    in.x = std::make_unique<XDriver>(in.screen->display);
    std::vector<std::string> arguments = subject.arguments;
    arguments.insert(arguments.begin(), subject.path);
    arguments.insert(arguments.begin(), wrapper.begin() + 1, wrapper.end());
    // No rasterizer threads: the drawing is then counted inside the
    // display callback that asked for it.
    in.program = std::make_unique<Program>(valgrind, in.screen->display,
                                           std::vector<std::string>{"LP_NUM_THREADS=0"}, arguments);
}

// Every subject at once, since counts do not depend on what else the
// machine does.
void measureCosts(Run &run, int redraws)
{
    std::string valgrind = findValgrind();
    if (valgrind.empty()) {
        std::printf("valgrind is not installed: no instruction counts.\n");
        return;
    }
    std::fprintf(stderr, "bench: instructions per redraw under callgrind\n");
    size_t count = run.subjects.size();
    char base[] = "/tmp/bench-callgrind-XXXXXX";
    std::string root = mkdtemp(base) ? base : "/tmp";
    std::vector<Instance> costed(count);
    std::vector<std::string> dirs(count);
    for (size_t i = 0; i < count; ++i) {
        dirs[i] = root + "/" + std::to_string(i);
        mkdir(dirs[i].c_str(), 0700);
        startUnderCallgrind(costed[i], run.subjects[i], valgrind, dirs[i]);
    }
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            Instance &in = costed[i];
            if (!waitUntil([&] { return firstFrameShown(in); }, 300000)) {
                fail(in, "no first frame under callgrind");
                return;
            }
            if (watchWindows(in)) {
                settle(in, 1000); // the start's trace lines, slowly under callgrind
                measureCost(in, dirs[i], redraws, run.results[i]);
            }
        });
    for (std::thread &t : threads)
        t.join();
    for (size_t i = 0; i < count; ++i) {
        if (!costed[i].failure.empty())
            run.results[i].costNote = costed[i].failure;
        stop(costed[i]);
    }
    std::string command = "rm -rf '" + root + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "bench: could not remove %s\n", root.c_str());
}
