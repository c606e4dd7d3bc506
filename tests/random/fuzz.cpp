/*
 * Generates random step sequences from a seed, replays them through a Driver and reduces a failing
 * one to a short report. runRandomSeeds takes its settings from the environment and calls runSeed
 * for consecutive seeds until one gives a non-empty report. runSeed generates the whole sequence
 * before replaying it, so shrink can replay edited copies of the same steps. A Failure's step is
 * an index into the sequence last replayed, and shrinking relies on the two staying in step.
 */
#include "fuzz.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

// The state moves by a fixed increment and a mixed copy of it is returned, so equal seeds give
// equal draws. Unsigned wraparound is part of the arithmetic.
uint64_t Rng::next()
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Rng::uniform(int lowest, int highest)
{
    // an empty or one-value range (all weights 0, say) has nothing to draw
    if (highest <= lowest)
        return lowest;
    // Widened to 64 bits because the span of the full int range, 2^32, does not fit an int.
    uint64_t span = uint64_t(int64_t(highest) - int64_t(lowest) + 1);
    return int(int64_t(lowest) + int64_t(next() % span));
}

// The top 53 bits, as many as a double holds exactly, scale to [0, 1), so p = 0 never succeeds and
// p = 1 always does.
bool Rng::chance(double p) { return double(next() >> 11) * 0x1.0p-53 < p; }

// Keeps the first failure only; later calls leave its step and message alone.
void noteFailure(Failure &failure, size_t step, const std::string &check,
                 const std::string &message)
{
    if (failure.failed)
        return;
    failure.failed = true;
    failure.step = step;
    failure.check = check;
    failure.message = message;
}

Step weightedStep(Rng &rng, const int *weights, int kinds)
{
    int total = 0;
    for (int k = 0; k < kinds; ++k)
        total += weights[k];
    // Walks the weights until the pick falls inside one. With weights 3, 0, 2 a pick of 3 leaves 0
    // after the first, passes the zero weight and lands on kind 2.
    int pick = rng.uniform(0, total - 1), kind = 0;
    while (pick >= weights[kind])
        pick -= weights[kind++];
    Step s;
    s.kind = kind;
    // The order of these draws is part of what a seed means: reordering them changes every
    // sequence generated from it.
    s.target = rng.uniform(0, 63);
    s.zone = rng.uniform(0, 99);
    s.r1 = rng.uniform(0, 65535);
    s.r2 = rng.uniform(0, 65535);
    s.delay = 0;
    return s;
}

std::string describeStep(const Step &step, const char *const *kindNames)
{
    std::ostringstream text;
    text << kindNames[step.kind] << " target " << step.target << " zone " << step.zone << " r "
         << step.r1 << "," << step.r2;
    return text.str();
}

// The remainder of r by 4 picks the way and r / 4 the value, so one recorded number replays to the
// same choice. `special` must not be empty.
int sizeFrom(int r, int current, const std::vector<int> &special)
{
    switch (r % 4) {
    case 0:
        return 1 + (r / 4) % 2000;
    case 1:
        return 1 + (r / 4) % 120;
    case 2:
        return special[size_t(r / 4) % special.size()];
    default:
        // A nudge of -5 to 5, kept within 1 to 2000: r = 43 gives 10 % 11 - 5 = 5, so 100 becomes
        // 105.
        return std::max(1, std::min(2000, current + (r / 4) % 11 - 5));
    }
}

// Falls back to the lowest of buttons 0 to 2 not held, or -1 when all three are.
int freeButton(const std::vector<int> &held, int wanted)
{
    auto isHeld = [&](int b) { return std::find(held.begin(), held.end(), b) != held.end(); };
    if (!isHeld(wanted))
        return wanted;
    for (int button = 0; button < 3; ++button)
        if (!isHeld(button))
            return button;
    return -1;
}

Sequence generateSequence(const Driver &driver, uint64_t seed, size_t events)
{
    Rng rng(seed);
    Sequence sequence;
    sequence.reserve(events);
    for (size_t i = 0; i < events; ++i)
        sequence.push_back(driver.generate(rng));
    return sequence;
}

using Clock = std::chrono::steady_clock;

// Shrinking is bounded: a long run that fails deep down would otherwise
// replay hundreds of thousands of steps for every attempt.
static const auto shrinkBudget = std::chrono::seconds(120);

// A candidate counts only if it fails the same check, though its step and message may differ.
// `found` is written only then.
static bool stillFails(const Driver &driver, const Sequence &candidate, const Failure &original,
                       Failure &found)
{
    Failure f = driver.replay(candidate);
    if (!f.failed || f.check != original.check)
        return false;
    found = f;
    return true;
}

// The shortest failing sequence found within the budget: first the failing
// step with ever longer runs of the steps before it, then chunks deleted in
// halving sizes (delta debugging), keeping every deletion that still fails
// the same check.
static Sequence shrink(const Driver &driver, Sequence sequence, Failure &failure)
{
    auto deadline = Clock::now() + shrinkBudget;
    // Steps after the failing one played no part in the failure.
    sequence.resize(failure.step + 1);
    // Tries the last 1, 4, 16, ... steps; the first tail that still fails replaces the sequence.
    for (size_t tail = 1; tail < sequence.size() && Clock::now() < deadline; tail *= 4) {
        Sequence candidate(sequence.end() - long(tail), sequence.end());
        Failure found;
        if (stillFails(driver, candidate, failure, found)) {
            sequence = candidate;
            failure = found;
            sequence.resize(failure.step + 1);
            break;
        }
    }
    for (size_t chunk = sequence.size() / 2; chunk >= 1 && Clock::now() < deadline; chunk /= 2) {
        for (size_t start = 0; start < sequence.size() && Clock::now() < deadline;) {
            Sequence candidate = sequence;
            size_t end = std::min(sequence.size(), start + chunk);
            candidate.erase(candidate.begin() + long(start), candidate.begin() + long(end));
            Failure found;
            if (!candidate.empty() && stillFails(driver, candidate, failure, found)) {
                sequence = candidate;
                failure = found;
                // `start` stays put, since the steps after the deleted chunk have moved down to
                // it.
                sequence.resize(failure.step + 1);
            } else {
                start += chunk;
            }
        }
    }
    return sequence;
}

std::string runSeed(const Driver &driver, uint64_t seed, size_t events)
{
    Sequence sequence = generateSequence(driver, seed, events);
    Failure failure = driver.replay(sequence);
    if (!failure.failed)
        return "";
    std::ostringstream report;
    report << "seed " << seed << ", " << events << " events: step " << failure.step << ": "
           << failure.check << ": " << failure.message << "\n";
    // Also updates `failure`, so the lines below give the step and message of the shortened
    // sequence.
    Sequence shortest = shrink(driver, sequence, failure);
    report << "shortest sequence found (" << shortest.size() << " steps), failing at step "
           << failure.step << ": " << failure.message << "\n";
    for (size_t i = 0; i < shortest.size(); ++i)
        report << "  " << i << ": " << driver.describe(shortest[i]) << "\n";
    report << "rerun: RANDOM_SEED=" << seed << " RANDOM_SEEDS=1 RANDOM_EVENTS=" << events << "\n";
    return report.str();
}

static uint64_t fromEnvironment(const char *name, uint64_t fallback)
{
    const char *value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return std::strtoull(value, nullptr, 10);
}

size_t randomEvents(size_t fallback) { return size_t(fromEnvironment("RANDOM_EVENTS", fallback)); }
uint64_t randomSeed(uint64_t fallback) { return fromEnvironment("RANDOM_SEED", fallback); }
int randomSeeds(int fallback) { return int(fromEnvironment("RANDOM_SEEDS", uint64_t(fallback))); }

std::string runRandomSeeds(const Driver &driver)
{
    uint64_t first = randomSeed(1);
    int seeds = randomSeeds(4);
    size_t events = randomEvents(5000);
    for (int k = 0; k < seeds; ++k) {
        std::string report = runSeed(driver, first + uint64_t(k), events);
        if (!report.empty())
            return report;
    }
    return "";
}
