#pragma once

#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A finished object that counts what it hears.
class MessageCounter : public GStdObject
{
public:
    MessageCounter() : GStdObject(kStdObjectTypeDataColumn, nullptr) { ++m_nBroadcastEnabled; }

    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        m_vHeard.emplace_back(eMessage, pData);
        return 0;
    }
    std::size_t Count(GMsg::EMessage eMessage) const
    {
        std::size_t n = 0;
        for (const auto& entry : m_vHeard)
            n += entry.first == eMessage ? 1 : 0;
        return n;
    }

    std::vector<std::pair<GMsg::EMessage, void*>> m_vHeard;
};

// Button answers of a scripted alert: the first button (yes, OK) and the second (no).
inline constexpr int kYes = 0;
inline constexpr int kNo = 1;

// Answers each alert from the script, or with its default button once the script has run out, and keeps
// its text (headline and information joined by a blank).
class StScriptedAlertRecorder
{
public:
    explicit StScriptedAlertRecorder(std::deque<int> answers = {}) : m_Answers(std::move(answers))
    {
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                cppstring sText = request.m_sMessage;
                if (!request.m_sInformation.empty())
                    sText += L" " + request.m_sInformation;
                m_vTexts.push_back(sText);
                if (m_Answers.empty())
                    return 0;
                const int nAnswer = m_Answers.front();
                m_Answers.pop_front();
                return nAnswer;
            });
    }
    ~StScriptedAlertRecorder() { GAlertResponder::SetAlertHandler(nullptr); }
    StScriptedAlertRecorder(const StScriptedAlertRecorder&) = delete;
    StScriptedAlertRecorder& operator=(const StScriptedAlertRecorder&) = delete;

    std::deque<int> m_Answers;
    std::vector<cppstring> m_vTexts;
};

// The application environment with its data world, emptied after each test, and resource texts that a
// test may override for its own length.
class DataTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pWorld = Brain()->GetRequiredAccessToDataWorld();
        ASSERT_NE(m_pWorld, nullptr);
    }

    void TearDown() override
    {
        m_pWorld->DestroyAllChildren();
        for (const auto& [sKey, nIndex] : m_SavedIndices)
        {
            if (nIndex == QBXResourceStrings::kNotFound)
                QBXResourceStrings::stringIndices.erase(sKey);
            else
                QBXResourceStrings::stringIndices[sKey] = nIndex;
        }
        m_SavedIndices.clear();
        TallyscopeTest::TearDown();
    }

    GDataSet* AddDataSet(const cppstring& sName)
    {
        auto* pSet = new GDataSet(m_pWorld);
        pSet->m_sName = sName;
        m_pWorld->InsertObject(pSet, 0, false);
        return pSet;
    }

    // A column appended to the data set (a fresh one named "Run" when none is given).
    GColumn* AddColumn(const cppstring& sName, GDataSet* pSet = nullptr)
    {
        if (pSet == nullptr)
            pSet = AddDataSet(L"Run");
        auto* pColumn = new GColumn(pSet);
        pColumn->SetName(sName, false);
        pSet->InsertObject(pColumn, 0, false);
        return pColumn;
    }

    // A calculated column over the given inputs (in the first input's data set, or a new one), fed by
    // a source the fixture owns.
    GColumn* CalculatedColumn(const cppstring& sUnits, const std::vector<GColumn*>& vInputs)
    {
        GDataSet* pSet = vInputs.empty() ? nullptr : static_cast<GDataSet*>(vInputs.front()->m_pParent);
        GColumn* pColumn = AddColumn(L"Calc", pSet);
        auto* pSource = new GCalcColumnSource(Brain());
        m_Sources.emplace_back(pSource);
        pSource->m_nOutputColumnID = pColumn->GetID();
        for (GColumn* pInput : vInputs)
            pSource->m_vInputIDs.push_back(pInput->GetID());
        pColumn->m_nDataSourceID = pSource->GetID();
        pColumn->SetUnits(sUnits);
        return pColumn;
    }

    GColumn* ColumnOf(std::initializer_list<double> values, GDataSet* pSet = nullptr)
    {
        GColumn* pColumn = AddColumn(L"Values", pSet);
        for (double fValue : values)
            pColumn->AddValueCell(fValue);
        return pColumn;
    }

    // Points the keys at new texts appended to the table, as a later strings file would; a run of texts
    // is laid out in the order given, so runs read by position see exactly these.
    void OverrideStrings(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> entries)
    {
        for (const auto& [pKey, pText] : entries)
        {
            const cppstring sKey = pKey;
            if (m_SavedIndices.count(sKey) == 0)
                m_SavedIndices[sKey] = QBXResourceStrings::GetStringIndexByKey(pKey);
            QBXResourceStrings::stringIndices[sKey] = QBXResourceStrings::stringData.size();
            QBXResourceStrings::stringData.push_back(pText);
        }
    }
    // Texts without keys, for the middle of a run.
    void AppendStrings(std::initializer_list<const wchar_t*> texts)
    {
        for (const wchar_t* pText : texts)
            QBXResourceStrings::stringData.push_back(pText);
    }

    // The labels of the recorded undo steps, oldest first.
    std::vector<cppstring> UndoLabels() const
    {
        std::vector<cppstring> vLabels;
        for (const SUndo& step : Brain()->m_UndoStack)
            vLabels.push_back(step.m_sLabel);
        return vLabels;
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }

    GDataWorld* m_pWorld = nullptr;
    std::vector<std::unique_ptr<GCalcColumnSource>> m_Sources;

private:
    std::map<cppstring, uint64_t> m_SavedIndices;
};

// Sets TZ for the life of the guard.
class StTimeZone
{
public:
    explicit StTimeZone(const char* pZone)
    {
        if (const char* pOld = std::getenv("TZ"))
            m_sOld = pOld, m_bHadOld = true;
        setenv("TZ", pZone, 1);
        tzset();
    }
    ~StTimeZone()
    {
        if (m_bHadOld)
            setenv("TZ", m_sOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    StTimeZone(const StTimeZone&) = delete;
    StTimeZone& operator=(const StTimeZone&) = delete;

private:
    std::string m_sOld;
    bool m_bHadOld = false;
};
