/*
 * Checks web addresses before handing them to SDL, and turns SDL's preferred locale into a string.
 * OpenAddress runs the check first, even in a headless run, so a refused address fails the same
 * way everywhere.
 */
#include "platform/AppServices.h"

#include <SDL.h>

#include <cctype>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace hp {

bool AppServices::IsOpenableAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0) rest = 7;
    else return false;
    if (url.size() <= rest) return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool AppServices::OpenAddress(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        std::string shown;  // the log line gets no control characters of the address
        for (unsigned char c : url.substr(0, 200)) shown += (c < 0x20 || c == 0x7f) ? '?' : char(c);
        Log::warn("refused to open the address \"" + shown + "\": only http and https addresses are opened");
        return false;
    }
    Engine* e = Engine::instance();
    // Having no engine counts as headless, and the call still reports success.
    if (!e || e->headless()) {
        Log::info("open address (headless, not opened): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warn("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::info("opened " + url);
    return true;
}

std::string AppServices::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string out;
    if (locales[0].language) {
        out = locales[0].language;
        if (locales[0].country) out += std::string("_") + locales[0].country;
    }
    // The strings belong to this one block, so they are copied into `out` before it is freed.
    SDL_free(locales);
    return out;
}

}  // namespace hp
