#include "Instruments/Balance/ZIDIOhausScoutProSource.h"

#include "Base/QBXResourceStrings.h"

ZIDIOhausScoutProSource::ZIDIOhausScoutProSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDOhausScoutPro, pParent)
{
}

int64_t ZIDIOhausScoutProSource::GetReadTimeout()
{
    return static_cast<int64_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OHAUS_READ_TIMEOUT_MS", 1000));
}

std::vector<cppstring> ZIDIOhausScoutProSource::GetUnusedPorts()
{
    return {};
}
