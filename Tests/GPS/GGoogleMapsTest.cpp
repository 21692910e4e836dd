/*
 * Tests the export of a track to a map page by running the page, not just by comparing its text.
 * The fixture builds latitude and longitude columns, installs a handler that plays the part of the
 * settings dialog, and launches the export. It then cuts the script out of the written page, puts
 * a stub of the map service before it and a report after it, and runs the result in a script
 * engine. The report's lines are parsed back into points and service calls for the tests to check.
 * The map settings live in one shared object and the page at one fixed path, so both are cleared
 * for each test.
 */
#include "GPS/GGoogleMaps.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Data/DataTestSupport.h"
#include "DataServer/GExportManager.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GMathEngine.h"
#include "Formula/GTreeValue.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/Base/StEnvironmentVariable.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{
// What the page's script did with a stub of the map service, as the script engine tells it.
struct SPageRun
{
    // Stays -1 if the page has no script or the engine could not be started, so a check for 0 also
    // covers those cases.
    int m_nExitCode = -1;
    cppstring m_sFormat;
    // One entry per record in the page's points list, each mapping the record's property names to
    // their values as text.
    std::vector<std::map<cppstring, cppstring>> m_vPoints;
    // One entry per object the page created from the stub, in the order of creation.
    std::vector<std::map<cppstring, cppstring>> m_vCalls;
};

// Takes the place of the map service, so no network or browser is needed. Each constructor logs
// what it was given instead of drawing. A note logs the very object that its open function changes
// later, so the report, printed last, shows whether it was opened. A marker without a label is
// logged as "(none)" to keep it apart from an empty label.
constexpr char kServiceStub[] = R"js(
var calls = [];
var document = { getElementById: function () { return {}; } };
var google = { maps: {
  Map: function () { this.fitBounds = function () {}; },
  LatLngBounds: function () { this.extend = function () {}; },
  Polyline: function (o) { calls.push({ kind: "line", color: o.strokeColor }); },
  Marker: function (o) {
    calls.push({ kind: "marker", label: o.label === undefined ? "(none)" : o.label });
    this.addListener = function () {};
  },
  InfoWindow: function (o) {
    var c = { kind: "note", content: o.content, open: "no" };
    calls.push(c);
    this.open = function () { c.open = "yes"; };
  }
} };
)js";

// Calls showMap itself, because nothing else in this setup starts the page. Afterwards it prints
// one line per item: a tag, then tab-separated key=value pairs. Values must therefore contain no
// tab or line feed.
constexpr char kReport[] = R"js(
showMap();
function row(tag, o) {
  var s = tag;
  for (var key in o) s += "\t" + key + "=" + String(o[key]);
  print(s);
}
print("format\t" + pageFormat);
for (var i = 0; i < points.length; i++) row("point", points[i]);
for (var j = 0; j < calls.length; j++) row("call", calls[j]);
)js";

// Reads in binary so that the bytes stay as written. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Splits one report line at its tabs and skips the leading tag: "point", "lat=45", "lon=-93" gives
// lat and lon with their values. A line without a tab gives an empty map.
std::map<cppstring, cppstring> Fields(const cppstring& sLine)
{
    std::map<cppstring, cppstring> fields;
    std::size_t nStart = sLine.find(L'\t');
    while (nStart != cppstring::npos)
    {
        const std::size_t nEnd = sLine.find(L'\t', nStart + 1);
        const cppstring sField =
            sLine.substr(nStart + 1, nEnd == cppstring::npos ? cppstring::npos : nEnd - nStart - 1);
        // Only the first equals sign separates key from value, so an annotation may contain
        // others.
        const std::size_t nEquals = sField.find(L'=');
        fields[sField.substr(0, nEquals)] = sField.substr(nEquals + 1);
        nStart = nEnd;
    }
    return fields;
}

class GGoogleMapsTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The settings belong to a long-lived object, not to the fixture. Without the reset that
        // follows, column IDs chosen in one test would be taken as the user's choice in the next.
        m_pMaps = &DevUZABrain(true)->m_GoogleMaps;
        *m_pMaps = GGoogleMaps();
        // Removes a page left by an earlier test, because some tests prove that nothing was
        // written by finding no file.
        std::remove(Narrowed(GGoogleMaps::GetPagePath()).c_str());
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        GDialogResponder::SetModalDialogHandler(nullptr);
        *m_pMaps = GGoogleMaps();
        DataTest::TearDown();
    }

    static std::string Narrowed(const cppstring& s)
    {
        return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
    }

    // Latitude and longitude columns of one data set, with the given rows.
    void AddTrack(std::size_t nPoints)
    {
        GDataSet* pSet = AddDataSet(L"Run 1");
        m_pLatitude = AddColumn(L"Lat", pSet);
        m_pLongitude = AddColumn(L"Lon", pSet);
        m_pLatitude->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDecimalDegrees);
        m_pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayDecimalDegrees);
        for (std::size_t i = 0; i < nPoints; ++i)
        {
            // Every point is distinct and can be recognised by its row: row 2 is at 45.002,
            // -93.002.
            m_pLatitude->AddValueCell(45.0 + 0.001 * static_cast<double>(i));
            m_pLongitude->AddValueCell(-93.0 - 0.001 * static_cast<double>(i));
        }
    }

    // The map dialog answers OK (or Cancel) after the edit, and keeps what it was shown.
    void AnswerDialog(bool bOK, std::function<void(SLaunchGoogleMaps*)> edit = nullptr)
    {
        // The handler stays installed until it is replaced or cleared, so one call can answer
        // several launches. The edit is captured by value for that reason.
        GDialogResponder::SetModalDialogHandler(
            [this, bOK, edit](const SModalDialogRequest& request)
            {
                auto* pRecord = static_cast<SLaunchGoogleMaps*>(request.m_pRecord);
                // Copied before the edit runs, so m_Shown holds what the export itself proposed,
                // not what the test then chose.
                m_Shown = *pRecord;
                ++m_nDialogs;
                if (edit)
                    edit(pRecord);
                return bOK ? 1L : 0L;
            });
    }

    // Runs the written page's script under the script engine.
    SPageRun RunPage()
    {
        SPageRun run;
        const std::string sPage = ReadBytes(Narrowed(GGoogleMaps::GetPagePath()));
        // Matches only a script tag without attributes. The text ends at the first closing tag
        // after it, just as in a browser, so an annotation that put an unescaped closing tag into
        // the page would cut the script short here too.
        const std::size_t nOpen = sPage.find("<script>");
        const std::size_t nClose = sPage.find("</script>", nOpen);
        if (nOpen == std::string::npos || nClose == std::string::npos)
            return run;
        const std::string sScript = TempFolder() + "/page.js";
        {
            // The inner block closes the file, which writes out all buffered text before the
            // engine reads it.
            std::ofstream out(sScript, std::ios::binary);
            // The 8 is the length of the opening tag. The stub has to come first, because the
            // page's code uses the service, and the report last, because it uses the page's
            // variables and functions.
            out << kServiceStub << sPage.substr(nOpen + 8, nClose - nOpen - 8) << kReport;
        }
        // Error output is merged into normal output, so a script error appears among the lines
        // read below and fails the test with its message.
        const std::string sCommand = "duk '" + sScript + "' 2>&1";
        FILE* pPipe = popen(sCommand.c_str(), "r");
        if (pPipe == nullptr)
            return run;
        std::string sOutput;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0)
            sOutput.append(buffer, n);
        const int nStatus = pclose(pPipe);
        // pclose returns a wait status, not the exit code itself. A process ended by a signal
        // counts as -1.
        run.m_nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
        std::istringstream lines(sOutput);
        std::string sLine;
        while (std::getline(lines, sLine))
        {
            const cppstring sWide = GTextUtils::ConvertUTF8StringToUTF16WideString(sLine);
            // rfind with position 0 tests for a prefix without searching the rest of the line. A
            // line with none of the three tags is reported as a failure, which also catches output
            // from injected script.
            if (sWide.rfind(L"format\t", 0) == 0)
                run.m_sFormat = sWide.substr(7);
            else if (sWide.rfind(L"point\t", 0) == 0)
                run.m_vPoints.push_back(Fields(sWide));
            else if (sWide.rfind(L"call\t", 0) == 0)
                run.m_vCalls.push_back(Fields(sWide));
            else
                ADD_FAILURE() << "script said: " << sLine;
        }
        return run;
    }

    // Keeps the order of the calls, so the index of a marker or note matches that of its point
    // when every point has one.
    static std::vector<std::map<cppstring, cppstring>> CallsOf(const SPageRun& run, const cppstring& sKind)
    {
        std::vector<std::map<cppstring, cppstring>> vCalls;
        for (const auto& call : run.m_vCalls)
        {
            if (call.at(L"kind") == sKind)
                vCalls.push_back(call);
        }
        return vCalls;
    }

    GGoogleMaps* m_pMaps = nullptr;
    GColumn* m_pLatitude = nullptr;
    GColumn* m_pLongitude = nullptr;
    SLaunchGoogleMaps m_Shown;
    int m_nDialogs = 0;
};

TEST_F(GGoogleMapsTest, SettingsElementRoundTripsEveryFieldButTheAnnotations)
{
    GGoogleMaps maps;
    maps.m_nLatitudeColumnID = 11;
    maps.m_nLongitudeColumnID = 12;
    maps.m_bShowMarkers = false;
    maps.m_nMarkerOptions = GGoogleMaps::kMarkerRowNumber;
    maps.m_nValueColumnID = 13;
    maps.m_bOpenAnnotations = true;
    maps.m_vAnnotations = {L"not stored"};
    maps.m_bDrawLine = true;
    maps.m_bDrawLineSingleColor = true;
    maps.m_SingleColor = SColor(0x1234, 0x5678, 0x9ABC, 0xFFFF, EColor(0));
    maps.m_nDrawLineColumnID = 14;
    maps.m_bDrawLineAutoScale = true;
    maps.m_bDrawLineSmooth = false;
    // Neither -0.1 nor 1/3 has an exact short decimal form. The exact comparisons at the end
    // therefore prove that enough digits are written to restore the same double.
    maps.m_fDrawLineMin = -0.1;
    maps.m_fDrawLineMax = 1.0 / 3.0;
    std::wostringstream out;
    maps.WriteToVODEStream(&out);
    const std::wstring sText = out.str();
    EXPECT_EQ(sText.rfind(L"<GoogleMapsSettings>\n", 0), 0u);
    // The tag's spelling is part of the stored format, so this check guards it against being
    // changed.
    EXPECT_NE(sText.find(L"<GoogleMapsingleColor>"), std::wstring::npos);
    EXPECT_NE(sText.find(L"<GoogleMapsLatitudeColumnID>11</GoogleMapsLatitudeColumnID>"), std::wstring::npos);
    EXPECT_EQ(sText.find(L"not stored"), std::wstring::npos);

    std::wistringstream in(sText);
    GFileIO reader(&in, 0, L"maps");
    // The opening tag is consumed here, before ReadFromFile, which expects to start with the
    // element's contents.
    ASSERT_EQ(reader.GetNextTag(), kTagGoogleMapsSettings);
    GGoogleMaps back;
    back.ReadFromFile(reader);
    EXPECT_EQ(back.m_nLatitudeColumnID, 11u);
    EXPECT_EQ(back.m_nLongitudeColumnID, 12u);
    EXPECT_FALSE(back.m_bShowMarkers);
    EXPECT_EQ(back.m_nMarkerOptions, GGoogleMaps::kMarkerRowNumber);
    EXPECT_EQ(back.m_nValueColumnID, 13u);
    EXPECT_TRUE(back.m_bOpenAnnotations);
    EXPECT_TRUE(back.m_vAnnotations.empty());
    EXPECT_TRUE(back.m_bDrawLine);
    EXPECT_TRUE(back.m_bDrawLineSingleColor);
    EXPECT_EQ(back.m_SingleColor.GetHTMLColor(), maps.m_SingleColor.GetHTMLColor());
    EXPECT_EQ(back.m_nDrawLineColumnID, 14u);
    EXPECT_TRUE(back.m_bDrawLineAutoScale);
    EXPECT_FALSE(back.m_bDrawLineSmooth);
    EXPECT_EQ(back.m_fDrawLineMin, -0.1);
    EXPECT_EQ(back.m_fDrawLineMax, 1.0 / 3.0);
}

TEST_F(GGoogleMapsTest, RenumberedColumnsAreFollowed)
{
    // Pointers to members let one loop treat the four column IDs alike, each in turn being the one
    // that is renumbered.
    uint64_t SLaunchGoogleMaps::*const kFields[] = {
        &SLaunchGoogleMaps::m_nLatitudeColumnID, &SLaunchGoogleMaps::m_nLongitudeColumnID,
        &SLaunchGoogleMaps::m_nValueColumnID, &SLaunchGoogleMaps::m_nDrawLineColumnID};
    for (auto pField : kFields)
    {
        GGoogleMaps maps;
        maps.m_nLatitudeColumnID = maps.m_nLongitudeColumnID = maps.m_nValueColumnID =
            maps.m_nDrawLineColumnID = 5;
        maps.*pField = 7;
        // One field holds 7 and the other three hold 5, so renumbering 7 to 70 must change exactly
        // that one.
        maps.ChangeOldIDToNewID(SStdIDPair{7, 70});
        EXPECT_EQ(maps.*pField, 70u);
        for (auto pOther : kFields)
        {
            if (pOther != pField)
            {
                EXPECT_EQ(maps.*pOther, 5u);
            }
        }
    }
}

TEST_F(GGoogleMapsTest, DefaultColumnsAndLineByPointCount)
{
    struct SCase
    {
        const char* m_pName;
        std::size_t m_nPoints;
        bool m_bGeoRoles;
        bool m_bNamed;
        bool m_bDrawLine;
    };
    // Eleven points are enough for a line by default and ten are not. The columns are found by
    // role first, here without telling names, then by name, and failing both the first two valid
    // columns are taken.
    const SCase cases[] = {
        {"roles, eleven points", 11, true, false, true},
        {"roles, ten points", 10, true, false, false},
        {"names", 3, false, true, false},
        {"first two valid columns", 3, false, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Data sets from the previous case would otherwise supply the first valid columns.
        m_pWorld->DestroyAllChildren();
        GDataSet* pSet = AddDataSet(L"Run 1");
        // These two come first in the data set but have neither a role nor a telling name, so
        // picking them shows that the search fell through to the last rule.
        GColumn* pFirst = ColumnOf({1, 2, 3}, pSet);
        GColumn* pSecond = ColumnOf({4, 5, 6}, pSet);
        GColumn* pLatitude = AddColumn(c.m_bNamed ? L"Latitude" : L"A", pSet);
        GColumn* pLongitude = AddColumn(c.m_bNamed ? L"Longitude" : L"B", pSet);
        for (std::size_t i = 0; i < c.m_nPoints; ++i)
        {
            pLatitude->AddValueCell(45.0);
            pLongitude->AddValueCell(-93.0);
        }
        if (c.m_bGeoRoles)
        {
            pLatitude->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDecimalDegrees);
            pLongitude->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayDecimalDegrees);
        }
        const std::vector<uint64_t> vValid = m_pWorld->GetValidValueColumnIDs();
        ASSERT_GE(vValid.size(), 4u);
        *m_pMaps = GGoogleMaps();
        // The dialog is cancelled, so the proposed defaults can be read from m_Shown without any
        // of them being stored.
        AnswerDialog(false);
        m_pMaps->LaunchGoogleMaps();
        const bool bFound = c.m_bGeoRoles || c.m_bNamed;
        EXPECT_EQ(m_Shown.m_nLatitudeColumnID, bFound ? pLatitude->GetID() : vValid[0]);
        EXPECT_EQ(m_Shown.m_nLongitudeColumnID, bFound ? pLongitude->GetID() : vValid[1]);
        EXPECT_EQ(m_Shown.m_bDrawLine, c.m_bDrawLine);
        EXPECT_EQ(m_Shown.m_bShowMarkers, !c.m_bDrawLine);
        EXPECT_TRUE(m_Shown.m_bDrawLineAutoScale);
        EXPECT_EQ(m_Shown.m_nValueColumnID, vValid[2]);
        // The line column: the first valid column that is neither position.
        const uint64_t nExpectedLine =
            vValid[0] != m_Shown.m_nLatitudeColumnID && vValid[0] != m_Shown.m_nLongitudeColumnID ? vValid[0]
                                                                                                  : vValid[2];
        // With roles or names the first valid column is free, so it is used. In the last case the
        // first two valid columns are the positions themselves, so the third is expected.
        EXPECT_EQ(m_Shown.m_nDrawLineColumnID, nExpectedLine);
        (void)pFirst;
        (void)pSecond;
        // Cancel keeps the settings as they were and writes nothing.
        EXPECT_EQ(m_pMaps->m_nLatitudeColumnID, 0u);
        EXPECT_FALSE(GFileRef(GGoogleMaps::GetPagePath()).OSIsFileExists());
    }
}

TEST_F(GGoogleMapsTest, TheLineFollowsTheScalarAccelerationOfTheLatitudesDataSet)
{
    AddTrack(3);
    GDataSet* pOther = AddDataSet(L"Run 2");
    ColumnOf({1, 2, 3}, pOther);
    // Recognised by its name, within the data set that holds the latitude. It is preferred to the
    // general rule of taking the first valid column that is not a position.
    GColumn* pAcceleration =
        AddColumn(L"Scalar Acceleration", static_cast<GDataSet*>(m_pLatitude->m_pParent));
    for (double f : {0.5, 0.7, 0.9})
        pAcceleration->AddValueCell(f);
    auto* pDocument = dynamic_cast<GDocument*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDocument));
    ASSERT_NE(pDocument, nullptr);
    pDocument->SetDirty(false);
    AnswerDialog(false);
    m_pMaps->LaunchGoogleMaps();
    EXPECT_EQ(m_Shown.m_nLatitudeColumnID, m_pLatitude->GetID());
    EXPECT_EQ(m_Shown.m_nDrawLineColumnID, pAcceleration->GetID());
    // A line column that still exists is kept.
    m_pMaps->m_nDrawLineColumnID = m_pLongitude->GetID();
    m_pMaps->LaunchGoogleMaps();
    EXPECT_EQ(m_Shown.m_nDrawLineColumnID, m_pLongitude->GetID());
    // Two cancelled dialogs leave the document unmodified, although defaults were worked out for
    // both.
    EXPECT_FALSE(pDocument->m_bDirty);
}

TEST_F(GGoogleMapsTest, ExportWritesOneRecordPerPointAndOpensThePage)
{
    AddTrack(3);
    // Row 1 has no latitude: the points are rows 0 and 2.
    m_pLatitude->SetCellFromText(1, L"");
    auto* pDocument = dynamic_cast<GDocument*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDocument));
    ASSERT_NE(pDocument, nullptr);
    pDocument->SetDirty(false);
    // Records alerts and requests to open a file, so the test can check them afterwards.
    StAlertRecorder alerts;
    AnswerDialog(true,
                 [](SLaunchGoogleMaps* p)
                 {
                     p->m_nMarkerOptions = SLaunchGoogleMaps::kMarkerRowNumber;
                     p->m_bShowMarkers = true;
                     p->m_bOpenAnnotations = true;
                     p->m_vAnnotations = {L"first", L"second"};
                 });
    m_pMaps->LaunchGoogleMaps();
    ASSERT_EQ(alerts.m_vOpened.size(), 1u);
    EXPECT_EQ(alerts.m_vOpened[0], GGoogleMaps::GetPagePath());
    EXPECT_TRUE(alerts.m_vOpenedAsFile[0]);
    EXPECT_EQ(m_pMaps->m_vAnnotations, (std::vector<cppstring>{L"first", L"second"}));
    EXPECT_EQ(m_pMaps->m_nLatitudeColumnID, m_pLatitude->GetID());
    // Accepting the dialog marks the document as changed, since its stored settings now differ.
    EXPECT_TRUE(pDocument->m_bDirty);

    const SPageRun run = RunPage();
    ASSERT_EQ(run.m_nExitCode, 0);
    ASSERT_EQ(run.m_vPoints.size(), 2u);
    EXPECT_EQ(run.m_vPoints[0].at(L"lat"), L"45");
    // The second record comes from row 2, at 45 + 2 * 0.001. Row 1 was dropped entirely and not
    // exported with a gap.
    EXPECT_EQ(run.m_vPoints[1].at(L"lat"), L"45.002");
    EXPECT_EQ(run.m_vPoints[1].at(L"lon"), L"-93.002");
    // No line is drawn for so few points, and the records then carry white.
    EXPECT_EQ(run.m_vPoints[0].at(L"color"), L"#ffffff");
    const auto markers = CallsOf(run, L"marker");
    ASSERT_EQ(markers.size(), 2u);
    // Row numbers count from 1 and skip nothing: the second point is row 3.
    EXPECT_EQ(markers[0].at(L"label"), L"1");
    EXPECT_EQ(markers[1].at(L"label"), L"3");
    const auto notes = CallsOf(run, L"note");
    ASSERT_EQ(notes.size(), 2u);
    // Annotations are counted by exported point and not by row, so the second one belongs to row
    // 2.
    EXPECT_EQ(notes[1].at(L"content"), L"second");
    EXPECT_EQ(notes[1].at(L"open"), L"yes");
    EXPECT_TRUE(CallsOf(run, L"line").empty());
}

TEST_F(GGoogleMapsTest, AnnotationsReachTheScriptExactlyAndRunNothing)
{
    AddTrack(2);
    AnswerDialog(true,
                 [](SLaunchGoogleMaps* p)
                 {
                     p->m_bShowMarkers = true;
                     // The row numbers' line comes after the note and must leave its text alone.
                     p->m_nMarkerOptions = SLaunchGoogleMaps::kMarkerRowNumber;
                     // The texts hold what could break a script or a page: quotes, a backslash, a
                     // closing script tag, and U+2028 and U+2029, which older JavaScript treats as
                     // line ends inside a string. The injected print would add an untagged line to
                     // the output, which RunPage reports as a failure.
                     p->m_vAnnotations = {
                         L"at 45\u00B0\nit's \"here\" \\ </script><script>print('x')</script>",
                         L"a\u2028b\u2029c & <b>bold</b>\r\n%VALUE% end"};
                 });
    m_pMaps->LaunchGoogleMaps();
    const SPageRun run = RunPage();
    ASSERT_EQ(run.m_nExitCode, 0);
    const auto notes = CallsOf(run, L"note");
    ASSERT_EQ(notes.size(), 2u);
    // The degree sign becomes a blank, the apostrophe goes, the line feed becomes <br>, and the rest
    // shows as the text it is.
    EXPECT_EQ(notes[0].at(L"content"), L"at 45 <br>its &quot;here&quot; \\ &lt;/script&gt;&lt;script&gt;"
                                       L"print(x)&lt;/script&gt;");
    // A carriage return followed by a line feed gives one break, not two, and the percent-enclosed
    // word comes through as typed.
    EXPECT_EQ(notes[1].at(L"content"), L"a\u2028b\u2029c &amp; &lt;b&gt;bold&lt;/b&gt;<br>%VALUE% end");
    EXPECT_EQ(CallsOf(run, L"marker")[1].at(L"label"), L"2");
}

TEST_F(GGoogleMapsTest, RecordsFollowTheAnnotationListUpToThePoints)
{
    AddTrack(3);
    for (const auto& vAnnotations :
         {std::vector<cppstring>{L"a"}, std::vector<cppstring>{L"a", L"b", L"c", L"d"}})
    {
        AnswerDialog(true, [vAnnotations](SLaunchGoogleMaps* p) { p->m_vAnnotations = vAnnotations; });
        m_pMaps->LaunchGoogleMaps();
        const SPageRun run = RunPage();
        ASSERT_EQ(run.m_nExitCode, 0);
        // One annotation for three points gives one record, and four annotations give three, since
        // the surplus one has no point to go with.
        EXPECT_EQ(run.m_vPoints.size(), std::min<std::size_t>(vAnnotations.size(), 3));
        // Standard markers carry no label.
        for (const auto& marker : CallsOf(run, L"marker"))
            EXPECT_EQ(marker.at(L"label"), L"(none)");
    }
}

TEST_F(GGoogleMapsTest, MarkersShowTheValueColumnsText)
{
    AddTrack(2);
    GColumn* pValues = AddColumn(L"Speed", static_cast<GDataSet*>(m_pLatitude->m_pParent));
    // Fixes the column at one decimal, so the label for 1.25 shows whether the column's formatting
    // or the raw value was used.
    pValues->m_bAutomaticDecimal = false;
    pValues->SetPrecision(1);
    pValues->AddValueCell(1.25);
    pValues->AddValueCell(7.0);
    AnswerDialog(true,
                 [pValues](SLaunchGoogleMaps* p)
                 {
                     p->m_bShowMarkers = true;
                     p->m_nMarkerOptions = SLaunchGoogleMaps::kMarkerDataValue;
                     p->m_nValueColumnID = pValues->GetID();
                     // Two empty annotations, because the number of records follows this list;
                     // with none, there would be no markers to check.
                     p->m_vAnnotations = {L"", L""};
                 });
    m_pMaps->LaunchGoogleMaps();
    const SPageRun run = RunPage();
    ASSERT_EQ(run.m_nExitCode, 0);
    const auto markers = CallsOf(run, L"marker");
    ASSERT_EQ(markers.size(), 2u);
    // Compared with the column's own text, so the test does not have to know how 1.25 is rounded.
    EXPECT_EQ(markers[0].at(L"label"), pValues->GetCellDisplayText(0, false));
    EXPECT_EQ(markers[1].at(L"label"), pValues->GetCellDisplayText(1, false));
}

TEST_F(GGoogleMapsTest, LineColoursClampToTheScaleAndRepeatOverGaps)
{
    AddTrack(4);
    GColumn* pLine = AddColumn(L"Speed", static_cast<GDataSet*>(m_pLatitude->m_pParent));
    for (double f : {10.0, 25.0, 0.0, 5.0})
        pLine->AddValueCell(f);
    // Empties row 2, whose 0.0 served only to create the cell. With the value before it repeated,
    // this point takes the colour of 25.
    pLine->SetCellFromText(2, L"");
    // The scale runs from wavelength 400 at the minimum to 700 at the maximum. On a scale from 0
    // to 10, the value 5 gives 400 + 300 * 0.5 = 550; values beyond an end take that end's colour.
    const cppstring sAtMax = GUIGraph2D::GetSColorFromWavelength(700.0).GetHTMLColor();
    const cppstring sAtMin = GUIGraph2D::GetSColorFromWavelength(400.0).GetHTMLColor();
    const cppstring sMiddle = GUIGraph2D::GetSColorFromWavelength(550.0).GetHTMLColor();
    const cppstring sBlack = SColor().GetHTMLColor();
    struct SCase
    {
        double m_fMin;
        double m_fMax;
        bool m_bSingle;
        std::vector<cppstring> m_vExpected;
    };
    const SCase cases[] = {
        // 10 is the maximum, 25 above it, the empty cell repeats 25, 5 halfway.
        {0.0, 10.0, false, {sAtMax, sAtMax, sAtMax, sMiddle}},
        {5.0, 6.0, false, {sAtMax, sAtMax, sAtMax, sAtMin}},
        // Equal ends make no wavelength: the colour of a wavelength outside the scale.
        {3.0, 3.0, false, {sBlack, sBlack, sBlack, sBlack}},
        {0.0, 10.0, true, {L"#ff0000", L"#ff0000", L"#ff0000", L"#ff0000"}},
    };
    for (const SCase& c : cases)
    {
        AnswerDialog(true,
                     [&c, pLine](SLaunchGoogleMaps* p)
                     {
                         p->m_bDrawLine = true;
                         p->m_bShowMarkers = false;
                         // Smoothing would mix neighbouring values, and the colours could no
                         // longer be worked out from single cells.
                         p->m_bDrawLineSmooth = false;
                         p->m_nDrawLineColumnID = pLine->GetID();
                         p->m_fDrawLineMin = c.m_fMin;
                         p->m_fDrawLineMax = c.m_fMax;
                         p->m_bDrawLineSingleColor = c.m_bSingle;
                         p->m_SingleColor = SColor(0xFFFF, 0, 0, 0xFFFF, EColor(0));
                         p->m_vAnnotations.assign(4, cppstring());
                     });
        m_pMaps->LaunchGoogleMaps();
        const SPageRun run = RunPage();
        ASSERT_EQ(run.m_nExitCode, 0);
        ASSERT_EQ(run.m_vPoints.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(run.m_vPoints[i].at(L"color"), c.m_vExpected[i]) << c.m_fMin << " " << i;
        // Each stretch between two neighbouring points is its own line, so that it can have its
        // own colour: four points make three.
        EXPECT_EQ(CallsOf(run, L"line").size(), 3u);
        EXPECT_TRUE(CallsOf(run, L"marker").empty());
    }
}

TEST_F(GGoogleMapsTest, LineValuesRepeatOverGapsAndSmooth)
{
    AddTrack(4);
    GColumn* pLine = AddColumn(L"Speed", static_cast<GDataSet*>(m_pLatitude->m_pParent));
    pLine->AddEmptyCell();
    pLine->AddValueCell(2.0);
    pLine->AddEmptyCell();
    pLine->AddValueCell(6.0);
    std::vector<double> vValues;
    GGoogleMaps::GetDrawLineVector(m_pLatitude->GetID(), m_pLongitude->GetID(), pLine->GetID(), false,
                                   &vValues);
    ASSERT_EQ(vValues.size(), 4u);
    // There is no earlier value to repeat in row 0, so the gap at the start stays NaN.
    EXPECT_TRUE(std::isnan(vValues[0]));
    EXPECT_EQ(vValues[1], 2.0);
    EXPECT_EQ(vValues[2], 2.0);
    EXPECT_EQ(vValues[3], 6.0);
    std::vector<double> vSmooth;
    GGoogleMaps::GetDrawLineVector(m_pLatitude->GetID(), m_pLongitude->GetID(), pLine->GetID(), true,
                                   &vSmooth);
    // The reference smooths the vector whose gaps are already filled, so filling has to come
    // before smoothing.
    const std::vector<double> vExpected = GMathEngine::tv_smoothAve(GTreeValue(vValues)).m_vNumbers;
    ASSERT_EQ(vSmooth.size(), vExpected.size());
    for (std::size_t i = 0; i < vSmooth.size(); ++i)
    {
        // NaN never equals itself, so positions where the reference is NaN are left out of the
        // comparison.
        if (!std::isnan(vExpected[i]))
        {
            EXPECT_DOUBLE_EQ(vSmooth[i], vExpected[i]);
        }
    }
}

TEST_F(GGoogleMapsTest, PageFormatComparesVersionsByTheirNumbers)
{
    AddTrack(1);
    struct SCase
    {
        const wchar_t* m_pVersion;
        const wchar_t* m_pFix;
        const wchar_t* m_pFormat;
    };
    const SCase cases[] = {
        {L"10.0 (build 5)", L"9.2", L"3"}, // as text 10.0 would sort first
        {L"9.1", L"9.2", L"2"},
        {L"9.2", L"9.2", L"3"},
        {L"9.2.0.1", L"9.2", L"3"},
        {L"9.10", L"9.9", L"3"},
    };
    // The preferences are shared with other tests, so the version is kept and put back at the end.
    const cppstring sVersion = Prefs()->m_sVersion;
    for (const SCase& c : cases)
    {
        Prefs()->m_sVersion = c.m_pVersion;
        OverrideStrings({{L"IDSX_VERSION_WEBSERVER_TRUNCATION_FIX", c.m_pFix}});
        AnswerDialog(true, [](SLaunchGoogleMaps* p) { p->m_vAnnotations = {L"note"}; });
        m_pMaps->LaunchGoogleMaps();
        const SPageRun run = RunPage();
        ASSERT_EQ(run.m_nExitCode, 0) << Narrowed(c.m_pVersion);
        EXPECT_EQ(run.m_sFormat, c.m_pFormat) << Narrowed(c.m_pVersion);
        ASSERT_EQ(run.m_vPoints.size(), 1u);
        EXPECT_EQ(run.m_vPoints[0].at(L"note"), L"note");
        // The array records write the points straight into the list.
        const std::string sPage = ReadBytes(Narrowed(GGoogleMaps::GetPagePath()));
        // The text searched for is the first record as format 3 writes it, so it must be present
        // in that format and absent in format 2. The wide string is built because comparing two
        // literals directly would compare their addresses.
        EXPECT_EQ(sPage.find("points[1 - 1] = {") != std::string::npos, std::wstring(c.m_pFormat) == L"3");
    }
    Prefs()->m_sVersion = sVersion;
}

TEST_F(GGoogleMapsTest, AMissingTemplateIsToldAndNothingIsWritten)
{
    AddTrack(2);
    const std::string sEmpty = TempFolder() + "/no-resources";
    ASSERT_EQ(mkdir(sEmpty.c_str(), 0700), 0);
    // Points the program at a folder without any resources for the length of this test; the object
    // restores the variable when it goes out of scope.
    StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", sEmpty);
    StAlertRecorder alerts;
    AnswerDialog(true, [](SLaunchGoogleMaps* p) { p->m_vAnnotations = {L"a", L"b"}; });
    m_pMaps->LaunchGoogleMaps();
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    // The two parts of the alert are joined, so the test does not depend on which of them names
    // the file.
    const cppstring sShown = alerts.m_vAlerts[0].m_sMessage + L" " + alerts.m_vAlerts[0].m_sInformation;
    EXPECT_NE(sShown.find(L"\"GoogleMaps.html\""), cppstring::npos) << Narrowed(sShown);
    EXPECT_TRUE(alerts.m_vOpened.empty());
    // SetUp removed any earlier page, so a file found here could only come from this launch.
    EXPECT_FALSE(GFileRef(GGoogleMaps::GetPagePath()).OSIsFileExists());
}

TEST_F(GGoogleMapsTest, TheExportManagerRunsTheMapPageCommand)
{
    AddTrack(2);
    StAlertRecorder alerts;
    AnswerDialog(true, [](SLaunchGoogleMaps* p) { p->m_vAnnotations = {L"a", L"b"}; });
    EXPECT_EQ(GExportManager::GetExportManager()->HandleExportMessage(GMsg::kExportGoogleMaps), 0);
    EXPECT_EQ(m_nDialogs, 1);
    EXPECT_EQ(alerts.m_vOpened.size(), 1u);
    // The CSV command asks for its file (no panel answers here), not for the map.
    EXPECT_EQ(GExportManager::GetExportManager()->HandleExportMessage(GMsg::kExportCSV), 0);
    // The count is unchanged, which shows that the CSV command did not bring up the map dialog.
    EXPECT_EQ(m_nDialogs, 1);
    // The menu's command reaches it through the application object.
    EXPECT_EQ(Brain()->Message(GMsg::kExportGoogleMaps, nullptr), 0);
    EXPECT_EQ(m_nDialogs, 2);
    EXPECT_EQ(alerts.m_vOpened.size(), 2u);
}
} // namespace
