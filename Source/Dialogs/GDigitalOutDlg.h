#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>
#include <cstdint>
#include <vector>

struct SDigitalOutTrigger;
class GMBLSWBSource;
class STriggerExpression;

// The digital control unit's three output lines: each switched by one or two conditions on columns of
// the latest data set joined by an operator, at once or only while collecting. The lines may be switched
// by hand for a test; OK and Cancel turn them all off again.
class GDigitalOutDlg : public GXPlatformDlg
{
public:
    static constexpr uint64_t kLines = 3;

    ~GDigitalOutDlg() override = default;

    void Initialize(GControlHost* pDialog, SDigitalOutTrigger* pRecord);
    bool OnOK() override;
    void OnHelp() override;
    void OnCancel() override;

    void UpdateDialog();
    void OnSensors();
    void OnActivateLine(uint64_t nLine);
    void OnBooleanLine(uint64_t nLine);
    // nExpression 0 or 1.
    void OnTrigger(uint64_t nLine, uint64_t nExpression);
    void OnParamEdit(uint64_t nLine, uint64_t nExpression);
    void OnValidateEditValue(uint64_t nLine, uint64_t nExpression);
    void OnTestLine();
    void OnImmediateActivation();
    void OnCollectActivation();

    void EnablelineControls(bool bOn, uint64_t nLine);
    void EnableExp1Controls(bool bOn, uint64_t nLine);
    void EnableExp2Controls(bool bOn, uint64_t nLine);

    // The controls of one expression of one line.
    struct SExpressionIDs
    {
        GControlID m_nColumn = 0;
        GControlID m_nUnits = 0;
        GControlID m_nComparison = 0;
        GControlID m_nValue = 0;
        GControlID m_nThreshold = 0;
    };
    SExpressionIDs Expression(uint64_t nLine, uint64_t nExpression) const;

    SDigitalOutTrigger* m_pRecord = nullptr;
    std::vector<GControlID> m_vActivationGroup;
    std::array<std::vector<GControlID>, 12> m_vIDs;
    bool m_bNoColumns = false;

private:
    void InitializeDialogIDCs();
    void ResetTemporaryState();
    GMBLSWBSource* Unit() const;
    void InitializeExpression(const STriggerExpression& expression, const SExpressionIDs& ids);
    void SetExpressionValuesFromUI(STriggerExpression* pExpression, const SExpressionIDs& ids);
    void TriggerChange(const SExpressionIDs& ids);
    void ParamEditChange(const SExpressionIDs& ids);
};

class GDigitalOutDlgHost : public GModalDialogLogic
{
public:
    GDigitalOutDlgHost(GControlHost* pWindow, SDigitalOutTrigger* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GDigitalOutDlg m_Dialog;
};
