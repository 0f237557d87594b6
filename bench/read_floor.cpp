// The floor for scanning a file on one thread: read() through a buffer of
// the scanner's size, touching every byte once (a sum that is printed, so
// that the compiler keeps the loop), and nothing else. bench/run times it
// beside kanaforge-cli words on the same file.
//
//   read_floor FILE
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_floor FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    constexpr std::size_t BufferSize = std::size_t{256} * 1024;
    const std::unique_ptr<unsigned char[]> buffer(new unsigned char[BufferSize]);
    std::uint64_t sum = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), BufferSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::perror(argv[1]);
            return 2;
        }
        if (n == 0) break;
        for (ssize_t i = 0; i < n; ++i) sum += buffer[i];
    }
    ::close(fd);
    std::printf("%llu\n", static_cast<unsigned long long>(sum));
    return 0;
}
