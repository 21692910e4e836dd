#pragma once

#include <cstdint>
#include <string>

typedef struct _GdkPixbuf GdkPixbuf;

// One row of the firmware-update sheet: the device source being updated, its result mark (none while the
// update runs) and its progress message.
class MCFirmwareUpdateItem
{
public:
    // The family pictures are loaded once per process, with the first item.
    explicit MCFirmwareUpdateItem(uint64_t nSourceID);
    ~MCFirmwareUpdateItem();
    MCFirmwareUpdateItem(const MCFirmwareUpdateItem&) = delete;
    MCFirmwareUpdateItem& operator=(const MCFirmwareUpdateItem&) = delete;

    uint64_t theID() const { return m_nID; }
    // Referenced while it is the mark; none clears it.
    void setImage(GdkPixbuf* pImage);
    GdkPixbuf* image() const { return m_pStatusImage; }
    void setMessage(std::string sMessage) { m_sMessage = std::move(sMessage); }
    const std::string& message() const { return m_sMessage; }

    // The picture of the family of a source of the object type: the older interface, the spectrometer and
    // the first-generation handheld have one; every other type none.
    static GdkPixbuf* FamilyPicture(int32_t nObjectType);
    // An application image by name; none when it cannot be read. Kept for the process.
    static GdkPixbuf* NamedImage(const std::string& sName);

private:
    uint64_t m_nID;
    GdkPixbuf* m_pStatusImage = nullptr;
    std::string m_sMessage;
};
