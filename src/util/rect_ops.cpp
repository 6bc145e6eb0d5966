#include "util/rect_ops.h"

#include <algorithm>
#include <climits>

Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b.empty() ? Rect{} : b;
    if (b.empty()) return a;
    return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

Rect grow(const Rect& r, int32_t d) {
    return {saturate_i32(int64_t{r.l} - d), saturate_i32(int64_t{r.t} - d), saturate_i32(int64_t{r.r} + d),
            saturate_i32(int64_t{r.b} + d)};
}

std::vector<Rect> subtract(const Rect& a, const Rect& b) {
    if (a.empty()) return {};
    const Rect cut = intersect(a, b);
    if (cut.empty()) return {a};
    std::vector<Rect> out;
    // Full-width bands above and below the cut, then the pieces left and right of it.
    const Rect bands[] = {{a.l, a.t, a.r, cut.t}, {a.l, cut.b, a.r, a.b}, {a.l, cut.t, cut.l, cut.b},
                          {cut.r, cut.t, a.r, cut.b}};
    for (const Rect& r : bands)
        if (!r.empty()) out.push_back(r);
    return out;
}

std::vector<Rect> symmetric_difference(const Rect& a, const Rect& b) {
    std::vector<Rect> out = subtract(a, b);
    const std::vector<Rect> other = subtract(b, a);
    out.insert(out.end(), other.begin(), other.end());
    return out;
}

std::optional<ScreenEdge> docked_edge(const Rect& monitor, const Rect& bar) {
    const Rect b = intersect(bar, monitor);
    if (b.empty()) return std::nullopt;
    const bool across = b.l == monitor.l && b.r == monitor.r, down = b.t == monitor.t && b.b == monitor.b;
    if (across && b.b == monitor.b && b.t > monitor.t) return ScreenEdge::Bottom;
    if (across && b.t == monitor.t && b.b < monitor.b) return ScreenEdge::Top;
    if (down && b.l == monitor.l && b.r < monitor.r) return ScreenEdge::Left;
    if (down && b.r == monitor.r && b.l > monitor.l) return ScreenEdge::Right;
    return std::nullopt;
}

Rect clear_of_docked_bar(const Rect& work, const Rect& monitor, const Rect& bar, bool bar_hides) {
    const std::optional<ScreenEdge> edge = docked_edge(monitor, bar);
    if (work != monitor || bar_hides || !edge) return work;
    const Rect b = intersect(bar, monitor);
    Rect out = work;
    switch (*edge) {
        case ScreenEdge::Bottom: out.b = b.t; break;
        case ScreenEdge::Top: out.t = b.b; break;
        case ScreenEdge::Left: out.l = b.r; break;
        case ScreenEdge::Right: out.r = b.l; break;
    }
    return out;
}
