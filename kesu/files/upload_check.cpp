// For the page's Files panel: whether an uploaded saved game or protocol is
// one that kesu reads, judged by kesu's own readers, so that the page keeps
// no rules of its own for it. Only the browser build links it.
#include "kesu/files/protocol_file.h"
#include "kesu/files/saved_game_file.h"

#include <exception>
#include <string>
#include <string_view>

// `kind` 's' for a saved game, 'p' for a protocol; 0 when it reads, 1 when
// it is damaged or another file.
extern "C" __attribute__((used)) int web_upload_refusal(int kind, const char* bytes, int size) {
    const std::string_view text(bytes, size > 0 ? static_cast<std::size_t>(size) : 0);
    try {
        if (kind == 's') {
            kesu::VillageState state;
            return kesu::readSavedGameText(text, state).ok() ? 0 : 1;
        }
        return kesu::readProtocol(std::string(text)).fault == kesu::ProtocolFault::noFault ? 0 : 1;
    } catch (const std::exception&) {
        return 1; // what the reader cannot even hold is no file of kesu
    }
}
