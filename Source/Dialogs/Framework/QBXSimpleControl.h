#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"

#include <vector>

class QBXSimpleControlOwner;

// A handle on one control of a control owner's window, read and set through the handle instead of by
// ID each time. This base works through the control operations by ID; QBXSimpleControlOSX, which the
// factory makes, finds the control by name on every call.
class QBXSimpleControl
{
public:
    // The owner is not owned and must outlive the handle; the caller owns the handle.
    static QBXSimpleControl* MakeControl(QBXSimpleControlOwner* pOwner, GControlID nControlID,
                                         const cppstring& sControlName);

    QBXSimpleControl(QBXSimpleControlOwner* pOwner, GControlID nControlID, const cppstring& sControlName);
    QBXSimpleControl(const QBXSimpleControl&) = delete;
    QBXSimpleControl& operator=(const QBXSimpleControl&) = delete;

    virtual cppstring Title();
    virtual void SetTitle(const cppstring& sTitle);
    virtual bool Enabled();
    virtual void SetEnabled(bool bEnabled);
    virtual void Show(bool bShow);
    virtual bool BoolValue();
    virtual void SetBoolValue(bool bValue);
    virtual int Value();
    virtual void SetValue(int nValue);
    virtual bool Editable();
    virtual void SetEditable(bool bEditable);
    virtual void SetSelectionStrings(const std::vector<cppstring>& vTexts);
    virtual long SelectionIndex();
    virtual void SetSelectionIndex(unsigned long nIndex);
    virtual ~QBXSimpleControl() = default;

    // -- Fields, in order.
    GControlID m_nControlID;
    cppstring m_sControlName;
    QBXSimpleControlOwner* m_pOwner;
};

// The handle that finds its control by name on the owner's window; a name that matches no control is
// not logged, and the handle then answers its defaults.
class QBXSimpleControlOSX : public QBXSimpleControl
{
public:
    QBXSimpleControlOSX(QBXSimpleControlOwner* pOwner, GControlID nControlID, const cppstring& sControlName);

    cppstring Title() override;
    void SetTitle(const cppstring& sTitle) override;
    bool Enabled() override;
    void SetEnabled(bool bEnabled) override;
    void Show(bool bShow) override;
    bool BoolValue() override;
    void SetBoolValue(bool bValue) override;
    int Value() override;
    void SetValue(int nValue) override;
    bool Editable() override;
    void SetEditable(bool bEditable) override;
    void SetSelectionStrings(const std::vector<cppstring>& vTexts) override;
    long SelectionIndex() override;
    void SetSelectionIndex(unsigned long nIndex) override;
};
