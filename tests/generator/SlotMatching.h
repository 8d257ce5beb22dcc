#pragma once

#include <functional>
#include <vector>

namespace kelvor {

// Gives lessons slots, one lesson a slot, where `fits(lesson, slot)` allows: a bipartite
// matching grown by augmenting paths, lesson by lesson in order. For each lesson the index of
// its slot, or -1 for a lesson no path could seat.
inline std::vector<int> MatchLessonsToSlots(int lessons, int seatCount, const std::function<bool(int, int)> &fits)
{
    std::vector<int> slotOwner(static_cast<size_t>(seatCount), -1);
    std::vector<char> seen;
    std::function<bool(int)> augment = [&](int lesson) {
        for (int s = 0; s < seatCount; ++s) {
            if (seen[static_cast<size_t>(s)] || !fits(lesson, s))
                continue;
            seen[static_cast<size_t>(s)] = 1;
            if (slotOwner[static_cast<size_t>(s)] < 0 || augment(slotOwner[static_cast<size_t>(s)])) {
                slotOwner[static_cast<size_t>(s)] = lesson;
                return true;
            }
        }
        return false;
    };
    for (int l = 0; l < lessons; ++l) {
        seen.assign(static_cast<size_t>(seatCount), 0);
        augment(l);
    }
    std::vector<int> lessonSlot(static_cast<size_t>(lessons), -1);
    for (int s = 0; s < seatCount; ++s)
        if (slotOwner[static_cast<size_t>(s)] >= 0)
            lessonSlot[static_cast<size_t>(slotOwner[static_cast<size_t>(s)])] = s;
    return lessonSlot;
}

} // namespace kelvor
