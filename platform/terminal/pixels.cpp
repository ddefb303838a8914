#include "platform/terminal/pixels.h"

#include "platform/png.h"
#include "platform/terminal/base64.h"

#include <algorithm>
#include <cstring>

namespace platform::terminal {

namespace {

bool cellDiffers(const Framebuffer& a, const Framebuffer& b, int column, int row) {
    int x = column * kCellPixelsAcross;
    for (int y = row * kCellPixelsDown; y < (row + 1) * kCellPixelsDown; ++y)
        if (std::memcmp(&a.pixels[y * kScreenWidth + x], &b.pixels[y * kScreenWidth + x],
                        kCellPixelsAcross) != 0)
            return true;
    return false;
}

void moveTo(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// Kitty takes at most this much base64 in one escape; the rest follows in more.
constexpr std::size_t kKittyChunk = 4096;
// Ids run up to here, then the screen is sent anew from id 1 (kitty draws the
// higher id on top, so they may not wrap).
constexpr std::uint32_t kLastKittyId = 0xFFFF0000u;

// Sixel colours are percentages.
constexpr int percent(std::uint8_t v) {
    return (v * 100 + 127) / 255;
}

// Appends `n` sixels of value `bits`, as a repeat where that is shorter.
void sixels(std::string& out, int n, std::uint8_t bits) {
    char c = static_cast<char>('?' + bits);
    if (n >= 4)
        out += "!" + std::to_string(n) + c;
    else
        out.append(static_cast<std::size_t>(n), c);
}

// Appends "$#colour" and the band's sixels of that colour, up to the last one set.
void sixelPass(std::string& out, int colour, const std::uint8_t* values, int width) {
    out += "$#" + std::to_string(colour);
    int end = width;
    while (end > 0 && values[end - 1] == 0)
        --end;
    for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end && values[x + run] == values[x])
            ++run;
        sixels(out, run, values[x]);
        x += run;
    }
}

} // namespace

std::vector<CellRect> changedRects(const Framebuffer& a, const Framebuffer& b, int gap,
                                   int rowGap) {
    std::array<std::array<bool, kPictureColumns>, kPictureRows> changed{};
    std::array<bool, kPictureRows> rowChanged{};
    for (int r = 0; r < kPictureRows; ++r)
        for (int c = 0; c < kPictureColumns; ++c)
            if (cellDiffers(a, b, c, r)) changed[r][c] = rowChanged[r] = true;
    std::vector<CellRect> rects;
    for (int r = 0; r < kPictureRows;) {
        if (!rowChanged[r]) {
            ++r;
            continue;
        }
        // The run of rows, joined with the next run while few rows lie between.
        int end = r + 1;
        for (;;) {
            while (end < kPictureRows && rowChanged[end])
                ++end;
            int next = end;
            while (next < kPictureRows && !rowChanged[next])
                ++next;
            if (next < kPictureRows && next - end <= rowGap)
                end = next;
            else
                break;
        }
        std::array<bool, kPictureColumns> columns{};
        for (int row = r; row < end; ++row)
            for (int c = 0; c < kPictureColumns; ++c)
                columns[c] = columns[c] || changed[row][c];
        for (int c = 0; c < kPictureColumns;) {
            if (!columns[c]) {
                ++c;
                continue;
            }
            int last = c; // the last changed column of this piece
            for (int k = c + 1; k < kPictureColumns && k - last <= gap + 1; ++k)
                if (columns[k]) last = k;
            rects.push_back(CellRect{c, r, last - c + 1, end - r});
            c = last + 1;
        }
        r = end;
    }
    return rects;
}

PixelWriter::PixelWriter(PixelProtocol protocol, int cellWidth, int cellHeight)
    : protocol_(protocol), cellWidth_(cellWidth > 0 ? cellWidth : 10),
      cellHeight_(cellHeight > 0 ? cellHeight : 20) {}

void PixelWriter::invalidate(int cellWidth, int cellHeight) {
    valid_ = false;
    if (cellWidth > 0 && cellHeight > 0) cellWidth_ = cellWidth, cellHeight_ = cellHeight;
}

std::string PixelWriter::remove() const {
    return protocol_ == PixelProtocol::Kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

void PixelWriter::kitty(std::string& out, const Framebuffer& frame, const CellRect& r) {
    std::string data =
        base64Encode(screenPngBytes(frame, r.column * kCellPixelsAcross, r.row * kCellPixelsDown,
                                    r.columns * kCellPixelsAcross, r.rows * kCellPixelsDown));
    std::uint32_t id = nextId_++;
    moveTo(out, r.row, r.column);
    // The screen's own pixels, scaled by the terminal to the cells; the cursor stays.
    out += "\x1b_Ga=T,f=100,i=" + std::to_string(id) + ",c=" + std::to_string(r.columns) +
           ",r=" + std::to_string(r.rows) + ",C=1,q=2";
    std::size_t at = 0;
    do {
        std::size_t n = std::min(kKittyChunk, data.size() - at);
        bool more = at + n < data.size();
        if (at > 0)
            out += more ? "\x1b_Gm=1" : "\x1b_Gm=0";
        else if (more)
            out += ",m=1";
        out += ';';
        out.append(data, at, n);
        out += "\x1b\\";
        at += n;
    } while (at < data.size());
    // The new image is on top of the cells it covers; images left with no
    // cell of their own are deleted, data and all.
    int covered = 0;
    for (int row = r.row; row < r.row + r.rows; ++row)
        for (int c = r.column; c < r.column + r.columns; ++c) {
            std::uint32_t& owner = owner_[static_cast<std::size_t>(row * kPictureColumns + c)];
            for (auto& [old, cells] : visible_)
                if (old == owner) --cells;
            owner = id;
            ++covered;
        }
    for (auto it = visible_.begin(); it != visible_.end();)
        if (it->second == 0) {
            out += "\x1b_Ga=d,d=I,i=" + std::to_string(it->first) + ",q=2\x1b\\";
            it = visible_.erase(it);
        } else {
            ++it;
        }
    visible_.emplace_back(id, covered);
}

void PixelWriter::sixel(std::string& out, const Framebuffer& frame, const Framebuffer* before,
                        const CellRect& r) const {
    int width = r.columns * cellWidth_, height = r.rows * cellHeight_;
    // Each terminal pixel shows the screen pixel it falls on; the cells are
    // whole, so neighbouring pictures meet exactly.
    // Runs of terminal columns on one screen column: [first, end) on `screen`.
    struct Columns {
        int screen, first, end;
    };
    std::vector<Columns> columns;
    for (int x = 0; x < width; ++x) {
        int screen = r.column * kCellPixelsAcross + x * kCellPixelsAcross / cellWidth_;
        if (columns.empty() || columns.back().screen != screen)
            columns.push_back(Columns{screen, x, x + 1});
        else
            columns.back().end = x + 1;
    }
    std::vector<int> screenY(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        screenY[y] = r.row * kCellPixelsDown + y * kCellPixelsDown / cellHeight_;
    moveTo(out, r.row, r.column);
    out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    for (int i = 0; i < 4; ++i)
        out += "#" + std::to_string(i) + ";2;" + std::to_string(percent(kPalette[i].r)) + ";" +
               std::to_string(percent(kPalette[i].g)) + ";" +
               std::to_string(percent(kPalette[i].b));
    // Per colour and column of a band: its pixels, and those of them already
    // shown (which may be drawn again or left alone).
    std::array<std::vector<std::uint8_t>, 4> bits, shown;
    for (int c = 0; c < 4; ++c)
        bits[c].resize(static_cast<std::size_t>(width)),
            shown[c].resize(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> later(static_cast<std::size_t>(width));
    std::array<std::vector<std::uint8_t>, 4> passes;
    for (auto& p : passes)
        p.resize(static_cast<std::size_t>(width));
    std::string filled, drawn;
    for (int top = 0; top < height; top += 6) {
        int rows = std::min(6, height - top);
        for (int c = 0; c < 4; ++c)
            std::fill(bits[c].begin(), bits[c].end(), std::uint8_t{0}),
                std::fill(shown[c].begin(), shown[c].end(), std::uint8_t{0});
        std::array<int, 4> count{};
        // The band's rows that show one screen row are set together.
        for (int y = 0; y < rows;) {
            int screen = screenY[top + y], n = 0;
            std::uint8_t mask = 0;
            for (; y < rows && screenY[top + y] == screen; ++y, ++n)
                mask = static_cast<std::uint8_t>(mask | 1 << y);
            std::size_t line = static_cast<std::size_t>(screen * kScreenWidth);
            for (const Columns& c : columns) {
                std::uint8_t colour = frame.pixels[line + c.screen] & 3;
                bool same = before && before->pixels[line + c.screen] == colour;
                std::uint8_t* b = bits[colour].data();
                std::uint8_t* s = shown[colour].data();
                for (int x = c.first; x < c.end; ++x) {
                    b[x] = static_cast<std::uint8_t>(b[x] | mask);
                    if (same) s[x] = static_cast<std::uint8_t>(s[x] | mask);
                }
                count[colour] += n * (c.end - c.first);
            }
        }
        // Either the band is filled with its commonest colour in one repeat
        // and the others drawn over it, or only the pixels not yet shown are
        // drawn, in runs as long as the pixels already shown allow; the
        // shorter goes.
        int fill = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
        filled = "#" + std::to_string(fill);
        sixels(filled, width, static_cast<std::uint8_t>((1 << rows) - 1));
        for (int colour = 0; colour < 4; ++colour)
            if (colour != fill && count[colour] > 0)
                sixelPass(filled, colour, bits[colour].data(), width);
        drawn.clear();
        if (before) {
            // Commonest colour first. Worked out from the last pass back: a
            // pass may also set the pixels that a later one draws over, which
            // makes its runs longer.
            std::array<int, 4> order{0, 1, 2, 3};
            std::stable_sort(order.begin(), order.end(),
                             [&count](int a, int b) { return count[a] > count[b]; });
            std::fill(later.begin(), later.end(), std::uint8_t{0});
            std::array<bool, 4> drawnColour{};
            for (int k = 3; k >= 0; --k) {
                int colour = order[k];
                std::vector<std::uint8_t>& v = passes[k];
                std::uint8_t previous = 0;
                bool any = false;
                for (int x = 0; x < width; ++x) {
                    std::uint8_t mine = bits[colour][x], must = mine & ~shown[colour][x];
                    std::uint8_t allowed = mine | later[x];
                    any = any || must;
                    if ((previous & ~allowed) != 0 || (previous & must) != must)
                        previous = must ? allowed : 0;
                    v[x] = previous;
                }
                drawnColour[k] = any;
                if (any)
                    for (int x = 0; x < width; ++x)
                        later[x] = static_cast<std::uint8_t>(later[x] | v[x]);
            }
            for (int k = 0; k < 4; ++k)
                if (drawnColour[k]) sixelPass(drawn, order[k], passes[k].data(), width);
        }
        out +=
            before && drawn.size() < filled.size() ? drawn.substr(drawn.empty() ? 0 : 1) : filled;
        if (top + 6 < height) out += '-';
    }
    out += "\x1b\\";
}

std::string PixelWriter::update(const Framebuffer& frame) {
    std::string out;
    bool kittyProtocol = protocol_ == PixelProtocol::Kitty;
    if (nextId_ > kLastKittyId) valid_ = false;
    std::vector<CellRect> rects;
    bool valid = valid_;
    if (!valid_) {
        rects.push_back(CellRect{0, 0, kPictureColumns, kPictureRows});
        if (kittyProtocol) {
            out += remove();
            nextId_ = 1;
            owner_.fill(0);
            visible_.clear();
        }
    } else {
        // Kitty's unchanged pixels deflate to almost nothing, a picture's
        // frame costs more; a sixel pays for every pixel it covers.
        rects =
            kittyProtocol ? changedRects(shown_, frame, 12, 2) : changedRects(shown_, frame, 2, 0);
    }
    for (const CellRect& r : rects)
        kittyProtocol ? kitty(out, frame, r) : sixel(out, frame, valid ? &shown_ : nullptr, r);
    shown_ = frame;
    valid_ = true;
    return out;
}

} // namespace platform::terminal
