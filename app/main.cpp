#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: escape [options]");
            return 0;
        }
    }
    engine::Log::Info("escape starting");
    return 0;
}
