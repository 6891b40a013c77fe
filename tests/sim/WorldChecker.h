#pragma once
// The camp world's invariants, checked as a whole: pools within capacity, every item in exactly
// one place (the pickup item and the flower in a character's hands while in location 0), walk-node
// states agreeing with the characters on them (each occupied node held by one character in a state
// that occupies it), with closed map objects, blocked buildings and the graph's edge flags, every
// worker a work place holds working there (beds and sleepers too), states, meters and camp values
// in range; the tables' queues, current items and workers, the puzzle buildings' workers, the
// walkers' paths, places and targets. Tests run it after ticks; later modules teach it their own
// rules.
#include <string>
#include <vector>

namespace test {

// One line per broken rule, naming the rule and the object; empty when the world holds.
std::vector<std::string> CheckWorld();
// The lines joined for a failure message.
std::string Problems(const std::vector<std::string>& lines);

}  // namespace test
