// mazetool: the maintainers' command line for levels and data files.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/mazetool/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return mazetool::Dispatch(args);
}
