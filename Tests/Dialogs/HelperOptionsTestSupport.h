/*
 * Supplies what tests of the helper option dialogs share on headless controls. StHelperOutletKinds
 * declares the control kinds on a dialog host, and Ctl fetches a control from a store by outlet
 * name. Two scoped classes change static state for a test, one resource string or the colour
 * picker's answer, and undo that in their destructors, so they belong on the stack around the
 * steps that need them.
 */
#pragma once

// The helper option dialogs played on headless controls: the kinds of the outlets whose names tell none,
// and the appearance dialog that several of them open.
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "GraphOptionsTestSupport.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StDialogHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// All its work is in the constructor. It holds no state and has no destructor to take the kinds
// back, so they stay with the host after the object is gone.
class StHelperOutletKinds
{
public:
    explicit StHelperOutletKinds(StDialogHost& host)
    {
        for (const char* p :
             {"mAppearanceFont", "mAppearanceSize", "mAppearanceColorComboBack",
              "mCurvefitDisplayedPrecision", "mLinearfitDisplayedPrecision", "mIntegralDisplayedPrecision",
              "mPhotodistanceDisplayedPrecision", "mStatsDisplayedPrecision", "mExamineOptionsFont",
              "mExamineOptionsSize", "mLegendOptionsFont", "mLegendOptionsSize", "mInterpcalcCurveFit"})
            host.SetKind(p, EControlKind::kPopUpButton);
        for (const char* p :
             {"mAppearanceBold", "mAppearanceItalic", "mAppearanceUnderline", "mCurvefitShowObject",
              "mCurvefitUncertainty", "mCurvefitUseEntireRange", "mLinearfitShowObject",
              "mLinearfitShowUncertainty", "mLinearfitUseEntireRange", "mIntegralShowObject",
              "mIntegralUseEntireRange", "mStatsShowObject", "mStatsUseEntireRange"})
            host.SetKind(p, EControlKind::kCheckBox);
        for (const char* p :
             {"mCurvefitDecimalPlaces", "mCurvefitSigFigs", "mLinearfitDecimalPlaces", "mLinearfitSigFigs",
              "mIntegralDecimalPlaces", "mIntegralSigFigs", "mPhotodistanceDecimalPlaces",
              "mPhotodistanceSigFigs", "mStatsDecimalPlaces", "mStatsSigFigs"})
            host.SetKind(p, EControlKind::kRadioButton);
        host.SetKind("mAppearanceColorPickerBack", EControlKind::kColorWell);
        for (const char* p : {"mInterpcalcColumnNameY", "mInterpcalcColumnUnitsY", "mInterpcalcColumnNameX",
                              "mInterpcalcColumnUnitsX"})
            host.SetKind(p, EControlKind::kLabel);
    }
};

// The control of the outlet in the store at that moment, made when the dialog never named it.
inline GHeadlessControl& Ctl(GHeadlessControlStore& s, const std::string& sOutlet)
{
    // Called for its effect and not its result: it makes the control if need be, so that the
    // pointer dereferenced next is there.
    s.ValueForKey(sOutlet);
    return *s.Control(sOutlet);
}

inline cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A font the system has, and another one.
inline std::vector<cppstring> SystemFonts()
{
    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    return vFonts;
}

// One resource string replaced while it lives.
class StResourceString
{
public:
    // Leaves the old text in place and redirects the key: the new text is appended to stringData
    // and the key's index is pointed at it.
    StResourceString(const cppstring& sKey, const cppstring& sValue) : m_sKey(sKey)
    {
        // The table is read on first use.
        QBXResourceStrings::StringValueForKey(sKey.c_str());
        // Remembers whether the key existed and where it pointed, because the destructor has to
        // tell an overridden key from an added one.
        const auto it = QBXResourceStrings::stringIndices.find(sKey);
        m_bHad = it != QBXResourceStrings::stringIndices.end();
        if (m_bHad)
            m_nIndex = it->second;
        // The size is read before the push, so it is the position the new text is about to take:
        // with 500 strings stored, the key gets index 500 and the text lands there.
        QBXResourceStrings::stringIndices[sKey] = QBXResourceStrings::stringData.size();
        QBXResourceStrings::stringData.push_back(sValue);
    }
    // Restores the old index, or erases a key that was not there before. The appended text stays
    // in stringData, since removing entries could shift the positions other keys rely on. Two
    // objects for one key must be destroyed in reverse order, as scopes do, or the earlier index
    // is not the one left behind.
    ~StResourceString()
    {
        if (m_bHad)
            QBXResourceStrings::stringIndices[m_sKey] = m_nIndex;
        else
            QBXResourceStrings::stringIndices.erase(m_sKey);
    }
    StResourceString(const StResourceString&) = delete;
    StResourceString& operator=(const StResourceString&) = delete;

private:
    cppstring m_sKey;
    bool m_bHad = false;
    // Has a meaning only while m_bHad is true.
    uint64_t m_nIndex = 0;
};

// Answers the colour picker with a colour while it lives.
class StColorPickerAnswer
{
public:
    explicit StColorPickerAnswer(const SColor& color)
    {
        // The handler keeps its own copy of the colour, so the constructor's argument may be a
        // temporary.
        GDialogResponder::SetColorPickerHandler(
            [color](SColor* pColor)
            {
                *pColor = color;
                return true;
            });
    }
    // Leaves no handler installed, whatever was there before, so these objects must not be nested.
    ~StColorPickerAnswer() { GDialogResponder::SetColorPickerHandler(nullptr); }
    StColorPickerAnswer(const StColorPickerAnswer&) = delete;
    StColorPickerAnswer& operator=(const StColorPickerAnswer&) = delete;
};
