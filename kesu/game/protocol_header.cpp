/*
 * Gives callers the loaded protocol header by reference, without a copy.
 */
#include "kesu/game/protocol_header.h"

#include "kesu/screen/textblocks.h"

namespace kesu {

const std::array<std::string, 10>& ProtocolHeaderLines() { return protocolHeader; }

} // namespace kesu
