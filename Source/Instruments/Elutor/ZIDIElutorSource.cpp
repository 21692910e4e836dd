#include "Instruments/Elutor/ZIDIElutorSource.h"

ZIDIElutorSource::ZIDIElutorSource(GStdObject* pParent) : ZIDISource(kStdObjectTypeSourceRUDElutor, pParent)
{
}

int64_t ZIDIElutorSource::ZIDIElutorSourceGetGCVersion(uint8_t* pVersion)
{
    if (m_nVersion < 0 || pVersion == nullptr)
        return -1;
    *pVersion = static_cast<uint8_t>(m_nVersion);
    return 0;
}

void ZIDIElutorSource::WriteGCCommand(const std::string& sCommand)
{
    m_vCommands.push_back(sCommand);
}

void ZIDIElutorSource::SetGCParameters(double fStartTemp, double fHoldTime, double fRampRate,
                                       double fFinalTemp, double fFinalHoldTime, double fPressure,
                                       uint8_t nOption)
{
    m_vParameters = {fStartTemp, fHoldTime, fRampRate, fFinalTemp, fFinalHoldTime, fPressure};
    m_nOption = nOption;
}
