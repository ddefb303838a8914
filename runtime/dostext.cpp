#include "runtime/dostext.h"

#include "runtime/runerror.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kesu {

namespace {

constexpr std::size_t kRealToken = 64;
constexpr std::size_t kIntegerToken = 32;

} // namespace

DosTextReader::DosTextReader(std::string bytes, std::string name, LineEnds lineEnds)
    : bytes_(std::move(bytes)), name_(std::move(name)), lineEnds_(lineEnds) {
    // Bytes from the first Ctrl-Z on stay in bytes_, but the reads stop before them.
    end_ = bytes_.find(kCtrlZ);
    if (end_ == std::string::npos) end_ = bytes_.size();
}

DosTextReader DosTextReader::openFile(const std::filesystem::path& path) {
    const std::string place = "kesu::DosTextReader::openFile (" + path.string() + ")";
    auto stop = [&](int err, int otherwise) {
        stopWithRunError(openErrorNumber(err, systemErrorNumber(err, otherwise)), place.c_str());
    };
    // Not blocking on the open: a FIFO under the name would wait for ever for
    // a writer. A signal that arrives meanwhile (a resize, a request to end)
    // interrupts the open or a read; both simply go on.
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) stop(errno, kErrorDiskRead);
    std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* f) { ::close(*f); });
    struct stat st {};
    if (::fstat(fd, &st) != 0) stop(errno, kErrorDiskRead);
    // A folder, a FIFO or a device is no data file: refused as a file that may not be read.
    if (!S_ISREG(st.st_mode)) stop(S_ISDIR(st.st_mode) ? EISDIR : EACCES, kErrorDiskRead);
    // Far beyond any real data file, and read no further: such a file is damaged.
    if (static_cast<unsigned long long>(st.st_size) > kDataFileLimit)
        stopWithRunError(kErrorInvalidNumber, place.c_str());
    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) stop(errno, kErrorDiskRead);
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
        // One that grows while it is read is held to the same limit.
        if (bytes.size() > kDataFileLimit) stopWithRunError(kErrorInvalidNumber, place.c_str());
    }
    return DosTextReader(std::move(bytes), path.filename().string());
}

bool DosTextReader::eof() const noexcept {
    return pos_ >= end_;
}

bool DosTextReader::eoln() const noexcept {
    // In Cr mode an LF not directly behind a CR is an ordinary character of the line.
    return eof() || bytes_[pos_] == '\r' || (bytes_[pos_] == '\n' && lineEnds_ == LineEnds::CrOrLf);
}

char DosTextReader::readChar() noexcept {
    return eof() ? kCtrlZ : bytes_[pos_++];
}

void DosTextReader::skipLineEnd() noexcept {
    if (eof()) return;
    if (bytes_[pos_] == '\r') {
        ++pos_;
        // CR LF counts as one line end, but in CR LF LF the last LF is left to end an empty line
        // of its own.
        if (!eof() && bytes_[pos_] == '\n') ++pos_;
    } else if (bytes_[pos_] == '\n') {
        ++pos_;
    }
}

std::string DosTextReader::readLine() {
    const std::size_t start = pos_;
    while (!eoln())
        ++pos_;
    std::string line = bytes_.substr(start, pos_ - start);
    skipLineEnd();
    return line;
}

void DosTextReader::skipLine() noexcept {
    while (!eoln())
        ++pos_;
    skipLineEnd();
}

std::string DosTextReader::token(std::size_t counted) {
    // CR and LF are among these codes, so the search for a number crosses blank lines. The cast
    // keeps codes above 127 from turning negative and passing for blanks where char is signed.
    while (!eof() && static_cast<unsigned char>(bytes_[pos_]) <= 32)
        ++pos_;
    const std::size_t start = pos_;
    while (!eof() && static_cast<unsigned char>(bytes_[pos_]) > 32)
        ++pos_;
    // pos_ is already behind the whole run, so characters beyond `counted` are dropped and not
    // read as another number.
    return bytes_.substr(start, std::min(pos_ - start, counted));
}

Real DosTextReader::readReal() {
    const std::string text = token(kRealToken);
    Real value;
    if (!text.empty()) {
        const DecimalReal r = parseDecimalReal(text, RealGrammar::lenient);
        if (r.status != DecimalStatus::ok) {
            const std::string place = "kesu::DosTextReader::readReal (" + name_ + ")";
            stopWithRunError(r.status == DecimalStatus::tooLarge ? kErrorOverflow
                                                                 : kErrorInvalidNumber,
                             place.c_str());
        }
        value = r.value;
    }
    if (eoln()) skipLineEnd();
    return value;
}

std::int16_t DosTextReader::readInteger() {
    const std::string text = token(kIntegerToken);
    std::int16_t value = 0;
    if (!text.empty()) {
        const auto v = parseInt16(text);
        if (!v) {
            const std::string place = "kesu::DosTextReader::readInteger (" + name_ + ")";
            stopWithRunError(kErrorInvalidNumber, place.c_str());
        }
        value = *v;
    }
    if (eoln()) skipLineEnd();
    return value;
}

} // namespace kesu
