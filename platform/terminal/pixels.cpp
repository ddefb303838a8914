#include "platform/terminal/pixels.h"

#include <chafa.h>

#include <cstring>

namespace platform::terminal {

namespace {

constexpr int kTileColumns = 8;                                   // terminal cells per tile
constexpr int kFramePerColumn = kScreenWidth / kPictureColumns;   // 4 screen pixels per cell
constexpr int kFramePerRow = kScreenHeight / kPictureRows;        // 8 screen pixels per cell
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
    if (termInfo_) chafa_term_info_unref(info(termInfo_));
}

void PixelWriter::invalidate(int cellWidth, int cellHeight) {
    valid_ = false;
    if (cellWidth > 0 && cellHeight > 0) cellWidth_ = cellWidth, cellHeight_ = cellHeight;
}

std::string PixelWriter::remove() const {
    return protocol_ == PixelProtocol::Kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

std::string PixelWriter::tile(const Framebuffer& frame, int tileColumn, int row) {
    // Scaled by whole screen pixels to the terminal's own pixels, so the
    // terminal draws the tile as it comes and neighbouring tiles meet exactly.
    int width = kTileColumns * cellWidth_, height = cellHeight_;
    int left = tileColumn * kTileColumns * kFramePerColumn, top = row * kFramePerRow;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int fx = left + x * kTileColumns * kFramePerColumn / width;
            int fy = top + y * kFramePerRow / height;
            const Rgb& c = kPalette[frame.at(fx, fy) & 3];
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = 255;
        }
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(
        config, protocol_ == PixelProtocol::Kitty ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS);
    chafa_canvas_config_set_geometry(config, kTileColumns, 1);
    chafa_canvas_config_set_cell_geometry(config, cellWidth_, cellHeight_);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height,
                                 width * 4);
    GString* printed = chafa_canvas_print(canvas, info(termInfo_));
    std::string out = "\x1b[" + std::to_string(row + 1) + ";" +
                      std::to_string(tileColumn * kTileColumns + 1) + "H";
    // The tile it replaces goes first: kitty would keep both.
    if (protocol_ == PixelProtocol::Kitty) out += "\x1b_Ga=d,d=C,q=2\x1b\\";
    out.append(printed->str, printed->len);
    g_string_free(printed, TRUE);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    return out;
}

std::string PixelWriter::update(const Framebuffer& frame) {
    std::string out;
    for (int row = 0; row < kPictureRows; ++row)
        for (int t = 0; t < kTilesAcross; ++t)
            if (!valid_ || tileDiffers(frame, shown_, t, row)) out += tile(frame, t, row);
    shown_ = frame;
    valid_ = true;
    return out;
}

} // namespace platform::terminal
