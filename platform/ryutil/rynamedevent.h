// A named event another process creates and this one only opens, resets and sets: a POSIX
// named semaphore under "/" and the event's name. Opening never creates it; resetting
// takes every count it holds; setting posts one.
#pragma once

#include <string>

class RyNamedEvent {
public:
    RyNamedEvent() = default;
    RyNamedEvent(const RyNamedEvent&) = delete;
    RyNamedEvent& operator=(const RyNamedEvent&) = delete;
    ~RyNamedEvent();

    // Opens the event of the name when it exists; 1 when it is open. A name with "/" or
    // longer than the system allows opens nothing.
    int fOpen(const char* pszName);
    int fIsOpen() const { return m_pSem != nullptr; }
    // Takes every count the event holds; 1 when open.
    int fReset();
    // Adds one count; 1 when open and posted.
    int fSet();
    void Close();

    // The semaphore name of an event name ("/" and the name); empty when it cannot be one.
    static std::string SemaphoreName(const char* pszName);

private:
    void* m_pSem = nullptr;
};
