#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points the user's state folder (where logs and reports go) somewhere else while it lives.
class StStateFolder
{
public:
    explicit StStateFolder(const std::string& sFolder)
    {
        if (const char* pOld = std::getenv("XDG_STATE_HOME"))
            m_sOld = pOld;
        setenv("XDG_STATE_HOME", sFolder.c_str(), 1);
    }
    ~StStateFolder()
    {
        if (m_sOld)
            setenv("XDG_STATE_HOME", m_sOld->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }

private:
    std::optional<std::string> m_sOld;
};
