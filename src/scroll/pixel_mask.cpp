#include "scroll/pixel_mask.h"

#include <algorithm>
#include <optional>

namespace {
size_t at(int32_t x, int32_t y, int32_t width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}
}  // namespace

PixelMask::PixelMask(int32_t width, int32_t height, std::span<const Rect> rects) {
    if (width <= 0 || height <= 0) return;
    std::vector<Rect> clipped;
    for (const Rect& r : rects) {
        const Rect c = intersect(r, {0, 0, width, height});
        if (!c.empty()) clipped.push_back(c);
    }
    if (clipped.empty()) return;
    width_ = width;
    height_ = height;
    row_start_.reserve(static_cast<size_t>(height) + 1);
    std::vector<ColumnRange> row;
    for (int32_t y = 0; y < height; ++y) {
        row_start_.push_back(static_cast<uint32_t>(spans_.size()));
        row.clear();
        for (const Rect& c : clipped)
            if (c.t <= y && y < c.b) row.push_back({c.l, c.r});
        std::sort(row.begin(), row.end(), [](const ColumnRange& a, const ColumnRange& b) { return a.first < b.first; });
        for (const ColumnRange& s : row) {
            if (spans_.size() > row_start_.back() && spans_.back().end >= s.first)  // overlaps this row's last
                spans_.back().end = std::max(spans_.back().end, s.end);
            else
                spans_.push_back(s);
        }
    }
    row_start_.push_back(static_cast<uint32_t>(spans_.size()));
}

std::span<const ColumnRange> PixelMask::spans(int32_t y) const {
    if (empty() || y < 0 || y >= height_) return {};
    const size_t i = static_cast<size_t>(y);
    return std::span<const ColumnRange>(spans_).subspan(row_start_[i], row_start_[i + 1] - row_start_[i]);
}

bool PixelMask::masked(int32_t x, int32_t y) const {
    for (const ColumnRange& s : spans(y))
        if (s.first <= x && x < s.end) return true;
    return false;
}

bool PixelMask::same_columns(int32_t y1, int32_t y2, int32_t first, int32_t end) const {
    if (empty() || y1 == y2) return true;
    // The next span of a row that reaches into [first, end), clipped to it.
    const auto next = [&](std::span<const ColumnRange> row, size_t& i) -> std::optional<ColumnRange> {
        for (; i < row.size(); ++i) {
            const ColumnRange c{std::max(row[i].first, first), std::min(row[i].end, end)};
            if (c.first < c.end) {
                ++i;
                return c;
            }
        }
        return std::nullopt;
    };
    const std::span<const ColumnRange> a = spans(y1), b = spans(y2);
    size_t i = 0, j = 0;
    for (;;) {
        const std::optional<ColumnRange> x = next(a, i), y = next(b, j);
        if (x != y) return false;
        if (!x) return true;
    }
}

bool PixelMask::any_in(int32_t y, int32_t first, int32_t end) const {
    for (const ColumnRange& s : spans(y))
        if (s.first < end && first < s.end) return true;
    return false;
}

bool PixelMask::row_uniform(const uint32_t* row, int32_t y, int32_t first, int32_t end) const {
    bool seen = false;
    uint32_t colour = 0;
    const std::span<const ColumnRange> masked_spans = spans(y);
    auto span = masked_spans.begin();
    for (int32_t x = first; x < end; ++x) {
        while (span != masked_spans.end() && span->end <= x) ++span;
        if (span != masked_spans.end() && span->first <= x) {
            x = span->end - 1;  // past the masked run
            continue;
        }
        const uint32_t c = row[x - first] & COLOUR_MASK;
        if (!seen) seen = true, colour = c;
        else if (c != colour) return false;
    }
    return true;
}

PixelMask PixelMask::columns(int32_t first, int32_t end) const {
    PixelMask out;
    if (empty() || end <= first) return out;
    out.width_ = end - first;
    out.height_ = height_;
    out.row_start_.reserve(row_start_.size());
    for (int32_t y = 0; y < height_; ++y) {
        out.row_start_.push_back(static_cast<uint32_t>(out.spans_.size()));
        for (const ColumnRange& s : spans(y)) {
            const ColumnRange c{std::max(s.first, first) - first, std::min(s.end, end) - first};
            if (c.first < c.end) out.spans_.push_back(c);
        }
    }
    out.row_start_.push_back(static_cast<uint32_t>(out.spans_.size()));
    if (out.spans_.empty()) return {};
    return out;
}

bool PixelMask::same_outside(std::span<const uint32_t> a, std::span<const uint32_t> b) const {
    if (a.size() != b.size()) return false;
    if (empty()) return std::equal(a.begin(), a.end(), b.begin());
    if (a.size() != at(0, height_, width_)) return false;
    const auto same = [&](size_t from, size_t to) {
        return std::equal(a.begin() + static_cast<ptrdiff_t>(from), a.begin() + static_cast<ptrdiff_t>(to),
                          b.begin() + static_cast<ptrdiff_t>(from));
    };
    for (int32_t y = 0; y < height_; ++y) {
        int32_t x = 0;
        for (const ColumnRange& s : spans(y)) {
            if (!same(at(x, y, width_), at(s.first, y, width_))) return false;
            x = s.end;
        }
        if (!same(at(x, y, width_), at(width_, y, width_))) return false;
    }
    return true;
}

void PixelMask::paint(std::span<uint32_t> frame) const {
    if (frame.size() != at(0, height_, width_)) return;
    for (int32_t y = 0; y < height_; ++y)
        for (const ColumnRange& s : spans(y))
            std::fill(frame.begin() + static_cast<ptrdiff_t>(at(s.first, y, width_)),
                      frame.begin() + static_cast<ptrdiff_t>(at(s.end, y, width_)), MASK_FILL);
}

void PixelMask::fill_from(std::span<uint32_t> frame, std::span<const uint32_t> source, int32_t shift) const {
    if (frame.size() != at(0, height_, width_) || source.size() != frame.size()) return;
    for (int32_t y = 0; y < height_; ++y) {
        const int64_t from = int64_t{y} + shift;
        if (from < 0 || from >= height_) continue;
        for (const ColumnRange& s : spans(y))
            std::copy(source.begin() + static_cast<ptrdiff_t>(at(s.first, static_cast<int32_t>(from), width_)),
                      source.begin() + static_cast<ptrdiff_t>(at(s.end, static_cast<int32_t>(from), width_)),
                      frame.begin() + static_cast<ptrdiff_t>(at(s.first, y, width_)));
    }
}
