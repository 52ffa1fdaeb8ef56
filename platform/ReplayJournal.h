#pragma once
// Notes of a recorded or replayed run: what the game reports of its own
// state at points worth comparing (a battle's record and its units at the
// battle's end), hashed with the run's requests at the end. Nothing is kept
// outside such a run.

#include <string>
#include <vector>

namespace eng {

class ReplayJournal {
public:
    static void Start();
    static void Stop();
    static bool Active();
    static void Note(std::string text);
    static const std::vector<std::string>& Notes();
};

}  // namespace eng
