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
    uint64_t next();                 // splitmix64
    int uniform(int lowest, int highest); // inclusive
    bool chance(double p);
    uint64_t state;
};

struct Step {
    int kind;     // the driver's event kind
    int target;   // which slider, box or button
    int zone;     // where, in the driver's terms
    int r1, r2;   // 0 .. 65535, mapped by the driver onto positions or sizes
    int delay;    // milliseconds that pass before the event
};
using Sequence = std::vector<Step>;

// What a replay found: the first check that failed, at which step.
struct Failure {
    bool failed = false;
    size_t step = 0;
    std::string check;   // a short name, the same for the same fault
    std::string message; // inputs, expected and actual
};

struct Driver {
    // The step that the generator makes from its random numbers.
    std::function<Step(Rng &)> generate;
    // Replays a sequence from a fresh start; stops at the first failure.
    std::function<Failure(const Sequence &)> replay;
    std::function<std::string(const Step &)> describe;
};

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
