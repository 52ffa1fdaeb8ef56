/*
 * Keeps one list of notes for the whole process, filled only between Start and Stop. Both replace
 * the journal whole, so Notes has to be read before Stop empties it.
 */
#include "platform/ReplayJournal.h"

namespace eng {

namespace {
struct Journal {
    bool active = false;
    std::vector<std::string> notes;
};
Journal& TheJournal() {
    static Journal journal;
    return journal;
}
}  // namespace

void ReplayJournal::Start() { TheJournal() = Journal{true, {}}; }
void ReplayJournal::Stop() { TheJournal() = Journal{}; }
bool ReplayJournal::Active() { return TheJournal().active; }
void ReplayJournal::Note(std::string text) {
    if (TheJournal().active) TheJournal().notes.push_back(std::move(text));
}
const std::vector<std::string>& ReplayJournal::Notes() { return TheJournal().notes; }

}  // namespace eng
