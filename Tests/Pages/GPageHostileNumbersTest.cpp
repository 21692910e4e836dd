// Every number of a page's elements replaced in turn by values no one would save: each page reads and draws
// with the sanitizers silent.
#include "Pages/GPage.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GMetadataElement.h"
#include "Data/GMetadataObject.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/GUITextEdit.h"
#include "Platform/Views/GXPageView.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each string is spliced into the page's text in place of a number. Besides the values that are
// not finite, 1e308 overflows a double once it is multiplied by ten, 4294967296 is one past the
// unsigned 32-bit range, -2147483649 one below the signed 32-bit range, and the twenty-digit
// values fit no 64-bit integer.
const wchar_t* const kHostile[] = {L"nan",
                                   L"inf",
                                   L"-inf",
                                   L"1e308",
                                   L"-1e308",
                                   L"4294967296",
                                   L"99999999999",
                                   L"-2147483649",
                                   L"99999999999999999999",
                                   L"-99999999999999999999"};

// The graph's analyses, each swept on a page of its own.
const std::map<std::string, EStdObjectType> kHelpers = {
    {"integral", kStdObjectTypePageHelperDataIntegral},
    {"peakIntegral", kStdObjectTypePageHelperDataGCPeakIntegral},
    {"statistics", kStdObjectTypePageHelperDataStatistics},
    {"interpolation", kStdObjectTypePageHelperDataInterpCalc},
    {"eventMarker", kStdObjectTypePageHelperDataEventMarker},
    {"curveFit", kStdObjectTypePageHelperDataCurveFit},
    {"tangent", kStdObjectTypePageHelperPointsTangent},
    {"photoDistance", kStdObjectTypePageHelperPhotoDistance},
    {"peakSummary", kStdObjectTypePageHelperGCPeakIntegralSummary}};

// Judges the shape of a word and converts nothing. "1e-5" passes because its minus follows an 'e'
// that follows a digit; "e5" fails since no digit precedes the 'e', and a lone "-" fails for want
// of a digit.
bool IsNumber(const cppstring& sToken)
{
    // The size test needs at least one character after the prefix. A bare "0x" falls through to
    // the loop, which refuses it at the 'x'.
    if (sToken.size() > 2 && sToken[0] == L'0' && (sToken[1] == L'x' || sToken[1] == L'X'))
        return std::all_of(sToken.begin() + 2, sToken.end(), [](wchar_t c) { return std::iswxdigit(c); });
    bool bDigit = false;
    for (std::size_t i = 0; i < sToken.size(); ++i)
    {
        const wchar_t c = sToken[i];
        if (std::iswdigit(c))
            bDigit = true;
        else if (!(c == L'.' || ((c == L'-' || c == L'+') && (i == 0 || sToken[i - 1] == L'e')) ||
                   (c == L'e' && bDigit)))
            return false;
    }
    return bDigit;
}

// One number of the page's text: every line with the same path of elements holds it at the same place
// among its words.
struct SField
{
    // Tags from the outermost element down to the line's own, joined by slashes as WalkLines
    // builds them. Siblings with the same tag share one path, so a field can stand for several
    // lines.
    cppstring m_sPath;
    // Zero-based index into the result of Words, not a character position, so it holds for lines
    // whose words differ in length.
    std::size_t m_nWord;
};

// A line "<Tag>content</Tag>": the tag, and the content's span.
bool SplitLine(const cppstring& sLine, cppstring* pTag, std::size_t* pStart, std::size_t* pEnd)
{
    // For "  <W>1.5</W>" the tag is "W", the start 5 and the end 8, one past the last character of
    // the content.
    const std::size_t nOpen = sLine.find(L'<');
    const std::size_t nClose = sLine.find(L'>', nOpen);
    // The npos tests must come before the indexing. Once a '>' is found after the '<', the
    // character at nOpen + 1 is sure to exist.
    if (nOpen == cppstring::npos || nClose == cppstring::npos || sLine[nOpen + 1] == L'/')
        return false;
    *pTag = sLine.substr(nOpen + 1, nClose - nOpen - 1);
    // The closing tag has to be on the same line and match exactly. Without it the result is false
    // and the span is left untouched, though the tag has already been written.
    const std::size_t nEnd = sLine.find(L"</" + *pTag + L">", nClose);
    if (nEnd == cppstring::npos)
        return false;
    *pStart = nClose + 1;
    *pEnd = nEnd;
    return true;
}

// The words of a content, split at blanks and at the colour's bar, with their places.
std::vector<std::pair<std::size_t, std::size_t>> Words(const cppstring& sContent)
{
    // Each pair is a start within the content and a length: "1 0|0.5" gives (0,1), (2,1) and
    // (4,3). Runs of separators yield no empty words.
    std::vector<std::pair<std::size_t, std::size_t>> vWords;
    std::size_t i = 0;
    while (i < sContent.size())
    {
        while (i < sContent.size() && (std::iswspace(sContent[i]) || sContent[i] == L'|'))
            ++i;
        const std::size_t nStart = i;
        while (i < sContent.size() && !std::iswspace(sContent[i]) && sContent[i] != L'|')
            ++i;
        // Blanks at the end of the content bring the loop here with nothing collected, which must
        // not count as a word.
        if (i > nStart)
            vWords.emplace_back(nStart, i - nStart);
    }
    return vWords;
}

// Walks the page's text line by line with the path of the elements each line is in; the visitor may
// change the line.
void WalkLines(cppstring& sText, const std::function<void(const cppstring& sPath, cppstring& sLine)>& visit)
{
    // The elements open at the current line, outermost first. Lines that only open an element
    // push, closing lines pop, and complete one-line elements leave the stack alone.
    std::vector<cppstring> vPath;
    std::wistringstream in(sText);
    std::wostringstream out;
    cppstring sLine;
    while (std::getline(in, sLine))
    {
        cppstring sTag;
        std::size_t nStart = 0;
        std::size_t nEnd = 0;
        const std::size_t nFirst = sLine.find_first_not_of(L' ');
        // Tested first, because a complete element also begins with '<' and ends with '>' and
        // would otherwise be pushed as an open one. The visitor is called only for these lines, so
        // it can count on SplitLine succeeding.
        if (SplitLine(sLine, &sTag, &nStart, &nEnd))
        {
            cppstring sPath;
            for (const cppstring& s : vPath)
                sPath += s + L"/";
            visit(sPath + sTag, sLine);
        }
        else if (nFirst != cppstring::npos && sLine.compare(nFirst, 2, L"</") == 0)
        {
            // A closing line with nothing open is passed over, as pop_back on an empty vector is
            // undefined.
            if (!vPath.empty())
                vPath.pop_back();
        }
        else if (nFirst != cppstring::npos && sLine[nFirst] == L'<' && sLine.back() == L'>')
            vPath.push_back(sLine.substr(nFirst + 1, sLine.size() - nFirst - 2));
        // Every line is copied out, visited or not. getline strips the newline, so one is put
        // back, and the last line gains one even if it had none.
        out << sLine << L'\n';
    }
    sText = out.str();
}

// Lists the distinct fields in order of first appearance, the order by which the parts of a sweep
// divide them. The text is taken by value because WalkLines rewrites its argument; the copy is
// dropped.
std::vector<SField> NumericFields(cppstring sText)
{
    std::vector<SField> vFields;
    std::set<std::pair<cppstring, std::size_t>> seen;
    WalkLines(sText,
              [&](const cppstring& sPath, cppstring& sLine)
              {
                  cppstring sTag;
                  std::size_t nStart = 0;
                  std::size_t nEnd = 0;
                  SplitLine(sLine, &sTag, &nStart, &nEnd);
                  const cppstring sContent = sLine.substr(nStart, nEnd - nStart);
                  const auto vWords = Words(sContent);
                  for (std::size_t i = 0; i < vWords.size(); ++i)
                  {
                      // The number test runs first, so a word that is no number on one line does
                      // not mark its place as seen. A later line with the same path can still add
                      // the field.
                      if (IsNumber(sContent.substr(vWords[i].first, vWords[i].second)) &&
                          seen.emplace(sPath, i).second)
                          vFields.push_back(SField{sPath, i});
                  }
              });
    return vFields;
}

// Returns a changed copy with the value put into every line of the field's path, so repeated
// siblings are altered together. The caller's text stays as it was for the next value.
cppstring WithValue(cppstring sText, const SField& field, const cppstring& sValue)
{
    WalkLines(sText,
              [&](const cppstring& sPath, cppstring& sLine)
              {
                  if (sPath != field.m_sPath)
                      return;
                  cppstring sTag;
                  std::size_t nStart = 0;
                  std::size_t nEnd = 0;
                  SplitLine(sLine, &sTag, &nStart, &nEnd);
                  const auto vWords = Words(sLine.substr(nStart, nEnd - nStart));
                  // A line of the same path may hold fewer words and is then left alone. Word
                  // places count from the content, so nStart is added: in "<C>1 0|0.5</C>" word 1
                  // is at 2 in the content and at 5 in the line.
                  if (field.m_nWord < vWords.size())
                      sLine.replace(nStart + vWords[field.m_nWord].first, vWords[field.m_nWord].second,
                                    sValue);
              });
    return sText;
}

// A page of one or a few kinds of object; a page of many numbers is swept in parts, one each in turn.
struct SSweep
{
    // Must be a name that Fill knows. The pointer is not owned, so the characters have to outlive
    // the tests: literals and the keys of kHelpers do.
    const char* m_pKind;
    // The part takes the fields whose index leaves this remainder when divided by m_nParts, so it
    // must be below m_nParts.
    std::size_t m_nPart = 0;
    std::size_t m_nParts = 1;
};

class GPageHostileNumbersTest : public PageTest, public ::testing::WithParamInterface<SSweep>
{
protected:
    void TearDown() override
    {
        // Deleted by ID and ahead of the base's tear-down, while the fixture's world is still
        // there to delete from.
        for (uint64_t nID : m_vDataSets)
            GStdObject::DeleteObject(Brain()->m_pDataWorld, nID);
        PageTest::TearDown();
    }

    // A data set of two columns, time and readings.
    std::pair<GColumn*, GColumn*> Data()
    {
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
        // Recorded before anything else is done with the set, so TearDown removes it even if Fill
        // stops early at a failed assertion.
        m_vDataSets.push_back(pSet->GetID());
        GColumn* pX = pSet->AddNewColumn(L"Time");
        GColumn* pY = pSet->AddNewColumn(L"Reading");
        for (int i = 0; i < 20; ++i)
        {
            // Times run from 0 to 9.5 and readings from -3 to 87.25, crossing zero between i = 3
            // (-0.75) and i = 4 (1).
            pX->AddValueCell(0.5 * i);
            pY->AddValueCell(i * i * 0.25 - 3);
        }
        return {pX, pY};
    }

    // The page of the row's objects.
    void Fill(const std::string& sKind)
    {
        const auto [pX, pY] = Data();
        if (sKind == "shapes")
        {
            Create<GUIObject>(kStdObjectTypePageRectangle)->SetXBounds(GRealRect(0.5, 0.5, 2, 1.5));
            Create<GUIObject>(kStdObjectTypePageOval)->SetXBounds(GRealRect(2.5, 0.5, 4, 1.5));
            auto* pText = Create<GUITextEdit>(kStdObjectTypePageText);
            pText->SetText(L"Two\nlines");
            pText->SetXBounds(GRealRect(4.5, 0.5, 7, 2));
            Page()->SetSPageDlgOptions(
                []
                {
                    // Starts from the defaults and changes only the graph paper. ReadAndDraw sets
                    // the defaults again before each read, so graph paper seen in a drawing must
                    // have come from the text.
                    SPageDlgOptions options = GPage::GetDefaultSPageDlgOptions();
                    options.m_bGraphPaper = true;
                    options.m_fGraphPaperLineSpacing = 0.5;
                    return options;
                }());
            Page()->m_ReplayWindowRect = GDeviceRect(10, 20, 310, 220);
        }
        else if (sKind == "callOuts")
        {
            auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
            pGraph->SetXBounds(GRealRect(0.25, 0.25, 6, 5));
            pGraph->SetBaseColumnID(static_cast<unsigned long>(pX->GetID()), true);
            pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
            // A right axis writes elements of its own.
            GColumn* pZ = dynamic_cast<GDataSet*>(pY->GetParent())->AddNewColumn(L"Other");
            // Twenty cells, as in the two columns already in the set, falling from 100 to 81.
            for (int i = 0; i < 20; ++i)
                pZ->AddValueCell(100.0 - i);
            pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(pZ->GetID()));
            pGraph->AddTextAnnotationWithOffset();
            auto* pCallOut = dynamic_cast<GUITextAnnotation*>(
                pGraph->GetSubordinateObjects(kStdObjectTypePageTextAnnotation).back());
            pCallOut->SetNumArrowheads(2);
            // Relies on all the call-out's subordinates being arrowheads, since the cast is used
            // without a check. The last one is then put on the right axis.
            for (GStdObject* pObject : pCallOut->GetSubordinateObjects(kStdObjectTypeNone))
                dynamic_cast<GUIArrowhead*>(pObject)->m_pointerType = GUIArrowhead::kPointerArrow;
            dynamic_cast<GUIArrowhead*>(pCallOut->GetSubordinateObjects(kStdObjectTypeNone).back())
                ->m_bRightYAxis = true;
            // A second call-out, this one attached to a plain shape instead of a graph.
            auto* pRect = Create<GUIObject>(kStdObjectTypePageRectangle);
            pRect->SetXBounds(GRealRect(6.2, 0.5, 7.8, 2));
            pRect->AddTextAnnotationWithOffset();
        }
        else if (const auto helper = kHelpers.find(sKind); helper != kHelpers.end())
        {
            // One analysis on a graph; the graph's own numbers are swept with the call-outs.
            m_sSweptPath = L"Page/PageHelper";
            auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
            pGraph->SetXBounds(GRealRect(0.25, 0.25, 7.5, 5.5));
            pGraph->SetBaseColumnID(static_cast<unsigned long>(pX->GetID()), true);
            pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
            auto* pHelper = dynamic_cast<GUIHelper*>(GDocument::FactoryCreate(helper->second, Page()));
            ASSERT_NE(pHelper, nullptr);
            // The analysis becomes a child of the page as well as a subordinate of the graph,
            // which fits the swept path starting at the page and not inside the graph.
            Page()->InsertObject(pHelper, 0, false);
            pGraph->AddSubordinateObject(pHelper);
            // A marker stands for an element of its trace's data set; without one it deletes itself.
            if (helper->second == kStdObjectTypePageHelperDataEventMarker)
            {
                auto* pSet = dynamic_cast<GDataSet*>(pY->GetParent());
                GMetadataElement element(2, L"Mark", {GMetadataColumnInfo(pY->GetID())}, true);
                // The key has to be set before the pending messages are delivered below, as the
                // marker needs its element by then.
                pHelper->m_nMetadataElementKey = pSet->GetMetadata().AddMetadataElement(element);
            }
            // Only analyses derived from GUIHelperData take a range; for the others the cast gives
            // null and the step is skipped. Both 1 and 8 lie within the times of the data.
            if (auto* pRange = dynamic_cast<GUIHelperData*>(pHelper))
                pRange->SetInitialRange(1, 8, pY->GetID());
            // Work posted while the analysis was created and linked is run now, before the test
            // writes the page out.
            GMessenger::DeliverAllPendingMessages();
        }
        else if (sKind == "table")
        {
            auto* pTable = Create<GUITable>(kStdObjectTypePageTable);
            pTable->SetColumnIDList({pX->GetID(), pY->GetID()}, true);
            pTable->SetXBounds(GRealRect(0.5, 0.5, 5, 5));
        }
        else
        {
            const std::map<std::string, EStdObjectType> kinds = {
                {"histogram", kStdObjectTypePageGraphHistogram},
                {"fft", kStdObjectTypePageGraphFFT},
                {"meter", kStdObjectTypePageDigitalMeter},
                {"thermometer", kStdObjectTypePageThermometer},
                {"gauge", kStdObjectTypePageGauge},
                {"animatedMeter", kStdObjectTypePageAnimatedMeter},
                {"constant", kStdObjectTypePageConstant},
                {"picture", kStdObjectTypePageQTPicture},
                {"movie", kStdObjectTypePageQTMovie},
                {"legend", kStdObjectTypePageHelperLegend}};
            // at() throws for a name missing from the map, so a kind added to Sweeps needs either
            // an entry here or a branch above.
            auto* pObject = Create<GUIObject>(kinds.at(sKind));
            ASSERT_NE(pObject, nullptr);
            pObject->SetXBounds(GRealRect(0.5, 0.5, 5, 4));
            // The casts pick the set-up that suits the object: a meter gets the readings, a graph
            // gets both columns, and anything else keeps only its bounds.
            if (auto* pMeter = dynamic_cast<GUIMeter*>(pObject))
                pMeter->ChangeToNewColumnID(static_cast<unsigned long>(pY->GetID()));
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(pObject))
            {
                pGraph->SetBaseColumnID(static_cast<unsigned long>(pX->GetID()), true);
                pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
            }
        }
    }

    // One round: the text goes to a file, the page is emptied and read back from it, then links,
    // messages and drawing follow in that order.
    void ReadAndDraw(const cppstring& sText, GXDrawingTarget& target)
    {
        const cppstring sPath = TempPath(L"hostile.vavu");
        {
            // The block ends the writer's life before the same path is opened for reading.
            GFileRef ref(sPath);
            ASSERT_TRUE(
                ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
            *ref.GetOStream() << sText;
        }
        // The same page serves every round, so its children, options and bounds are reset;
        // otherwise objects would pile up and an earlier round's values could linger.
        Page()->DestroyAllChildren();
        Page()->SetSPageDlgOptions(GPage::GetDefaultSPageDlgOptions());
        Page()->SetXBounds(GRealRect(0, 0, 8, 6));
        {
            GFileRef ref(sPath);
            ASSERT_TRUE(
                ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
            GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
            // This takes the opening page tag off the stream, and ReadFromFile then carries on
            // from behind it.
            ASSERT_EQ(reader.GetNextTag(), kTagPage);
            Page()->ReadFromFile(reader);
        }
        // Links between objects can be mended only once all of them have been read, and must be in
        // place before the posted recalculations run.
        Page()->RepairLinksAfterRead();
        // What the objects posted while they were read (recalculations) runs before the drawing.
        GMessenger::DeliverAllPendingMessages();
        GXPageView::Draw(Page(), target.GetContext());
        // Whatever the drawing posted is dropped, not delivered, so that it cannot reach the next
        // round, where these objects have been destroyed.
        GMessenger::ClearPendingMessages();
    }

    // Filled by Data and emptied of its sets in TearDown; IDs are kept here, not pointers.
    std::vector<uint64_t> m_vDataSets;
    // Only the fields whose path starts so are swept.
    cppstring m_sSweptPath;
};
} // namespace

// The page is built and written once. Each round then starts from that same text with one field
// changed, so a failure points to a single field and value.
TEST_P(GPageHostileNumbersTest, EveryNumberOfThePageReadsAndDrawsWhateverItHolds)
{
    const SSweep& sweep = GetParam();
    Fill(sweep.m_pKind);
    std::wostringstream written;
    Page()->WriteToVODEStream(&written);
    const cppstring sText = written.str();
    std::vector<SField> vFields = NumericFields(sText);
    // When Fill sets no swept path the prefix is empty, every path starts with it and all fields
    // stay.
    std::erase_if(vFields, [&](const SField& field) { return !field.m_sPath.starts_with(m_sSweptPath); });
    // Keeps the test from passing with next to nothing swept, should the written form stop
    // matching what WalkLines understands. It counts the fields of the whole page, not of this
    // part.
    ASSERT_GT(vFields.size(), 10u);
    // At 36 pixels to a unit this matches the page bounds of 8 by 6. The one image serves all
    // rounds, which is why its state is checked after each.
    auto pTarget = GXDrawingTarget::MakeImage(288, 216);
    // Part 2 of 6 takes fields 2, 8, 14 and so on; together the parts cover each field once.
    for (std::size_t i = sweep.m_nPart; i < vFields.size(); i += sweep.m_nParts)
    {
        const SField& field = vFields[i];
        for (const wchar_t* pValue : kHostile)
        {
            // Adds the path, the word's index and the value to any failure message inside this
            // scope.
            SCOPED_TRACE(GTextUtils::ConvertUTF16WideStringToUTF8String(
                field.m_sPath + L" " + std::to_wstring(field.m_nWord) + L" " + pValue));
            ReadAndDraw(WithValue(sText, field, pValue), *pTarget);
            // A surface put into its error state draws nothing more.
            ASSERT_TRUE(pTarget->IsValid());
        }
    }
}

namespace
{
// Rows for the parts of each page.
std::vector<SSweep> Sweeps()
{
    // Parts small enough to finish well inside the suite's time-out on a loaded machine.
    const std::pair<const char*, std::size_t> kPages[] = {
        {"shapes", 6},  {"callOuts", 24},   {"table", 6}, {"histogram", 4},     {"fft", 4},
        {"meter", 2},   {"thermometer", 3}, {"gauge", 3}, {"animatedMeter", 3}, {"constant", 2},
        {"picture", 1}, {"movie", 1},       {"legend", 1}};
    // Nine analyses at 8 parts make 72 tests, beside the 60 from the table above.
    constexpr std::size_t kHelperParts = 8;
    std::vector<SSweep> vSweeps;
    for (const auto& [pKind, nParts] : kPages)
    {
        for (std::size_t i = 0; i < nParts; ++i)
            vSweeps.push_back(SSweep{pKind, i, nParts});
    }
    // Bound by reference on purpose: c_str() must point into the keys of kHelpers, which last as
    // long as the program. A copy's characters would be gone after each turn of the loop.
    for (const auto& helper : kHelpers)
    {
        for (std::size_t i = 0; i < kHelperParts; ++i)
            vSweeps.push_back(SSweep{helper.first.c_str(), i, kHelperParts});
    }
    return vSweeps;
}
} // namespace

// Names read like "callOuts7". GoogleTest wants them unique and made of letters, digits and
// underscores, so a kind's name must keep to those and appear only once in the lists.
INSTANTIATE_TEST_SUITE_P(Kinds, GPageHostileNumbersTest, ::testing::ValuesIn(Sweeps()),
                         [](const ::testing::TestParamInfo<SSweep>& info)
                         { return std::string(info.param.m_pKind) + std::to_string(info.param.m_nPart); });
