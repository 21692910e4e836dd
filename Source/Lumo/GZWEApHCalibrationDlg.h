#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Lumo/HWInterface.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QBXSimpleControl;
namespace Lumo
{
class ZWEAInterface;
}

// The electrode amplifier's pH calibration: the live millivolts are kept beside up to three buffers' pH,
// the line through the kept points is shown as it will be stored, and saving writes it to the device;
// restoring writes the factory calibration back. The dialog samples the device every 0.5 s while open.
class GZWEApHCalibrationDlg : public GXPlatformDlg, public Lumo::HWInterfaceClientProtocol
{
public:
    // The outlets, in the order of the controls.
    enum EOutlet : size_t
    {
        kCalibrateBoxTitle,
        kReferenceLabel,
        kCorrespondingLabel,
        kCurrentLabel,
        kCalibrationMessage,
        kSaveCalibrationButton,
        kRestoreFactoryButton,
        kInterceptNewLabel,
        kSlopeNewLabel,
        kSlopeNewValueLabel,
        kInterceptNewValueLabel,
        kPoint1RefField,
        kPoint1mVLabel,
        kPoint1KeepButton,
        kPoint2RefField,
        kPoint2mVLabel,
        kPoint2KeepButton,
        kPoint3RefField,
        kPoint3mVLabel,
        kPoint3KeepButton,
        kLastCalibLabel,
        kLastEquationLabel,
        kLastSlopeLabel,
        kLastInterceptLabel,
        kLastCalibValueLabel,
        kLastEquationValueLabel,
        kLastSlopeValueLabel,
        kLastInterceptValueLabel,
        kOutletCount
    };
    static const char* OutletName(EOutlet eOutlet);

    // What AttemptCalibration answers.
    enum ECalibrationResult : int
    {
        kCalibrationOK = 0,
        kCalibrationTooFewPoints = 1,
        kCalibrationBadValues = 2,
    };

    // The interface must be an electrode amplifier in pH mode.
    GZWEApHCalibrationDlg(GControlHost* pDialog, std::shared_ptr<Lumo::HWInterface> pInterface);
    ~GZWEApHCalibrationDlg() override;

    // Runs the dialog modally for the interface and returns when it is closed.
    static void InvokeDialogForInterface(std::shared_ptr<Lumo::HWInterface> pInterface);

    bool OnOK() override { return true; }
    void OnHelp() override {}
    void DidReadRawVoltage(const std::shared_ptr<Lumo::HWInterface>& pInterface, unsigned long nChannel,
                           double fVolts, double fSeconds) override;

    void OnKeep1() { OnKeep(0); }
    void OnKeep2() { OnKeep(1); }
    void OnKeep3() { OnKeep(2); }
    void OnSaveCalibration();
    void OnFactoryRestore();

    // Slope in pH per millivolt and intercept, both as the device will store them.
    ECalibrationResult AttemptCalibration(double* pSlope, double* pIntercept);
    void UpdateNewCalibrationInfo();
    void UpdateCurrentCalibrationInfo();
    // Null when the interface is not an electrode amplifier.
    Lumo::ZWEAInterface* Interface() const;

    double KeptMillivolts(size_t nPoint) const { return m_fKept[nPoint]; }
    double CurrentMillivolts() const { return m_fCurrentMillivolts; }

private:
    void InitStaticLabels();
    void OnKeep(size_t nPoint);
    QBXSimpleControl& Control(EOutlet eOutlet) { return *m_vControls[eOutlet]; }
    void ClearKeptPoints();

    std::shared_ptr<Lumo::HWInterface> m_pInterface;
    std::vector<std::unique_ptr<QBXSimpleControl>> m_vControls;
    std::array<double, 3> m_fKept;
    double m_fCurrentMillivolts = 0.0;
    // The start timer and the device's write answers reach the dialog only while it lives.
    std::shared_ptr<GZWEApHCalibrationDlg*> m_pAlive;
};

// The window's orders: the three keep buttons, save and restore reach the dialog.
class GZWEApHCalibrationDlgHost : public GModalDialogLogic
{
public:
    GZWEApHCalibrationDlgHost(GControlHost* pWindow, std::shared_ptr<Lumo::HWInterface> pInterface)
        : m_Dialog(pWindow, std::move(pInterface))
    {
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }
    GZWEApHCalibrationDlg& dialog() { return m_Dialog; }

    GZWEApHCalibrationDlg m_Dialog;
};
