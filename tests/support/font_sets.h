// The font sets the faces are tested under. Each is a private fontconfig
// configuration: only some of the system's font folders, with the system's
// rules (aliases, hinting) as a desktop has them.
#ifndef TESTS_FONT_SETS_H
#define TESTS_FONT_SETS_H

#include <string>
#include <vector>

struct FontSet {
    const char *name;                 // the case's name
    std::vector<std::string> folders; // font folders it lists
    const char *packages;             // what provides them, for a missing folder
    int japanese;                     // a face in it covers Japanese
    // The families the sans and fixed fonts must be drawn in; null where
    // any face that covers Japanese will do.
    const char *sans, *fixed;
};

// IPA Gothic with Noto CJK and DejaVu; Noto CJK and DejaVu; DejaVu alone.
extern const std::vector<FontSet> fontSets;
const FontSet &FontSetNamed(const std::string &name);

// Writes the set's fonts.conf (and room for its cache) into a new folder in
// /tmp, which it returns, and points FONTCONFIG_FILE at it: call before
// anything in this process reads fontconfig, and before starting the
// program that is to run with it. "" with `why` set when it cannot.
std::string UseFontSet(const FontSet &set, std::string *why);

#endif
