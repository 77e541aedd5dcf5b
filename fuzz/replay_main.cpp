// Runs a fuzz target's entry point once on every file of the folders (and files) named: its
// corpus replayed in an ordinary build, so an input that once crashed a reader keeps being tried
// under the sanitizers of whichever build this is. scripts/fuzz.sh looks for new inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        const fs::path seed(argv[i]);
        if (fs::is_regular_file(seed, error)) {
            inputs.push_back(seed);
            continue;
        }
        if (!fs::is_directory(seed, error)) {
            std::cerr << "replay: no file or folder " << seed << "\n";
            return 2;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(seed, error))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    // The same order on every machine, so a failure names the same input everywhere.
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // The input's name first: a sanitizer report that follows belongs to it.
        std::cerr << "replay: " << input.string() << " (" << bytes.size() << " bytes)\n";
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "replayed " << inputs.size() << " inputs\n";
    return inputs.empty() ? 2 : 0;
}
