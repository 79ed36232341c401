// The program: parses the command line and starts the headless or windowed game.
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "undead-avenue: " << parsed.error << "\n\n" << app::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    engine::Debug::SetEcho(true);
    return app::RunHeadless(parsed.options, std::cout, std::cerr);
}
