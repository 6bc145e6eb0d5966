#pragma once
// The recently closed pins: oldest first, at most CLOSED_PIN_LIMIT, and within a memory budget;
// restoring takes the newest.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "annot/annotation.h"

inline constexpr size_t CLOSED_PIN_LIMIT = 10;
// What the closed pins may hold together: several full-screen captures, never gigabytes of
// pictures nobody may ask for again.
inline constexpr uint64_t CLOSED_PIN_BUDGET = uint64_t{256} << 20;

// The bytes a closed pin holds: its pixels (four bytes each) and its annotations.
inline uint64_t closed_pin_bytes(int32_t width, int32_t height, const std::vector<Annotation>& annotations) {
    const auto side = [](int32_t v) { return static_cast<uint64_t>(v > 0 ? v : 0); };
    uint64_t bytes = side(width) * side(height) * 4u;
    for (const Annotation& a : annotations)
        bytes += sizeof(Annotation) + a.points.size() * sizeof(AnnotationPoint) + a.text.size();
    return bytes;
}

// Appends the newest, then drops the oldest until at most CLOSED_PIN_LIMIT remain and they hold
// at most `budget` bytes together (`bytes_of` counts one). One that alone is over the budget is
// not kept, and the others stay: false then.
template <class T, class BytesOf>
bool remember_closed(std::vector<T>& ring, T closed, BytesOf bytes_of, uint64_t budget = CLOSED_PIN_BUDGET) {
    if (bytes_of(closed) > budget) return false;
    ring.push_back(std::move(closed));
    uint64_t total = 0;
    for (const T& c : ring) total += bytes_of(c);
    size_t drop = 0;
    while (ring.size() - drop > CLOSED_PIN_LIMIT || total > budget) total -= bytes_of(ring[drop++]);
    ring.erase(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(drop));
    return true;
}

// The newest, taken off the list; none when it is empty.
template <class T>
std::optional<T> take_newest_closed(std::vector<T>& ring) {
    if (ring.empty()) return std::nullopt;
    std::optional<T> out(std::move(ring.back()));
    ring.pop_back();
    return out;
}
