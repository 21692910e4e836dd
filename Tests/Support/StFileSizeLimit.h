#pragma once

#include <csignal>
#include <sys/resource.h>

// The file size limit of the process while it lives: a write past it fails as on a full disk (the signal
// such a write raises is ignored, so the write itself reports the failure).
class StFileSizeLimit
{
public:
    explicit StFileSizeLimit(rlim_t nBytes)
    {
        m_pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_Old);
        rlimit limit = m_Old;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~StFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_pOldHandler);
    }
    StFileSizeLimit(const StFileSizeLimit&) = delete;
    StFileSizeLimit& operator=(const StFileSizeLimit&) = delete;

private:
    rlimit m_Old{};
    void (*m_pOldHandler)(int) = nullptr;
};
