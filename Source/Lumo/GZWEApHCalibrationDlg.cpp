/*
 * Calibrates a pH electrode amplifier from up to three reference buffers. Voltage readings stream
 * in from the interface and refresh the panel; a keep button freezes the current reading against
 * its reference pH, and once two points are kept a straight line is fitted through them. The same
 * fit feeds both the preview and the save, so what is written follows from the kept points and
 * reference fields alone. Timer and amplifier callbacks hold only a weak reference to the dialog,
 * because they may run after it is gone.
 */
#include "Lumo/GZWEApHCalibrationDlg.h"

#include "Base/GQBXFunctionTimer.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXDate.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/QBXSimpleControl.h"
#include "Lumo/ZipWireless/ZWEAInterface.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Indexed by EOutlet, so the order here must follow the enum. The names also yield the control IDs
// and are what the host compares actions with, so a changed name must change in the dialog's
// layout too.
constexpr const char* kOutletNames[GZWEApHCalibrationDlg::kOutletCount] = {
    "_calibrateBoxTitle",   "_referenceLabel",         "_correspondingLabel",     "_currentLabel",
    "_calibrationMessage",  "_saveCalibrationButton",  "_restoreFactoryButton",   "_interceptNewLabel",
    "_slopeNewLabel",       "_slopeNewValueLabel",     "_interceptNewValueLabel", "_point1RefField",
    "_point1mVLabel",       "_point1KeepButton",       "_point2RefField",         "_point2mVLabel",
    "_point2KeepButton",    "_point3RefField",         "_point3mVLabel",          "_point3KeepButton",
    "_lastCalibLabel",      "_lastEquationLabel",      "_lastSlopeLabel",         "_lastInterceptLabel",
    "_lastCalibValueLabel", "_lastEquationValueLabel", "_lastSlopeValueLabel",    "_lastInterceptValueLabel",
};

// Index n stands for the same calibration point in this array, in the two below and in m_fKept.
constexpr GZWEApHCalibrationDlg::EOutlet kRefFields[3] = {GZWEApHCalibrationDlg::kPoint1RefField,
                                                          GZWEApHCalibrationDlg::kPoint2RefField,
                                                          GZWEApHCalibrationDlg::kPoint3RefField};
constexpr GZWEApHCalibrationDlg::EOutlet kMillivoltLabels[3] = {GZWEApHCalibrationDlg::kPoint1mVLabel,
                                                                GZWEApHCalibrationDlg::kPoint2mVLabel,
                                                                GZWEApHCalibrationDlg::kPoint3mVLabel};
constexpr GZWEApHCalibrationDlg::EOutlet kKeepButtons[3] = {GZWEApHCalibrationDlg::kPoint1KeepButton,
                                                            GZWEApHCalibrationDlg::kPoint2KeepButton,
                                                            GZWEApHCalibrationDlg::kPoint3KeepButton};
constexpr double kSamplePeriodSeconds = 0.5;

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Places(double fValue, int32_t nPlaces)
{
    return GTextUtils::RealToCPPString(fValue, nPlaces, kFloatStyleFixed);
}

cppstring Millivolts(double fValue)
{
    // Rounding is for display only: 177.48 reads as 177 mV, while the fit uses the unrounded
    // reading.
    return Places(fValue, 0) + L" mV";
}
} // namespace

const char* GZWEApHCalibrationDlg::OutletName(EOutlet eOutlet)
{
    return eOutlet < kOutletCount ? kOutletNames[eOutlet] : "";
}

GZWEApHCalibrationDlg::GZWEApHCalibrationDlg(GControlHost* pDialog,
                                             std::shared_ptr<Lumo::HWInterface> pInterface)
    : m_pInterface(std::move(pInterface)), m_pAlive(std::make_shared<GZWEApHCalibrationDlg*>(this))
{
    m_pDialogController = pDialog;
    // NaN marks a point that is not kept. Zero could not serve, since 0 mV is a real reading, and
    // one to be expected near pH 7.
    m_fKept.fill(std::numeric_limits<double>::quiet_NaN());
    // Controls are made in EOutlet order, so that a control's position in the vector equals its
    // enum value.
    for (size_t n = 0; n < kOutletCount; ++n)
        m_vControls.emplace_back(
            QBXSimpleControl::MakeControl(this, ControlIDForOutlet(kOutletNames[n]),
                                          GTextUtils::ConvertUTF8StringToUTF16WideString(kOutletNames[n])));
    GUtils::AssertPreamble(m_pInterface != nullptr && m_pInterface->Type() == Lumo::kHWInterfaceTypeZWEApH,
                           __FILE__, __func__, __LINE__, L"The amplifier is in pH mode");
    InitStaticLabels();
    if (m_pInterface != nullptr)
        m_pInterface->AddClient(this);
    // Collecting starts from the timer, after the constructor has returned. If the dialog is
    // destroyed before the timer fires, the weak pointer no longer locks and the action does
    // nothing.
    const std::weak_ptr<GZWEApHCalibrationDlg*> weakSelf = m_pAlive;
    GQBXFunctionTimer::OneShot(0,
                               [weakSelf]
                               {
                                   const auto pAlive = weakSelf.lock();
                                   if (pAlive == nullptr)
                                       return;
                                   GZWEApHCalibrationDlg* pSelf = *pAlive;
                                   // Started alone, the family would stream to nobody: the period and
                                   // the notifications come with the preparation.
                                   if (pSelf->m_pInterface != nullptr)
                                   {
                                       pSelf->m_pInterface->PrepareToStartCollecting(kSamplePeriodSeconds);
                                       pSelf->m_pInterface->StartCollecting(kSamplePeriodSeconds);
                                   }
                                   pSelf->UpdateCurrentCalibrationInfo();
                               });
}

GZWEApHCalibrationDlg::~GZWEApHCalibrationDlg()
{
    // Dropped first: from here on a pending timer or amplifier callback finds the dialog gone and
    // returns without touching it.
    m_pAlive.reset();
    if (m_pInterface != nullptr)
    {
        // Unhooked before collecting stops, so that no reading or notice caused by the stop comes
        // back to a dialog being destroyed.
        m_pInterface->RemoveClient(this);
        m_pInterface->StopCollecting();
    }
    // Removed one by one from the back, which fixes the order as the reverse of creation; clearing
    // the vector would not promise an order.
    while (!m_vControls.empty())
        m_vControls.pop_back();
}

Lumo::ZWEAInterface* GZWEApHCalibrationDlg::Interface() const
{
    // Null both when there is no interface and when it is of another class, so callers test the
    // result before use.
    auto* pInterface = dynamic_cast<Lumo::ZWEAInterface*>(m_pInterface.get());
    GUtils::AssertPreamble(pInterface != nullptr, __FILE__, __func__, __LINE__, L"An electrode amplifier");
    return pInterface;
}

void GZWEApHCalibrationDlg::InitStaticLabels()
{
    cppstring sTitle = Key(L"IDSX_BLE_PHC_BOX_TITLE");
    const cppstring sToken = L"%%NAME%%";
    // The token is looked for with both percent signs on each side, as a wide literal does not
    // fold them. A title without the token is shown unchanged.
    if (const size_t nAt = sTitle.find(sToken); nAt != cppstring::npos)
        sTitle.replace(nAt, sToken.size(),
                       m_pInterface != nullptr ? m_pInterface->UserDisplayableName() : cppstring());
    Control(kCalibrateBoxTitle).SetTitle(sTitle);
    Control(kReferenceLabel).SetTitle(Key(L"IDSX_BLE_PHC_REF_PH"));
    Control(kCorrespondingLabel).SetTitle(Key(L"IDSX_BLE_PHC_CORRES_MV"));
    Control(kCurrentLabel).SetTitle(Key(L"IDSX_BLE_PHC_CURRENT_MV"));
    // This matches the starting state, in which no point is kept.
    Control(kCalibrationMessage).SetTitle(Key(L"IDSX_BLE_PHC_REQUIRES_TWO_PTS"));
    Control(kSaveCalibrationButton).SetTitle(Key(L"IDSX_SAVE_CALIBRATION"));
    Control(kInterceptNewLabel).SetTitle(Key(L"IDSX_BLE_PHC_NEW_INTERCEPT"));
    Control(kSlopeNewLabel).SetTitle(Key(L"IDSX_BLE_PHC_NEW_SLOPE"));
    // Starting values at the usual buffer pH of 4, 7 and 10. The fit reads these fields afresh
    // each time, so a changed reference counts from the next reading on.
    Control(kPoint1RefField).SetTitle(L"4.0");
    Control(kPoint2RefField).SetTitle(L"7.0");
    Control(kPoint3RefField).SetTitle(L"10.0");
    Control(kLastCalibLabel).SetTitle(Key(L"IDSX_BLE_PHC_LAST_CALIB"));
    Control(kLastEquationLabel).SetTitle(Key(L"IDSX_BLE_PHC_LAST_EQ"));
    Control(kLastSlopeLabel).SetTitle(Key(L"IDSX_BLE_PHC_LAST_SLOPE"));
    Control(kLastInterceptLabel).SetTitle(Key(L"IDSX_BLE_PHC_LAST_INTERCEPT"));
    Control(kLastEquationValueLabel).SetTitle(Key(L"IDSX_BLE_PHC_EQUATION"));
}

void GZWEApHCalibrationDlg::DidReadRawVoltage(const std::shared_ptr<Lumo::HWInterface>&, unsigned long,
                                              double fVolts, double)
{
    // The interface reports volts and everything in this dialog works in millivolts: 0.1775
    // becomes 177.5. Each reading also runs the fit again through the refresh below.
    m_fCurrentMillivolts = fVolts * 1000.0;
    UpdateNewCalibrationInfo();
}

void GZWEApHCalibrationDlg::OnKeep(size_t nPoint)
{
    // One button both keeps and clears: an empty point takes the latest reading, a kept one goes
    // back to NaN. The index is not checked here, so it must be 0, 1 or 2.
    m_fKept[nPoint] =
        std::isnan(m_fKept[nPoint]) ? m_fCurrentMillivolts : std::numeric_limits<double>::quiet_NaN();
    UpdateNewCalibrationInfo();
}

GZWEApHCalibrationDlg::ECalibrationResult GZWEApHCalibrationDlg::AttemptCalibration(double* pSlope,
                                                                                    double* pIntercept)
{
    // Fits pH as slope times millivolts plus intercept, so the kept readings are x and the
    // reference values y. Points that are not kept are skipped, and any two of the three will do.
    // With 177.5 mV kept at pH 4.0 and 0 mV at pH 7.0, the slope is -3 / 177.5, about -0.0169, and
    // the intercept is 7.
    std::vector<double> vX;
    std::vector<double> vY;
    for (size_t n = 0; n < 3; ++n)
    {
        if (std::isnan(m_fKept[n]))
            continue;
        vX.push_back(m_fKept[n]);
        vY.push_back(GDialogs::GetInterpretedRealNumber(Control(kRefFields[n]).Title(), true, true));
    }
    if (vX.size() < 2)
        return kCalibrationTooFewPoints;
    double fSlope = 0.0;
    double fIntercept = 0.0;
    GUtils::CalculateLinearFit(vX, vY, &fSlope, &fIntercept);
    // Two points with the same reading determine no line, and two with the same reference give a
    // slope of zero, which would turn every voltage into one pH. The outputs are left untouched on
    // this and the earlier return.
    if (!std::isfinite(fSlope) || !std::isfinite(fIntercept) || fSlope == 0.0)
        return kCalibrationBadValues;
    const double f = Lumo::ZWEAInterface::AdcToMillivoltsSlopeFactor;
    // The fit is in pH per millivolt, while the amplifier's slope is per ADC step; dividing by the
    // factor converts it. Both numbers then go through the amplifier's round trip, so that the
    // preview shows the values as they come out of it and not the raw fit.
    double fStepSlope = fSlope / f;
    Lumo::ZWEAInterface::RoundTripADCToPHCalibration(&fStepSlope, &fIntercept);
    // Scaled back to pH per millivolt, the unit callers show and must divide again before saving.
    // Either output may be null.
    if (pSlope != nullptr)
        *pSlope = f * fStepSlope;
    if (pIntercept != nullptr)
        *pIntercept = fIntercept;
    return kCalibrationOK;
}

void GZWEApHCalibrationDlg::UpdateNewCalibrationInfo()
{
    const cppstring sCurrent = Millivolts(m_fCurrentMillivolts);
    for (size_t n = 0; n < 3; ++n)
    {
        const bool bKept = !std::isnan(m_fKept[n]);
        // While a point is open its button shows the live reading that a press would keep; once
        // kept, the button offers to clear and the label beside it holds the frozen value.
        Control(kKeepButtons[n]).SetTitle(bKept ? Key(L"IDSX_CLEAR") : sCurrent);
        Control(kMillivoltLabels[n]).SetTitle(bKept ? Millivolts(m_fKept[n]) : cppstring());
    }
    double fSlope = 0.0;
    double fIntercept = 0.0;
    // Run on every refresh, so the save button is enabled exactly when the last fit succeeded, and
    // falls back to disabled as soon as a cleared point leaves fewer than two.
    const ECalibrationResult eResult = AttemptCalibration(&fSlope, &fIntercept);
    if (eResult == kCalibrationOK)
    {
        Control(kSlopeNewValueLabel).SetTitle(Places(fSlope, 4));
        Control(kInterceptNewValueLabel).SetTitle(Places(fIntercept, 4));
        Control(kSaveCalibrationButton).SetEnabled(true);
        Control(kCalibrationMessage).SetTitle(Key(L"IDSX_BLE_PHC_CALIBRATION_GOOD"));
        return;
    }
    Control(kSlopeNewValueLabel).SetTitle(Key(L"IDSX_NOT_APPLICABLE_ABBREV"));
    Control(kInterceptNewValueLabel).SetTitle(Key(L"IDSX_NOT_APPLICABLE_ABBREV"));
    Control(kSaveCalibrationButton).SetEnabled(false);
    Control(kCalibrationMessage)
        .SetTitle(Key(eResult == kCalibrationTooFewPoints ? L"IDSX_BLE_PHC_REQUIRES_TWO_PTS"
                                                          : L"IDSX_BLE_PHC_BAD_VALUES"));
}

void GZWEApHCalibrationDlg::UpdateCurrentCalibrationInfo()
{
    const Lumo::ZWEAInterface* pAmplifier = Interface();
    if (pAmplifier == nullptr)
        return;
    const QBXDate& date = pAmplifier->CalibrationDate();
    // A calibration date of zero seconds stands for the factory calibration: the date then reads
    // as factory, and there is nothing to restore.
    const bool bUserCalibration = date.GetSeconds() != 0.0;
    Control(kLastCalibValueLabel)
        .SetTitle(bUserCalibration ? date.OSLocaleGetDateString(kTimeFormatStyleMedium, kTimeFormatStyleShort)
                                   : Key(L"IDSX_BLE_PHC_FACTORY"));
    Control(kRestoreFactoryButton).SetEnabled(bUserCalibration);
    // The amplifier's slope is per ADC step; multiplied by the factor it is in pH per millivolt,
    // so it can be compared with the new slope above.
    Control(kLastSlopeValueLabel)
        .SetTitle(L"m = " + Places(pAmplifier->Slope() * Lumo::ZWEAInterface::AdcToMillivoltsSlopeFactor, 4));
    Control(kLastInterceptValueLabel).SetTitle(L"b = " + Places(pAmplifier->Intercept(), 4));
}

void GZWEApHCalibrationDlg::ClearKeptPoints()
{
    // Changes only the stored points; the caller must refresh the panel for the buttons and labels
    // to follow.
    m_fKept.fill(std::numeric_limits<double>::quiet_NaN());
}

void GZWEApHCalibrationDlg::OnSaveCalibration()
{
    Lumo::ZWEAInterface* pAmplifier = Interface();
    double fSlope = 0.0;
    double fIntercept = 0.0;
    // Fitted again rather than taken from the labels, which hold only four decimals, and so that a
    // reference changed since the last reading is used.
    if (pAmplifier == nullptr || AttemptCalibration(&fSlope, &fIntercept) != kCalibrationOK)
        return;
    const std::weak_ptr<GZWEApHCalibrationDlg*> weakSelf = m_pAlive;
    pAmplifier->SaveADCToPHCalibration(fSlope / Lumo::ZWEAInterface::AdcToMillivoltsSlopeFactor, fIntercept,
                                       [weakSelf](LumoResult result)
                                       {
                                           const auto pAlive = weakSelf.lock();
                                           if (pAlive == nullptr)
                                               return;
                                           GZWEApHCalibrationDlg* pSelf = *pAlive;
                                           // A refused write keeps the points, so that the user can save
                                           // again without new buffers.
                                           if (result.code == 0)
                                               pSelf->ClearKeptPoints();
                                           // Both halves are refreshed whatever the result, so the
                                           // panel shows the calibration the amplifier now reports
                                           // and the points that remain.
                                           pSelf->UpdateNewCalibrationInfo();
                                           pSelf->UpdateCurrentCalibrationInfo();
                                           // Comes last, after the panel is up to date, and
                                           // nothing of the dialog is used after it.
                                           if (result.code != 0)
                                               GUtils::MessageBox(Key(L"IDSX_BLE_PHC_SAVE_FAILED"));
                                       });
}

void GZWEApHCalibrationDlg::OnFactoryRestore()
{
    Lumo::ZWEAInterface* pAmplifier = Interface();
    if (pAmplifier == nullptr)
        return;
    const std::weak_ptr<GZWEApHCalibrationDlg*> weakSelf = m_pAlive;
    // Unlike a save, a restore leaves the kept points alone, so a new calibration can still be
    // saved from them afterwards.
    pAmplifier->RestoreFactoryCalibration(true,
                                          [weakSelf](LumoResult)
                                          {
                                              const auto pAlive = weakSelf.lock();
                                              if (pAlive == nullptr)
                                                  return;
                                              (*pAlive)->UpdateNewCalibrationInfo();
                                              (*pAlive)->UpdateCurrentCalibrationInfo();
                                          });
}

void GZWEApHCalibrationDlgHost::OnControlAction(const std::string& sOutlet)
{
    using D = GZWEApHCalibrationDlg;
    // Compares the text of the names, taken from the same table that made the controls. Actions
    // from other outlets, such as the reference fields, match nothing and are ignored.
    if (sOutlet == D::OutletName(D::kPoint1KeepButton))
        m_Dialog.OnKeep1();
    else if (sOutlet == D::OutletName(D::kPoint2KeepButton))
        m_Dialog.OnKeep2();
    else if (sOutlet == D::OutletName(D::kPoint3KeepButton))
        m_Dialog.OnKeep3();
    else if (sOutlet == D::OutletName(D::kSaveCalibrationButton))
        m_Dialog.OnSaveCalibration();
    else if (sOutlet == D::OutletName(D::kRestoreFactoryButton))
        m_Dialog.OnFactoryRestore();
}
