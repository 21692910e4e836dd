#pragma once

#include "Collection/ZIDISource.h"

#include <cstdint>
#include <limits>
#include <vector>

// The older interface's source. So far what the collection settings ask of it: its enhanced-timing flag.
class ZIDIBenchlinkSource : public ZIDISource
{
public:
    explicit ZIDIBenchlinkSource(GStdObject* pParent);

    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    // The free serial ports (not a balance's), then the attached USB units that no source uses (with the
    // display flag, the entry text).
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);

    bool m_bEnhancedTiming = false;

    // The interface's last status reply, value by value (a full one has 17); NaN past its end.
    double GetLastStatusValue(uint64_t nIndex) const
    {
        return nIndex < m_vLastStatus.size() ? m_vLastStatus[nIndex]
                                             : std::numeric_limits<double>::quiet_NaN();
    }
    std::vector<double> m_vLastStatus;
};
