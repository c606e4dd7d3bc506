// bench: how fast the programs react, measured beside the floor programs.
//
// Every program runs on its own virtual X server beside its floor (floor.cpp
// for the viewers, floor_boxes.cpp for tabrin), which does the least work for
// the same pictures.  Rounds alternate between the two, so both meet the same
// machine.  Input is real X input through XTest; a trace line counts when it
// arrives on the program's pipe, a redraw when the X server reports damage to
// the window (XDamage), and the first frame when its pixels are on the screen.
// CPU time and peak memory come from /proc, instructions per redraw from
// valgrind's callgrind.  The report is a Markdown table on standard output.
//
//   bench [--quick] [--no-cost] [--only PROGRAM]
//     --quick         fewer rounds and events, for trying the command out
//     --no-cost       no instruction counts (leaves valgrind out)
//     --only PROGRAM  gyrolet, velmora or tabrin beside its floor alone
//
// What is measured is in scenes.cpp, one running program in instance.cpp,
// the measurements in measure.cpp and cost.cpp, /proc in system.cpp and the
// report in report.cpp.
#include "bench.h"

#include <csignal>
#include <cstdio>
#include <cstring>

struct Options {
    bool quick = false, cost = true;
    std::string only; // the one program to measure; empty: all
};

static bool readOptions(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            options.quick = true;
        } else if (std::strcmp(argv[i], "--no-cost") == 0) {
            options.cost = false;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            options.only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--quick] [--no-cost] [--only PROGRAM]\n", argv[0]);
            return false;
        }
    }
    return true;
}

static Settings settingsFor(bool quick)
{
    Settings s;
    s.starts = quick ? 2 : 5;
    s.latencyRounds = quick ? 4 : 8;
    s.latencyEvents = quick ? 100 : 250;
    s.floods = 5;
    s.floodEvents = quick ? 2000 : 20000;
    s.holds = quick ? 2 : 10;
    s.idleSeconds = quick ? 2 : 10;
    s.costRedraws = quick ? 8 : 20;
    return s;
}

// The pairs asked for whose program is built, their subjects, and room
// for their instances and results.
static void prepare(Run &run, const std::string &only)
{
    for (const Pair &p : pairs()) {
        if (!only.empty() && p.program.name != only)
            continue;
        if (p.program.path.empty())
            std::printf("%s is not built; it is left out.\n", p.program.name.c_str());
        else
            run.pairs.push_back(p);
    }
    for (const Pair &p : run.pairs) {
        run.subjects.push_back(p.program);
        run.subjects.push_back(p.floor);
    }
    run.instances.resize(run.subjects.size());
    run.results.resize(run.subjects.size());
}

int main(int argc, char **argv)
{
    Options options;
    if (!readOptions(argc, argv, options))
        return 2;
    const Settings settings = settingsFor(options.quick);
    signal(SIGPIPE, SIG_IGN);
    useSoftwareGl();

    Run run;
    prepare(run, options.only);
    // Instructions first: they do not depend on what else the machine does.
    if (options.cost)
        measureCosts(run, settings.costRedraws);
    measureStartups(run, settings.starts);
    for (size_t pair = 0; pair < run.pairs.size(); ++pair)
        measurePair(run, pair, settings);
    measureIdle(run, settings.idleSeconds);

    printReport(run);
    for (Instance &in : run.instances)
        stop(in);
    return 0;
}
