#pragma once
// AppServices are the application services of the platform the game calls:
// opening an address in the system's browser or store, and the system's
// preferred language.
//
// Only http and https addresses are opened, and only when they hold no spaces
// or control characters; anything else is refused with a log line. In a
// headless run the address is only logged.
#include <string>

namespace hp {

class AppServices {
public:
    // True when `url` is an address OpenAddress would open.
    static bool IsOpenableAddress(const std::string& url);
    // Opens `url`; false (and a log line) when it is refused or the platform fails.
    static bool OpenAddress(const std::string& url);
    // The system's preferred language as a locale ("fr", "pt_BR"); "" when unknown.
    static std::string SystemLanguage();
};

}  // namespace hp
