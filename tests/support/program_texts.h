// Every text the program shows, taken from the program itself: the resource
// table's strings, menus and dialogs, and the message texts and button
// labels that its sources hold as literals.
#ifndef TESTS_PROGRAM_TEXTS_H
#define TESTS_PROGRAM_TEXTS_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The texts, UTF-8 as the program hands them to the layer.
std::vector<std::string> ProgramTexts(const std::string &sourceDir);
// The string literals of a C++ source that hold anything but ASCII;
// comments and character literals are left out.
std::vector<std::string> NonAsciiLiterals(const std::string &source);
// The characters of the texts, printable ones only; `bad` gets any text
// that is not UTF-8.
std::set<uint32_t> Characters(const std::vector<std::string> &texts, std::vector<std::string> *bad);

#endif
