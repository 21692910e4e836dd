#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ZipIOSimulatedUnit;

// A kind of unit of the one-channel family that the program simulates for a user without hardware, by a
// short name of ours: the temperature probe, the interface with a voltage probe in its socket, the motion
// detector. Each unit identifies as its kind with its sensor and measures a slow sine with a little noise
// around a plausible reading, made raw through the unit's own front end.
class ZipIOSimulatedKind
{
public:
    // The raw measurement at a time of the unit's clock (seconds); the measurement's number seeds its noise.
    using RawSignal = int32_t (*)(double fSeconds, uint64_t nSample);

    ZipIOSimulatedKind(const char* pName, uint32_t nProductID, int32_t nAutoID, RawSignal pfRaw);

    // Every kind, in the order their names are listed.
    static const std::vector<ZipIOSimulatedKind>& All();
    // The kind of the name in any case; null for none.
    static const ZipIOSimulatedKind* Find(std::string_view sName);
    // The names, separated by a comma and a blank.
    static std::string KnownNames();
    // The kinds a list names, in order, the names separated by commas or blanks; names of no kind go to
    // the unknown ones.
    static std::vector<const ZipIOSimulatedKind*> ParseNames(std::string_view sList,
                                                             std::vector<std::string>* pvUnknown);

    const std::string& Name() const { return m_sName; }
    uint32_t ProductID() const { return m_nProductID; }
    int32_t Raw(double fSeconds, uint64_t nSample) const { return m_pfRaw(fSeconds, nSample); }
    // A unit of the kind on the system's event clock, with its identity and signal.
    std::shared_ptr<ZipIOSimulatedUnit> MakeUnit() const;

private:
    std::string m_sName;
    uint32_t m_nProductID;
    // What the interface reports for the sensor in its socket; the other units carry fixed sensors.
    int32_t m_nAutoID;
    RawSignal m_pfRaw;
};
