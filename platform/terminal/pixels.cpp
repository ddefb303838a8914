#include "platform/terminal/pixels.h"

#include "platform/png.h"
#include "platform/terminal/base64.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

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

// Appends a pass's sixels, one value a span, up to the last one set.
void sixelSpans(std::string& out, const std::vector<int>& widths,
                const std::vector<std::uint8_t>& values) {
    std::size_t end = values.size();
    while (end > 0 && values[end - 1] == 0)
        --end;
    for (std::size_t i = 0; i < end;) {
        int run = 0;
        std::size_t j = i;
        for (; j < end && values[j] == values[i]; ++j)
            run += widths[j];
        sixels(out, run, values[i]);
        i = j;
    }
}

} // namespace

int cheapestSixelPass(const std::vector<int>& widths, const std::vector<std::uint8_t>& must,
                      const std::vector<std::uint8_t>& allowed, std::vector<std::uint8_t>& values) {
    int tail = static_cast<int>(widths.size());
    values.assign(widths.size(), 0);
    while (tail > 0 && must[tail - 1] == 0)
        --tail;
    if (tail == 0) return 0;
    // best[i]: the fewest bytes for spans [0, i), the last run ending at i;
    // from[i]: where that run starts. A run may be one value while all it must
    // set lies in all it may set. best never falls as i grows (cut the last
    // run short), so among the runs of lengths that cost alike the one that
    // starts first is as cheap as any.
    // Kept from call to call: a screen change makes thousands of passes.
    thread_local std::vector<int> at, best, from;
    at.assign(tail + 1, 0), best.assign(tail + 1, 0), from.assign(tail + 1, 0);
    for (int i = 0; i < tail; ++i)
        at[i + 1] = at[i] + widths[i];
    struct Lengths {
        int shortest, longest, bytes;
    };
    static constexpr std::array<Lengths, 7> kRuns = {
        Lengths{1, 1, 1},     Lengths{2, 2, 2},       Lengths{3, 9, 3},          Lengths{10, 99, 4},
        Lengths{100, 999, 5}, Lengths{1000, 9999, 6}, Lengths{10000, 1 << 30, 7}};
    std::array<int, kRuns.size()> start{}; // per length class, its first start
    // Per bit the last span before i that must set it and the last that may
    // not: a run that holds both cannot be one value.
    std::array<int, 6> lastMust, lastForbidden;
    lastMust.fill(-1), lastForbidden.fill(-1);
    int first = 0; // the first start of a run that may end at i
    for (int i = 1; i <= tail; ++i) {
        for (int b = 0; b < 6; ++b) {
            if (must[i - 1] >> b & 1) lastMust[b] = i - 1;
            if (!(allowed[i - 1] >> b & 1)) lastForbidden[b] = i - 1;
            first = std::max(first, std::min(lastMust[b], lastForbidden[b]) + 1);
        }
        best[i] = std::numeric_limits<int>::max();
        for (std::size_t k = 0; k < kRuns.size(); ++k) {
            while (at[start[k]] < at[i] - kRuns[k].longest)
                ++start[k];
            int j = std::max(start[k], first);
            if (at[j] <= at[i] - kRuns[k].shortest && best[j] + kRuns[k].bytes < best[i])
                best[i] = best[j] + kRuns[k].bytes, from[i] = j;
        }
    }
    for (int i = tail; i > 0; i = from[i]) {
        std::uint8_t v = 0x3F;
        for (int k = from[i]; k < i; ++k)
            v &= allowed[k];
        for (int k = from[i]; k < i; ++k)
            values[k] = v;
    }
    return best[tail];
}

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

void PixelWriter::writeKitty(std::string& out, const Framebuffer& frame, const CellRect& r) {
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

void PixelWriter::writeSixel(std::string& out, const Framebuffer& frame, const Framebuffer* before,
                             const CellRect& r) const {
    int width = r.columns * cellWidth_, height = r.rows * cellHeight_;
    // Each terminal pixel shows the screen pixel it falls on; the cells are
    // whole, so neighbouring pictures meet exactly.
    // Runs of terminal columns on one screen column: [first, end) on `screen`.
    struct ColumnRun {
        int screenColumn, first, end;
    };
    std::vector<ColumnRun> columns;
    for (int x = 0; x < width; ++x) {
        int screen = r.column * kCellPixelsAcross + x * kCellPixelsAcross / cellWidth_;
        if (columns.empty() || columns.back().screenColumn != screen)
            columns.push_back(ColumnRun{screen, x, x + 1});
        else
            columns.back().end = x + 1;
    }
    std::vector<int> screenY(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        screenY[y] = r.row * kCellPixelsDown + y * kCellPixelsDown / cellHeight_;
    // The bands first: the picture defines only the colours they use.
    std::string body;
    std::array<bool, 4> used{};
    int current = -1; // the colour selected; it stays across bands
    // A band cut into spans of columns alike: per colour the pixels it has, and
    // those of them already shown (which may be drawn again or left alone).
    std::vector<int> widths;
    std::array<std::vector<std::uint8_t>, 4> bits;
    std::vector<std::uint8_t> shown, must, allowed, later;
    struct Plan {
        std::array<int, 4> order;
        int passes = 0, bytes = 0;
        std::array<std::vector<std::uint8_t>, 4> values;
    };
    std::array<Plan, 2> plans;
    for (int top = 0; top < height; top += 6) {
        int rows = std::min(6, height - top);
        widths.clear(), shown.clear();
        for (auto& b : bits)
            b.clear();
        std::array<int, 4> count{};
        for (const ColumnRun& c : columns) {
            std::array<std::uint8_t, 4> mask{};
            std::uint8_t same = 0;
            // The band's rows that show one screen row are set together.
            for (int y = 0; y < rows;) {
                int screen = screenY[top + y];
                std::uint8_t rowMask = 0;
                for (; y < rows && screenY[top + y] == screen; ++y)
                    rowMask = static_cast<std::uint8_t>(rowMask | 1 << y);
                std::size_t at = static_cast<std::size_t>(screen * kScreenWidth + c.screenColumn);
                std::uint8_t colour = frame.pixels[at] & 3;
                mask[colour] |= rowMask;
                if (before && before->pixels[at] == colour) same |= rowMask;
            }
            int across = c.end - c.first;
            for (int colour = 0; colour < 4; ++colour)
                count[colour] += across * std::popcount(mask[colour]);
            if (!widths.empty() && shown.back() == same && bits[0].back() == mask[0] &&
                bits[1].back() == mask[1] && bits[2].back() == mask[2] &&
                bits[3].back() == mask[3]) {
                widths.back() += across;
                continue;
            }
            widths.push_back(across), shown.push_back(same);
            for (int colour = 0; colour < 4; ++colour)
                bits[colour].push_back(mask[colour]);
        }
        // One pass a colour, the commonest first; each pass may also set the
        // pixels that a later one draws over, so it is worked out from the last
        // back. Either only the pixels not yet shown are drawn, or all of them
        // (the first colour then fills the band in one repeat); the shorter goes.
        // A whole picture, sent seldom, also tries each other colour as the fill.
        std::array<int, 4> byCount{0, 1, 2, 3};
        std::stable_sort(byCount.begin(), byCount.end(),
                         [&count](int a, int b) { return count[a] > count[b]; });
        int present = static_cast<int>(
            std::count_if(count.begin(), count.end(), [](int n) { return n > 0; }));
        int fills = before ? 1 : present;
        std::size_t spans = widths.size();
        int chosen = -1;
        for (int attempt = before ? -1 : 0; attempt < fills; ++attempt) {
            if (chosen >= 0 && plans[chosen].bytes == 0) break;
            bool all = attempt >= 0;
            int slot = chosen == 0 ? 1 : 0; // the best so far stays
            Plan& plan = plans[slot];
            plan.passes = 0, plan.bytes = 0;
            int fill = all ? byCount[attempt] : -1;
            if (all) plan.order[plan.passes++] = fill;
            for (int colour : byCount) {
                bool draw = false;
                for (std::size_t i = 0; i < spans && !draw && colour != fill; ++i)
                    draw = (bits[colour][i] & (all ? 0x3F : ~shown[i])) != 0;
                if (draw) plan.order[plan.passes++] = colour;
            }
            later.assign(spans, 0);
            for (int k = plan.passes - 1; k >= 0; --k) {
                int colour = plan.order[k];
                must.resize(spans), allowed.resize(spans);
                for (std::size_t i = 0; i < spans; ++i) {
                    must[i] = static_cast<std::uint8_t>(bits[colour][i] & (all ? 0x3F : ~shown[i]));
                    allowed[i] = bits[colour][i] | later[i];
                }
                plan.bytes += cheapestSixelPass(widths, must, allowed, plan.values[k]);
                for (std::size_t i = 0; i < spans; ++i)
                    later[i] |= plan.values[k][i];
            }
            // "$#c" between passes; "#c" before the first unless it is selected.
            if (plan.passes > 0)
                plan.bytes += 3 * (plan.passes - 1) + (plan.order[0] == current ? 0 : 2);
            if (chosen < 0 || plan.bytes < plans[chosen].bytes) chosen = slot;
        }
        const Plan& plan = plans[chosen];
        for (int k = 0; k < plan.passes; ++k) {
            int colour = plan.order[k];
            if (k > 0) body += '$';
            if (colour != current) body += "#" + std::to_string(colour);
            current = colour, used[colour] = true;
            sixelSpans(body, widths, plan.values[k]);
        }
        if (top + 6 < height) body += '-';
    }
    moveTo(out, r.row, r.column);
    out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    for (int i = 0; i < 4; ++i)
        if (used[i])
            out += "#" + std::to_string(i) + ";2;" + std::to_string(percent(kPalette[i].r)) + ";" +
                   std::to_string(percent(kPalette[i].g)) + ";" +
                   std::to_string(percent(kPalette[i].b));
    out += body;
    out += "\x1b\\";
}

std::string PixelWriter::update(const Framebuffer& frame) {
    std::string out;
    bool kittyProtocol = protocol_ == PixelProtocol::Kitty;
    if (nextId_ > kLastKittyId) valid_ = false;
    std::vector<CellRect> rects;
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
        kittyProtocol ? writeKitty(out, frame, r)
                      : writeSixel(out, frame, valid_ ? &shown_ : nullptr, r);
    shown_ = frame;
    valid_ = true;
    return out;
}

} // namespace platform::terminal
