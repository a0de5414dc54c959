/*
 * Turns the command line into launch options and returns the exit code: 2 with usage on stderr for
 * a bad argument, 0 for help, otherwise the app runner's own.
 */
#include <iostream>
#include <string>
#include <vector>

#include "game/AppRunner.h"
#include "app/startup/LaunchOptions.h"
#include "platform/Memory.h"

int main(int argc, char** argv) {
    platform::Memory::FewArenas();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    LaunchOptions options = LaunchOptions::Parse(args, error);
    if (!error.empty()) {
        std::cerr << "qorv: " << error << "\n" << LaunchOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << LaunchOptions::Usage();
        return 0;
    }
    return AppRunner::Run(options, std::cout);
}
