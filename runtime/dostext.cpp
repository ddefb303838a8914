#include "runtime/dostext.h"

namespace kesu {
DecimalReal parseDecimalReal(std::string_view, RealGrammar) { return {}; }
std::optional<std::int16_t> parseInt16(std::string_view) { return std::nullopt; }
DosTextReader::DosTextReader(std::string bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {
    end_ = bytes_.find(kCtrlZ);
    if (end_ == std::string::npos) end_ = bytes_.size();
}
DosTextReader DosTextReader::openFile(const std::filesystem::path& path) {
    return DosTextReader("", path.string());
}
bool DosTextReader::eof() const noexcept { return pos_ >= end_; }
bool DosTextReader::eoln() const noexcept {
    return eof() || bytes_[pos_] == '\r' || bytes_[pos_] == '\n';
}
char DosTextReader::readChar() noexcept { return eof() ? kCtrlZ : bytes_[pos_++]; }
std::string DosTextReader::readLine() { return {}; }
void DosTextReader::skipLine() noexcept {}
Real DosTextReader::readReal() { return Real(); }
std::int16_t DosTextReader::readInteger() { return 0; }
std::string DosTextReader::token(std::size_t) { return {}; }
void DosTextReader::skipLineEnd() noexcept {}
} // namespace kesu
