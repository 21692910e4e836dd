/*
 * Finds the system's sound inputs through libavdevice unless another lister has been installed.
 * Current hands out the installed lister or else a static FFmpeg one, whose ListDevices tries two
 * input formats in turn through ListSources. The installed pointer is a plain static without a
 * lock.
 */
#include "Platform/Capture/GSoundInputLister.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

extern "C"
{
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <mutex>

namespace
{
GSoundInputLister*& Installed()
{
    static GSoundInputLister* s_pLister = nullptr;
    return s_pLister;
}
} // namespace

GSoundInputLister& GSoundInputLister::Current()
{
    static GFFmpegSoundInputLister s_FFmpeg;
    GSoundInputLister* pLister = Installed();
    return pLister != nullptr ? *pLister : s_FFmpeg;
}

void GSoundInputLister::SetCurrent(GSoundInputLister* pLister)
{
    Installed() = pLister;
}

bool GFFmpegSoundInputLister::ListSources(const std::string& sInputFormat,
                                          std::vector<SSoundInputDevice>* pDevices)
{
    static std::once_flag s_Registered;
    std::call_once(s_Registered, [] { avdevice_register_all(); });
    const AVInputFormat* pFormat = av_find_input_format(sInputFormat.c_str());
    if (pFormat == nullptr)
        return false;
    AVDeviceInfoList* pList = nullptr;
    const int nListed = avdevice_list_input_sources(pFormat, nullptr, nullptr, &pList);
    // A failed listing may still have allocated a list, so it is freed on this path as well; the
    // call accepts a null list.
    if (nListed < 0 || pList == nullptr)
    {
        avdevice_free_list_devices(&pList);
        return false;
    }
    for (int i = 0; i < pList->nb_devices; ++i)
    {
        const AVDeviceInfo* pInfo = pList->devices[i];
        if (pInfo == nullptr || pInfo->device_name == nullptr)
            continue;
        const std::string sName = pInfo->device_name;
        const std::string sDescription =
            pInfo->device_description != nullptr && *pInfo->device_description != '\0'
                ? pInfo->device_description
                : sName;
        // The device name serves both as the unique ID and as the address to open; it is also the
        // display name when the description is null or empty.
        pDevices->push_back(SSoundInputDevice{sName, sDescription, sInputFormat, sName});
    }
    avdevice_free_list_devices(&pList);
    return true;
}

std::vector<SSoundInputDevice> GFFmpegSoundInputLister::ListDevices()
{
    std::vector<SSoundInputDevice> vDevices;
    // Success counts even without sources: an empty pulse list is returned as it is, and alsa is
    // not asked.
    if (ListSources("pulse", &vDevices))
        return vDevices;
    vDevices.clear();
    if (!ListSources("alsa", &vDevices))
        GUtils::Trace(L"No sound inputs: neither the pulse nor the alsa input lists its sources.");
    return vDevices;
}
