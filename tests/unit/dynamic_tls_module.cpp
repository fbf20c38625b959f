// A library with one thread-local pointer; loaded with dlopen, so that its
// block is dynamic TLS, which glibc allocates with malloc on first use.
extern "C" void **DynamicTlsSlot()
{
    static thread_local void *slot = nullptr;
    return &slot;
}
