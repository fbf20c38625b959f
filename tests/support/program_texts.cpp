/*
 * Collects the texts the program can show and breaks them down into code points. ProgramTexts
 * joins the resource table's texts with the literals that LiteralsOfFolder gets by running
 * NonAsciiLiterals over each source in three folders. Characters then decodes such a list as UTF-8
 * into one set, reporting the texts it cannot decode.
 */
#include "tests/support/program_texts.h"

#include "platform/resource.h"

#include <dirent.h>
#include <fstream>
#include <sstream>

std::vector<std::string> NonAsciiLiterals(const std::string &s)
{
    std::vector<std::string> found;
    size_t i = 0;
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            // With no further newline this gives npos, which ends the outer loop; an unclosed
            // block comment ends it the same way.
            i = s.find('\n', i);
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i != std::string::npos)
                i += 2;
        } else if (s[i] == '\'' || s[i] == '"') {
            // Character literals are scanned too, though not kept: otherwise the quote in '"'
            // would open a string.
            const char quote = s[i];
            std::string text;
            for (i++; i < s.size() && s[i] != quote; i++) {
                // Drops the backslash and keeps the next character as it stands, so an escaped
                // quote does not end the literal and \n leaves a plain n.
                if (s[i] == '\\' && i + 1 < s.size())
                    i++;
                text += s[i];
            }
            if (i < s.size())
                i++;
            bool ascii = true;
            for (char c : text)
                ascii = ascii && (unsigned char)c < 0x80;
            if (quote == '"' && !ascii)
                found.push_back(text);
        } else {
            i++;
        }
    }
    return found;
}

static std::vector<std::string> LiteralsOfFolder(const std::string &folder)
{
    std::vector<std::string> texts;
    DIR *dir = opendir(folder.c_str());
    // A folder that cannot be opened adds no texts and raises no error.
    if (!dir)
        return texts;
    while (dirent *e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".cpp") != 0)
            continue;
        std::ifstream in(folder + "/" + name);
        std::stringstream source;
        source << in.rdbuf();
        for (const std::string &t : NonAsciiLiterals(source.str()))
            texts.push_back(t);
    }
    closedir(dir);
    return texts;
}

std::vector<std::string> ProgramTexts(const std::string &sourceDir)
{
    std::vector<std::string> texts;
    const ResourceTable &r = programResources;
    for (int i = 0; i < r.stringCount; i++)
        texts.push_back(r.strings[i].text);
    for (int i = 0; i < r.menuCount; i++)
        for (int k = 0; k < r.menus[i].count; k++)
            if (r.menus[i].items[k].text)
                texts.push_back(r.menus[i].items[k].text);
    for (int i = 0; i < r.dialogCount; i++) {
        if (r.dialogs[i].caption)
            texts.push_back(r.dialogs[i].caption);
        for (int k = 0; k < r.dialogs[i].count; k++)
            if (r.dialogs[i].items[k].text)
                texts.push_back(r.dialogs[i].items[k].text);
    }
    // Message boxes (the shell's and the dialogs' texts, the layer's button
    // labels) are not resources.
    for (const char *folder : {"shell", "dialogs", "platform"})
        for (const std::string &t : LiteralsOfFolder(sourceDir + "/" + folder))
            texts.push_back(t);
    return texts;
}

std::set<uint32_t> Characters(const std::vector<std::string> &texts, std::vector<std::string> *bad)
{
    std::set<uint32_t> chars;
    for (const std::string &text : texts) {
        for (size_t i = 0; i < text.size();) {
            const unsigned char c = text[i];
            // The lead byte's high bits give the length; 0 marks a byte that cannot start a
            // character. For C3 A9, C3 >> 5 is 6, so length is 2 and code starts as 3; A9 adds
            // 0x29, giving 0xE9.
            int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            uint32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
            for (int k = 1; k < length; k++) {
                // Past the end of the text a 0 stands in, which fails the continuation test, so a
                // cut-off character counts as bad. Setting length to 0 also ends this loop.
                const unsigned char next = i + k < text.size() ? text[i + k] : 0;
                if ((next >> 6) != 2)
                    length = 0;
                code = code << 6 | (next & 0x3F);
            }
            if (!length) {
                // Each bad text is reported once and abandoned here; characters decoded before the
                // fault stay in the set.
                bad->push_back(text);
                break;
            }
            // Control characters such as line breaks are left out.
            if (code >= 0x20 && code != 0x7F)
                chars.insert(code);
            i += length;
        }
    }
    return chars;
}
