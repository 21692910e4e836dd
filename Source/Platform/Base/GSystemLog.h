#pragma once

#include "Base/QBXTypes.h"

#include <functional>
#include <string>

// The operating system's log (syslog here). Tests may watch what reaches it.
class GSystemLog
{
public:
    GSystemLog() = delete;

    static void Write(const cppstring& sText);
    static void Write(const std::string& sUTF8);
    // printf-style; the result goes to Write.
    static void Writef(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));

    // Every written text is also handed to the observer, when one is set (null removes it).
    using Observer = std::function<void(const std::string& sUTF8)>;
    static void SetObserver(Observer observer);
};
