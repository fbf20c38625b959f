// The built executable carries its version block in the .kurenopi_version
// section, readable without running the program.
#include "tests/support/helper_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Lets objcopy write the one section as raw bytes to a temporary file and reads that back. An
// empty result stands for any failure, whether of the temporary file or of objcopy.
std::string SectionBytes(const char *binary, const char *section)
{
    char path[] = "/tmp/kurenopi-section-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return "";
    // Only the descriptor is closed; the file stays, as objcopy is given its path.
    close(fd);
    std::string bytes;
    if (RunProgram({"objcopy", "-O", "binary", std::string("--only-section=") + section, binary, path}).status == 0) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    unlink(path);
    return bytes;
}

TEST(VersionSection, ExecutableCarriesTheJapaneseVersionBlock)
{
    std::string bytes = SectionBytes(KURENOPI_BINARY, ".kurenopi_version");
    ASSERT_FALSE(bytes.empty()) << "no .kurenopi_version section in " << KURENOPI_BINARY;
    // Entries are stored as key, NUL, value, NUL. Searching with the closing NUL keeps "1, 0, 0,
    // 1" from matching a longer value such as "1, 0, 0, 10".
    auto has = [&](const std::string &key, const std::string &value) {
        return bytes.find(key + std::string(1, '\0') + value + std::string(1, '\0')) != std::string::npos;
    };
    EXPECT_TRUE(has("FileVersion", "1, 0, 0, 1"));
    EXPECT_TRUE(has("ProductVersion", "1, 0, 0, 1"));
    EXPECT_TRUE(has("Translation", "041104b0"));
    EXPECT_TRUE(has("ProductName", "くれのぴ"));
    // File and product version as numbers, 16-bit little-endian words.
    const char numbers[16] = {1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    // The explicit length is needed because the zero bytes would otherwise end the string after
    // the first one.
    EXPECT_NE(bytes.find(std::string(numbers, sizeof numbers)), std::string::npos);
}

} // namespace
