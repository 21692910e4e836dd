#pragma once

#include "Handheld/ZIDITrekpadOneSource.h"
#include "HandheldFixture.h"

#include <memory>
#include <string>

// A first-model full-size unit plugged in, with its file system, and its source opened on it.
class FullSizeFixture : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        m_pUnit = Plug(5, "first", kTrekpadDeviceOriginal);
        m_pFiles = m_pUnit->Files();
        m_pSource = AddSource<ZIDITrekpadOneSource>("first");
        // Connecting sensors starts no live-readout worker: the tests read on their own thread.
        Manager()->m_bUserLiveReadouts = false;
        m_pFiles->ClearCommands();
    }
    // The unit's place of a folder name of the source.
    static std::string Narrow(const cppstring& s)
    {
        return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
    }
    static std::string MarkerFolder()
    {
        return Narrow(ZIDITrekpadSource::ksRootFolderName + ZIDITrekpadSource::ksSystemFolderName +
                      ZIDITrekpadSource::ksBuiltInSensors);
    }
    static std::string DeviceIDFolder()
    {
        return Narrow(ZIDITrekpadSource::ksRootFolderName + ZIDITrekpadSource::ksSystemFolderName +
                      ZIDITrekpadSource::ksDeviceID);
    }
    static std::string DataFolder()
    {
        return Narrow(ZIDITrekpadSource::ksRootFolderName + ZIDITrekpadSource::ksData) + "/";
    }
    size_t CountOf(uint8_t nCmd) const
    {
        size_t n = 0;
        for (const uint8_t nCode : m_pFiles->CommandCodes())
            n += nCode == nCmd ? 1 : 0;
        return n;
    }

    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    std::shared_ptr<GSimulatedHandheldFiles> m_pFiles;
    ZIDITrekpadOneSource* m_pSource = nullptr;
};
