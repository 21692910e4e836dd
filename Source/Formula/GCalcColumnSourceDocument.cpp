// The calculated-column source's element in documents, and the reader of the older element that makes
// current sources from it.
#include "Formula/GCalcColumnSource.h"

#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GFFTSource.h"
#include "Data/GHistogramSource.h"
#include "Data/GSensorServices.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GCalcColumnTPFunctionDefinitions.h"
#include "Formula/GMathEngine.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Formula/STPCalcColumnDefinition.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"

#include <cmath>
#include <sstream>

namespace
{
bool IsFromSiblingAnalysis4()
{
    // With no current document the answer is no, and the reading code then takes the stricter path
    // for coefficients and drops the function's name.
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr && pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis4;
}
// The old pipes list their IDs without a count before them.
std::vector<uint64_t> BlankSeparatedIDs(const cppstring& sLine)
{
    // Reading stops at the first word that is not a number, so "12 15 x 18" gives 12 and 15, and
    // an empty line gives an empty list.
    std::vector<uint64_t> vIDs;
    std::wistringstream in(sLine);
    uint64_t nID = 0;
    while (in >> nID)
        vIDs.push_back(nID);
    return vIDs;
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// An equation read whole that is too long or too deep to be computed is kept as it was written, and the
// document that is being read tells the user once it is open.
void ReportEquationBeyondLimits(const GCalcColumnSource& source)
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument == nullptr || source.GetEquation().empty())
        return;
    // The tree is thrown away; the parse is run for its verdict. The flag has to be read after the
    // parse, which the order of the two tests ensures. An equation that fails for another reason,
    // such as an unknown name, is passed over silently here.
    if (GCalcColumnSource::ParseForDataSet(source.GetEquation(), source.GetOutputDataSetID()) != nullptr ||
        !GParser::m_bBeyondLimits)
        return;
    const auto* pOutput = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(source.m_nOutputColumnID));
    const cppstring sProblem = GTextUtils::StringReplace(
        Text(L"IDSX_CALC_EQUATION_TOO_DEEP"), Text(L"IDSX_CALC_EQUATION_TOO_DEEP_SUB"),
        pOutput != nullptr ? pOutput->GetName() : cppstring());
    // Several columns can report during one read, so each problem goes on its own line after those
    // already gathered.
    if (!pDocument->m_sFileParsingProblem.empty())
        pDocument->m_sFileParsingProblem += L"\n";
    pDocument->m_sFileParsingProblem += sProblem;
}
} // namespace

void GCalcColumnSource::WriteToVODEStream(std::wostream* pOut)
{
    GUtils::AssertPreamble(pOut != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagCalcColumnSource2, true);
    GStdObject::WriteToVODEStream(pOut);
    // This has to come before m_pTree is tested below, because the presence of a tree decides
    // which text is written.
    InitSource();
    cppstring sEquation;
    if (m_pTree != nullptr)
        GTreeNode::MakeExpressionString(m_pTree, &sEquation, true);
    else
        // Without a tree the stored text goes out, so that the user's equation survives the save.
        sEquation = GMathEngine::TranslateEquationToEnglish(m_sEquation);
    GFileIO::WriteValueElement(pOut, kTagCalcEquation, sEquation);
    GFileIO::WriteValueElement(pOut, kTagCalcOutColumnID, m_nOutputColumnID);
    // The equation above is written in every case. The function elements are an addition for a
    // handheld transfer, left out when the equation fits no template; outside such a transfer
    // GetTPDefinition is not even called.
    STPCalcColumnDefinition definition;
    if (GDocument::GetCurrentSaveContext() == GDocument::kSaveContextHandheldTransfer &&
        GetTPDefinition(&definition))
    {
        GFileIO::WriteValueElement(pOut, kTagCalcFunction, definition.functionName);
        cppstring sColumns;
        for (uint64_t nID : definition.columnIDs)
            sColumns += GTextUtils::Size_tToCPPString(nID) + L" ";
        GFileIO::WriteValueElement(pOut, kTagCalcFunctionColumnArray, sColumns);
        cppstring sCoefficients;
        // The blank after each value, the last one included, is part of the format: ProcessTag
        // below drops a final word without one unless the document comes from the sibling
        // application. NaN and infinite values both go out as the word NAN.
        for (double fValue : definition.coefficients)
            sCoefficients +=
                (std::isfinite(fValue) ? GTextUtils::RealToCPPString(fValue, 15, kFloatStyleGeneral, true)
                                       : cppstring(L"NAN")) +
                L" ";
        GFileIO::WriteValueElement(pOut, kTagCalcFunctionCoefficientArray, sCoefficients);
        GFileIO::WriteValueElement(pOut, kTagCalcFunctionUserParameterArray, cppstring());
    }
    GFileIO::WriteValueElement(pOut, kTagCalcWantNANs, m_bWantNANs ? L"1" : L"0");
    GFileIO::WriteValueElement(pOut, kTagCalcEquationEditable, m_bEquationEditable ? L"1" : L"0");
    GFileIO::WriteEndTag(pOut, kTagCalcColumnSource2, true);
}

bool GCalcColumnSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagCalcOutColumnID:
    {
        // Read as signed so that a negative number becomes 0, meaning no column, instead of
        // wrapping to a huge ID.
        const int64_t nID = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag));
        m_nOutputColumnID = nID > 0 ? static_cast<uint64_t>(nID) : 0;
        return true;
    }
    case kTagCalcWantNANs:
        // Only 1 turns this on, whereas the editable flag below is on for any number but 0.
        m_bWantNANs = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagCalcEquation:
    {
        cppstring sText = reader.GetTagContent(eTag);
        // Two passes leave one blank after a comma whether or not the text had one: "1,2, 3"
        // becomes "1, 2,  3" and then "1, 2, 3".
        GTextUtils::StringReplace(&sText, L",", L", ");
        GTextUtils::StringReplace(&sText, L",  ", L", ");
        // Documents hold the equation in its English form, the counterpart of the translation in
        // WriteToVODEStream, while m_sEquation holds the user's form.
        SetEquation(GMathEngine::TranslateEquationFromEnglish(sText));
        return true;
    }
    case kTagCalcEquationEditable:
        m_bEquationEditable = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) != 0;
        return true;
    case kTagReadEndTag:
        // The equation and its output column are both known once the element has been read.
        ReportEquationBeyondLimits(*this);
        return GDataFilterSource::ProcessTag(reader, eTag);
    case kTagCalcFunction:
    {
        const cppstring sContent = reader.GetTagContent(eTag);
        // The name is kept only where it stands in for an equation. Elsewhere the equation element
        // carries the definition and the name is read past.
        if (IsFromSiblingAnalysis4())
            m_sTPFunctionName = sContent;
        return true;
    }
    case kTagCalcFunctionColumnArray:
    {
        // Unlike the function's name, the columns are kept from any document, since
        // RectifyInputColumns compares them with the columns the equation's names resolved to.
        std::wistringstream in(reader.GetTagContent(eTag));
        uint64_t nID = 0;
        while (in >> nID)
            m_vTPFunctionColumnIDs.push_back(nID);
        return true;
    }
    case kTagCalcFunctionCoefficientArray:
    {
        const cppstring sContent = reader.GetTagContent(eTag);
        const bool bSibling = IsFromSiblingAnalysis4();
        std::size_t i = 0;
        // Words are cut at single blanks, and the empty words between doubled blanks are skipped.
        // A word followed by a blank is kept unchecked, as text. A last word with no blank after
        // it counts only in a sibling document and only if it is a finite number: "2 0.5" gives 2
        // and 0.5 there, but just 2 elsewhere.
        while (i < sContent.size())
        {
            const std::size_t nBlank = sContent.find(L' ', i);
            const std::size_t nEnd = nBlank == cppstring::npos ? sContent.size() : nBlank;
            const cppstring sWord = sContent.substr(i, nEnd - i);
            const bool bFollowed = nEnd < sContent.size();
            double fValue = 0.0;
            if (!sWord.empty() && (bFollowed || (bSibling && GTextUtils::IsStringRealNumber(sWord, &fValue) &&
                                                 std::isfinite(fValue))))
                m_vTPFunctionCoefficients.push_back(sWord);
            i = nEnd + 1;
        }
        return true;
    }
    default:
        return GDataFilterSource::ProcessTag(reader, eTag);
    }
}

// ---- The older element

G3_0CalcColumnSource::G3_0CalcColumnSource() : GStdObject(kStdObjectTypeOldCalcColumnSource, nullptr)
{
    // The base class is constructed with the old element's type; from here on the object carries
    // the type of a current calculated-column source.
    m_eStdType = kStdObjectTypeSourceCalcColumn;
    ++m_nBroadcastEnabled;
}

G3_0CalcColumnSource::~G3_0CalcColumnSource() = default;

bool G3_0CalcColumnSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagFilterPipeFitterType:
        // Kind 1 is a calculated column, 2 an FFT and 3 a histogram; an element without this tag
        // stays at 1.
        m_nKind = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagDataPipe:
    {
        // Every line end becomes a line feed.
        const cppstring sContent = GTextUtils::OSConvertReturnLineFeed(reader.GetTagContent(eTag));
        std::vector<cppstring> vLines;
        std::size_t i = 0;
        // The test includes the end position so that the text after the last line feed counts as a
        // line even when empty. Without a further line feed, nEnd is the size and the next i ends
        // the loop.
        while (i <= sContent.size())
        {
            const std::size_t nEnd = std::min(sContent.find(L'\n', i), sContent.size());
            vLines.push_back(sContent.substr(i, nEnd - i));
            i = nEnd + 1;
        }
        // The first line is ignored, the second lists the inputs and the third the outputs. For
        // "\n12 15\n20" the inputs are 12 and 15 and the output is 20. Missing lines leave empty
        // lists, but the pipe is still added.
        SPipeFitter pipe;
        if (vLines.size() > 1)
            pipe.m_vInputIDs = BlankSeparatedIDs(vLines[1]);
        if (vLines.size() > 2)
            pipe.m_vOutputIDs = BlankSeparatedIDs(vLines[2]);
        m_vPipes.push_back(std::move(pipe));
        return true;
    }
    case kTagCalcExpression:
        m_sExpression = reader.GetTagContent(eTag);
        return true;
    case kTagFilterOutputDataSetID:
    {
        // Only the FFT and histogram sources use this ID; a calculated column asks its new source
        // for the data set.
        const int64_t nID = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag));
        m_nOutputDataSetID = nID > 0 ? static_cast<uint64_t>(nID) : 0;
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}

// Replaces the old element with current sources: one per pipe for a calculated column, a single
// one from the first pipe for an FFT or histogram. Columns are looked up by ID, so they must
// already exist; those not found are not linked.
void G3_0CalcColumnSource::CreateNewObjects()
{
    GStdObject* pServer = GApplicationServices::Get().GetSourceServer();
    if (pServer == nullptr)
        return;
    // The old element's listeners are copied so that every source made below can be given the same
    // ones.
    const std::vector<uint64_t> vListeners(m_lBroadcastTo.begin(), m_lBroadcastTo.end());
    if (m_nKind == 1)
    {
        for (const SPipeFitter& pipe : m_vPipes)
        {
            if (pipe.m_vOutputIDs.empty())
                continue;
            auto* pSource = new GCalcColumnSource(pServer);
            pSource->SetEquation(m_sExpression);
            // Set before GetOutputDataSetID is called below, since the names in the expression are
            // resolved within the output's data set. Only the first output of a pipe is used.
            pSource->m_nOutputColumnID = pipe.m_vOutputIDs.front();
            pSource->RegisterListener(vListeners);
            if (auto* pOutput = dynamic_cast<GColumn*>(GetStdObjectPtr(pSource->m_nOutputColumnID)))
                pOutput->m_nDataSourceID = pSource->GetID();
            // The inputs come from the names in the expression, not from the pipe's own input
            // list, and each column found reports its changes to the new source.
            for (uint64_t nID :
                 GCalcColumnSource::GetIDsFromEquation(m_sExpression, pSource->GetOutputDataSetID()))
                if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
                    pColumn->RegisterListener(pSource->GetID());
            GSensorServices::Get().AddNewSource(pSource);
            // Posted by ID instead of computed on the spot, so the evaluation waits until after
            // this setup.
            GMessenger::PostAsyncMessage(pSource->GetID(), GMsg::kGenerateData, __FILE__, __func__, __LINE__);
        }
        return;
    }
    if ((m_nKind != 2 && m_nKind != 3))
    {
        GUtils::Trace(L"An old source element of kind " +
                          GTextUtils::Size_tToCPPString(static_cast<uint64_t>(m_nKind)) + L" makes nothing",
                      __FILE__, __func__, __LINE__);
        return;
    }
    if (m_vPipes.empty())
        return;
    // The casts give both branches the common base type, which the conditional operator needs.
    GBulkSource* pSource = m_nKind == 2 ? static_cast<GBulkSource*>(new GFFTSource(pServer))
                                        : static_cast<GBulkSource*>(new GHistogramSource(pServer));
    pSource->RegisterListener(vListeners);
    // These sources have no equation to search for names, so the IDs stored in the pipe are their
    // inputs.
    pSource->m_vInputIDs = m_vPipes.front().m_vInputIDs;
    for (uint64_t nID : pSource->m_vInputIDs)
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
            pColumn->RegisterListener(pSource->GetID());
    pSource->m_vOutputIDs = m_vPipes.front().m_vOutputIDs;
    for (uint64_t nID : pSource->m_vOutputIDs)
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
        {
            // Each output is tied to its source and closed to typing, since its cells are filled
            // by the source.
            pColumn->m_nDataSourceID = pSource->GetID();
            pColumn->m_bUserEditable = false;
        }
    pSource->m_nOutputDataSetID = m_nOutputDataSetID;
    GSensorServices::Get().AddNewSource(pSource);
    const uint64_t nGraphID = pSource->GetGraphID();
    SMessage replace;
    replace.m_nTargetID = nGraphID;
    replace.m_eMessage = GMsg::kPerformAction;
    // The ID pair is captured by value because this object lives only while the document is read
    // and the message runs later. The lambda is mutable so that the handler gets a pointer to a
    // non-const pair. It is posted ahead of the data request and the helper refresh, which concern
    // the new source.
    replace.m_Action = [nGraphID, pair = SStdIDPair{GetID(), pSource->GetID()}]() mutable
    { GMessenger::DispatchMessage(nGraphID, GMsg::kReplaceOldID, &pair); };
    GMessenger::PostAsyncMessage(std::move(replace), __FILE__, __func__, __LINE__);
    GMessenger::PostAsyncMessage(pSource->GetID(), GMsg::kGenerateData, __FILE__, __func__, __LINE__);
    GMessenger::PostAsyncMessage(nGraphID, GMsg::kRefreshGraphHelpers, __FILE__, __func__, __LINE__);
}
