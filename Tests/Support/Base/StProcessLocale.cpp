/*
 * Switches the process-wide C locale for an object's lifetime, with LOCPATH set before the named
 * locale is loaded.
 */
#include "Support/Base/StProcessLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

StProcessLocale::StProcessLocale(const char* pName)
{
    const char* pPrevious = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because later setlocale calls may overwrite the storage behind the
    // returned pointer.
    m_sPrevious = pPrevious != nullptr ? pPrevious : "C";
    m_Path.emplace("LOCPATH", TALLYSCOPE_TEST_LOCALE_DIR);
    if (std::setlocale(LC_ALL, pName) == nullptr)
        ADD_FAILURE() << "the locale " << pName << " cannot be set from " << TALLYSCOPE_TEST_LOCALE_DIR
                      << " (the build makes it with localedef, from the package \"locales\")";
}

StProcessLocale::~StProcessLocale()
{
    m_Path.reset();
    std::setlocale(LC_ALL, m_sPrevious.c_str());
}

std::string StProcessLocale::OneAndAHalf()
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%g", 1.5);
    return buffer;
}
