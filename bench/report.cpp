// The report: each program's figures beside its floor's as a Markdown
// table on standard output, with the ratio of the two and, where there is
// one, the target and whether it was met.
#include "bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Takes its own copy of the values because it sorts them, so callers keep their samples in arrival
// order. The result is a measured sample picked by nearest rank, not an interpolation: with 10
// values and q 0.5, 4.5 rounds up to index 5, the sixth smallest.
double quantile(std::vector<double> values, double q)
{
    // The -1 marks a missing figure throughout the report: the printing helpers turn it into n/a
    // or a dash, and the target checks fail on it. Real figures must therefore never be negative.
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    size_t index = size_t(std::lround(q * double(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

// The value is the quantile q, while low and high are the smallest and largest samples. With no
// samples all three are -1, since min_element on an empty range gives nothing to dereference.
Figure spreadOf(const std::vector<double> &values, double q)
{
    Figure f;
    f.value = quantile(values, q);
    f.low = values.empty() ? -1 : *std::min_element(values.begin(), values.end());
    f.high = values.empty() ? -1 : *std::max_element(values.begin(), values.end());
    return f;
}

// Zero counts as a real measurement and is printed; only a negative value means that nothing was
// measured.
static std::string number(double v, int decimals)
{
    if (v < 0)
        return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

static std::string withSpread(const Figure &f, int decimals)
{
    // Only the value decides whether the cell is empty. A low of -1, left by a paced round in
    // which no motion was traced, still shows as n/a inside the brackets.
    if (f.value < 0)
        return "n/a";
    return number(f.value, decimals) + " (" + number(f.low, decimals) + "–" +
           number(f.high, decimals) + ")";
}

static std::string ratio(double program, double floor)
{
    // A floor of zero gets a dash as well as a missing one, which keeps the division defined. A
    // program at 1.5 against a floor of 1.2 gives 1.25×.
    if (program < 0 || floor <= 0)
        return "–";
    return number(program / floor, 2) + "×";
}

static std::string met(bool ok) { return ok ? "met" : "**missed**"; }

// A ratio is judged only where both figures exist.
static bool within(double program, double floor, double limit)
{
    // The test of the floor has to come before the division. A missing figure gives false, so met
    // prints it as missed rather than leaving the target open.
    return program >= 0 && floor > 0 && program / floor <= limit;
}

// Every cell is already text by the time it gets here. The rows are filled by position, so the
// order of the fields must match the order used in each push_back below and the columns in
// printTable.
struct Row {
    std::string figure, program, floor, ratio, target;
};

static void printTable(const std::string &title, const std::vector<Row> &rows)
{
    // The blank lines around the heading separate it from the text before and let the table start
    // a block of its own. Cells go out unescaped, so a vertical bar in a figure's name would split
    // its column.
    std::printf("\n### %s\n\n", title.c_str());
    std::printf("| Figure | Program | Floor | Ratio | Target |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Row &r : rows)
        std::printf("| %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.program.c_str(),
                    r.floor.c_str(), r.ratio.c_str(), r.target.c_str());
}

// A quantile of all the samples with the spread of the rounds' own figure.
static Figure overRounds(const std::vector<double> &samples, double q,
                         const std::vector<double> &perRound)
{
    // Only the low and high of this are used, so the 0.5 has no effect on the result. They show
    // how far the rounds differed from one another, while the value comes from all the samples
    // pooled.
    Figure rounds = spreadOf(perRound, 0.5);
    return {quantile(samples, q), rounds.low, rounds.high};
}

// In the row builders p is the program and f its floor, and the local names start with the same
// letters: pt50 is the program's trace p50, ff50 the floor's frame p50. Rows without a target
// leave the last cell empty.
static void startupAndLatencyRows(std::vector<Row> &rows, const Results &p, const Results &f)
{
    rows.push_back({"start-up to first frame, ms", withSpread(p.startup, 1),
                    withSpread(f.startup, 1), ratio(p.startup.value, f.startup.value), ""});
    Figure pt50 = overRounds(p.traceLatency, 0.5, p.roundTraceP50);
    Figure ft50 = overRounds(f.traceLatency, 0.5, f.roundTraceP50);
    Figure pt99 = overRounds(p.traceLatency, 0.99, p.roundTraceP99);
    Figure ft99 = overRounds(f.traceLatency, 0.99, f.roundTraceP99);
    std::string n =
        std::to_string(p.traceLatency.size()) + "/" + std::to_string(f.traceLatency.size());
    rows.push_back({"motion → trace line p50, ms (" + n + " events)", withSpread(pt50, 3),
                    withSpread(ft50, 3), ratio(pt50.value, ft50.value),
                    "≤ 1.2× floor: " + met(within(pt50.value, ft50.value, 1.2))});
    rows.push_back({"motion → trace line p99, ms", withSpread(pt99, 3), withSpread(ft99, 3),
                    ratio(pt99.value, ft99.value),
                    "≤ 1.2× floor: " + met(within(pt99.value, ft99.value, 1.2))});
    Figure pf50 = overRounds(p.frameLatency, 0.5, p.roundFrameP50);
    Figure ff50 = overRounds(f.frameLatency, 0.5, f.roundFrameP50);
    // No p99 of the redraws is kept for each round, so these two are plain numbers without a
    // spread.
    double pf99 = quantile(p.frameLatency, 0.99), ff99 = quantile(f.frameLatency, 0.99);
    rows.push_back({"motion → redrawn on screen p50, ms", withSpread(pf50, 3), withSpread(ff50, 3),
                    ratio(pf50.value, ff50.value), ""});
    rows.push_back({"motion → redrawn on screen p99, ms", number(pf99, 3), number(ff99, 3),
                    ratio(pf99, ff99), ""});
    // The counts start out at zero, so a program that never traced a motion would pass on them
    // alone; at least one latency sample is required as well.
    rows.push_back(
        {"paced motions lost / traced with an unexpected line",
         std::to_string(p.latencyLost) + " / " + std::to_string(p.latencyWrong),
         std::to_string(f.latencyLost) + " / " + std::to_string(f.latencyWrong), "–",
         "0: " + met(!p.traceLatency.empty() && p.latencyLost == 0 && p.latencyWrong == 0)});
}

static void floodRows(std::vector<Row> &rows, const Results &p, const Results &f)
{
    Figure pl = spreadOf(p.floodLastLine), fl = spreadOf(f.floodLastLine);
    Figure pd = spreadOf(p.floodLastFrame), fd = spreadOf(f.floodLastFrame);
    std::string rounds = std::to_string(p.floodLastLine.size());
    // The mean number sent per flood traced to its end: 6000 motions over 3 such floods gives
    // 2000. The test for empty avoids a division by zero.
    std::string sent =
        std::to_string(p.floodLastLine.empty() ? 0 : p.floodSent / long(p.floodLastLine.size()));
    rows.push_back({"flood of " + sent + " motions → last trace line, ms (" + rounds + " floods)",
                    withSpread(pl, 1), withSpread(fl, 1), ratio(pl.value, fl.value),
                    "≤ 1.2× floor: " + met(within(pl.value, fl.value, 1.2))});
    rows.push_back({"flood → last redraw, ms", withSpread(pd, 1), withSpread(fd, 1),
                    ratio(pd.value, fd.value),
                    "≤ 1.2× floor: " + met(within(pd.value, fd.value, 1.2))});
    rows.push_back(
        {"flood motions lost (sent − traced)",
         std::to_string(p.floodSent - p.floodTraced) + " of " + std::to_string(p.floodSent),
         std::to_string(f.floodSent - f.floodTraced) + " of " + std::to_string(f.floodSent), "–",
         "0: " + met(p.floodSent > 0 && p.floodSent == p.floodTraced)});
    // Lines are compared with the expected ones by position, so one lost line shifts those behind
    // it and can make them count as wrong too. Read this row together with the one above.
    rows.push_back({"flood lines out of order or wrong", std::to_string(p.floodWrong),
                    std::to_string(f.floodWrong), "–",
                    "0: " + met(p.floodSent > 0 && p.floodWrong == 0)});
}

// The viewers' held press beside a knob.
static void repeatRows(std::vector<Row> &rows, const Results &p, const Results &f)
{
    Figure pft = spreadOf(p.firstTick), fft = spreadOf(f.firstTick);
    // The periods of all holds are pooled, and the 5th and 95th percentiles stand in for low and
    // high, so that a single late tick does not set the spread.
    Figure pp{quantile(p.period, 0.5), quantile(p.period, 0.05), quantile(p.period, 0.95)};
    Figure fp{quantile(f.period, 0.5), quantile(f.period, 0.05), quantile(f.period, 0.95)};
    // The target is an absolute time for the program alone, and the floor is shown only for
    // comparison. A missing figure of -1 falls below 498 and so is missed.
    rows.push_back(
        {"held press: first repeat after, ms (" + std::to_string(p.cadenceRuns) + " holds)",
         withSpread(pft, 2), withSpread(fft, 2), ratio(pft.value, fft.value),
         "500 ± 2: " + met(pft.value >= 498 && pft.value <= 502)});
    rows.push_back({"held press: repeat period, ms (median, p5–p95)", withSpread(pp, 2),
                    withSpread(fp, 2), ratio(pp.value, fp.value),
                    "20 ± 1: " + met(pp.value >= 19 && pp.value <= 21)});
}

// CPU time of `ticks` (10 ms each) and the wake-ups.
static std::string cpuAndWakeups(long ticks, long wakeups)
{
    // Three ticks give 30 ms. Ticks of -1, for a subject not measured, become -10 and number still
    // turns them into n/a.
    return number(double(ticks) * 10, 0) + " (" + std::to_string(wakeups) + ")";
}

static void idleRows(std::vector<Row> &rows, const Results &p, const Results &f, bool viewer)
{
    // The verdict rests on CPU ticks alone; wake-ups are shown and need only have been measured.
    // The 10 s is fixed text, so it must agree with the seconds passed to measureIdle.
    rows.push_back({"CPU while idle for 10 s, ms (wake-ups)",
                    cpuAndWakeups(p.idleTicks, p.idleWakeups),
                    cpuAndWakeups(f.idleTicks, f.idleWakeups), "–",
                    "0: " + met(p.idleTicks == 0 && p.idleWakeups >= 0)});
    if (viewer)
        rows.push_back({"CPU while held 10 s after the repeat ended, ms (wake-ups)",
                        cpuAndWakeups(p.heldTicks, p.heldWakeups),
                        cpuAndWakeups(f.heldTicks, f.heldWakeups), "–",
                        "0: " + met(p.heldTicks == 0 && p.heldWakeups >= 0)});
}

static std::string mib(long kb)
{
    return kb < 0 ? std::string("n/a") : number(double(kb) / 1024, 1);
}

// The paced rounds after the first two in which resident memory grew: a
// leak grows with every round; Mesa's buffers grow once, early.
static int roundsThatGrew(const std::vector<long> &rss)
{
    // The first comparison is the third round with the second. Readings of 100, 140, 140 and 144
    // give 1, because the early jump of 40 is left out.
    int rounds = 0;
    for (size_t i = 2; i < rss.size(); ++i)
        rounds += rss[i] > rss[i - 1];
    return rounds;
}

static std::string growth(const std::vector<long> &rss)
{
    // Fewer than three rounds leave nothing to compare, and the unsigned size() - 2 below would
    // wrap for fewer than two. The readings 100, 140, 140, 144 print as 4 (1 of 2); memory given
    // back makes the first number negative.
    if (rss.size() < 3)
        return std::string("n/a");
    return std::to_string(rss.back() - rss[1]) + " (" + std::to_string(roundsThatGrew(rss)) +
           " of " + std::to_string(rss.size() - 2) + ")";
}

static std::string mibList(const std::vector<long> &kb)
{
    std::string text;
    for (long k : kb)
        text += (text.empty() ? "" : ", ") + mib(k);
    return text.empty() ? std::string("n/a") : text;
}

static void memoryRows(std::vector<Row> &rows, const Results &p, const Results &f)
{
    rows.push_back({"peak memory (VmHWM) after start, MiB", mib(p.hwmStart), mib(f.hwmStart),
                    ratio(double(p.hwmStart), double(f.hwmStart)), ""});
    // Read after the floods and before the held presses, so the holds have no part in it. The
    // event count in the label is the program's, for both columns.
    rows.push_back({"peak memory after " + std::to_string(p.events) + " events, MiB", mib(p.hwmEnd),
                    mib(f.hwmEnd), ratio(double(p.hwmEnd), double(f.hwmEnd)), ""});
    // One growing round is tolerated, two are not, however small the growth.
    rows.push_back(
        {"resident memory growth over the paced rounds after the first two, KiB "
         "(rounds that grew)",
         growth(p.rssRounds), growth(f.rssRounds), "–",
         "no steady growth: " + met(p.rssRounds.size() >= 3 && roundsThatGrew(p.rssRounds) <= 1)});
    rows.push_back(
        {"peak memory after each flood, MiB", mibList(p.hwmFloods), mibList(f.hwmFloods), "–", ""});
}

// Instructions in millions.
static Figure millions(const Figure &f) { return {f.value / 1e6, f.low / 1e6, f.high / 1e6}; }

static void costRows(std::vector<Row> &rows, const Results &p, const Results &f, bool viewer)
{
    Figure pm = spreadOf(p.mainCost), fm = spreadOf(f.mainCost);
    std::string cn = std::to_string(p.mainCost.size()) + "/" + std::to_string(f.mainCost.size());
    // The ratio uses the raw counts. Scaling to millions keeps the sign, so a missing -1 becomes
    // -0.000001 and still prints as n/a.
    rows.push_back({"instructions per scene redraw, millions (" + cn + " redraws)",
                    withSpread(millions(pm), 3), withSpread(millions(fm), 3),
                    ratio(pm.value, fm.value),
                    "≤ 1.5× floor: " + met(within(pm.value, fm.value, 1.5))});
    if (!viewer)
        return;
    Figure psl = spreadOf(p.sliderCost), fsl = spreadOf(f.sliderCost);
    rows.push_back({"instructions per slider redraw, millions", withSpread(millions(psl), 3),
                    withSpread(millions(fsl), 3), ratio(psl.value, fsl.value),
                    "≤ 1.5× floor: " + met(within(psl.value, fsl.value, 1.5))});
}

static void report(const Pair &pair, const Results &p, const Results &f, const Instance &pi,
                   const Instance &fi)
{
    bool viewer = pair.program.shape == viewerShape;
    std::vector<Row> rows;
    startupAndLatencyRows(rows, p, f);
    floodRows(rows, p, f);
    if (viewer)
        repeatRows(rows, p, f);
    idleRows(rows, p, f, viewer);
    memoryRows(rows, p, f);
    costRows(rows, p, f, viewer);
    printTable(pair.program.name + " against " + pair.floor.name, rows);
    // A failed subject keeps the figures it gathered before it failed, so the reason is printed
    // under the table for the reader to weigh them by.
    for (const Instance *in : {&pi, &fi})
        if (!in->failure.empty())
            std::printf("\n%s: %s\n", in->subject->name.c_str(), in->failure.c_str());
    // Each finished table is pushed out at once, even when standard output is a file or a pipe.
    std::fflush(stdout);
}

// Results and instances lie flat, two to a pair: pair 1 has its program at index 2 and its floor
// at index 3. The measurements use the same layout.
void printReport(const Run &run)
{
    std::printf("\n## Results\n\n%s\n", machine().c_str());
    for (size_t pair = 0; pair < run.pairs.size(); ++pair)
        report(run.pairs[pair], run.results[pair * 2], run.results[pair * 2 + 1],
               run.instances[pair * 2], run.instances[pair * 2 + 1]);
    for (size_t i = 0; i < run.subjects.size(); ++i)
        if (!run.results[i].costNote.empty())
            std::printf("\n%s under callgrind: %s\n", run.subjects[i].name.c_str(),
                        run.results[i].costNote.c_str());
}
