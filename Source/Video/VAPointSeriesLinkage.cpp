/*
 * Keeps a mass-weighted mean of several point series as calculated columns. The linkage holds
 * column IDs, not pointers, and looks them up at each use, so a column deleted elsewhere shows up
 * as null. UpdateOrCreateResultSeries drives the work: ValidateRefs drops what is gone, BuildEq
 * writes the formulas, the two position and two derivative columns are made or refreshed, and
 * UpdateResultColumnNames names them last. The four result columns are kept or deleted as a set.
 * The document functions at the end store the same IDs, names, type and masses as tagged text.
 */
#include "Video/VAPointSeriesLinkage.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Video/GVideoAnalysis.h"

#include <algorithm>
#include <sstream>

namespace
{
constexpr const char* kSource = "Source/VAPointSeriesLinkage";
// Compared with the text in documents as well as written to them, so it is not a translatable
// string: a changed text would make existing linkages read back as the other type.
const cppstring ksCenterOfMass{L"Center of Mass"};
// A document names every linkage type other than the centre of mass by this text; files hold it as it is.
const cppstring ksOtherTypeText{L"Not Implemented"};

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// ID 0 stands for no column. Null also comes back when there is no data world yet, so callers need
// only the one test.
GColumn* ColumnOf(uint64_t nID)
{
    GDataWorld* pWorld = DataWorld();
    return pWorld != nullptr && nID != 0 ? pWorld->GetColumn(nID) : nullptr;
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// As a wide string stream writes it by default: six significant digits, printf's %g, in the classic
// locale whatever the user's decimal separator.
cppstring Mass(double f)
{
    // The text ends up in a column equation, so 0.1234567 becomes 0.123457 and 1234567 becomes
    // 1.23457e+06. The locale has to be set before the number is written.
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << f;
    return cppstring(out.str());
}

// Reads two IDs separated by a blank. Each target is written only if its number was read: "12 13"
// sets both, "12" leaves the second as it was, and a text that starts with no number leaves both.
// The locals are needed because a failed extraction may still store a value.
void ReadPair(const cppstring& sText, uint64_t* pFirst, uint64_t* pSecond)
{
    std::wistringstream in(sText);
    uint64_t a = 0;
    uint64_t b = 0;
    if (in >> a)
        *pFirst = a;
    if (in >> b)
        *pSecond = b;
}
} // namespace

// Appends without looking for the pair first; a caller that must not enter a series twice asks
// ContainsInputSeries.
void VAPointSeriesLinkage::AddInputSeries(const StdIDXYPair& pair, const std::vector<double>& vCoefficients)
{
    m_vInputs.push_back(InputPointSeries{pair, vCoefficients});
}

// The mass is kept as the first and only coefficient, which is where BuildEq looks for it.
void VAPointSeriesLinkage::AddInputSeries(const StdIDXYPair& pair, double fMass)
{
    AddInputSeries(pair, std::vector<double>{fMass});
}

// Stops at the first input with the same pair. On a miss the caller's coefficients are left
// untouched.
bool VAPointSeriesLinkage::ContainsInputSeries(const StdIDXYPair& pair,
                                               std::vector<double>* pCoefficients) const
{
    for (const InputPointSeries& input : m_vInputs)
    {
        if (input.m_Pair == pair)
        {
            if (pCoefficients != nullptr)
                *pCoefficients = input.m_vCoefficients;
            return true;
        }
    }
    return false;
}

// Each stored ID is compared once, so a field just given the new ID is not changed again in the
// same call. Inputs and results are both covered; a field left out here would go on naming the old
// column.
void VAPointSeriesLinkage::RenumberID(uint64_t nOldID, uint64_t nNewID)
{
    auto renumber = [&](uint64_t& n)
    {
        if (n == nOldID)
            n = nNewID;
    };
    for (InputPointSeries& input : m_vInputs)
    {
        renumber(input.m_Pair.m_nXColumnID);
        renumber(input.m_Pair.m_nYColumnID);
    }
    renumber(m_nResultXColumnID);
    renumber(m_nResultYColumnID);
    renumber(m_nResultDerivativeXColumnID);
    renumber(m_nResultDerivativeYColumnID);
}

// More than a query: the validation may drop inputs and delete the result columns. A mean needs at
// least two inputs that still exist.
bool VAPointSeriesLinkage::IsValid()
{
    ValidateRefs();
    return m_vInputs.size() >= 2;
}

// Brings the linkage in line with the columns that still exist. The ownership test has to come
// first, because the deletion at the end goes by ID alone. Afterwards either all four results
// exist or all four IDs are 0.
void VAPointSeriesLinkage::ValidateRefs()
{
    // Another data set's columns, or the analysis' own, are never this linkage's to rewrite or delete.
    if (!HasOwnResults())
    {
        TraceForeignResults();
        m_vInputs.clear();
        m_nResultXColumnID = m_nResultYColumnID = m_nResultDerivativeXColumnID =
            m_nResultDerivativeYColumnID = 0;
        return;
    }
    // An input needs both its columns; losing x or y drops the whole entry and its mass with it.
    std::erase_if(m_vInputs,
                  [](const InputPointSeries& input) {
                      return ColumnOf(input.m_Pair.m_nXColumnID) == nullptr ||
                             ColumnOf(input.m_Pair.m_nYColumnID) == nullptr;
                  });
    const bool bResults = ResultXColumn() != nullptr && ResultYColumn() != nullptr &&
                          ResultDerivativeXColumn() != nullptr && ResultDerivativeYColumn() != nullptr;
    // One missing result is enough to delete the other three, so a later update builds the full
    // set again instead of mending part of it. The same happens when fewer than two inputs are
    // left.
    if (m_vInputs.size() < 2 || !bResults)
        DeleteResultSeries();
}

// Tells whether each result ID that still names an object is a calculated column this linkage may
// change. The data set of the owner's first point series is the reference; without an owner or a
// series there is none, and a living result then fails the test. IDs of 0 are passed over, so a
// linkage with no results yet succeeds.
bool VAPointSeriesLinkage::HasOwnResults() const
{
    const GDataSet* pOwnSet = nullptr;
    if (m_pOwner != nullptr && !m_pOwner->m_vPointSeries.empty())
    {
        GDataWorld* pWorld = DataWorld();
        pOwnSet =
            pWorld != nullptr ? pWorld->GetDataSet(m_pOwner->m_vPointSeries.front().m_nDataSetID) : nullptr;
    }
    const uint64_t vIDs[4] = {m_nResultXColumnID, m_nResultYColumnID, m_nResultDerivativeXColumnID,
                              m_nResultDerivativeYColumnID};
    for (size_t i = 0; i < 4; ++i)
    {
        // A column the user deleted leaves an ID that names nothing.
        if (vIDs[i] == 0 || GStdObject::GetStdObjectPtr(vIDs[i]) == nullptr)
            continue;
        // An ID that names an object other than a column fails here, unlike one that names
        // nothing.
        const GColumn* pColumn = ColumnOf(vIDs[i]);
        // The tests run in this order for a reason: a set in pOwnSet implies an owner, so m_pOwner
        // can be used in the last one. The search covers just the earlier entries and finds
        // repeats: with IDs 12, 13, 12, 14 the third one matches the first and the result is
        // false.
        if (pColumn == nullptr || pOwnSet == nullptr || pColumn->GetParent() != pOwnSet ||
            dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr()) == nullptr ||
            std::find(vIDs, vIDs + i, vIDs[i]) != vIDs + i || m_pOwner->HoldsColumn(vIDs[i], this))
            return false;
    }
    return true;
}

bool VAPointSeriesLinkage::NamesResult(uint64_t nColumnID) const
{
    // Without the test for 0, an unset result would match a column ID of 0.
    return nColumnID != 0 &&
           (nColumnID == m_nResultXColumnID || nColumnID == m_nResultYColumnID ||
            nColumnID == m_nResultDerivativeXColumnID || nColumnID == m_nResultDerivativeYColumnID);
}

// Has to run before ValidateRefs clears the IDs, since it reports them from the fields.
void VAPointSeriesLinkage::TraceForeignResults() const
{
    GUtils::Trace(L"Centre-of-mass linkage \"" + m_sName + L"\" names result columns " +
                      std::to_wstring(m_nResultXColumnID) + L" " + std::to_wstring(m_nResultYColumnID) +
                      L" " + std::to_wstring(m_nResultDerivativeXColumnID) + L" " +
                      std::to_wstring(m_nResultDerivativeYColumnID) +
                      L" that are not its own; it is dropped and they are left as they are.",
                  kSource, __func__, __LINE__);
}

// Like the three lookups after it, null when the ID is 0 or its column no longer exists.
GColumn* VAPointSeriesLinkage::ResultXColumn() const
{
    return ColumnOf(m_nResultXColumnID);
}

GColumn* VAPointSeriesLinkage::ResultYColumn() const
{
    return ColumnOf(m_nResultYColumnID);
}

GColumn* VAPointSeriesLinkage::ResultDerivativeXColumn() const
{
    return ColumnOf(m_nResultDerivativeXColumnID);
}

GColumn* VAPointSeriesLinkage::ResultDerivativeYColumn() const
{
    return ColumnOf(m_nResultDerivativeYColumnID);
}

// Builds the weighted mean as equation text, with columns named in quotes. Inputs "A" with mass 2
// and "B" with mass 3 give ("A" * 2 + "B" * 3) / (2 + 3). Other linkage types and components give
// an empty string. Names are taken as they are at the call.
cppstring VAPointSeriesLinkage::BuildEq(ComponentType eComponent) const
{
    if (m_eType != kVALinkageCenterOfMass || (eComponent != kComponentX && eComponent != kComponentY))
        return cppstring();
    cppstring sTerms;
    cppstring sMasses;
    for (const InputPointSeries& input : m_vInputs)
    {
        const GColumn* pColumn =
            ColumnOf(eComponent == kComponentX ? input.m_Pair.m_nXColumnID : input.m_Pair.m_nYColumnID);
        // An input without coefficients counts with mass 0 in both the sum and the divisor.
        const cppstring sMass = Mass(input.m_vCoefficients.empty() ? 0.0 : input.m_vCoefficients.front());
        if (!sTerms.empty())
        {
            sTerms += L" + ";
            sMasses += L" + ";
        }
        sTerms += L"\"" + (pColumn != nullptr ? pColumn->GetName() : cppstring()) + L"\" * " + sMass;
        sMasses += sMass;
    }
    return L"(" + sTerms + L") / (" + sMasses + L")";
}

// Refreshes the result columns, or makes them if there are none, and returns the IDs of the x and
// y results. If no data set can be found through the first input, nothing is made and the IDs come
// back as they stand.
std::pair<uint64_t, uint64_t> VAPointSeriesLinkage::UpdateOrCreateResultSeries()
{
    ValidateRefs();
    GUtils::AssertPreamble(m_vInputs.size() >= 2, kSource, "UpdateOrCreateResultSeries", 37, L"");
    GColumn* pFirstX = m_vInputs.empty() ? nullptr : ColumnOf(m_vInputs.front().m_Pair.m_nXColumnID);
    // New results go into the data set that holds the first input's x column.
    auto* pSet = pFirstX != nullptr ? dynamic_cast<GDataSet*>(pFirstX->GetParent()) : nullptr;
    GUtils::AssertPreamble(pSet != nullptr, kSource, "UpdateOrCreateResultSeries", 42, L"");
    if (pSet == nullptr)
        return {m_nResultXColumnID, m_nResultYColumnID};
    const cppstring sX = BuildEq(kComponentX);
    const cppstring sY = BuildEq(kComponentY);
    const cppstring sUnits = m_pOwner != nullptr ? m_pOwner->m_sScaleUnits : cppstring();
    std::vector<uint64_t> vNew;
    GColumn* pX = ResultXColumn();
    GColumn* pY = ResultYColumn();
    // After ValidateRefs both are present or both are missing, so the else branch does not leave
    // an older x or y column behind.
    if (pX != nullptr && pY != nullptr)
    {
        auto* pXSource = dynamic_cast<GCalcColumnSource*>(pX->GetDataSourcePtr());
        auto* pYSource = dynamic_cast<GCalcColumnSource*>(pY->GetDataSourcePtr());
        GUtils::AssertPreamble(pXSource != nullptr && pYSource != nullptr, kSource,
                               "UpdateOrCreateResultSeries", 78, L"");
        if (pXSource == nullptr || pYSource == nullptr)
            return {m_nResultXColumnID, m_nResultYColumnID};
        pXSource->SetEquation(sX);
        pYSource->SetEquation(sY);
        // The equations follow from the inputs and masses and are rewritten at each update, so an
        // edit by hand would be lost.
        pXSource->m_bEquationEditable = false;
        pYSource->m_bEquationEditable = false;
        pX->SetUnits(sUnits);
        pY->SetUnits(sUnits);
        // Reports the whole range of both columns as changed; the cell count of x serves for y as
        // well.
        for (GColumn* pColumn : {pX, pY})
        {
            SColumnDataChange change{pColumn->GetID(), 0, pX->GetNumCells(), false};
            GMessenger::AppMessage(GMsg::kColumnRangeChanged, &change);
        }
    }
    else
    {
        auto make = [&](const cppstring& sName, const cppstring& sEquation) -> GColumn*
        {
            GColumn* pColumn = pSet->AddNewCalcColumn(sName, sName, sUnits, sEquation);
            if (pColumn != nullptr)
            {
                pColumn->m_nDisplayPPInterval = 1;
                pColumn->m_bDisplayPPIntervalAuto = false;
                if (auto* pSource = dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr()))
                    pSource->m_bEquationEditable = false;
            }
            return pColumn;
        };
        // Working names only; UpdateResultColumnNames replaces them below.
        pX = make(L"tempx", sX);
        pY = make(L"tempy", sY);
        m_nResultXColumnID = pX != nullptr ? pX->GetID() : 0;
        m_nResultYColumnID = pY != nullptr ? pY->GetID() : 0;
        vNew = {m_nResultXColumnID, m_nResultYColumnID};
    }
    // The x derivative stands for both, since ValidateRefs leaves the full set or nothing.
    if (ResultDerivativeXColumn() == nullptr)
    {
        auto make = [&](const GColumn* pOf, const cppstring& sName, int32_t nLine) -> uint64_t
        {
            // The equation refers to the position column by its present name, so that column has
            // to be made first.
            const cppstring sEquation =
                GVideoAnalysis::DerivativeEquation(pOf != nullptr ? pOf->GetName() : cppstring());
            GColumn* pColumn = pSet->AddNewCalcColumn(sName, sName, L"", sEquation);
            GUtils::AssertPreamble(pColumn != nullptr, kSource, "UpdateOrCreateResultSeries", nLine, L"");
            if (pColumn == nullptr)
                return 0;
            pColumn->m_nDisplayPPInterval = 1;
            pColumn->m_bDisplayPPIntervalAuto = false;
            // The derivative takes the colour of the position column it belongs to.
            if (pOf != nullptr)
                pColumn->m_Color = pOf->m_Color;
            return pColumn->GetID();
        };
        m_nResultDerivativeXColumnID = make(pX, L"tempx-v", 112);
        m_nResultDerivativeYColumnID = make(pY, L"tempy-v", 123);
        vNew.push_back(m_nResultDerivativeXColumnID);
        vNew.push_back(m_nResultDerivativeYColumnID);
    }
    // Sent once for all the new columns, after their IDs are stored in the linkage. A plain
    // refresh leaves the list empty and sends nothing.
    if (!vNew.empty())
        GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNew);
    UpdateResultColumnNames();
    return {m_nResultXColumnID, m_nResultYColumnID};
}

// Names the four results after the linkage, with one common suffix if a name is taken. Nothing is
// renamed unless all four columns exist.
void VAPointSeriesLinkage::UpdateResultColumnNames()
{
    GColumn* const vColumns[4] = {ResultXColumn(), ResultYColumn(), ResultDerivativeXColumn(),
                                  ResultDerivativeYColumn()};
    for (GColumn* pColumn : vColumns)
    {
        if (pColumn == nullptr)
            return;
    }
    auto* pSet = dynamic_cast<GDataSet*>(vColumns[0]->GetParent());
    if (pSet == nullptr)
        return;
    // Out of the way, so that the linkage's own names do not count as taken.
    for (int i = 0; i < 4; ++i)
    {
        // Gives "==temp 1==" to "==temp 4==" and "==t5==" to "==t8==", so no two placeholders are
        // alike.
        vColumns[i]->SetName(cppstring(L"==temp ") + cppstring(1, wchar_t(L'1' + i)) + L"==", false);
        vColumns[i]->SetShortName(cppstring(L"==t") + cppstring(1, wchar_t(L'5' + i)) + L"==");
    }
    const cppstring sXKey = Text(L"IDSX_VA_CENTER_OF_MASS_X_COLUMN_NAME_CUSTOM");
    const cppstring sYKey = Text(L"IDSX_VA_CENTER_OF_MASS_Y_COLUMN_NAME_CUSTOM");
    cppstring sXName = GTextUtils::StringReplace(sXKey, L"%s", m_sName);
    cppstring sYName = GTextUtils::StringReplace(sYKey, L"%s", m_sName);
    cppstring sXShort = GTextUtils::StringReplace(sXKey, L"%s", m_sShortName);
    cppstring sYShort = GTextUtils::StringReplace(sYKey, L"%s", m_sShortName);
    // Returns what the data set adds to make a name unique: if "A" comes back as "A 2", the suffix
    // is " 2". A name that comes back no longer than proposed was free and gives an empty text.
    auto suffix = [&](const cppstring& sProposal) -> cppstring
    {
        const cppstring sUnique = pSet->GetUniqueDataObjectName(sProposal, cppstring());
        if (sUnique.size() <= sProposal.size())
            return cppstring();
        const std::size_t nAt = sUnique.find(sProposal);
        return nAt == cppstring::npos ? cppstring() : cppstring(sUnique.substr(nAt + sProposal.size()));
    };
    // An empty text compares lowest, so a clash of x or y alone is enough to suffix both, long and
    // short names alike, and the pair stays recognisable.
    const cppstring sSuffix = std::max(suffix(sXName), suffix(sYName));
    if (!sSuffix.empty())
    {
        for (cppstring* p : {&sXName, &sYName, &sXShort, &sYShort})
            *p += sSuffix;
    }
    const cppstring sDerivative = Text(L"IDSX_VA_CENTER_OF_MASS_DERIVATIVE_NAME");
    const cppstring sDerivativeShort = Text(L"IDSX_VA_CENTER_OF_MASS_DERIVATIVE_SHORT_NAME");
    // Built after the suffix is added, so the derivative names carry it too through the position
    // names inside them.
    const cppstring vShort[4] = {sXShort, sYShort,
                                 GTextUtils::StringReplace(sDerivativeShort, L"%s", sXShort),
                                 GTextUtils::StringReplace(sDerivativeShort, L"%s", sYShort)};
    const cppstring vLong[4] = {sXName, sYName, GTextUtils::StringReplace(sDerivative, L"%s", sXName),
                                GTextUtils::StringReplace(sDerivative, L"%s", sYName)};
    for (int i = 0; i < 4; ++i)
        vColumns[i]->SetShortName(vShort[i]);
    for (int i = 0; i < 4; ++i)
        vColumns[i]->SetName(vLong[i], true);
}

// Deletes whatever the four IDs name, without asking whose it is; ValidateRefs calls it only after
// HasOwnResults has agreed. The IDs are cleared even when there is no data world.
void VAPointSeriesLinkage::DeleteResultSeries()
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID :
         {m_nResultXColumnID, m_nResultYColumnID, m_nResultDerivativeXColumnID, m_nResultDerivativeYColumnID})
    {
        if (nID != 0)
            vIDs.push_back(nID);
    }
    GDataWorld* pWorld = DataWorld();
    if (!vIDs.empty() && pWorld != nullptr)
        pWorld->DeleteObjects(vIDs, false);
    m_nResultXColumnID = m_nResultYColumnID = m_nResultDerivativeXColumnID = m_nResultDerivativeYColumnID = 0;
}

cppstring VAPointSeriesLinkage::DescriptionForType(EVAPointSeriesLinkageType eType)
{
    return eType == kVALinkageCenterOfMass ? ksCenterOfMass : ksOtherTypeText;
}

// The reverse of DescriptionForType. Any text but the exact centre-of-mass one, an empty one
// included, reads as the other type.
EVAPointSeriesLinkageType VAPointSeriesLinkage::TypeForDescription(const cppstring& sText)
{
    return sText == ksCenterOfMass ? kVALinkageCenterOfMass : kVALinkageOther;
}

// ---- Document content

void VAPointSeriesLinkage::WriteToVODEStream(std::wostream* pOut)
{
    auto value = [&](ETagType eTag, const cppstring& sValue)
    {
        GFileIO::WriteStartTag(pOut, eTag, false);
        GFileIO::WriteTextValue(pOut, sValue);
        GFileIO::WriteEndTag(pOut, eTag, false);
    };
    auto pair = [](uint64_t a, uint64_t b) -> cppstring
    { return cppstring(std::to_wstring(a) + L" " + std::to_wstring(b)); };
    // Results that do not exist are written as "0 0", which reads back as no column.
    value(kTagVALinkageResultPair, pair(m_nResultXColumnID, m_nResultYColumnID));
    value(kTagVALinkageResultDerivativePair,
          pair(m_nResultDerivativeXColumnID, m_nResultDerivativeYColumnID));
    value(kTagVALinkageName, m_sName);
    value(kTagVALinkageShortName, m_sShortName);
    value(kTagVALinkageType, DescriptionForType(m_eType));
    value(kTagVALinkageNumPlaces, cppstring(std::to_wstring(m_nNumPlaces)));
    value(kTagVALinkageUnits, m_sMassUnits);
    for (const InputPointSeries& input : m_vInputs)
    {
        GFileIO::WriteStartTag(pOut, kTagVALinkageInputSeries, true);
        // The pair has to precede the coefficients, because ProcessTag adds the input to the list
        // when it meets the coefficients.
        value(kTagVALinkageInputSeriesPair, pair(input.m_Pair.m_nXColumnID, input.m_Pair.m_nYColumnID));
        value(kTagVALinkageInputSeriesCoefficients,
              GUtils::ConvertRealVectorToString(input.m_vCoefficients, true));
        GFileIO::WriteEndTag(pOut, kTagVALinkageInputSeries, true);
    }
}

// Takes one tag of the linkage and returns whether it was recognised. The fields are filled in
// whatever order the tags come, except inside an input series.
bool VAPointSeriesLinkage::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagVALinkageResultPair:
        ReadPair(reader.GetTagContent(eTag), &m_nResultXColumnID, &m_nResultYColumnID);
        return true;
    case kTagVALinkageResultDerivativePair:
        ReadPair(reader.GetTagContent(eTag), &m_nResultDerivativeXColumnID, &m_nResultDerivativeYColumnID);
        return true;
    case kTagVALinkageName:
        m_sName = reader.GetTagContent(eTag);
        return true;
    case kTagVALinkageShortName:
        m_sShortName = reader.GetTagContent(eTag);
        return true;
    case kTagVALinkageUnits:
        m_sMassUnits = reader.GetTagContent(eTag);
        return true;
    case kTagVALinkageType:
        m_eType = TypeForDescription(reader.GetTagContent(eTag));
        return true;
    case kTagVALinkageNumPlaces:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        uint64_t n = 0;
        // A text that is not a number keeps the present number of places.
        if (in >> n)
            m_nNumPlaces = n;
        return true;
    }
    case kTagVALinkageInputSeries:
        // The record is shared between calls: it is emptied here, and the pair and coefficient
        // cases below fill it. Without the reset, an entry lacking a pair would inherit the one
        // before it.
        s_ReadInput = InputPointSeries{};
        ReadFromFile(reader);
        return true;
    case kTagVALinkageInputSeriesPair:
        ReadPair(reader.GetTagContent(eTag), &s_ReadInput.m_Pair.m_nXColumnID,
                 &s_ReadInput.m_Pair.m_nYColumnID);
        return true;
    case kTagVALinkageInputSeriesCoefficients:
        s_ReadInput.m_vCoefficients = GUtils::ConvertStringToRealVector(reader.GetTagContent(eTag));
        // Completes the entry, so an input series without a coefficients tag is not added.
        m_vInputs.push_back(s_ReadInput);
        return true;
    default:
        // The tag value -1 is accepted without any action; other unknown tags are refused.
        return eTag == static_cast<ETagType>(-1);
    }
}
