#include "platform/terminal/pixels.h"

#include <chafa.h>

#include <cstring>

namespace platform::terminal {

namespace {

constexpr int kTileColumns = 8;                                 // terminal cells per tile
constexpr int kFramePerColumn = kScreenWidth / kPictureColumns; // 4 screen pixels per cell
constexpr int kFramePerRow = kScreenHeight / kPictureRows;      // 8 screen pixels per cell
constexpr int kTilesAcross = kPictureColumns / kTileColumns;

ChafaTermInfo* info(void* p) {
    return static_cast<ChafaTermInfo*>(p);
}

bool tileDiffers(const Framebuffer& a, const Framebuffer& b, int tileColumn, int row) {
    int x = tileColumn * kTileColumns * kFramePerColumn, w = kTileColumns * kFramePerColumn;
    for (int y = row * kFramePerRow; y < (row + 1) * kFramePerRow; ++y)
        if (std::memcmp(&a.pixels[y * kScreenWidth + x], &b.pixels[y * kScreenWidth + x], w) != 0)
            return true;
    return false;
}

} // namespace

PixelWriter::PixelWriter(PixelProtocol protocol, int cellWidth, int cellHeight)
    : protocol_(protocol), cellWidth_(cellWidth > 0 ? cellWidth : 10),
      cellHeight_(cellHeight > 0 ? cellHeight : 20) {
    termInfo_ = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
}

PixelWriter::~PixelWriter() {
    dropCanvases();
    if (termInfo_) chafa_term_info_unref(info(termInfo_));
}

void PixelWriter::dropCanvases() {
    for (void*& c : canvases_)
        if (c) chafa_canvas_unref(static_cast<ChafaCanvas*>(c)), c = nullptr;
}

void PixelWriter::invalidate(int cellWidth, int cellHeight) {
    valid_ = false;
    if (cellWidth > 0 && cellHeight > 0 && (cellWidth != cellWidth_ || cellHeight != cellHeight_)) {
        cellWidth_ = cellWidth, cellHeight_ = cellHeight;
        dropCanvases(); // made for the old cell size
    }
}

std::string PixelWriter::remove() const {
    return protocol_ == PixelProtocol::Kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

std::string PixelWriter::tile(const Framebuffer& frame, int firstTile, int tiles, int row) {
    // Kitty takes the screen's own pixels and scales them to the cells; sixels
    // are the terminal's pixels, scaled here by whole screen pixels so that
    // neighbouring pictures meet exactly.
    bool kitty = protocol_ == PixelProtocol::Kitty;
    int cellWidth = kitty ? kFramePerColumn : cellWidth_,
        cellHeight = kitty ? kFramePerRow : cellHeight_;
    int columns = tiles * kTileColumns;
    int width = columns * cellWidth, height = cellHeight;
    int left = firstTile * kTileColumns * kFramePerColumn, top = row * kFramePerRow;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int fx = left + x * columns * kFramePerColumn / width;
            int fy = top + y * kFramePerRow / height;
            const Rgb& c = kPalette[frame.at(fx, fy) & 3];
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = 255;
        }
    // A canvas is costly to make: one per width, kept.
    auto& canvas = reinterpret_cast<ChafaCanvas*&>(canvases_[static_cast<std::size_t>(tiles)]);
    if (!canvas) {
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
        chafa_canvas_config_set_pixel_mode(config, kitty ? CHAFA_PIXEL_MODE_KITTY
                                                         : CHAFA_PIXEL_MODE_SIXELS);
        chafa_canvas_config_set_geometry(config, columns, 1);
        chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
        chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
        canvas = chafa_canvas_new(config);
        chafa_canvas_config_unref(config);
    }
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height,
                                 width * 4);
    GString* printed = chafa_canvas_print(canvas, info(termInfo_));
    std::string out = "\x1b[" + std::to_string(row + 1) + ";" +
                      std::to_string(firstTile * kTileColumns + 1) + "H";
    // The tile it replaces goes first: kitty would keep both.
    if (kitty) out += "\x1b_Ga=d,d=C,q=2\x1b\\";
    out.append(printed->str, printed->len);
    g_string_free(printed, TRUE);
    return out;
}

std::string PixelWriter::update(const Framebuffer& frame) {
    std::string out;
    for (int row = 0; row < kPictureRows; ++row)
        for (int t = 0; t < kTilesAcross; ++t) {
            if (valid_ && !tileDiffers(frame, shown_, t, row)) continue;
            // Kitty keeps every tile a picture of its own, so that one can be
            // replaced alone; sixels overwrite, so a run of tiles is one picture.
            int run = 1;
            while (protocol_ == PixelProtocol::Sixel && t + run < kTilesAcross &&
                   (!valid_ || tileDiffers(frame, shown_, t + run, row)))
                ++run;
            out += tile(frame, t, run, row);
            t += run - 1;
        }
    shown_ = frame;
    valid_ = true;
    return out;
}

} // namespace platform::terminal
