/*
 * Holds the table of font sets and turns one of them into a fontconfig configuration, which this
 * process and its children find through the environment. UseFontSet checks the folders, writes the
 * file and sets FONTCONFIG_FILE last, so a failure leaves the environment as it was.
 */
#include "tests/support/font_sets.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

static const std::string ipa = "/usr/share/fonts/opentype/ipafont-gothic";
static const std::string noto = "/usr/share/fonts/opentype/noto";
static const std::string dejavu = "/usr/share/fonts/truetype/dejavu";

// The folder strings must stay defined above this table, which copies them as it is built at
// start-up.
const std::vector<FontSet> fontSets = {
    {"ipa", {ipa, noto, dejavu}, "fonts-ipafont-gothic fonts-noto-cjk fonts-dejavu-core", 1, "IPAPGothic", "IPAGothic"},
    {"noto", {noto, dejavu}, "fonts-noto-cjk fonts-dejavu-core", 1, nullptr, nullptr},
    {"none", {dejavu}, "fonts-dejavu-core", 0, nullptr, nullptr},
};

const FontSet &FontSetNamed(const std::string &name)
{
    for (const FontSet &set : fontSets)
        if (set.name == name)
            return set;
    std::abort();
}

std::string UseFontSet(const FontSet &set, std::string *why)
{
    for (const std::string &folder : set.folders) {
        struct stat s;
        if (stat(folder.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
            *why = folder + " is missing: install " + set.packages;
            return "";
        }
    }
    // mkdtemp fills in the X's in place, so this must be a writable array.
    char name[] = "/tmp/kurenopi-fonts-XXXXXX";
    if (!mkdtemp(name)) {
        *why = "no folder for fonts.conf";
        return "";
    }
    const std::string folder = name;
    std::ofstream conf(folder + "/fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const std::string &f : set.folders)
        conf << "  <dir>" << f << "</dir>\n";
    conf << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
         // The system's caches are read where they are current; any other
         // is made here, not in the system's.
         << "  <cachedir>" << folder << "/cache</cachedir>\n"
         << "  <cachedir>/var/cache/fontconfig</cachedir>\n"
         << "</fontconfig>\n";
    // Closing flushes the buffer, so the check below also catches a write that fails only then, as
    // on a full disk.
    conf.close();
    if (!conf) {
        *why = "cannot write " + folder + "/fonts.conf";
        return "";
    }
    setenv("FONTCONFIG_FILE", (folder + "/fonts.conf").c_str(), 1);
    return folder;
}
