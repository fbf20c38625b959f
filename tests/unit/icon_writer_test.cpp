// The icon table's writer as the build runs it: PNGs of the kinds an image
// editor saves come out as 0xAARRGGBB in the order given, and a file it
// cannot take fails the build without leaving a source behind.
#include <gtest/gtest.h>

#include <png.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdint.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/helper_process.h"

namespace {

struct Folder {
    std::string path;
    Folder()
    {
        char name[] = "/tmp/kurenopi-icons-XXXXXX";
        if (mkdtemp(name))
            path = name;
    }
    ~Folder()
    {
        if (!path.empty())
            RunProgram({"rm", "-rf", path});
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        if (DIR *d = opendir(path.c_str())) {
            while (dirent *e = readdir(d))
                if (e->d_name[0] != '.')
                    names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }
};

// A PNG written by libpng from `bytes` laid out as `format` says.
bool WritePng(const std::string &path, png_uint_32 format, int width, int height,
              const std::vector<unsigned char> &bytes, const std::vector<unsigned char> &colormap = {})
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.format = format;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.colormap_entries = (png_uint_32)(colormap.size() / 4);
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0,
                                   colormap.empty() ? nullptr : colormap.data()) != 0;
}

struct Entry {
    std::string id;
    int width, height;
    std::vector<uint32_t> pixels;
};

// The written source's table, each entry with the pixels of the array it names.
std::vector<Entry> ReadTable(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::vector<Entry> table;
    size_t at = s.find("iconResources[] = {");
    while (at != std::string::npos) {
        size_t open = s.find("\n    {", at);
        if (open == std::string::npos)
            break;
        size_t close = s.find('}', open);
        std::string row = s.substr(open + 6, close - open - 6); // "ID, W, H, name"
        std::vector<std::string> fields;
        std::stringstream split(row);
        for (std::string f; std::getline(split, f, ',');)
            fields.push_back(f.substr(f.find_first_not_of(' ')));
        if (fields.size() != 4)
            break;
        Entry e{fields[0], atoi(fields[1].c_str()), atoi(fields[2].c_str()), {}};
        size_t array = s.find("uint32_t " + fields[3] + "[");
        size_t end = s.find("};", array);
        for (size_t hex = s.find("0x", array); array != std::string::npos && hex < end; hex = s.find("0x", hex + 2))
            e.pixels.push_back((uint32_t)strtoul(s.c_str() + hex, nullptr, 16));
        table.push_back(e);
        at = close;
    }
    return table;
}

struct FileKind {
    const char *name;
    png_uint_32 format;
    std::vector<unsigned char> bytes;     // 2 x 2 pixels, rows top to bottom
    std::vector<unsigned char> colormap;  // RGBA entries, for a palette file
    std::vector<uint32_t> expected;
};

TEST(IconWriter, EveryKindOfPngComesOutAsArgbInTheOrderGiven)
{
    const FileKind kinds[] = {
        {"RGBA", PNG_FORMAT_RGBA,
         {0x11, 0x22, 0x33, 0x80, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x01, 0x00, 0x00, 0xFF, 0x40},
         {},
         {0x80112233, 0xFFFF0000, 0x0100FF00, 0x400000FF}},
        {"RGB", PNG_FORMAT_RGB, {0x11, 0x22, 0x33, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF}, {},
         {0xFF112233, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}},
        {"grey", PNG_FORMAT_GRAY, {0x00, 0x7F, 0xC0, 0xFF}, {},
         {0xFF000000, 0xFF7F7F7F, 0xFFC0C0C0, 0xFFFFFFFF}},
        {"grey and alpha", PNG_FORMAT_GA, {0x7F, 0x80, 0x10, 0xFF, 0xFF, 0x20, 0x00, 0xFF}, {},
         {0x807F7F7F, 0xFF101010, 0x20FFFFFF, 0xFF000000}},
        {"palette", PNG_FORMAT_RGBA_COLORMAP, {1, 0, 2, 1},
         {0x98, 0xC9, 0xF0, 0xFF, 0x46, 0x6E, 0x96, 0xFF, 0x28, 0x8C, 0x3C, 0x80},
         {0xFF466E96, 0xFF98C9F0, 0x80288C3C, 0xFF466E96}},
    };
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    // One run with every kind, under identifiers of its own, so the order
    // and the identifiers are checked too.
    std::vector<std::string> argv = {ICON_WRITER, folder.path + "/icons.cpp"};
    int n = 0;
    for (const FileKind &k : kinds) {
        std::string png = folder.path + "/" + std::to_string(n) + ".png";
        ASSERT_TRUE(WritePng(png, k.format, 2, 2, k.bytes, k.colormap)) << k.name;
        argv.insert(argv.end(), {"ICON_" + std::to_string(n++), "2", png});
    }
    ProgramRun run = RunProgram(argv, 30, true);
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<Entry> table = ReadTable(folder.path + "/icons.cpp");
    ASSERT_EQ(table.size(), sizeof kinds / sizeof kinds[0]);
    for (size_t i = 0; i < table.size(); i++) {
        SCOPED_TRACE(kinds[i].name);
        EXPECT_EQ(table[i].id, "ICON_" + std::to_string(i));
        EXPECT_EQ(table[i].width, 2);
        EXPECT_EQ(table[i].height, 2);
        EXPECT_EQ(table[i].pixels, kinds[i].expected);
    }
}

struct Refusal {
    const char *name;
    std::vector<std::string> entries; // the entry after a good one
};

// A refused entry fails the run and leaves neither the source nor a part of
// it: the build would otherwise take a half-written table as up to date.
TEST(IconWriter, RefusesWhatItCannotTakeAndWritesNothing)
{
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string good = folder.path + "/good.png", text = folder.path + "/text.png";
    ASSERT_TRUE(WritePng(good, PNG_FORMAT_RGBA, 2, 2, std::vector<unsigned char>(16, 0xFF)));
    std::ofstream(text) << "not a picture\n";
    const Refusal refusals[] = {
        {"smaller than its size", {"IDI_LARGE", "3", good}},
        {"larger than its size", {"IDI_LARGE", "1", good}},
        {"not a PNG", {"IDI_LARGE", "2", text}},
        {"no such file", {"IDI_LARGE", "2", folder.path + "/missing.png"}},
        {"an identifier that is not one", {"IDI_LARGE}; int x = {0", "2", good}},
        {"a size that is not a number", {"IDI_LARGE", "2x", good}},
        {"an entry cut short", {"IDI_LARGE", "2"}},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        std::vector<std::string> argv = {ICON_WRITER, folder.path + "/icons.cpp", "IDI_SMALL", "2", good};
        argv.insert(argv.end(), r.entries.begin(), r.entries.end());
        ProgramRun run = RunProgram(argv, 30, true);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.status, -2) << "died by a signal";
        EXPECT_FALSE(run.output.empty()) << "no word on why";
        std::vector<std::string> names = folder.Names();
        EXPECT_EQ(names.size(), 2u) << "left behind: " << ::testing::PrintToString(names);
    }
    // The same good entry alone is taken, so the refusals above are the
    // second entry's.
    ProgramRun run = RunProgram({ICON_WRITER, folder.path + "/icons.cpp", "IDI_SMALL", "2", good}, 30, true);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadTable(folder.path + "/icons.cpp").size(), 1u);
}

} // namespace
