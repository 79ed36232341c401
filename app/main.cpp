// The program: parses the command line and starts the headless or windowed game.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "app/WindowedRunner.h"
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
    if (const std::string bad = app::CheckReadableFiles(parsed.options); !bad.empty()) {
        std::cerr << "undead-avenue: " << bad << "\n";
        return 2;
    }
    engine::Debug::SetEcho(true);
    // Every line goes to standard error, and nothing in the game reads them back.
    engine::Debug::KeepAtMost(0);
    if (parsed.options.printSettings)
        return app::GameSession::PrintSettings(parsed.options, std::cout, std::cerr);
    app::Options o = parsed.options;
    // A recording decides the seed, frame rate, screen and stored settings it plays with.
    if (std::string bad; !app::ApplyRecording(o, bad)) {
        std::cerr << "undead-avenue: " << bad << "\n";
        return 2;
    }
    // Without a window nothing is drawn unless a picture is asked for.
    if (o.headless && !o.render && o.screenshotFile.empty())
        return app::RunHeadless(o, std::cout, std::cerr);
    return app::RunWindowed(o, std::cout, std::cerr);
}
