// Runs a fuzz target's input function once over every file of the folders given, without the
// fuzzer or a sanitizer: what the readers themselves take in memory and time on the corpus a
// fuzzing run grew. Prints the inputs read, the largest one and the process's peak memory.
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::size_t inputs = 0, largest = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(argv[i], ec)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++inputs;
            if (bytes.size() > largest) largest = bytes.size();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: %zu inputs, the largest %zu bytes, peak memory %.1f MB\n", fs::path(argv[0]).filename().c_str(),
                inputs, largest, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
