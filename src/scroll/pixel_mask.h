#pragma once
// The pixels of a grab that are not the page: where the system cannot keep the region frame out
// of grabs, its ring, strip and preview show there. They hold MASK_FILL in every frame the
// stitching sees, take part in no comparison, and a stitched frame's masked pixel takes what the
// page showed there in the frame before.
#include <cstdint>
#include <span>
#include <vector>

#include "util/geometry.h"

// Columns [first, end) of a frame.
struct ColumnRange {
    int32_t first = 0, end = 0;
    friend bool operator==(const ColumnRange&, const ColumnRange&) = default;
};

inline constexpr uint32_t COLOUR_MASK = 0xFFFFFF;  // the low 24 bits of a pixel are its colour

// What a masked pixel holds until the page's own pixel is known; white, as most pages are.
inline constexpr uint32_t MASK_FILL = 0x00FFFFFF;

class PixelMask {
public:
    PixelMask() = default;  // nothing masked
    // The rectangles (frame coordinates) clipped to a frame of width x height.
    PixelMask(int32_t width, int32_t height, std::span<const Rect> rects);

    bool empty() const { return spans_.empty(); }
    // The row's masked columns, sorted and apart; none past the frame's height.
    std::span<const ColumnRange> spans(int32_t y) const;
    bool masked(int32_t x, int32_t y) const;
    // Whether two rows leave out the same columns of [first, end): only then do their
    // signatures over those columns compare like for like.
    bool same_columns(int32_t y1, int32_t y2, int32_t first, int32_t end) const;
    bool any_in(int32_t y, int32_t first, int32_t end) const;
    // Whether every unmasked pixel of row y in columns [first, end) has one colour (low 24 bits);
    // `row` points at column `first`. True when none is unmasked.
    bool row_uniform(const uint32_t* row, int32_t y, int32_t first, int32_t end) const;

    // The same mask over columns [first, end), counted from first.
    PixelMask columns(int32_t first, int32_t end) const;
    // Whether two frames of the mask's size (any size, equal, without a mask) hold the same
    // pixels, all 32 bits, outside the mask; compared in place.
    bool same_outside(std::span<const uint32_t> a, std::span<const uint32_t> b) const;
    // Masked pixels of a frame of the mask's size set to MASK_FILL.
    void paint(std::span<uint32_t> frame) const;
    // Each masked pixel of row y takes `source`'s pixel at row y + shift (both frames of the mask's
    // size) when that row is inside the frame: where the page was before it moved by `shift`.
    void fill_from(std::span<uint32_t> frame, std::span<const uint32_t> source, int32_t shift) const;

private:
    int32_t width_ = 0, height_ = 0;
    std::vector<uint32_t> row_start_;  // height + 1 offsets into spans_
    std::vector<ColumnRange> spans_;
};
