/*
 * Turns a graphics frame into a picture of terminal cells, following a layout of text grids. The
 * layout's lines are first flattened into slots, one per terminal column, from which the width,
 * the frame and the row count follow. Each grid is then recognised once, and a grid with an
 * unreadable cell is also converted to block symbols by chafa. The last pass walks the slots and
 * takes for each the literal, the recognised character or the block symbol, so slots, recognised
 * cells and blocks must agree on row-after-row order.
 */
#include "platform/terminal/graphics_text.h"

#include "platform/cp437.h"

#include <chafa.h>

#include <algorithm>
#include <climits>

namespace platform::terminal {

std::uint8_t paletteToText(std::uint8_t paletteColour) {
    static constexpr std::uint8_t kText[4] = {kTextBlack, kTextLightCyan, kTextLightMagenta,
                                              kTextWhite};
    // The mask keeps the index inside the table of four: 5 reads entry 1.
    return kText[paletteColour & 3];
}

namespace {

// One column of a layout line: a cell of a grid, or a character of a literal.
// With wide cells a grid cell takes two slots, its left and right half.
struct Slot {
    int grid = -1, row = 0, column = 0, half = 0;
    char32_t literal = U' ';
};

// Flattens one line into slots. Literals take one slot each even with wide cells, so 7 columns, a
// bar and 32 columns make 40 slots narrow and 79 wide. A grid number the layout does not have is
// treated as literal text, so a slot with grid >= 0 can later index the grids unchecked.
std::vector<Slot> lineSlots(const ScreenTextLayout& layout, const std::vector<TextSegment>& line,
                            int width) {
    std::vector<Slot> slots;
    for (const TextSegment& s : line) {
        if (s.grid >= 0 && s.grid < static_cast<int>(layout.grids.size())) {
            for (int c = 0; c < layout.grids[s.grid].columns; ++c)
                for (int h = 0; h < width; ++h)
                    slots.push_back(Slot{s.grid, s.row, c, h, U' '});
            continue;
        }
        std::size_t pos = 0;
        while (pos < s.literal.size()) {
            std::optional<char32_t> ch = decodeUtf8(s.literal, pos);
            // A failed decode becomes the replacement character and moves one byte on, so bad
            // UTF-8 cannot hold the loop.
            if (!ch) ch = U'\uFFFD', ++pos;
            slots.push_back(Slot{-1, 0, 0, 0, *ch == U'|' ? U'│' : *ch});
        }
    }
    return slots;
}

// Lines may be shorter than the picture is wide, hence the upper bound. lineSlots has already
// turned '|' into the box character compared here.
bool isDivider(const std::vector<Slot>& slots, int column) {
    return column >= 0 && column < static_cast<int>(slots.size()) && slots[column].grid < 0 &&
           slots[column].literal == U'│';
}

// The grids a line passes through, from left to right, without literals or row numbers; two lines
// with the same list belong to the same windows and need no divider between them.
std::vector<int> gridsOf(const std::vector<Slot>& slots) {
    std::vector<int> g;
    for (const Slot& s : slots)
        if (s.grid >= 0 && (g.empty() || g.back() != s.grid)) g.push_back(s.grid);
    return g;
}

// A frame line between `above` and `below` (either may be null at the edges).
void frameLine(Picture& p, int row, int width, const std::vector<Slot>* above,
               const std::vector<Slot>* below) {
    constexpr std::uint8_t kFrame = kTextWhite;
    char32_t left = !above ? U'┌' : !below ? U'└' : U'├';
    char32_t right = !above ? U'┐' : !below ? U'┘' : U'┤';
    p.at(row, 0) = TermCell{left, kFrame, kTextBlack};
    for (int c = 0; c < width; ++c) {
        bool up = above && isDivider(*above, c), down = below && isDivider(*below, c);
        // Bars in the neighbouring lines join the frame: a bar at slot 7 above and a grid cell
        // below give '┴' at picture column 8, one further right for the left border.
        char32_t ch = up && down ? U'┼' : up ? U'┴' : down ? U'┬' : U'─';
        p.at(row, c + 1) = TermCell{ch, kFrame, kTextBlack};
    }
    p.at(row, width + 1) = TermCell{right, kFrame, kTextBlack};
}

int distance(int rgb, std::uint8_t colour) {
    int dr = (rgb >> 16 & 0xFF) - kPalette[colour].r, dg = (rgb >> 8 & 0xFF) - kPalette[colour].g,
        db = (rgb & 0xFF) - kPalette[colour].b;
    return dr * dr + dg * dg + db * db;
}

// Chafa's symbol in the cell's own two commonest colours (its colours are
// averages, which would lose a thin fill pattern in black); a cell that chafa
// sees as one colour but that holds a pattern is shaded in the pattern's colour.
TermCell cellColours(const Framebuffer& frame, int x, int y, int width, char32_t ch, int fg,
                     int bg) {
    int count[4] = {0, 0, 0, 0};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < width; ++c) {
            int px = x + c, py = y + r;
            // Pixels off the screen count as colour 0, matching the black that blockSymbols gives
            // chafa for them.
            bool on = px >= 0 && py >= 0 && px < kScreenWidth && py < kScreenHeight;
            ++count[on ? frame.at(px, py) & 3 : 0];
        }
    std::uint8_t major = 0, minor = 0;
    for (std::uint8_t i = 1; i < 4; ++i)
        if (count[i] > count[major]) major = i;
    // The minor colour must start different from the major one, or a one-colour cell would compare
    // it with itself. Counts of 40, 0, 4 and 20 give major 0 and minor 3; on a tie the lower index
    // wins.
    minor = major == 0 ? 1 : 0;
    for (std::uint8_t i = 0; i < 4; ++i)
        if (i != major && count[i] > count[minor]) minor = i;
    if (count[minor] == 0) return TermCell{U' ', paletteToText(major), paletteToText(major)};
    bool plain = ch == U' ' || ch == U'█' || ch == 0;
    int pixels = 8 * width;
    // A pattern needs at least an eighth of the cell: 8 of 64 pixels, or 4 of 32 in a half cell.
    // Below 30 percent it is shaded lightly, so in a full cell 19 pixels give '░' and 20 give '▒'.
    if (plain && count[minor] * 8 >= pixels) {
        char32_t shade = count[minor] * 10 < pixels * 3 ? U'░' : U'▒';
        return TermCell{shade, paletteToText(minor), paletteToText(major)};
    }
    // Chafa's foreground may be either of the two colours. The pairing with the smaller sum of
    // squared distances decides, so the symbol is not drawn inverted.
    bool straight =
        distance(fg, major) + distance(bg, minor) <= distance(fg, minor) + distance(bg, major);
    std::uint8_t f = straight ? major : minor, b = straight ? minor : major;
    // Too few pixels for a shade: the cell becomes a blank in the one colour chafa showed, the
    // foreground for a full block and the background otherwise.
    if (plain)
        return TermCell{U' ', paletteToText(ch == U'█' ? f : b), paletteToText(ch == U'█' ? f : b)};
    return TermCell{ch, paletteToText(f), paletteToText(b)};
}

// Block symbols for a grid's cells, in the palette's colours: `width` terminal
// cells per 8 x 8 cell of the grid, row after row.
std::vector<TermCell> blockSymbols(const Framebuffer& frame, const TextGrid& grid, int width) {
    // A wide cell is cut into two halves of 4 x 8 pixels; width must be 1 or 2 as
    // graphicsTextPicture passes it.
    int columns = grid.columns * width, cellWidth = 8 / width;
    int pixelWidth = grid.columns * 8, height = grid.rows * 8;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixelWidth * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < pixelWidth; ++x) {
            int px = grid.left + x, py = grid.top + y;
            std::uint8_t c = px >= 0 && py >= 0 && px < kScreenWidth && py < kScreenHeight
                                 ? frame.at(px, py)
                                 : 0;
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * pixelWidth + x) * 4)];
            out[0] = kPalette[c].r, out[1] = kPalette[c].g, out[2] = kPalette[c].b, out[3] = 255;
        }
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_geometry(config, columns, grid.rows);
    chafa_canvas_config_set_cell_geometry(config, cellWidth, 8);
    chafa_canvas_config_set_symbol_map(config, symbols);
    // Preprocessing may alter colours before the symbols are chosen, while cellColours measures
    // chafa's colours against the palette.
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_work_factor(config, 1.0f);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), pixelWidth,
                                 height, pixelWidth * 4);
    std::vector<TermCell> cells;
    cells.reserve(static_cast<std::size_t>(columns * grid.rows));
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < columns; ++c) {
            gint fg = 0, bg = 0;
            gunichar ch = chafa_canvas_get_char_at(canvas, c, r);
            chafa_canvas_get_colors_at(canvas, c, r, &fg, &bg);
            cells.push_back(cellColours(frame, grid.left + cellWidth * c, grid.top + 8 * r,
                                        cellWidth, static_cast<char32_t>(ch), fg, bg));
        }
    // The cells hold plain values, so the chafa objects can be released here; each was created
    // above with one reference.
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    chafa_symbol_map_unref(symbols);
    return cells;
}

} // namespace

Picture graphicsTextPicture(const Framebuffer& frame, const ScreenTextLayout& layout, int maxRows,
                            GlyphWidth cellWidth) {
    int cellColumns = cellWidth == GlyphWidth::Wide ? 2 : 1;
    std::vector<std::vector<Slot>> lines;
    int width = 0;
    for (const auto& line : layout.lines) {
        lines.push_back(lineSlots(layout, line, cellColumns));
        width = std::max(width, static_cast<int>(lines.back().size()));
    }
    // A layout with a single grid gets no frame, and its text starts at column 0.
    bool framed = layout.grids.size() > 1 && !lines.empty();
    // Rows: a frame line where the grids change from one line to the next.
    std::vector<bool> dividerBefore(lines.size(), false);
    int rows = static_cast<int>(lines.size());
    for (std::size_t i = 1; framed && i < lines.size(); ++i)
        if (gridsOf(lines[i]) != gridsOf(lines[i - 1])) dividerBefore[i] = true, ++rows;
    bool top = framed, bottom = framed;
    // The bottom line is given up before the top one when rows are short. Two windows of 21 lines
    // above one of 2 need 23 rows and a divider, 24 in all; with maxRows 25 the top line still
    // fits and the bottom one is dropped.
    if (bottom && rows + 2 > maxRows) bottom = false;
    if (top && rows + 1 > maxRows) top = false;
    rows += (top ? 1 : 0) + (bottom ? 1 : 0);
    int columns = width + (framed ? 2 : 0);
    // What still exceeds maxRows is cut off at the end, which is why the loop below checks p.rows
    // before it writes a row.
    Picture p(columns, std::min(rows, std::max(maxRows, 1)),
              TermCell{U' ', kTextWhite, kTextBlack});

    // What the recognition reads, and block symbols for the cells it cannot read.
    std::vector<std::vector<RecognisedCell>> recognised;
    std::vector<std::vector<TermCell>> blocks(layout.grids.size());
    for (std::size_t g = 0; g < layout.grids.size(); ++g) {
        recognised.push_back(recogniseGrid(frame, layout.grids[g]));
        bool unknown = std::any_of(recognised.back().begin(), recognised.back().end(),
                                   [](auto& c) { return c.kind == RecognisedCell::Kind::Unknown; });
        // Chafa runs only for grids that need it. The other entries stay empty, and only Unknown
        // cells read them.
        if (unknown) blocks[g] = blockSymbols(frame, layout.grids[g], cellColumns);
    }

    int row = 0, offset = framed ? 1 : 0;
    if (top) frameLine(p, row++, width, nullptr, &lines[0]);
    for (std::size_t i = 0; i < lines.size() && row < p.rows; ++i) {
        if (dividerBefore[i]) {
            frameLine(p, row++, width, &lines[i - 1], &lines[i]);
            // The divider may have taken the last row, leaving none for the line itself.
            if (row >= p.rows) break;
        }
        if (framed) {
            p.at(row, 0) = TermCell{U'│', kTextWhite, kTextBlack};
            p.at(row, width + 1) = TermCell{U'│', kTextWhite, kTextBlack};
        }
        // Columns beyond a short line keep the blanks the picture was made with.
        for (std::size_t c = 0; c < lines[i].size(); ++c) {
            const Slot& s = lines[i][c];
            TermCell& out = p.at(row, static_cast<int>(c) + offset);
            if (s.grid < 0) {
                out = TermCell{s.literal, kTextWhite, kTextBlack};
                continue;
            }
            const TextGrid& grid = layout.grids[s.grid];
            // A segment may name a row its grid does not have; it stays blank, since the index
            // below would leave the recognised cells.
            if (s.row < 0 || s.row >= grid.rows) continue;
            std::size_t index = static_cast<std::size_t>(s.row * grid.columns + s.column);
            const RecognisedCell& cell = recognised[s.grid][index];
            switch (cell.kind) {
            case RecognisedCell::Kind::NoGlyph:
                out = TermCell{U' ', kTextWhite, kTextBlack};
                break;
            case RecognisedCell::Kind::Glyph:
                // Wide cells: the character, then a blank (the text letter-spaced).
                out = TermCell{s.half == 0 ? cp437ToUnicode(cell.code) : U' ',
                               paletteToText(cell.colour), kTextBlack};
                break;
            case RecognisedCell::Kind::Unknown:
                // Blocks hold cellColumns entries per grid cell. In a grid of 7 columns, row 1,
                // column 2 is index 9, and its wide halves are blocks 18 and 19.
                out = blocks[s.grid][index * static_cast<std::size_t>(cellColumns) +
                                     static_cast<std::size_t>(s.half)];
                break;
            }
        }
        ++row;
    }
    if (bottom && row < p.rows) frameLine(p, row, width, &lines.back(), nullptr);
    return p;
}

} // namespace platform::terminal
