#ifndef VTHREADSTORAGE_H
#define VTHREADSTORAGE_H

// One pointer per thread. Each thread sees only the pointer it set; when the thread ends, its
// pointer is deleted. Setting a new pointer deletes the previous one of that thread. Destroying the
// storage deletes the calling thread's pointer; pointers still held by other running threads are
// then no longer reachable and are left alone.

#include <vglobal.h>

class V_CORE_EXPORT VThreadStorageData {
public:
    typedef void (*Deleter)(void *);
    explicit VThreadStorageData(Deleter deleter);
    ~VThreadStorageData();
    VThreadStorageData(const VThreadStorageData &) = delete;
    VThreadStorageData &operator=(const VThreadStorageData &) = delete;

    void *get() const;
    // Stores `pointer` for this thread and deletes the previous one when it differs.
    void set(void *pointer);

private:
    unsigned m_key;
    bool m_valid;
    Deleter m_deleter;
};

template <typename T> class VThreadStorage;

template <typename T> class VThreadStorage<T *> {
public:
    VThreadStorage() : m_data(&deleteData) {}

    bool hasLocalData() const { return m_data.get() != nullptr; }
    T *localData() const { return static_cast<T *>(m_data.get()); }
    void setLocalData(T *pointer) { m_data.set(pointer); }

private:
    static void deleteData(void *pointer) { delete static_cast<T *>(pointer); }
    VThreadStorageData m_data;
};

#endif // VTHREADSTORAGE_H
