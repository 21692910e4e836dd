// The handheld sensor-setup window's logic on its controls kept in memory: what each model shows, the
// built-in sensor switches, and what a collection locks.
#include "Handheld/ZIDITrekpadInterface.h"
#include "Handheld/GFunctionGeneratorWindow.h"
#include "Handheld/ZIDITrekpad2Source.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "Handheld/ZIDITrekpadStreamSource.h"
#include "HandheldFixture.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/Base/BaseTest.h"

#include <memory>

namespace
{
// A first-model source whose collecting state the test sets; everything else is the real source.
class BusyTrekpadOneSource : public ZIDITrekpadOneSource
{
public:
    using ZIDITrekpadOneSource::ZIDITrekpadOneSource;
    // Stands in for a running collection as the source reports it, which is what the generator
    // buttons are tested against. The lock on the sensor boxes is tested through the manager's
    // m_bCollecting instead.
    bool RUDIsCollecting() const override { return m_bBusy; }
    bool m_bBusy = false;
};

// Holds one simulated unit and one setup window at a time. The window draws on no screen: its
// controls live in a headless store, where tests read and change them, and its requests to the
// platform are collected until TakePlatformCalls hands them over.
class ZIDITrekpadInterfaceTest : public HandheldFixture
{
protected:
    void TearDown() override
    {
        // The window goes first, while the source it was made for is still there.
        m_pWindow.reset();
        HandheldFixture::TearDown();
    }
    // Plugs in a unit, adds a source of the given class and makes a window for it. The class,
    // library type and kind must belong to the same model. The window gets the source's ID, not
    // its pointer. A test that connects a second model must first reset the window and destroy the
    // sources.
    template <class TSource>
    TSource* Connect(int32_t nLibraryType, const char* pName, ETrekpadDeviceType eKind)
    {
        m_pUnit = Plug(nLibraryType, pName, eKind);
        auto* pSource = AddSource<TSource>(pName);
        Manager()->m_bUserLiveReadouts = false;
        m_pWindow = std::make_unique<ZIDITrekpadInterface>(nullptr, pSource->GetID());
        return pSource;
    }
    // Finds a control by the outlet name of its ID. If the store or the control is missing, the
    // test is marked as failed but runs on with a placeholder, so callers need no null check. The
    // placeholder is static and shared, so changes made to it stay for later misses.
    GHeadlessControl& Control(GControlID nID)
    {
        auto* pStore = dynamic_cast<GHeadlessControlStore*>(m_pWindow->OSControlHost());
        GHeadlessControl* pControl =
            pStore != nullptr ? pStore->Control(OutletNameForControlID(nID)) : nullptr;
        if (pControl == nullptr)
        {
            ADD_FAILURE() << OutletNameForControlID(nID);
            static GHeadlessControl none(EControlKind::kBox, "none");
            return none;
        }
        return *pControl;
    }
    // Looks at the control's own hidden flag only, not at whatever contains it.
    bool Shown(GControlID nID) { return !Control(nID).m_bHidden; }
    // Any state other than off counts as checked.
    bool Checked(GControlID nID) { return Control(nID).m_nState != GHeadlessControl::kStateOff; }
    // Clicking the stored control does not replace the call to the window's handler, so both are
    // done, the click first. The handler is called even if the control is disabled, which the
    // collection test relies on.
    void Click(GControlID nID, void (ZIDITrekpadInterface::*pAction)())
    {
        Control(nID).Click();
        (m_pWindow.get()->*pAction)();
    }

    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    std::unique_ptr<ZIDITrekpadInterface> m_pWindow;
};

TEST_F(ZIDITrekpadInterfaceTest, TheSmallAndStreamModelsShowNoBuiltInSensors)
{
    for (int nModel = 0; nModel < 2; ++nModel)
    {
        if (nModel == 0)
            Connect<ZIDITrekpadMiniSource>(12, "mini", kTrekpadDeviceMini);
        else
            Connect<ZIDITrekpadStreamSource>(17, "stream", kTrekpadDeviceStream);
        // The controls are brought up to date by this call; a test that changes the source or the
        // manager has to make it before looking at them.
        m_pWindow->UpdateSensorControls();
        for (GControlID nID :
             {IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE,
              IDC_SENSOR_SETUP_TREKPAD_MICROPHONE, IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_MICROPHONE})
            EXPECT_FALSE(Shown(nID)) << nModel << " " << OutletNameForControlID(nID);
        EXPECT_TRUE(Shown(IDC_TP_IDENTIFY)) << nModel;
        EXPECT_FALSE(Shown(IDC_STATIC_CH4)) << nModel;
        // The window is dropped before its source, and the sources before the next model is
        // connected, so the second round starts without leftovers from the first.
        m_pWindow.reset();
        Manager()->DestroyAllRUDSources();
    }
}

TEST_F(ZIDITrekpadInterfaceTest, AFullSizeUnitShowsItsBuiltInsAndTheFourthPortOnlyOnTheFirstModel)
{
    ZIDITrekpadOneSource* pFirst = Connect<ZIDITrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    pFirst->m_SystemVersion = GVersion(L"1.3.0.0");
    m_pWindow->UpdateSensorControls();
    EXPECT_TRUE(Shown(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE));
    EXPECT_TRUE(Shown(IDC_SENSOR_SETUP_TREKPAD_MICROPHONE));
    EXPECT_TRUE(Shown(IDC_STATIC_CH4));
    EXPECT_FALSE(Shown(IDC_TP_IDENTIFY));
    // Without the system version that carries it, the microphone is not offered.
    pFirst->m_SystemVersion = GVersion(L"1.2.0.0");
    m_pWindow->UpdateSensorControls();
    EXPECT_FALSE(Shown(IDC_SENSOR_SETUP_TREKPAD_MICROPHONE));
    EXPECT_FALSE(Shown(IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_MICROPHONE));
    m_pWindow.reset();
    // This destroys the source behind pFirst, so the pointer must not be used below.
    Manager()->DestroyAllRUDSources();

    Connect<ZIDITrekpad2Source>(14, "second", kTrekpadDeviceSecondGeneration);
    m_pWindow->UpdateSensorControls();
    EXPECT_FALSE(Shown(IDC_STATIC_CH4));
    EXPECT_TRUE(Shown(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE));
}

TEST_F(ZIDITrekpadInterfaceTest, TheTemperatureBoxPlacesAndRemovesTheBuiltInSensor)
{
    ZIDITrekpadOneSource* pSource = Connect<ZIDITrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    // Empties the channel, so that the test starts from the same point whether or not connecting
    // has placed a sensor there.
    Manager()->UserRemoveSensor(pSource->GetID(), ZIDITrekpadInterface::kTemperatureChannel);
    m_pWindow->UpdateSensorControls();
    // Fatal because the click toggles: starting from a checked box, the first click would remove
    // the sensor and every check after it would be reversed.
    ASSERT_FALSE(Checked(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE));
    EXPECT_FALSE(Control(IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE).IsEnabled());

    Click(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, &ZIDITrekpadInterface::OnBuiltInTemperature);
    // Placing has to change three things together: the sensor on the channel, the channel's
    // enabled flag in the source and the configure button. The second click must undo all three.
    EXPECT_NE(
        Manager()->GetSensorForChannelIndex(pSource->GetID(), ZIDITrekpadInterface::kTemperatureChannel),
        nullptr);
    EXPECT_TRUE(pSource->IsBuiltInChannelEnabled(ZIDITrekpadInterface::kTemperatureChannel));
    EXPECT_TRUE(Control(IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE).IsEnabled());
    // Nothing has taken the calls before this, so the list covers everything since the window was
    // made. One entry means that the views were refreshed once; a second refresh on the way would
    // fail here.
    EXPECT_EQ(m_pWindow->TakePlatformCalls(), (std::vector<std::string>{"updateSensorViews"}));

    Click(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, &ZIDITrekpadInterface::OnBuiltInTemperature);
    EXPECT_EQ(
        Manager()->GetSensorForChannelIndex(pSource->GetID(), ZIDITrekpadInterface::kTemperatureChannel),
        nullptr);
    EXPECT_FALSE(pSource->IsBuiltInChannelEnabled(ZIDITrekpadInterface::kTemperatureChannel));
    EXPECT_FALSE(Control(IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE).IsEnabled());
}

TEST_F(ZIDITrekpadInterfaceTest, AFailedPlacementLeavesTheChannelDisabled)
{
    ZIDITrekpadOneSource* pSource = Connect<ZIDITrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    Manager()->UserRemoveSensor(pSource->GetID(), ZIDITrekpadInterface::kTemperatureChannel);
    m_pWindow->UpdateSensorControls();
    // A source in trouble cannot name its built-in sensor, so nothing can be placed.
    pSource->m_bTroubleCommunicating = true;
    // Trouble is set for the click alone and cleared before the results are read, so that only the
    // placement meets it.
    Click(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, &ZIDITrekpadInterface::OnBuiltInTemperature);
    pSource->m_bTroubleCommunicating = false;
    EXPECT_EQ(
        Manager()->GetSensorForChannelIndex(pSource->GetID(), ZIDITrekpadInterface::kTemperatureChannel),
        nullptr);
    // The click asked for the sensor, but the channel must not stay enabled with no sensor on it.
    EXPECT_FALSE(pSource->IsBuiltInChannelEnabled(ZIDITrekpadInterface::kTemperatureChannel));
}

TEST_F(ZIDITrekpadInterfaceTest, DuringACollectionTheBoxesAreDisabledAndClicksChangeNothing)
{
    ZIDITrekpadOneSource* pSource = Connect<ZIDITrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    // With this version the microphone is offered, so its controls are among those the collection
    // has to lock.
    pSource->m_SystemVersion = GVersion(L"1.3.0.0");
    m_pWindow->UpdateSensorControls();
    // The sensor may already be in place after connecting. A click without this check would then
    // remove it.
    if (!Checked(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE))
        Click(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, &ZIDITrekpadInterface::OnBuiltInTemperature);
    ASSERT_NE(
        Manager()->GetSensorForChannelIndex(pSource->GetID(), ZIDITrekpadInterface::kTemperatureChannel),
        nullptr);
    // Set only after the sensor is placed, since a click during a collection changes nothing.
    Manager()->m_bCollecting = true;
    m_pWindow->UpdateSensorControls();
    for (GControlID nID :
         {IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE,
          IDC_SENSOR_SETUP_TREKPAD_MICROPHONE, IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_MICROPHONE})
        EXPECT_FALSE(Control(nID).IsEnabled()) << OutletNameForControlID(nID);
    // The box is disabled, but Click calls the handler all the same. So it is the handler itself
    // that must leave the sensor alone, not just the greyed box.
    Click(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, &ZIDITrekpadInterface::OnBuiltInTemperature);
    Manager()->m_bCollecting = false;
    EXPECT_NE(
        Manager()->GetSensorForChannelIndex(pSource->GetID(), ZIDITrekpadInterface::kTemperatureChannel),
        nullptr);
    EXPECT_TRUE(pSource->IsBuiltInChannelEnabled(ZIDITrekpadInterface::kTemperatureChannel));
}

TEST_F(ZIDITrekpadInterfaceTest, TheFirmwareButtonNeedsTheSettingExactlyYesAndAGoneSourceChangesNothing)
{
    EXPECT_TRUE(ZIDITrekpadInterface::AllowsFirmwareUpgrade(L"yes"));
    // The comparison minds upper and lower case, and an empty setting counts as a refusal.
    for (const wchar_t* pText : {L"Yes", L"YES", L"no", L""})
        EXPECT_FALSE(ZIDITrekpadInterface::AllowsFirmwareUpgrade(pText)) << pText;
    // The resources' setting is "no".
    ZIDITrekpadOneSource* pSource = Connect<ZIDITrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    m_pWindow->UpdateSensorControls();
    EXPECT_FALSE(Shown(IDC_UPDATE_FIRMWARE));
    const uint64_t nID = pSource->GetID();
    // The window outlives its source here. It holds only an ID, which no longer leads to a source,
    // as the assertion below confirms before the window is used.
    Manager()->DestroyAllRUDSources();
    ASSERT_EQ(ZIDIBrain::GetSourceByID(nID, false), nullptr);
    // Hidden on purpose as a marker. For this model an update shows the temperature box, so if the
    // box is still hidden at the end, neither call has touched the controls.
    Control(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE).m_bHidden = true;
    m_pWindow->UpdateSensorControls();
    m_pWindow->OnBuiltInTemperature();
    EXPECT_TRUE(Control(IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE).m_bHidden);
}

TEST_F(ZIDITrekpadInterfaceTest, Message351RefreshesTheViewsAndTheCatalogsAreTheFirstModelsOwn)
{
    Connect<ZIDITrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    // Discards what was recorded while the window was made, so that the next comparison sees the
    // message's effect alone.
    m_pWindow->TakePlatformCalls();
    EXPECT_EQ(m_pWindow->Message(GMsg::kUpdateSensorDisplays, nullptr), 0);
    // A window-less window is never visible: its controls are not refreshed by the controller.
    EXPECT_EQ(m_pWindow->TakePlatformCalls(), (std::vector<std::string>{"updateSensorViews"}));
    m_pWindow->OSBuildSensorCatalogs();
    const std::vector<std::string> vCalls = m_pWindow->TakePlatformCalls();
    // Fatal because the two entries are read by index below. The analog catalog must be filled
    // before the digital one.
    ASSERT_EQ(vCalls.size(), 2u);
    // The expected counts are taken from the sensor map when the test runs, so adding a sensor to
    // a list does not break it. Only the number of entries is compared, not which sensors they
    // are.
    EXPECT_EQ(vCalls[0],
              "populateAnalogCatalog:" + std::to_string(ZIDISensorMap::GetAnalogSensorList(47).size()));
    EXPECT_EQ(vCalls[1], "populateDigitalCatalog:" +
                             std::to_string(ZIDISensorMap::GetDigitalSensorList(47, true).size()));
}

TEST_F(ZIDITrekpadInterfaceTest, TheGeneratorButtonsShowOnlyWhereTheSystemCarriesTheGenerator)
{
    // Both buttons open the same generator window, so they are shown or hidden together.
    const GControlID buttons[] = {IDC_TP_INTERFACE_FGEN_BUTTON, IDC_TP_INTERFACE_PAMP_BUTTON};
    Connect<ZIDITrekpadMiniSource>(12, "mini", kTrekpadDeviceMini);
    m_pWindow->UpdateSensorControls();
    for (GControlID nID : buttons)
        EXPECT_FALSE(Shown(nID)) << OutletNameForControlID(nID);
    m_pWindow.reset();
    Manager()->DestroyAllRUDSources();

    ZIDITrekpadOneSource* pSource = Connect<ZIDITrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    const struct
    {
        const wchar_t* pVersion;
        bool bShown;
    } cases[] = {{L"1.3.9.9", false}, {L"1.4.0.0", true}, {L"2.0.0.0", true}};
    for (const auto& c : cases)
    {
        pSource->m_SystemVersion = GVersion(c.pVersion);
        for (GControlID nID : buttons)
            Control(nID).SetEnabled(false);
        m_pWindow->UpdateSensorControls();
        for (GControlID nID : buttons)
        {
            EXPECT_EQ(Shown(nID), c.bShown) << c.pVersion << " " << OutletNameForControlID(nID);
            EXPECT_TRUE(Control(nID).IsEnabled()) << c.pVersion << " " << OutletNameForControlID(nID);
        }
    }
}

TEST_F(ZIDITrekpadInterfaceTest, TheGeneratorButtonsOpenTheWindowInTheirModesButNotWhileCollecting)
{
    BusyTrekpadOneSource* pSource = Connect<BusyTrekpadOneSource>(5, "first", kTrekpadDeviceOriginal);
    pSource->m_SystemVersion = GVersion(L"1.4.0.0");
    AnswerAlerts(0);

    // No window exists yet, so this shows that a busy source keeps both buttons from making one.
    pSource->m_bBusy = true;
    m_pWindow->OnFGENButton();
    m_pWindow->OnPAMPButton();
    EXPECT_EQ(pSource->TPGetFGenWindow(false), nullptr) << "no window is made during a collection";

    pSource->m_bBusy = false;
    // The amplifier button comes first so that the window starts in that mode. The other button
    // must then switch the mode of the same window, which would not show if both calls asked for
    // the same one.
    m_pWindow->OnPAMPButton();
    GFunctionGeneratorWindow* pGenerator = pSource->TPGetFGenWindow(false);
    ASSERT_NE(pGenerator, nullptr);
    EXPECT_EQ(pGenerator->m_eMode, kFGenWindowPowerAmplifier);
    m_pWindow->OnFGENButton();
    EXPECT_EQ(pSource->TPGetFGenWindow(false), pGenerator) << "the one window is reused";
    EXPECT_EQ(pGenerator->m_eMode, kFGenWindowFunctionGenerator);

    // The window is in generator mode and this button asks for the amplifier, so an unchanged mode
    // means that the click was turned away.
    pSource->m_bBusy = true;
    m_pWindow->OnPAMPButton();
    EXPECT_EQ(pGenerator->m_eMode, kFGenWindowFunctionGenerator) << "a collection keeps the mode";

    // A mini is no full-size source: its buttons do nothing.
    m_pWindow.reset();
    // Destroys the source and with it the generator window, so pSource and pGenerator must not be
    // used from here on.
    Manager()->DestroyAllRUDSources();
    Connect<ZIDITrekpadMiniSource>(12, "mini", kTrekpadDeviceMini);
    // There is no result to compare: the test passes if both handlers return without failing on a
    // source that is not of the full-size class.
    m_pWindow->OnFGENButton();
    m_pWindow->OnPAMPButton();
}
} // namespace
