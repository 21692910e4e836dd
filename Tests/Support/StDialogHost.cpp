/*
 * Plays modal dialogs from scripts, with headless controls in place of windows. While a host
 * lives, each logic request that GDialogResponder hands to its handler goes through Run, which
 * makes a fresh control store, lets the factory build the logic on it and performs the next
 * script's steps one by one. Controls come into being when first asked for, their kind taken from
 * the layout's radio groups, the host's own table or the outlet's name. Scripts are used up in the
 * order in which dialogs open, nested ones included, and what was shown, returned and refused is
 * kept in the host's members.
 */
#include "Support/StDialogHost.h"

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/LayoutRadioGroups.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// The codes Run gives its caller; kCancel also stands for a dialog without logic and for a script
// that runs out.
constexpr long kOK = 1;
constexpr long kCancel = 0;

bool EndsWith(const std::string& sText, const char* pEnd)
{
    const std::string sEnd = pEnd;
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return sText.size() >= sEnd.size() && sText.compare(sText.size() - sEnd.size(), sEnd.size(), sEnd) == 0;
}

// The column and remote-data dialogs' outlets whose names say nothing of their kind.
bool KindOfNamedOutlet(const std::string& sOutlet, EControlKind* pKind)
{
    // Whole names, asked before the endings in KindForOutlet: "mDatasetOptionsHide" matches no
    // ending and would otherwise become a text field.
    static const std::pair<const char*, EControlKind> vNamed[] = {
        {"mCalculatedColumnFunctions", EControlKind::kPopUpButton},
        {"mCalculatedColumnColumns", EControlKind::kPopUpButton},
        {"mCalculatedColumnConstants", EControlKind::kPopUpButton},
        {"mCalcColumnShowLivereadouts", EControlKind::kCheckBox},
        {"mCalcColumnDestDatasetName", EControlKind::kPopUpButton},
        {"mAddToAllSimilarDatasets", EControlKind::kCheckBox},
        {"mManualColumnUnitsTx", EControlKind::kLabel},
        {"mManualColumnSensorIdText", EControlKind::kLabel},
        {"mManualColumnIdentify", EControlKind::kPushButton},
        {"mManualColumnShowLivereadouts", EControlKind::kCheckBox},
        {"mManualColumnProtectData", EControlKind::kCheckBox},
        {"mManualColumnDataType", EControlKind::kPopUpButton},
        {"mManualColumnTimeOfDayFormat", EControlKind::kPopUpButton},
        {"mManualColumnTimeOfDayFormatText", EControlKind::kLabel},
        {"mManualColumnGenerateColumn", EControlKind::kCheckBox},
        {"mManualColumnGenerateType", EControlKind::kPopUpButton},
        {"mManualColumnControl1Text", EControlKind::kLabel},
        {"mManualColumnControl2Text", EControlKind::kLabel},
        {"mManualColumnControl3Text", EControlKind::kLabel},
        {"mManualColumnNumcellsTitle", EControlKind::kLabel},
        {"mManualColumnNumcells", EControlKind::kLabel},
        {"mDataSetsDataBrowser", EControlKind::kDataBrowser},
        {"mDatasetsAddToNew", EControlKind::kCheckBox},
        {"mDataSetsInstructions", EControlKind::kLabel},
        {"mFftHistColumnOptionsDecimalPlaces", EControlKind::kRadioButton},
        {"mFftHistColumnOptionsSigFigs", EControlKind::kRadioButton},
        {"mFftHistColumnOptionsForceScientific", EControlKind::kCheckBox},
        {"mDatasetOptionsCollectionTime", EControlKind::kLabel},
        {"mDatasetOptionsSourceName", EControlKind::kLabel},
        {"mDatasetOptionsHide", EControlKind::kCheckBox},
        {"mRemoteDataDetectedWarning", EControlKind::kLabel},
        {"mRemoteRetrieveYes", EControlKind::kPushButton},
        {"mRemoteRetrieveNo", EControlKind::kPushButton},
        {"mRetrieveRemoteMakeAvailableCheck", EControlKind::kCheckBox},
        {"mRetrieveRemoteDisableSensorsCheck", EControlKind::kCheckBox},
        {"mIDC_GPS_REMOTE_RETRIEVE_WAYPOINTS", EControlKind::kRadioButton},
        {"mIDC_GPS_REMOTE_RETRIEVE_ROUTES", EControlKind::kRadioButton},
        {"mIDC_GPS_REMOTE_RETRIEVE_TRACKS", EControlKind::kRadioButton},
        {"mIDC_GPS_REMOTE_RETRIEVE_SELECT_TEXT", EControlKind::kLabel},
        {"mIDC_GPS_REMOTE_RETRIEVE_SCROLL", EControlKind::kScroller},
    };
    for (const auto& [pName, eKind] : vNamed)
        if (sOutlet == pName)
        {
            *pKind = eKind;
            return true;
        }
    static const std::string sRowRadio = "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB";
    static const std::string sRowBox = "mIDC_GPS_REMOTE_RETRIEVE_ITEM";
    // The longer prefix must be tried first, since it begins with the shorter one:
    // "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB2" would otherwise be made a check box.
    if (sOutlet.rfind(sRowRadio, 0) == 0)
        *pKind = EControlKind::kRadioButton;
    else if (sOutlet.rfind(sRowBox, 0) == 0)
        *pKind = EControlKind::kCheckBox;
    else
        return false;
    return true;
}

// Goes from the most specific rule to the least: whole name, stepper, ending, prefix, and a text
// field when nothing fits.
EControlKind KindForOutlet(const std::string& sOutlet)
{
    if (EControlKind eNamed = EControlKind::kTextField; KindOfNamedOutlet(sOutlet, &eNamed))
        return eNamed;
    struct SSuffix
    {
        const char* pEnd;
        EControlKind eKind;
    };
    // The comparison is case-sensitive, hence both "Popup" and "PopUp". The first match wins, so
    // an ending that is itself the end of another belongs after it.
    static const SSuffix vSuffixes[] = {
        {"_ST", EControlKind::kLabel},          {"Label", EControlKind::kLabel},
        {"_LABEL", EControlKind::kLabel},       {"Static", EControlKind::kLabel},
        {"_INFO3", EControlKind::kLabel},       {"InfoText", EControlKind::kLabel},
        {"_CB", EControlKind::kCheckBox},       {"Checkbox", EControlKind::kCheckBox},
        {"_RB", EControlKind::kRadioButton},    {"Radio", EControlKind::kRadioButton},
        {"_COMBO", EControlKind::kPopUpButton}, {"Combo", EControlKind::kPopUpButton},
        {"Popup", EControlKind::kPopUpButton},  {"Step", EControlKind::kStepper},
        {"Picker", EControlKind::kColorWell},   {"Button", EControlKind::kPushButton},
        {"Check", EControlKind::kCheckBox},     {"PopUp", EControlKind::kPopUpButton},
        {"Scroll", EControlKind::kScroller},    {"Bt", EControlKind::kPushButton},
    };
    // A stepper row's outlet ends like a button.
    if (sOutlet.find("SpinUpDown") != std::string::npos)
        return EControlKind::kStepper;
    for (const SSuffix& suffix : vSuffixes)
        if (EndsWith(sOutlet, suffix.pEnd))
            return suffix.eKind;
    if (sOutlet.rfind("mIDC_GENERIC_INSERT_SYMBOL", 0) == 0)
        return EControlKind::kPopUpButton;
    return EControlKind::kTextField;
}

// Controls appear as the dialog names them.
class GrowingStore : public GHeadlessControlStore
{
public:
    explicit GrowingStore(std::shared_ptr<const std::map<std::string, EControlKind>> pKinds)
        : m_pKinds(std::move(pKinds))
    {
    }
    // The first request settles a control's kind; later ones get the same control with the state
    // it has by then.
    GControlPeer* ValueForKey(const std::string& sOutletName) override
    {
        if (Control(sOutletName) == nullptr)
        {
            // The layout's radios are radios whatever their names say.
            const auto it = m_pKinds->find(sOutletName);
            // The layout's groups outrank the table, and the table outranks the guess from the
            // name.
            Add(sOutletName, RadioGroupOf(sOutletName) != nullptr ? EControlKind::kRadioButton
                             : it != m_pKinds->end()              ? it->second
                                                                  : KindForOutlet(sOutletName));
        }
        return GHeadlessControlStore::ValueForKey(sOutletName);
    }

private:
    // Shared with the host, so each store it makes consults the same table.
    std::shared_ptr<const std::map<std::string, EControlKind>> m_pKinds;
};
} // namespace

// The store copies m_pKinds here, so that member has to be initialised before m_pControls.
StDialogHost::StDialogHost() : m_pControls(std::make_unique<GrowingStore>(m_pKinds))
{
    GDialogResponder::SetLogicHostHandler(
        [this](const SModalDialogRequest& request, const GDialogResponder::LogicFactory& factory) -> long
        {
            // Run sees only a raw pointer; the logic is owned here so that it lives until Run has
            // returned.
            std::unique_ptr<GModalDialogLogic> pLogic;
            const long nResult = Run(request.m_sNibName,
                                     [&](GHeadlessControlStore& controls)
                                     {
                                         pLogic = factory(&controls);
                                         return pLogic.get();
                                     });
            // Noted on closing, whereas m_vShown is noted on opening: if A opens B, the names read
            // A, B and the results B, A.
            m_vResults.push_back(nResult);
            return nResult;
        });
}

StDialogHost::~StDialogHost()
{
    // The handler holds this host's address, so it must not stay installed after the host is gone.
    GDialogResponder::SetLogicHostHandler(nullptr);
}

GHeadlessControlStore& StDialogHost::Controls()
{
    return *m_pControls;
}

GHeadlessControl& StDialogHost::Control(const std::string& sOutlet)
{
    // Asking for the key creates a missing control, so the lookup below finds one.
    m_pControls->ValueForKey(sOutlet);
    return *m_pControls->Control(sOutlet);
}

long StDialogHost::Run(const std::string& sNibName,
                       const std::function<GModalDialogLogic*(GHeadlessControlStore&)>& make)
{
    m_vShown.push_back(sNibName);
    // A dialog opened from another one plays on controls of its own; the outer one's stay for it to go on.
    std::unique_ptr<GHeadlessControlStore> pOuter = m_bRunning ? std::move(m_pControls) : nullptr;
    const bool bWasRunning = m_bRunning;
    m_bRunning = true;
    m_pControls = std::make_unique<GrowingStore>(m_pKinds);
    // The layout's radio groups keep one radio on, as the window's do.
    for (LayoutRadioGroups::SGroup& group : LayoutRadioGroups::OfLayout(sNibName))
        m_pControls->AddRadioGroup(std::move(group.m_vMembers), std::move(group.m_sOn),
                                   std::move(group.m_sNoChoice));
    // A destructor does this because Run has many ways out; each must bring the outer dialog's
    // controls back.
    struct StRestore
    {
        StDialogHost& host;
        std::unique_ptr<GHeadlessControlStore>& pOuter;
        bool bWasRunning;
        ~StRestore()
        {
            host.m_bRunning = bWasRunning;
            if (pOuter != nullptr)
            {
                // The inner store is kept, not destroyed: the inner logic is still alive at this
                // point, and its controls can be inspected later.
                host.m_vInnerControls.push_back(std::move(host.m_pControls));
                host.m_pControls = std::move(pOuter);
            }
        }
    } restore{*this, pOuter, bWasRunning};
    if (const auto it = m_LayoutTitles.find(sNibName); it != m_LayoutTitles.end())
        m_pControls->SetWindowTitle(it->second);
    GModalDialogLogic* pLogic = make(*m_pControls);
    // No script is used up in this case.
    if (pLogic == nullptr)
        return kCancel;
    std::vector<SStep> vSteps;
    if (!m_vScripts.empty())
    {
        // Taken out of the queue before any step runs, since a step may open another dialog, which
        // then takes the new front. With scripts A and B, the outer dialog plays A and the one it
        // opens plays B.
        vSteps = std::move(m_vScripts.front());
        m_vScripts.erase(m_vScripts.begin());
    }
    else
    {
        // Without a script the dialog is simply cancelled.
        vSteps.push_back(Cancel());
    }
    long nEnded = kCancel;
    for (const SStep& step : vSteps)
    {
        // The previous step may have closed the dialog; the steps left over are then dropped.
        if (pLogic->EndedByAction(&nEnded))
            return nEnded;
        switch (step.m_eKind)
        {
        case SStep::EKind::kType:
        {
            // Typing needs the focus, as it does for the user.
            GHeadlessControl& control = Control(step.m_sOutlet);
            m_pControls->MakeFirstResponder(control);
            control.m_sText = step.m_sText;
            // The caret goes behind the typed text, at 3 for "2.5", before the logic hears of the
            // change.
            const auto nEnd = static_cast<int32_t>(step.m_sText.size());
            control.SetSelectedRange(nEnd, nEnd);
            pLogic->OnControlAction(step.m_sOutlet);
            break;
        }
        case SStep::EKind::kClick:
            // The control changes first, so the logic finds the new state when it is told.
            Control(step.m_sOutlet).Click();
            pLogic->OnControlAction(step.m_sOutlet);
            break;
        case SStep::EKind::kSelect:
            Control(step.m_sOutlet).SelectItemAtIndex(step.m_nIndex);
            pLogic->OnControlAction(step.m_sOutlet);
            break;
        case SStep::EKind::kHelp:
            pLogic->OnHelpButton();
            break;
        case SStep::EKind::kCall:
            step.m_Call(*m_pControls);
            break;
        case SStep::EKind::kOK:
            if (pLogic->OnOKButton())
                return kOK;
            // The logic kept the dialog open; the script goes on with its next step.
            ++m_nRefusedOKs;
            break;
        case SStep::EKind::kCancel:
            m_pControls->HideWindow();
            pLogic->OnCancelButton();
            return kCancel;
        }
    }
    // The loop checks only before a step, so an ending caused by the last one is noticed here.
    if (pLogic->EndedByAction(&nEnded))
        return nEnded;
    // Reached, for example, when the only step is an OK that was refused. The failure does not
    // stop the test, so the dialog is cancelled to give the caller a result.
    ADD_FAILURE() << sNibName << ": the script ended with the dialog still open";
    m_pControls->HideWindow();
    pLogic->OnCancelButton();
    return kCancel;
}
