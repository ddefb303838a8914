#include "platform/terminal/pixels.h"

#include "platform/terminal/base64.h"

#include <chafa.h>
#include <zlib.h>

#include <cstring>
#include <optional>
#include <string_view>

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

// Kitty takes at most this much base64 in one escape (a tile's 768 bytes of
// RGB never come near it).
constexpr std::size_t kKittyChunk = 4096;

// Chafa writes a kitty picture as raw RGBA in base64, 512 bytes an escape:
// "\x1b_Ga=T,f=32,s=32,v=8,c=8,r=1,m=1\x1b\\", then "\x1b_Gm=1;DATA\x1b\\" (each
// chunk padded by itself) and "\x1b_Gm=0\x1b\\". This is the same picture, opaque
// RGB deflated, as placement 1 of image id `id`: sending them again replaces
// the picture and its placement where they stand, in one escape. Nothing when
// chafa's output is not of that form.
std::optional<std::string> deflatedKitty(std::string_view printed, int id) {
    std::string_view keys;
    std::string pixels;
    for (std::size_t at = 0; at < printed.size();) {
        if (printed.substr(at, 3) != "\x1b_G") return std::nullopt;
        std::size_t end = printed.find("\x1b\\", at);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view body = printed.substr(at + 3, end - at - 3);
        std::size_t semicolon = body.find(';');
        if (at == 0) keys = body.substr(0, semicolon);
        if (semicolon != std::string_view::npos) {
            std::optional<std::string> chunk = base64Decode(body.substr(semicolon + 1));
            if (!chunk) return std::nullopt;
            pixels += *chunk;
        }
        at = end + 2;
    }
    // The keys that say what the picture is and where it goes are kept.
    std::string control;
    bool rgba = false;
    for (std::size_t start = 0; start <= keys.size();) {
        std::size_t end = std::min(keys.find(',', start), keys.size());
        std::string_view key = keys.substr(start, end - start);
        start = end + 1;
        if (key == "f=32") {
            rgba = true;
        } else if (key.starts_with("a=") || key.starts_with("s=") || key.starts_with("v=") ||
                   key.starts_with("c=") || key.starts_with("r=")) {
            control.append(key).append(",");
        } else if (!key.starts_with("m=")) {
            return std::nullopt; // a key not understood here
        }
    }
    if (!rgba || pixels.size() % 4 != 0) return std::nullopt;
    // The screen has no transparency: three bytes a pixel do.
    std::string rgb;
    rgb.reserve(pixels.size() / 4 * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        rgb.append(pixels, i, 3);
    uLongf size = compressBound(static_cast<uLong>(rgb.size()));
    std::string deflated(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                  reinterpret_cast<const Bytef*>(rgb.data()), static_cast<uLong>(rgb.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    deflated.resize(size);
    std::string text = base64Encode(deflated);
    if (text.size() > kKittyChunk) return std::nullopt; // chafa's own escapes are chunked
    return "\x1b_G" + control + "f=24,o=z,i=" + std::to_string(id) + ",p=1,q=2;" + text + "\x1b\\";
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
    std::string_view picture(printed->str, printed->len);
    std::optional<std::string> deflated;
    if (kitty) deflated = deflatedKitty(picture, row * kTilesAcross + firstTile + 1);
    if (deflated) {
        out += *deflated;
    } else {
        // The tile it replaces goes first: kitty would keep both.
        if (kitty) out += "\x1b_Ga=d,d=C,q=2\x1b\\";
        out += picture;
    }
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
