// Seeded, reproducible random event sequences, replayed from a fresh start
// and shrunk to the shortest sequence that still fails.
//
// A step holds only the generator's raw choices (what kind of event, which
// target, which zone, two random numbers, a delay); the driver interprets
// them against the state it has reached.  Deleting steps therefore always
// leaves a sequence that can be replayed, which is what shrinking needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rng {
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next();                      // splitmix64
    int uniform(int lowest, int highest); // inclusive; lowest if highest <= lowest
    bool chance(double p);
    uint64_t state;
};

struct Step {
    int kind;   // the driver's event kind
    int target; // which slider, box or button
    int zone;   // where, in the driver's terms
    int r1, r2; // 0 .. 65535, mapped by the driver onto positions or sizes
    int delay;  // milliseconds that pass before the event
};
using Sequence = std::vector<Step>;

// What a replay found: the first check that failed, at which step.
struct Failure {
    bool failed = false;
    size_t step = 0;
    std::string check;   // a short name, the same for the same fault
    std::string message; // inputs, expected and actual
};

// Records the failure of `check` at `step` unless an earlier one is there:
// a replay reports the first check that failed.
void noteFailure(Failure &failure, size_t step, const std::string &check,
                 const std::string &message);

struct Driver {
    // The step that the generator makes from its random numbers.
    std::function<Step(Rng &)> generate;
    // Replays a sequence from a fresh start; stops at the first failure.
    std::function<Failure(const Sequence &)> replay;
    std::function<std::string(const Step &)> describe;
};

// A step of a kind drawn by `weights` (one for each of the `kinds` kinds),
// with a target in 0 .. 63, a zone in 0 .. 99, two numbers and no delay.
Step weightedStep(Rng &rng, const int *weights, int kinds);

// "<kind> target <t> zone <z> r <r1>,<r2>", with the kind named by `kindNames`.
std::string describeStep(const Step &step, const char *const *kindNames);

// A window size from a step's number `r`: any of 1 .. 2000, a small one, one
// of the driver's `special` sizes, or one near `current`.
int sizeFrom(int r, int current, const std::vector<int> &special);

// The button a press uses: `wanted` if it is not held, otherwise the lowest
// of the three that is not; -1 when all three are held.
int freeButton(const std::vector<int> &held, int wanted);

Sequence generateSequence(const Driver &driver, uint64_t seed, size_t events);

// Runs `events` steps of `seed`.  "" when every check held; otherwise the
// failure, the seed and the shortest sequence found that shows it.
std::string runSeed(const Driver &driver, uint64_t seed, size_t events);

// The run's size from the environment: RANDOM_EVENTS (steps per seed),
// RANDOM_SEED (the first seed) and RANDOM_SEEDS (how many seeds), each with
// a default for the short run that CTest makes.
size_t randomEvents(size_t fallback);
uint64_t randomSeed(uint64_t fallback);
int randomSeeds(int fallback);

// Runs the seeds the environment chooses (by default seeds 1 to 4 with 5000
// events each) until one fails; "" when all held, else runSeed's report.
std::string runRandomSeeds(const Driver &driver);
