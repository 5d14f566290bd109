#include "engine/core/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace googly {

namespace {

// Closes the file however the read ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
};

std::string TooLarge(size_t maxBytes) {
    return "is larger than " + std::to_string(maxBytes / 1024) + " KiB, the most such a file may hold";
}

}  // namespace

std::string ReadBoundedFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    const OpenFile file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || fstat(file.fd, &st) != 0) throw JsonFileError(path, "cannot be read");
    if (!S_ISREG(st.st_mode))
        throw JsonFileError(path, "is not a regular file (a device, a pipe or a folder); only plain files are read");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) throw JsonFileError(path, TooLarge(maxBytes));
    // Counted again as the bytes come: a file may grow while it is read.
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(file.fd, chunk, sizeof chunk);
        if (n < 0) throw JsonFileError(path, "cannot be read");
        if (n == 0) return text;
        if (static_cast<size_t>(n) > maxBytes - text.size()) throw JsonFileError(path, TooLarge(maxBytes));
        text.append(chunk, static_cast<size_t>(n));
    }
}

Json ReadJsonFile(const std::string& path, size_t maxBytes) {
    const std::string text = ReadBoundedFile(path, maxBytes);
    try {
        return ParseJsonWithComments(text);
    } catch (const Json::exception& e) {
        throw JsonFileError(path, std::string("not valid JSON: ") + e.what());
    } catch (const JsonTooDeep& e) {
        throw JsonFileError(path, e.what());
    }
}

}  // namespace googly
