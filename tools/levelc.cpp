// levelc -- placeholder until the real tool lands: makes the output folder.
#include <filesystem>
int main(int argc, char** argv) {
    if (argc < 2) return 1;
    std::filesystem::create_directories(argv[1]);
    return 0;
}
