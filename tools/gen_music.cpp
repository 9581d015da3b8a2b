// gen_music -- placeholder until the real tool lands: writes an empty output file.
#include <cstdio>
#include <filesystem>
int main(int argc, char** argv) {
    if (argc < 2) return 1;
    std::filesystem::path out(argv[1]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    std::fclose(f);
    return 0;
}
