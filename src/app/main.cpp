#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        }
    }
    std::printf("club-client: %ld frames\n", frames);
    return 0;
}
