/*
 * Keeps the state of one firmware update row and supplies the pictures for it. Pictures come from
 * a cache by name that lives as long as the process, and the family pictures are pointers into
 * that cache. An item takes its own reference on its status image and gives it back through
 * setImage.
 */
#include "ShellDialogs/MCFirmwareUpdateItem.h"

#include "Base/GUtils.h"
#include "Objects/EStdObjectType.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <map>
#include <utility>

namespace
{
constexpr int32_t kOlderInterfaceType = kStdObjectTypeSourceRUDBenchlink;
constexpr int32_t kSpectrometerType = kStdObjectTypeSourceRUDSpectrometer;
// The first-generation handheld only; the second generation has no picture here.
constexpr int32_t kHandheldType = kStdObjectTypeSourceRUDTrekpad;

struct SFamilyPictures
{
    GdkPixbuf* m_pOlderInterface = nullptr;
    GdkPixbuf* m_pSpectrometer = nullptr;
    GdkPixbuf* m_pHandheld = nullptr;
};

SFamilyPictures& FamilyPictures()
{
    static SFamilyPictures pictures;
    return pictures;
}

void LoadFamilyPicturesOnce()
{
    static bool bLoaded = false;
    // The flag is set before loading, so a picture that fails to load stays null and is not tried
    // again.
    if (std::exchange(bLoaded, true))
        return;
    SFamilyPictures& pictures = FamilyPictures();
    pictures.m_pOlderInterface = MCFirmwareUpdateItem::NamedImage("Benchlink");
    pictures.m_pSpectrometer = MCFirmwareUpdateItem::NamedImage("sensor_oo_wave");
    pictures.m_pHandheld = MCFirmwareUpdateItem::NamedImage("Trekpad");
}
} // namespace

MCFirmwareUpdateItem::MCFirmwareUpdateItem(uint64_t nSourceID) : m_nID(nSourceID)
{
    LoadFamilyPicturesOnce();
}

MCFirmwareUpdateItem::~MCFirmwareUpdateItem()
{
    setImage(nullptr);
    m_sMessage.clear();
}

void MCFirmwareUpdateItem::setImage(GdkPixbuf* pImage)
{
    // The new image is referenced before the old one is released, so setting the image already
    // held cannot free it.
    if (pImage != nullptr)
        g_object_ref(pImage);
    if (m_pStatusImage != nullptr)
        g_object_unref(m_pStatusImage);
    m_pStatusImage = pImage;
}

GdkPixbuf* MCFirmwareUpdateItem::FamilyPicture(int32_t nObjectType)
{
    LoadFamilyPicturesOnce();
    switch (nObjectType)
    {
    case kOlderInterfaceType:
        return FamilyPictures().m_pOlderInterface;
    case kSpectrometerType:
        return FamilyPictures().m_pSpectrometer;
    case kHandheldType:
        return FamilyPictures().m_pHandheld;
    default:
        return nullptr;
    }
}

GdkPixbuf* MCFirmwareUpdateItem::NamedImage(const std::string& sName)
{
    static std::map<std::string, GdkPixbuf*> images;
    const auto it = images.find(sName);
    if (it != images.end())
        return it->second;
    // Nothing is put between the folder and "Images/", so the folder must end with its own
    // separator.
    const std::string sPath =
        QBXStringConversion::utf8StringWithCppString(GUtils::OSGetSupportFolder()) + "Images/" + sName + ".png";
    GdkPixbuf* pImage = gdk_pixbuf_new_from_file(sPath.c_str(), nullptr);
    // A failed load is stored as null too, so the file is read once per name. The map keeps the
    // reference; callers get a borrowed pointer.
    images[sName] = pImage;
    return pImage;
}
