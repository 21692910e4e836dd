#pragma once

#include <exception>
#include <new>

enum EExceptionCode : int
{
    kExceptionNoCode = 0,
    kExceptionOutOfMemory = 3
};

// Where a GException came from.
enum EExceptionSource : int
{
    kExceptionFromSystem = 0,
    kExceptionFromStdException = 1,
    kExceptionFromPlatformError = 3
};

class GException
{
public:
    GException();
    explicit GException(EExceptionCode code);
    explicit GException(const std::exception& e);
    explicit GException(void* pDetail);
    explicit GException(short& platformError);
    GException(const GException& other);
    GException& operator=(const GException& other) = default;
    virtual ~GException();

    // The platform's report of running out of memory; on this platform only a trace.
    static void OSHandleBadAllocObject(const std::bad_alloc& e);

    EExceptionSource GetSource() const { return m_nSource; }
    EExceptionCode GetCode() const { return m_nCode; }
    void* GetDetail() const { return m_pDetail; }

private:
    EExceptionSource m_nSource;
    EExceptionCode m_nCode;
    void* m_pDetail; // not owned
};
