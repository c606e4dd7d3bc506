// The measurements of a run: start-up, paced drags, floods of motion, held
// presses beside a knob and idle time, each program beside its floor, each
// round alternating which of the two goes first.
#include "bench.h"

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstdio>

// One round of paced drag motions: each waits for its trace line and its
// redraw before the next one goes out.
static void latencyRound(Instance &in, Results &r, int events)
{
    if (!pressToDrag(in))
        return;
    std::vector<double> trace, frame;
    for (int i = 0; i < events; ++i) {
        int px = nextPoint(in), rootX, rootY;
        rootOf(in, px, rootX, rootY);
        size_t lines = in.program->lines.size(), damages = in.damages.size();
        Clock::time_point t0 = Clock::now();
        moveToRoot(in, rootX, rootY);
        // A motion not traced within a second is counted as lost; the
        // path goes on.
        if (!waitLines(in, lines + 1, 1000)) {
            ++r.latencyLost;
            continue;
        }
        if (in.program->lines[lines] != dragLine(in, px))
            ++r.latencyWrong;
        trace.push_back(msBetween(t0, in.lineTimes[lines]));
        Clock::time_point scene, slider = t0;
        if (!waitDamage(in, in.main, damages, &scene) ||
            (in.slider && !waitDamage(in, in.slider, damages, &slider))) {
            fail(in, "a drag motion was not redrawn");
            return;
        }
        frame.push_back(msBetween(t0, std::max(scene, slider)));
        ++r.events;
    }
    releaseDrag(in);
    r.traceLatency.insert(r.traceLatency.end(), trace.begin(), trace.end());
    r.frameLatency.insert(r.frameLatency.end(), frame.begin(), frame.end());
    r.roundTraceP50.push_back(quantile(trace, 0.5));
    r.roundTraceP99.push_back(quantile(trace, 0.99));
    r.roundFrameP50.push_back(quantile(frame, 0.5));
}

// `events` drag motions sent as fast as the X connection takes them.
static void flood(Instance &in, Results &r, int events)
{
    if (!pressToDrag(in))
        return;
    size_t lines = in.program->lines.size(), damages = in.damages.size();
    std::vector<std::string> expected;
    expected.reserve(size_t(events));
    Display *d = in.x->display;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < events; ++i) {
        int px = nextPoint(in), rootX, rootY;
        rootOf(in, px, rootX, rootY);
        XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
        expected.push_back(dragLine(in, px));
        if (i % 200 == 199) { // keep the program's pipe from filling up
            XFlush(d);
            while (pump(in, 0)) {
            }
        }
    }
    XSync(d, False);
    bool all = waitLinesFlowing(in, lines + size_t(events));
    settle(in);
    size_t traced = in.program->lines.size() - lines;
    long wrong = 0;
    for (size_t i = 0; i < traced && i < expected.size(); ++i)
        if (in.program->lines[lines + i] != expected[i])
            ++wrong;
    r.floodSent += events;
    r.floodTraced += long(std::min(traced, size_t(events)));
    r.floodWrong += wrong;
    r.events += events;
    if (all)
        r.floodLastLine.push_back(msBetween(t0, in.lineTimes[lines + size_t(events) - 1]));
    Clock::time_point last = t0;
    for (size_t i = damages; i < in.damages.size(); ++i)
        if (in.damages[i].window == in.main)
            last = std::max(last, in.damages[i].at);
    r.floodLastFrame.push_back(msBetween(t0, last));
    releaseDrag(in);
}

// A press beside slider 1's knob held until the repeat has carried the knob
// to the end of the track.  Returns false if the chain did not reach it.
static bool holdBeside(Instance &in, Results *r, bool keepHeld)
{
    bool up = in.knob < 240;
    int px = up ? 470 : 8, rootX, rootY;
    rootOf(in, px, rootX, rootY);
    std::string last = knobLine(up ? knobLowest + knobSpan : knobLowest);
    moveToRoot(in, rootX, rootY);
    settle(in, 100);
    size_t lines = in.program->lines.size();
    in.x->press(1);
    bool ended = pumpUntil(
        in, [&] { return in.program->lines.size() > lines && in.program->lines.back() == last; },
        10000);
    if (!ended) {
        fail(in, "the repeat did not reach the end of the track");
        in.x->release(1);
        return false;
    }
    in.knob = up ? knobLowest + knobSpan : knobLowest;
    if (r && in.program->lines.size() - lines >= 3) {
        r->firstTick.push_back(msBetween(in.lineTimes[lines], in.lineTimes[lines + 1]));
        for (size_t i = lines + 2; i < in.program->lines.size(); ++i)
            r->period.push_back(msBetween(in.lineTimes[i - 1], in.lineTimes[i]));
        ++r->cadenceRuns;
    }
    if (!keepHeld) {
        in.x->release(1);
        settle(in, 100);
    }
    return true;
}

void measureStartups(Run &run, int starts)
{
    std::fprintf(stderr, "bench: start-up\n");
    for (size_t pair = 0; pair < run.pairs.size(); ++pair) {
        std::vector<double> times[2];
        for (int s = 0; s < starts; ++s)
            for (int k = 0; k < 2; ++k) {
                size_t i = pair * 2 + size_t(k);
                stop(run.instances[i]);
                run.instances[i].failure.clear();
                if (start(run.instances[i], run.subjects[i]))
                    times[k].push_back(run.instances[i].startupMs);
            }
        // the last start of each stays for what follows
        for (int k = 0; k < 2; ++k) {
            size_t i = pair * 2 + size_t(k);
            run.results[i].startup = spreadOf(times[k]);
            settle(run.instances[i]);
            run.results[i].hwmStart = vmHwmKb(run.instances[i].program->pid);
        }
    }
}

// `step` of the program (k 0) and of its floor (k 1) in each of `rounds`
// rounds, the two taking turns at going first; one that has failed sits
// the rest out.
static void alternately(Instance *in[2], int rounds, const std::function<void(int k)> &step)
{
    for (int round = 0; round < rounds; ++round)
        for (int j = 0; j < 2; ++j)
            if (int k = (round + j) % 2; in[k]->failure.empty())
                step(k);
}

void measurePair(Run &run, size_t pair, const Settings &settings)
{
    Instance *in[2] = {&run.instances[pair * 2], &run.instances[pair * 2 + 1]};
    Results *r[2] = {&run.results[pair * 2], &run.results[pair * 2 + 1]};
    const char *name = run.pairs[pair].program.name.c_str();
    std::fprintf(stderr, "bench: %s: latency\n", name);
    alternately(in, settings.latencyRounds, [&](int k) {
        latencyRound(*in[k], *r[k], settings.latencyEvents);
        r[k]->rssRounds.push_back(vmRssKb(in[k]->program->pid));
    });
    std::fprintf(stderr, "bench: %s: flood\n", name);
    alternately(in, settings.floods, [&](int k) {
        flood(*in[k], *r[k], settings.floodEvents);
        r[k]->hwmFloods.push_back(vmHwmKb(in[k]->program->pid));
    });
    for (int k = 0; k < 2; ++k)
        if (in[k]->program)
            r[k]->hwmEnd = vmHwmKb(in[k]->program->pid);
    if (run.pairs[pair].program.shape != viewerShape)
        return;
    std::fprintf(stderr, "bench: %s: auto-repeat\n", name);
    alternately(in, settings.holds, [&](int k) { holdBeside(*in[k], r[k], false); });
}

// CPU ticks and wake-ups over `seconds` of each subject that `which`
// names, its pipe read all the while; -1 for the others.
static void quietFor(Run &run, int seconds, std::vector<long> &ticks, std::vector<long> &wakes,
                     const std::vector<bool> &which)
{
    size_t count = run.instances.size();
    std::vector<long> t0(count), w0(count);
    for (size_t i = 0; i < count; ++i)
        if (which[i] && run.instances[i].program) {
            settle(run.instances[i], 100);
            t0[i] = cpuTicks(run.instances[i].program->pid);
            w0[i] = wakeups(run.instances[i].program->pid);
        }
    Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end)
        for (size_t i = 0; i < count; ++i)
            if (which[i] && run.instances[i].program)
                pump(run.instances[i], 20);
    for (size_t i = 0; i < count; ++i)
        if (which[i] && run.instances[i].program) {
            ticks[i] = cpuTicks(run.instances[i].program->pid) - t0[i];
            wakes[i] = wakeups(run.instances[i].program->pid) - w0[i];
        }
}

// Every subject at once, none of them should be doing anything: first left
// alone, then (the viewers) with a press beside a knob held after its
// repeat has reached the end of the track.
void measureIdle(Run &run, int seconds)
{
    size_t count = run.instances.size();
    std::fprintf(stderr, "bench: idle\n");
    std::vector<long> ticks(count, -1), wakes(count, -1);
    std::vector<bool> everyone(count, true), viewers(count, false);
    quietFor(run, seconds, ticks, wakes, everyone);
    for (size_t i = 0; i < count; ++i) {
        run.results[i].idleTicks = ticks[i];
        run.results[i].idleWakeups = wakes[i];
    }
    std::fprintf(stderr, "bench: held button after the repeat\n");
    for (size_t i = 0; i < count; ++i)
        if (run.subjects[i].shape == viewerShape && run.instances[i].failure.empty())
            viewers[i] = holdBeside(run.instances[i], nullptr, true);
    std::vector<long> hticks(count, -1), hwakes(count, -1);
    quietFor(run, seconds, hticks, hwakes, viewers);
    for (size_t i = 0; i < count; ++i)
        if (viewers[i]) {
            run.results[i].heldTicks = hticks[i];
            run.results[i].heldWakeups = hwakes[i];
            run.instances[i].x->release(1);
        }
}
