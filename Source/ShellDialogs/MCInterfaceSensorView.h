#pragma once

#include "Base/QBXTypes.h"
#include "ShellDialogs/MCInterfaceSensorMenus.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _cairo cairo_t;

// The view of one channel of a sensor-setup window, built into the layout's container for it: the sensor
// pop-up (a menu button showing the 32 x 32 picture; its menu's first row is the title item), the sensor's
// name and its live readout, and a drop target for sensors dragged from a catalogue. It keeps no sensor:
// every use looks the channel's sensor up again.
class MCInterfaceSensorView
{
public:
    static constexpr const char* kAnalogDragType = "QBXAnalogCatalogItemType";
    static constexpr const char* kDigitalDragType = "QBXDigitalCatalogItemType";
    static constexpr int kPictureSize = 32;

    // A new menu for a channel's choose-sensor entry, or null.
    using MenuProvider = std::function<GtkWidget*(int32_t nChannel)>;

    // The container stays the layout's; the view fills it and lives no longer than it.
    explicit MCInterfaceSensorView(GtkWidget* pContainer);
    ~MCInterfaceSensorView();
    MCInterfaceSensorView(const MCInterfaceSensorView&) = delete;
    MCInterfaceSensorView& operator=(const MCInterfaceSensorView&) = delete;

    uint64_t sourceID() const { return m_nSourceID; }
    void setSourceID(uint64_t nSourceID) { m_nSourceID = nSourceID; }
    int32_t channel() const { return m_nChannel; }
    void setChannel(int32_t nChannel) { m_nChannel = nChannel; }
    bool isDragTarget() const { return m_bIsDragTarget; }
    void setIsDragTarget(bool bIsDragTarget) { m_bIsDragTarget = bIsDragTarget; }
    int32_t interfaceType() const { return m_nInterfaceType; }
    void setInterfaceType(int32_t nType) { m_nInterfaceType = nType; }
    // The pop-up's tag, sent with its will-pop-up notice.
    void setPopupTag(int32_t nTag) { m_nPopupTag = nTag; }
    int32_t popupTag() const { return m_nPopupTag; }

    GtkWidget* widget() const { return m_pContainer; }
    GtkWidget* sensorPopupButton() const { return m_pPopup; }
    GtkWidget* sensorNameText() const { return m_pName; }
    GtkWidget* sensorLiveReadoutText() const { return m_pReadout; }
    // The pop-up's menu; its first item is the title item.
    GtkWidget* sensorMenu() const { return m_pMenu; }

    // Takes drops of that one type only, from this program.
    void setDragType(const std::string& sType);
    const std::string& supportedDragType() const { return m_sDragType; }

    void updateSensorContent(uint64_t nSourceID, const MenuProvider& provider);
    void setEmptySensorContentWithProvider(const MenuProvider& provider);
    void updateLiveReadout();
    // A picture in place of the sensor's (the spectrometer's window).
    void setPicture(const std::string& sImageName);
    bool hasSensor() const { return m_bHasSensor; }
    const std::string& pictureName() const { return m_sPicture; }

    // The item's state against the channel's menu built again; items of other menus are enabled.
    bool validateMenuItem(GtkWidget* pItem);
    // Performs the chosen entry of the channel's menu.
    void handleChannelButtonPopup(const cppstring& sTitle);

    // -- Drop target.
    void draggingEntered();
    void draggingExited();
    // True when the drop was taken; a refused drop leaves the highlight to the drag's leaving.
    bool performDragOperation(const std::optional<cppstring>& sDragged);
    bool highlightedForDrag() const { return m_bHighlightedForDrag; }
    // --

    // Draws the highlight, when on, around the view's bounds.
    void drawHighlight(cairo_t* pContext, int nWidth, int nHeight) const;

    // A menu of nested sensor items; a chosen sensor calls the action with its ID name.
    static GtkWidget* BuildNestedMenu(const std::vector<MCInterfaceSensorMenus::SNestedItem>& vItems,
                                      const std::function<void(const cppstring&)>& action);
    // The application image at 32 x 32 points, new; null when there is none.
    static GdkPixbuf* LoadPicture(const std::string& sImageName, int nSize = kPictureSize);
    // The rounded-rectangle path appended to the context.
    static void AppendRoundedRect(cairo_t* pContext, double x, double y, double w, double h, float fRadius);

private:
    void RebuildMenu(const MCInterfaceSensorMenus::SChannelMenu& menu, const MenuProvider& provider);
    void ClearMenu();

    GtkWidget* m_pContainer;
    GtkWidget* m_pPopup = nullptr;
    GtkWidget* m_pImage = nullptr;
    GtkWidget* m_pMenu = nullptr;
    GtkWidget* m_pName = nullptr;
    GtkWidget* m_pReadout = nullptr;
    uint64_t m_nSourceID = 0;
    int32_t m_nChannel = 0;
    bool m_bIsDragTarget = true;
    bool m_bHighlightedForDrag = false;
    bool m_bHasSensor = false;
    int32_t m_nInterfaceType = 0;
    int32_t m_nPopupTag = 0;
    std::string m_sDragType;
    std::string m_sPicture;
    unsigned long m_nDrawHandler = 0;
};
