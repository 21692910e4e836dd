#pragma once

#include "Platform/Capture/GSoundInputLister.h"

#include <string>
#include <vector>

// Sound inputs for tests: each opens as a libavdevice "lavfi" filter graph, a live sine tone by default.
// Installed while it lives, so that no real sound device is ever listed or opened.
class GFakeSoundInputLister : public GSoundInputLister
{
public:
    static constexpr const char* kSineGraph =
        "sine=frequency=440:sample_rate=8000:samples_per_frame=400,arealtime";

    GFakeSoundInputLister() { GSoundInputLister::SetCurrent(this); }
    ~GFakeSoundInputLister() override { GSoundInputLister::SetCurrent(nullptr); }
    GFakeSoundInputLister(const GFakeSoundInputLister&) = delete;
    GFakeSoundInputLister& operator=(const GFakeSoundInputLister&) = delete;

    void Add(const std::string& sID, const std::string& sName, const std::string& sGraph = kSineGraph)
    {
        m_vDevices.push_back(SSoundInputDevice{sID, sName, "lavfi", sGraph});
    }
    std::vector<SSoundInputDevice> ListDevices() override { return m_vDevices; }

private:
    std::vector<SSoundInputDevice> m_vDevices;
};
