// Holds a heap block only through a pointer in dynamic TLS, the way Mesa's
// JIT (libLLVM's thread-locals) does on the thread that draws, and exits.
// The TLS block is placed 16 bytes past a page boundary: there an older
// sanitizer runtime takes the allocator's chunk header for a glibc 2.19 TLS
// header and reads a wild range. The leak check at exit must neither crash
// nor miss the block when it is dropped.
//   dynamic_tls_probe <module> held|dropped
// Exit 0 (or the leak check's own verdict); 3 when the block could not be
// placed, 2 on bad use.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

const std::uintptr_t kPage = 4096, kGlibc219HeaderSize = 16;
void *padding[4096];

// The block a test keeps, made here so that no copy stays in main's frame.
__attribute__((noinline)) void HoldBlockIn(void **slot)
{
    *slot = std::malloc(4000);
    std::memset(*slot, 0x5a, 4000);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "held") != 0 && std::strcmp(argv[2], "dropped") != 0))
        return 2;
    void *module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 2;
    }
    auto slotOf = reinterpret_cast<void **(*)()>(dlsym(module, "DynamicTlsSlot"));
    if (!slotOf)
        return 2;
    // Chunks of the TLS block's size come one after another from this
    // thread's cache: allocate until the next one starts 16 bytes into a page.
    int n = 0;
    for (; n < 4096; ++n) {
        padding[n] = std::malloc(sizeof(void *));
        if (n > 0) {
            std::uintptr_t last = reinterpret_cast<std::uintptr_t>(padding[n]);
            std::uintptr_t step = last - reinterpret_cast<std::uintptr_t>(padding[n - 1]);
            if ((last + step) % kPage == kGlibc219HeaderSize)
                break;
        }
    }
    void **slot = slotOf(); // the first use allocates the block
    if (reinterpret_cast<std::uintptr_t>(slot) % kPage != kGlibc219HeaderSize) {
        std::fprintf(stderr, "the TLS block is at %p, not 16 bytes into a page\n", static_cast<void *>(slot));
        return 3;
    }
    HoldBlockIn(slot);
    if (std::strcmp(argv[2], "dropped") == 0)
        *slot = nullptr;
    std::fprintf(stderr, "block placed after %d chunks\n", n);
    return 0;
}
