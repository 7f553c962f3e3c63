#pragma once
// Parses the game's command line into CommandLineOptions.
//
// Options are `--name value` or `--name=value`. An unknown option, a missing
// or malformed value, or an option that this version does not offer yet gives
// an error message (the program prints it to stderr and exits with code 2).
// The options live in one table (CommandLine.cpp), which also makes the
// `--help` text.
#include <string>
#include <vector>

#include "play/CommandLineOptions.h"

namespace hp {

class CommandLine {
public:
    struct Result {
        CommandLineOptions options;
        bool ok = true;
        std::string error;  // set when !ok
    };

    static Result parse(const std::vector<std::string>& args);  // without the program name
    static Result parse(int argc, char** argv);
    // The usage text for --help.
    static std::string usage(const std::string& programName = "hexpop");
};

}  // namespace hp
