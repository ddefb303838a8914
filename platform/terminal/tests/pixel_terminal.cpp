/*
 * Reads a program's terminal output and rebuilds the pictures it leaves, to compare them with a
 * framebuffer. feed() cuts the bytes into escapes: cursor moves set the cell where the next
 * picture goes, and kitty or sixel bodies go to their own reader. Kitty images are kept by id in
 * images_, while sixels are painted straight into sixelPixels_; differences() reads whichever
 * belongs to the protocol. The first broken rule is kept in error_ and ends all further reading.
 */
#include "platform/terminal/tests/pixel_terminal.h"

#include "platform/terminal/base64.h"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace platform::terminal::test {

namespace {

constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight;

// The whole text must be a number: "", "12x" and a value too large for int give nothing. A minus
// sign is accepted, so callers that need a positive number check for it.
std::optional<int> number(std::string_view s) {
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// The palette colour of an RGB pixel; -1 for any other colour.
int paletteColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int i = 0; i < 4; ++i)
        if (kPalette[i].r == r && kPalette[i].g == g && kPalette[i].b == b) return i;
    return -1;
}

struct PngSource {
    std::string_view bytes;
    // Never passes bytes.size(), so the subtraction in readBytes() cannot wrap.
    std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error() does not return: it jumps back to the setjmp in decodePng().
    if (source->bytes.size() - source->at < length) png_error(png, "truncated");
    std::copy_n(source->bytes.data() + source->at, length, out);
    source->at += length;
}

// A PNG in RGB, any colour type; nothing when it is not a PNG.
bool decodePng(std::string_view bytes, int& width, int& height, std::vector<std::uint8_t>& rgb) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{bytes};
    volatile bool ok = false; // read after a longjmp
    // setjmp gives 0 on the first pass. A libpng error comes back here with another value, skips
    // the block and leaves ok false, so the cleanup below runs either way.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, readBytes);
        png_read_info(png, info);
        // Together these four bring palette, grey, 16-bit and transparent pictures to three bytes
        // a pixel, which the row size below relies on.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_gray_to_rgb(png);
        // Must follow the transformations, so that libpng hands out rows in the converted form.
        png_read_update_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
        for (int y = 0; y < height; ++y)
            png_read_row(png, &rgb[static_cast<std::size_t>(y) * width * 3], nullptr);
        // Reads on to the end of the PNG, so a file cut off after its last row fails too.
        png_read_end(png, nullptr);
        ok = true;
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    return ok;
}

} // namespace

PixelTerminal::PixelTerminal(PixelProtocol protocol, int cellWidth, int cellHeight)
    : protocol_(protocol), cellWidth_(cellWidth), cellHeight_(cellHeight),
      sixelPixels_(
          static_cast<std::size_t>(kPictureColumns * cellWidth * kPictureRows * cellHeight), -1) {}

// Keeps the first reason only, and returns false so that a caller can fail and return in one
// statement.
bool PixelTerminal::fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
}

// Input may be cut anywhere: "\x1b[2" stays in pending_ until a later call brings the "J".
bool PixelTerminal::feed(std::string_view bytes) {
    if (!error_.empty()) return false;
    pending_.append(bytes);
    // A view into pending_, which must not change before the loop is done.
    std::string_view s(pending_);
    std::size_t at = 0;
    while (at < s.size()) {
        // Text is skipped without moving row_ and column_, so only a cursor escape decides where a
        // picture goes.
        if (s[at] != '\x1b') {
            ++at;
            continue;
        }
        if (at + 1 >= s.size()) break;
        char kind = s[at + 1];
        if (kind == '[') {
            // Parameters lie below 0x40 and the first byte from 0x40 to 0x7e ends the escape:
            // "\x1b[2;5H" gives the body "2;5" and the final 'H'.
            std::size_t end = at + 2;
            while (end < s.size() && !(s[end] >= 0x40 && s[end] <= 0x7e))
                ++end;
            if (end >= s.size()) break;
            if (!escape(s.substr(at + 2, end - at - 2), s[end])) return false;
            at = end + 1;
        } else if (kind == '_' || kind == 'P') {
            // These strings run to Esc backslash. Until that has arrived, the whole string waits
            // in pending_.
            std::size_t end = s.find("\x1b\\", at + 2);
            if (end == std::string_view::npos) break;
            std::string_view body = s.substr(at + 2, end - at - 2);
            // An Esc _ string is read only when it starts with G, the mark of kitty graphics;
            // others are passed over.
            bool ok =
                kind == 'P' ? readSixel(body) : !body.starts_with('G') || readKitty(body.substr(1));
            if (!ok) return false;
            at = end + 2;
        } else {
            at += 2;
        }
    }
    // Drops what was handled and keeps the unfinished escape for the next call.
    pending_.erase(0, at);
    return true;
}

bool PixelTerminal::escape(std::string_view body, char final) {
    if (final == 'H') {
        std::size_t semicolon = body.find(';');
        // A missing part means 1: "" is the top left cell and "5" is row 5, column 1. An empty
        // number beside a semicolon is refused.
        std::optional<int> row = body.empty() ? 1 : number(body.substr(0, semicolon));
        std::optional<int> column =
            semicolon == std::string_view::npos ? 1 : number(body.substr(semicolon + 1));
        if (!row || !column) return fail("cursor move not understood: " + std::string(body));
        // Escapes count from 1, the picture's cells from 0: "3;10" gives row 2, column 9.
        row_ = *row - 1, column_ = *column - 1;
    } else if (final == 'J' && body == "2") {
        std::fill(sixelPixels_.begin(), sixelPixels_.end(), -1); // sixels go with the text
    }
    return true;
}

// Takes one chunk of a kitty command. The keys of the first chunk and the payload of all chunks
// are gathered until one comes without m=1; only then is the command carried out.
bool PixelTerminal::readKitty(std::string_view body) {
    if (protocol_ != PixelProtocol::Kitty) return fail("a kitty escape in sixel mode");
    std::size_t semicolon = body.find(';');
    std::string_view keys = body.substr(0, semicolon);
    std::string_view payload =
        semicolon == std::string_view::npos ? std::string_view() : body.substr(semicolon + 1);
    bool more = false;
    // Stored keys mean that an earlier chunk announced more, so this one may carry nothing but m.
    bool continued = !kittyKeys_.empty();
    for (std::size_t start = 0; start < keys.size();) {
        // find() gives npos for the last key; min() turns that into the end of the text.
        std::size_t end = std::min(keys.find(',', start), keys.size());
        std::string_view key = keys.substr(start, end - start);
        if (key == "m=1")
            more = true;
        else if (continued && key != "m=0")
            return fail("a continued image repeats its keys: " + std::string(keys));
        start = end + 1;
    }
    if (!continued) kittyKeys_ = std::string(keys);
    kittyPayload_.append(payload);
    if (more) {
        // Four base64 characters make three bytes, so only the last chunk may end off that
        // boundary.
        if (payload.size() % 4 != 0) return fail("a kitty chunk not a multiple of 4");
        return true;
    }
    std::map<std::string, std::string, std::less<>> k;
    std::string_view all(kittyKeys_);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = std::min(all.find(',', start), all.size());
        std::string_view key = all.substr(start, end - start);
        std::size_t equals = key.find('=');
        if (equals == std::string_view::npos) return fail("kitty key without value");
        k[std::string(key.substr(0, equals))] = std::string(key.substr(equals + 1));
        start = end + 1;
    }
    // Take the payload and empty both members, or the next command would count as a further chunk
    // of this one.
    std::string data = std::move(kittyPayload_);
    kittyKeys_.clear(), kittyPayload_.clear();
    // A key that is missing and one whose value is no number both give nothing, so the checks
    // below treat them alike.
    auto value = [&k](const char* key) -> std::optional<int> {
        auto it = k.find(key);
        return it == k.end() ? std::nullopt : number(it->second);
    };
    // q=2 tells the terminal to send no reply, which the program would otherwise receive as input.
    if (k["q"] != "2") return fail("a kitty escape that the terminal would answer");
    std::optional<int> id = value("i");
    if (k["a"] == "d") {
        if (k["d"] == "A") {
            images_.clear();
        } else if (k["d"] == "I" && id) {
            // Deleting an id that is not held is an error, so a program that loses track of its
            // images is noticed.
            if (images_.erase(static_cast<std::uint32_t>(*id)) == 0)
                return fail("deleted image " + std::to_string(*id) + " is not there");
        } else {
            return fail("kitty deletion not understood: " + kittyKeys_);
        }
        return true;
    }
    // Only one form is accepted: send and show at once (a=T), as PNG (f=100), under a positive id.
    if (k["a"] != "T" || k["f"] != "100" || !id || *id <= 0)
        return fail("kitty image not understood: " + std::string(all));
    std::optional<int> columns = value("c"), rows = value("r");
    if (!columns || !rows || *columns <= 0 || *rows <= 0)
        return fail("a kitty image without its cells");
    std::optional<std::string> png = base64Decode(data);
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    if (!png || !decodePng(*png, width, height, rgb)) return fail("a kitty image is no PNG");
    // Exact only when each cell gets 4 x 8 of the picture's pixels.
    if (width != *columns * kCellPixelsAcross || height != *rows * kCellPixelsDown)
        return fail("a kitty image of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels over " + std::to_string(*columns) + " x " + std::to_string(*rows) +
                    " cells");
    // differences() copies images into its canvas without a further bounds check, so the limits
    // must hold here. A move to "0;0" gives row and column -1 and is caught as well.
    if (column_ < 0 || row_ < 0 || column_ + *columns > kPictureColumns ||
        row_ + *rows > kPictureRows)
        return fail("a kitty image beyond the picture's cells");
    Image image{column_, row_, *columns, *rows, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    // Three RGB bytes become one palette number, the form that differences() compares.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        int c = paletteColour(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
        if (c < 0) return fail("a kitty image has a colour not of the palette");
        image.pixels[i] = static_cast<std::uint8_t>(c);
    }
    // An image sent again under the same id replaces the earlier one, position included.
    images_[static_cast<std::uint32_t>(*id)] = std::move(image);
    return true;
}

// Paints one sixel picture at the cursor's cell. Colours must be defined before they are selected,
// and the size and a colour must be set before the first sixel.
bool PixelTerminal::readSixel(std::string_view body) {
    if (protocol_ != PixelProtocol::Sixel) return fail("a sixel picture in kitty mode");
    std::size_t q = body.find('q');
    if (q == std::string_view::npos) return fail("a device control string that is no sixel");
    // P2 = 1: a zero bit leaves the pixel as it is.
    if (body.substr(0, q) != "0;1;0")
        return fail("sixel parameters " + std::string(body.substr(0, q)));
    std::string_view d = body.substr(q + 1);
    int canvasWidth = kPictureColumns * cellWidth_, canvasHeight = kPictureRows * cellHeight_;
    // The picture's top left corner in terminal pixels; x and band count from there.
    int left = column_ * cellWidth_, top = row_ * cellHeight_;
    // -1 marks a size or colour not yet given. band is the top row of the current strip of six.
    int width = -1, height = -1, x = 0, band = 0, colour = -1;
    std::map<int, int> registers; // register -> palette colour
    std::size_t at = 0;
    // Reads numbers separated by semicolons and moves `at` past them. An empty place counts as 0,
    // so the list has at least one entry: "1;1;;12" gives 1, 1, 0, 12.
    auto numbers = [&d, &at]() {
        std::vector<int> n;
        for (;;) {
            std::size_t start = at;
            while (at < d.size() && d[at] >= '0' && d[at] <= '9')
                ++at;
            n.push_back(start == at ? 0 : *number(d.substr(start, at - start)));
            if (at < d.size() && d[at] == ';')
                ++at;
            else
                return n;
        }
    };
    auto draw = [&](char c, int count) {
        if (width < 0) return fail("sixels before the picture's size");
        if (colour < 0) return fail("sixels before a colour");
        // The six low bits are the six pixels of a column, the lowest bit on top: '?' is 0 and
        // draws nothing, 'A' is 2 and sets the second row, '~' is 63 and sets all six.
        int bits = c - '?';
        for (int i = 0; i < count; ++i, ++x)
            for (int y = 0; y < 6; ++y) {
                // Skipped before the bounds are checked, so blank sixels may run past the
                // picture's edge.
                if (!(bits >> y & 1)) continue;
                int py = band + y;
                if (x >= width || py >= height) return fail("sixels beyond the picture's size");
                if (left + x >= canvasWidth || top + py >= canvasHeight)
                    return fail("sixels beyond the screen");
                sixelPixels_[static_cast<std::size_t>((top + py) * canvasWidth + left + x)] =
                    registers[colour];
            }
        return true;
    };
    while (at < d.size()) {
        char c = d[at++];
        if (c == '"') {
            std::vector<int> n = numbers();
            // The first two numbers are the pixel's aspect ratio, the others the width and height
            // that draw() enforces.
            if (n.size() != 4 || n[0] != 1 || n[1] != 1) return fail("sixel raster not 1:1");
            width = n[2], height = n[3];
        } else if (c == '#') {
            // Five numbers define a register and one selects it. Defining a register does not
            // select it.
            std::vector<int> n = numbers();
            if (n.size() == 5) {
                // 2 means RGB, with each part in percent.
                if (n[1] != 2) return fail("a sixel colour not in RGB");
                int found = -1;
                // The palette's 0 to 255 is brought to percent before comparing: a part of 170
                // gives (17000 + 127) / 255 = 67.
                for (int i = 0; i < 4; ++i)
                    if (n[2] == (kPalette[i].r * 100 + 127) / 255 &&
                        n[3] == (kPalette[i].g * 100 + 127) / 255 &&
                        n[4] == (kPalette[i].b * 100 + 127) / 255)
                        found = i;
                if (found < 0) return fail("a sixel colour not of the palette");
                registers[n[0]] = found;
            } else if (n.size() == 1) {
                if (!registers.count(n[0])) return fail("an undefined sixel colour");
                colour = n[0];
            } else {
                return fail("a sixel colour not understood");
            }
        } else if (c == '!') {
            std::vector<int> n = numbers();
            // A repeat needs one count and then a sixel: "!12~" draws twelve full columns.
            if (n.size() != 1 || at >= d.size() || d[at] < '?' || d[at] > '~')
                return fail("a sixel repeat not understood");
            if (!draw(d[at++], n[0])) return false;
        } else if (c >= '?' && c <= '~') {
            if (!draw(c, 1)) return false;
        } else if (c == '$') {
            // Back to the left edge of the same strip, so that another colour can be laid over it.
            x = 0;
        } else if (c == '-') {
            // On to the next strip, six pixels further down.
            x = 0, band += 6;
        } else {
            return fail(std::string("a sixel byte not understood: ") + c);
        }
    }
    return true;
}

// Compares in the picture's own pixels for kitty and in the terminal's pixels for sixels, where
// one framebuffer pixel may cover several.
std::string PixelTerminal::differences(const Framebuffer& frame) const {
    int wrong = 0, firstX = -1, firstY = -1, shown = 0, wanted = 0;
    auto compare = [&](int x, int y, int got, int want) {
        if (got == want) return;
        // The old value of wrong is tested, so only the first difference is remembered while all
        // are counted.
        if (wrong++ == 0) firstX = x, firstY = y, shown = got, wanted = want;
    };
    if (protocol_ == PixelProtocol::Kitty) {
        // Higher ids are drawn over lower ones.
        std::vector<int> canvas(static_cast<std::size_t>(kWidth * kHeight), -1);
        // The map goes through its ids in ascending order, so a later image overwrites what lies
        // below it.
        for (const auto& [id, image] : images_) {
            int w = image.columns * kCellPixelsAcross;
            for (int y = 0; y < image.rows * kCellPixelsDown; ++y)
                for (int x = 0; x < w; ++x)
                    canvas[static_cast<std::size_t>((image.row * kCellPixelsDown + y) * kWidth +
                                                    image.column * kCellPixelsAcross + x)] =
                        image.pixels[static_cast<std::size_t>(y * w + x)];
        }
        // A pixel covered by no image is still -1 and counts as different.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                compare(x, y, canvas[static_cast<std::size_t>(y * kWidth + x)], frame.at(x, y));
    } else {
        int canvasWidth = kPictureColumns * cellWidth_, canvasHeight = kPictureRows * cellHeight_;
        // Each terminal pixel is traced back to the framebuffer pixel it should show. With cells
        // 10 pixels wide and 4 picture pixels across, x from 0 to 9 gives 0, 0, 0, 1, 1, 2, 2, 2,
        // 3, 3.
        for (int y = 0; y < canvasHeight; ++y)
            for (int x = 0; x < canvasWidth; ++x)
                compare(x, y, sixelPixels_[static_cast<std::size_t>(y * canvasWidth + x)],
                        frame.at(x * kCellPixelsAcross / cellWidth_,
                                 y * kCellPixelsDown / cellHeight_));
    }
    if (wrong == 0) return "";
    return std::to_string(wrong) + " pixels differ, the first at (" + std::to_string(firstX) +
           ", " + std::to_string(firstY) +
           "): " + (shown < 0 ? std::string("nothing") : "colour " + std::to_string(shown)) +
           " instead of colour " + std::to_string(wanted);
}

} // namespace platform::terminal::test
