// The daylit command: sun times for any place, date and zone, without the map program.
#include "CommandLine.h"
#include "CommandStreams.h"
#include "Geodesic.h"
#include "PngImage.h"
#include "RunCommand.h"
#include "ThisMachine.h"
#include "Utf8Program.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

// Turns the program's arguments into a parsed command, runs it and gives the exit status. The
// streams and the console are prepared before the arguments are read as UTF-8. Arguments that
// cannot be understood end with status 2 and other exceptions with status 1, the reason going to
// standard error; help text goes to standard output and the program ends there.
int main(int argc, char** argv) {
    using namespace daylit;
    try {
        PrepareStandardStreams();
        UseUtf8Console();
        const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
        // These point into the strings of arguments, which must stay unchanged while the parser
        // reads them.
        std::vector<const char*> pointers;
        pointers.reserve(arguments.size());
        for (const std::string& argument : arguments) {
            pointers.push_back(argument.c_str());
        }
        // Without a zone option each place gets its own zone.
        const TCommandDefaults defaults{LocalToday(), TZoneChoice{}, PngAvailable(),
                                        geo::GeodesicsAvailable()};
        TCommandLine command;
        try {
            command =
                ParseCommandLine(static_cast<int>(pointers.size()), pointers.data(), defaults);
        } catch (const TUsageError& error) {
            std::cerr << "daylit: " << error.what() << '\n';
            return 2;
        }
        if (command.HelpRequested) {
            std::cout << command.HelpText;
            return FlushedStatus(std::cout, std::cerr, 0);
        }
        // Unties the C++ streams from C stdio before the command's own input and output begin.
        std::ios::sync_with_stdio(false);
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
