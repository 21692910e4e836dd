#pragma once

#include "Objects/GQBXTimer.h"
#include "Pages/EKeyboardEvent.h"
#include "Pages/GUIObject.h"
#include "TablesMeters/SGUIConstantDlgOptions.h"

#include <vector>

// The areas of the spin buttons; the up area's key is spelt so in stored layouts.
inline constexpr wchar_t kGXE_ConstantSpinUp[] = L"kGXE_ConstantSpinUp";
inline constexpr wchar_t kGXE_ConstantSpinDown[] = L"GXE_ConstantSpinDown";

// The parameter control: a page object that shows one of the document's math constants, by name, and
// steps its value with two spin buttons, a held button or the keys. The value, places, increment and units
// stay in the document; holding a button or repeating a key is one undo step.
class GUIConstant : public GUIObject
{
public:
    enum ESpinState : int
    {
        kSpinNone = 0,
        kSpinUp = 1,
        kSpinDown = 2,
    };
    // Spin buttons repeat at this interval while held.
    static constexpr int kSpinIntervalMs = 200;

    explicit GUIConstant(GStdObject* pParent);
    ~GUIConstant() override;

    // -- Object tree and page object.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    Size GetDefaultSize() override { return {2.5, 1.0}; }
    Size GetMinimumSize() override { return {0.8, 0.32}; }
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    bool XIsAcceptingKeyboardEvents() const override { return true; }
    bool OnXKeyboardEvent(EKeyboardEvent eEvent) override;
    cppstring GetContextualMenuString() override;
    void XMouseDown(const SXMouseState& state) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    void XDrawSelf(GXDrawingContext* pContext) override;

    // -- Options.
    static SGUIConstantDlgOptions GetDefaultSGUIConstantDlgOptions();
    SGUIConstantDlgOptions GetSGUIConstantDlgOptions() const;
    void SetSGUIConstantDlgOptions(const SGUIConstantDlgOptions& options);

    // The name line and the value line; the placeholders while the constant is missing.
    std::vector<cppstring> GetDisplayStrings() const;

    // Empty until a constant is chosen.
    cppstring m_sConstantName;
    int m_nSpinState = kSpinNone;
    // The last step key applied; none after any undo snapshot.
    EKeyboardEvent m_eLastStep = kKeyNone;
    GQBXTimer m_UpTimer;
    GQBXTimer m_DownTimer;

private:
    void InitializeElementAreas();
    // The constant shown, when the document has it and it may be changed.
    bool HasEditableConstant() const;
    // A new control shows the last constant no control of the page shows yet.
    void ChooseConstant();
};
