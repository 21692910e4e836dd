/*
 * Owns one platform mutex for the object's lifetime, labelled with the given name followed by the
 * object's address in hex.
 */
#include "Base/GQBXMutex.h"

#include <sstream>

GQBXMutex::GQBXMutex(const cppstring& sName)
{
    std::wostringstream name;
    name << sName << std::hex << reinterpret_cast<uintptr_t>(this);
    m_hMutex = GQBXThread::OSCreateMutex(name.str());
}

GQBXMutex::~GQBXMutex()
{
    GQBXThread::OSDestroyMutex(&m_hMutex);
}
