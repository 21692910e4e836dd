#pragma once

#include "Collection/ZIDISource.h"

#include <string>
#include <vector>

// The mini gas chromatograph's source. Until the instrument's protocol is built it keeps what the
// acquisition manager sends it: the commands, the run's programme and the version it reports.
class ZIDIElutorSource : public ZIDISource
{
public:
    explicit ZIDIElutorSource(GStdObject* pParent = nullptr);

    // 0 with the version byte, non-zero when the instrument did not answer.
    int64_t ZIDIElutorSourceGetGCVersion(uint8_t* pVersion);
    void WriteGCCommand(const std::string& sCommand);
    void SetGCParameters(double fStartTemp, double fHoldTime, double fRampRate, double fFinalTemp,
                         double fFinalHoldTime, double fPressure, uint8_t nOption);

    // Non-negative: the version the instrument reports.
    int32_t m_nVersion = -1;
    std::vector<std::string> m_vCommands;
    std::vector<double> m_vParameters;
    uint8_t m_nOption = 0;
};
