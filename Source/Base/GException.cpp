/*
 * Fills in an exception's source, code and detail pointer, with the source fixed by the kind of
 * argument each constructor takes.
 */
#include "Base/GException.h"

#include <new>

GException::GException() : m_nSource(kExceptionFromSystem), m_nCode(kExceptionNoCode), m_pDetail(nullptr)
{
}

GException::GException(EExceptionCode code)
    : m_nSource(kExceptionFromSystem), m_nCode(code), m_pDetail(nullptr)
{
}

// The cast also matches classes derived from std::bad_alloc, so a std::bad_array_new_length gives
// kExceptionOutOfMemory, while a std::runtime_error gives kExceptionNoCode.
GException::GException(const std::exception& e)
    : m_nSource(kExceptionFromStdException),
      m_nCode(dynamic_cast<const std::bad_alloc*>(&e) != nullptr ? kExceptionOutOfMemory : kExceptionNoCode),
      m_pDetail(nullptr)
{
}

GException::GException(void* pDetail)
    : m_nSource(kExceptionFromSystem), m_nCode(kExceptionNoCode), m_pDetail(pDetail)
{
}

// The platform value tells nothing the callers use, so it is not kept.
GException::GException(short& /*platformError*/)
    : m_nSource(kExceptionFromPlatformError), m_nCode(kExceptionNoCode), m_pDetail(nullptr)
{
}

GException::GException(const GException& other) = default;

GException::~GException() = default;
