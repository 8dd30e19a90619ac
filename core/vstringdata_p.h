#ifndef VSTRINGDATA_P_H
#define VSTRINGDATA_P_H

// The shared buffer behind VString and VByteArray: a header followed by capacity + 1 units (the
// extra one always holds a terminating zero after the last unit). ref == -1 marks the one shared
// empty buffer, which is never freed and always counts as shared, so writing to it detaches. A
// buffer made by fromRawData has raw set and no units of its own (capacity 0); it counts as
// shared too. Writers detach first whenever isShared() holds, so a buffer with ref == 1 is only
// ever touched by its one owner.

#include <vglobal.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

template <typename Unit> struct VStringBuffer {
    std::atomic<int> ref;
    int size;
    int capacity;
    const Unit *raw;

    // The largest unit count a buffer may hold: the allocation size must fit in an int.
    static constexpr int maxSize() { return int((INT_MAX - sizeof(VStringBuffer)) / sizeof(Unit)) - 1; }

    Unit *units() noexcept { return reinterpret_cast<Unit *>(this + 1); }
    const Unit *begin() const noexcept { return raw ? raw : reinterpret_cast<const Unit *>(this + 1); }
    bool isShared() const noexcept { return raw != nullptr || ref.load(std::memory_order_acquire) != 1; }

    // A text that cannot be held is fatal, as running out of memory is.
    [[noreturn]] static void tooLarge()
    {
        std::fputs("vcore: text too large to allocate\n", stderr);
        std::abort();
    }

    static VStringBuffer *allocate(int capacity)
    {
        if (capacity < 0 || capacity > maxSize())
            tooLarge();
        size_t bytes = sizeof(VStringBuffer) + (size_t(capacity) + 1) * sizeof(Unit);
        void *memory = std::malloc(bytes);
        if (!memory) {
            std::fputs("vcore: out of memory\n", stderr);
            std::abort();
        }
        VStringBuffer *buffer = new (memory) VStringBuffer;
        buffer->ref.store(1, std::memory_order_relaxed);
        buffer->size = 0;
        buffer->capacity = capacity;
        buffer->raw = nullptr;
        buffer->units()[0] = Unit(0);
        return buffer;
    }

    static VStringBuffer *allocateRaw(const Unit *data, int size)
    {
        VStringBuffer *buffer = allocate(0);
        buffer->raw = data;
        buffer->size = size;
        return buffer;
    }

    static VStringBuffer *sharedEmpty()
    {
        static VStringBuffer *const empty = [] {
            VStringBuffer *buffer = allocate(0);
            buffer->ref.store(-1, std::memory_order_relaxed);
            return buffer;
        }();
        return empty;
    }

    static VStringBuffer *addRef(VStringBuffer *buffer) noexcept
    {
        if (buffer && buffer->ref.load(std::memory_order_relaxed) != -1)
            buffer->ref.fetch_add(1, std::memory_order_relaxed);
        return buffer;
    }

    static void release(VStringBuffer *buffer) noexcept
    {
        if (!buffer || buffer->ref.load(std::memory_order_relaxed) == -1)
            return;
        if (buffer->ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            buffer->~VStringBuffer();
            std::free(buffer);
        }
    }

    // Capacity for at least needed units, growing geometrically so that appending stays linear.
    static int grownCapacity(int current, int needed)
    {
        if (needed > maxSize())
            tooLarge();
        long long grown = (long long)current + current / 2 + 8;
        if (grown < needed)
            grown = needed;
        if (grown > maxSize())
            grown = maxSize();
        return int(grown);
    }
};

// Number conversions shared by VString and VByteArray, on ASCII text. Parsing skips ASCII
// whitespace around the number and fails (returning false) on anything else, on an empty
// number and on overflow.
bool vParseSigned(const char *text, int length, int base, long long min, long long max, long long *result);
bool vParseUnsigned(const char *text, int length, int base, unsigned long long max,
                    unsigned long long *result);
bool vParseDouble(const char *text, int length, double *result);
// Digits into buffer (at least 72 bytes); returns the count. Bases outside 2..36 give base 10.
int vFormatSigned(long long value, int base, char *buffer);
int vFormatUnsigned(unsigned long long value, int base, char *buffer);
// Appends the digits of value to out.
void vFormatDoubleToStd(double value, char format, int precision, std::string &out);

#endif // VSTRINGDATA_P_H
