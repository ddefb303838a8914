/*
 * Composes the text of both screens line by line. For the graphics screen the layout rules: the
 * pieces of a line are recognised in the frame or taken as literals and joined in order. The
 * console's rows are copied as they stand.
 */
#include "platform/screen_text.h"

#include "platform/console.h"

namespace platform {

ScreenTextLayout ScreenTextLayout::wholeScreen() {
    ScreenTextLayout layout;
    layout.grids.push_back(TextGrid{0, 0, kScreenWidth / 8, kScreenHeight / 8});
    for (int r = 0; r < kScreenHeight / 8; ++r)
        layout.lines.push_back({TextSegment{0, r, {}}});
    return layout;
}

std::vector<std::string> graphicsScreenText(const Framebuffer& frame,
                                            const ScreenTextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& segments : layout.lines) {
        std::string line;
        for (const TextSegment& s : segments) {
            // An index past the last grid falls back to the literal, as a negative one does, so a
            // wrong layout cannot read outside `grids`.
            if (s.grid >= 0 && s.grid < static_cast<int>(layout.grids.size()))
                line += recogniseRowText(frame, layout.grids[s.grid], s.row);
            else
                line += s.literal;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> consoleScreenText(const TextConsole& console) {
    std::vector<std::string> lines;
    for (int r = 1; r <= kConsoleRows; ++r)
        lines.push_back(console.rowText(r));
    return lines;
}

} // namespace platform
