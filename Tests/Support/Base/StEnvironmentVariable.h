#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

// Gives an environment variable a value while the object lives; the old value (or its absence) comes back.
class StEnvironmentVariable
{
public:
    StEnvironmentVariable(std::string sName, const std::string& sValue) : m_sName(std::move(sName))
    {
        if (const char* pOld = std::getenv(m_sName.c_str()))
            m_sOld = pOld;
        setenv(m_sName.c_str(), sValue.c_str(), 1);
    }
    ~StEnvironmentVariable()
    {
        if (m_sOld)
            setenv(m_sName.c_str(), m_sOld->c_str(), 1);
        else
            unsetenv(m_sName.c_str());
    }
    StEnvironmentVariable(const StEnvironmentVariable&) = delete;
    StEnvironmentVariable& operator=(const StEnvironmentVariable&) = delete;

private:
    std::string m_sName;
    std::optional<std::string> m_sOld;
};
