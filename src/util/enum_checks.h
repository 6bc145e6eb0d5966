#pragma once
// Compile-time checks that keep an enum and what is keyed by it in step: a value added to the
// enum without its entry, or an entry out of place, fails the build instead of shifting others.
#include <array>
#include <cstddef>
#include <limits>
#include <type_traits>

// Whether the enum's values run from 0 to `last` without a gap, none above it. `listed` answers
// by an exhaustive switch over the enum (so -Werror=switch names a new value until it has a
// case): true for each value it names, false for any other.
template <typename Enum, typename Listed>
consteval bool values_run_to(Enum last, Listed listed) {
    using U = std::underlying_type_t<Enum>;
    static_assert(std::numeric_limits<U>::max() <= 0xFFFF, "made for small enums");
    for (size_t v = 0; v <= std::numeric_limits<U>::max(); ++v) {
        if (listed(static_cast<Enum>(v)) != (v <= static_cast<size_t>(last))) return false;
    }
    return true;
}

// A constant table keyed by id, entry i carrying id i: the first position whose entry carries
// another id, or the table's size when every entry is in place. A table one entry short ends in a
// value-initialised entry (id 0), which counts as out of place.
template <typename Entry, size_t N>
consteval size_t first_misplaced_entry(const std::array<Entry, N>& entries) {
    for (size_t i = 0; i < N; ++i) {
        if (static_cast<size_t>(entries[i].id) != i) return i;
    }
    return N;
}
