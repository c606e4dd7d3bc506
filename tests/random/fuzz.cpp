#include "fuzz.h"

#include <chrono>
#include <cstdlib>
#include <sstream>

uint64_t Rng::next()
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Rng::uniform(int lowest, int highest)
{
    uint64_t span = uint64_t(int64_t(highest) - int64_t(lowest) + 1);
    return int(int64_t(lowest) + int64_t(next() % span));
}

bool Rng::chance(double p) { return double(next() >> 11) * 0x1.0p-53 < p; }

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
    sequence.resize(failure.step + 1);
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
    Sequence shortest = shrink(driver, sequence, failure);
    report << "shortest sequence found (" << shortest.size() << " steps), failing at step "
           << failure.step << ": " << failure.message << "\n";
    for (size_t i = 0; i < shortest.size(); ++i)
        report << "  " << i << ": " << driver.describe(shortest[i]) << "\n";
    report << "rerun: RANDOM_SEED=" << seed << " RANDOM_SEEDS=1 RANDOM_EVENTS=" << events
           << "\n";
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
