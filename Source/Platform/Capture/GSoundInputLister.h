#pragma once

#include <string>
#include <vector>

// One sound input of the system: the name its input format opens it by (its unique ID), the description
// shown to the user, and libavdevice's input format with the address it opens.
struct SSoundInputDevice
{
    std::string m_sUniqueID;
    std::string m_sDisplayName;
    std::string m_sInputFormat;
    std::string m_sURL;

    bool operator==(const SSoundInputDevice&) const = default;
};

// Lists the sound inputs. The running system asks libavdevice's "pulse" input for its sources, else the
// "alsa" input; tests install a lister of their own. Main thread only.
class GSoundInputLister
{
public:
    virtual ~GSoundInputLister() = default;
    virtual std::vector<SSoundInputDevice> ListDevices() = 0;

    // The installed lister; FFmpeg's when none is.
    static GSoundInputLister& Current();
    // Installs a lister that stays the caller's; null brings back FFmpeg's.
    static void SetCurrent(GSoundInputLister* pLister);
};

class GFFmpegSoundInputLister : public GSoundInputLister
{
public:
    std::vector<SSoundInputDevice> ListDevices() override;
    // The sources of one input format; false when the format is missing or cannot list.
    static bool ListSources(const std::string& sInputFormat, std::vector<SSoundInputDevice>* pDevices);
};
