#pragma once

#include <locale.h>

// While it lives, the C library's number conversions on the calling thread (printf and scanf with their
// kin, and what calls them) use the classic form, "." as decimal point and no grouping, whatever locale
// the process was given; characters and messages keep the thread's locale. Numbers in files, logs,
// replies and on the wire never depend on the desktop's language.
class StClassicNumbers
{
public:
    StClassicNumbers();
    ~StClassicNumbers();
    StClassicNumbers(const StClassicNumbers&) = delete;
    StClassicNumbers& operator=(const StClassicNumbers&) = delete;

private:
    locale_t m_Classic = static_cast<locale_t>(nullptr);
    locale_t m_Previous = static_cast<locale_t>(nullptr);
};
