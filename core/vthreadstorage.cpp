/*
 * Wraps one pthread key: the constructor creates it and get and set go through it. If creation
 * failed, m_valid stays false and get answers null.
 */
#include "vthreadstorage.h"

#include <pthread.h>
#include <type_traits>

static_assert(sizeof(pthread_key_t) <= sizeof(unsigned), "a thread key fits the stored field");

VThreadStorageData::VThreadStorageData(Deleter deleter) : m_key(0), m_valid(false), m_deleter(deleter)
{
    pthread_key_t key;
    if (pthread_key_create(&key, deleter) == 0) {
        m_key = unsigned(key);
        m_valid = true;
    }
}

VThreadStorageData::~VThreadStorageData()
{
    if (!m_valid)
        return;
    set(nullptr);
    // Deleting a key runs no destructors, hence the set(nullptr) before it.
    pthread_key_delete(pthread_key_t(m_key));
}

void *VThreadStorageData::get() const
{
    return m_valid ? pthread_getspecific(pthread_key_t(m_key)) : nullptr;
}

void VThreadStorageData::set(void *pointer)
{
    if (!m_valid)
        return;
    void *previous = pthread_getspecific(pthread_key_t(m_key));
    pthread_setspecific(pthread_key_t(m_key), pointer);
    if (previous && previous != pointer && m_deleter)
        m_deleter(previous);
}
