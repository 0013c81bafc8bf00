// The daylit command: sun times for any place, date and zone, without the map program.
#include "CommandLine.h"
#include "ThisMachine.h"
#include "PngImage.h"
#include "RunCommand.h"
#include "ZoneDatabase.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    using namespace daylit;
    try {
        // Without a zone database (the Windows build) the default stays the machine's standard
        // offset, which the output states; otherwise each place gets its own zone.
        const TZoneChoice defaultZone =
            HaveZoneDatabase() ? TZoneChoice{} : TZoneChoice(MachineStandardZone());
        const TCommandDefaults defaults{LocalToday(), defaultZone, PngAvailable()};
        TCommandLine command;
        try {
            command = ParseCommandLine(argc, argv, defaults);
        } catch (const TUsageError& error) {
            std::cerr << "daylit: " << error.what() << '\n';
            return 2;
        }
        if (command.HelpRequested) {
            std::cout << command.HelpText;
            if (!std::cout.flush()) {
                if (errno != EPIPE) {
                    std::cerr << "daylit: cannot write the output: "
                              << std::generic_category().message(errno) << '\n';
                }
                return 1;
            }
            return 0;
        }
        std::ios::sync_with_stdio(false);
        UseBinaryStandardOutput();
        TCommandStreams streams{
            std::cin,
            std::cout,
            std::cerr,
            StandardErrorIsTerminal(),
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
            StandardOutputIsTerminal(),
            StandardOutputSharesErrorTerminal()};
        return RunCommand(command.Options, streams);
    } catch (const std::exception& error) {
        std::cerr << "daylit: " << error.what() << '\n';
        return 1;
    }
}
