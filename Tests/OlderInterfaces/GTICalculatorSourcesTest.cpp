/*
 * Runs the calculator sources against a simulated calculator over a pseudo-terminal, from the port
 * scan to decoded lists and tables. A test plugs in a model, gives the simulator its variables,
 * connects through the source server and then sends messages to the source that was created. A
 * catalogue update comes before reads by name, since names are resolved through the directory. The
 * tests compare the decoded values as well as the requests and packets the simulator recorded. The
 * simulator runs alongside the test, so expectations about what it has received often have to
 * wait.
 */
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Collection/Types/GPortRef.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource68k.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceZ80.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GSimulatedTICalculator.h"
#include "Support/StTraceCapture.h"
#include "Support/WaitUntil.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A 9-byte real with one leading digit and an exponent.
Bytes Real9(uint8_t nDigits, int nExponent)
{
    // The exponent is stored with 0x80 added, and the digit byte holds two decimal digits with the
    // point after the first. Digits 0x15 with exponent 0 make 1.5; digits 0x20 with exponent 1
    // store 0x81 and make 20.
    return {0x00, static_cast<uint8_t>(0x80 + nExponent), nDigits, 0, 0, 0, 0, 0, 0};
}

// The ten-byte real differs in having a two-byte exponent, low byte first.
Bytes Real10(uint8_t nDigits, int nExponent)
{
    // Subtracting 0x400 and keeping 16 bits gives the stored form: exponent 0 becomes 0xFC00, and
    // exponent 2 becomes 0xFC02, sent as 02 FC.
    const auto nStored = static_cast<uint16_t>(nExponent - 0x400);
    return {0x00, static_cast<uint8_t>(nStored & 0xFF), static_cast<uint8_t>(nStored >> 8), nDigits, 0, 0, 0, 0, 0, 0};
}

Bytes Z80List(const std::vector<Bytes>& vReals)
{
    // The element count comes first, low byte first, with the high byte fixed at 0, so a list
    // built here can hold at most 255 elements.
    Bytes v{static_cast<uint8_t>(vReals.size()), 0};
    for (const Bytes& real : vReals)
        v.insert(v.end(), real.begin(), real.end());
    return v;
}

// A 68k list's data: the prefix, the size, the end tag, integer elements from the last to the first, one
// unread byte.
Bytes List68k(const std::vector<uint8_t>& vValuesNearestTheEndFirst, bool bPrefix)
{
    // The data is read from its end backwards, so the end tag stands first. For {3, 2} the content
    // is E5, 02 01 1F, 03 01 1F, 00: going back from the last byte, 3 is met before 2.
    Bytes vContent{0xE5};
    for (auto it = vValuesNearestTheEndFirst.rbegin(); it != vValuesNearestTheEndFirst.rend(); ++it)
        vContent.insert(vContent.end(), {*it, 0x01, 0x1F});
    vContent.push_back(0);
    Bytes v;
    if (bPrefix)
        v = {0, 0, 0, 0};
    // The size is high byte first, unlike the Z80 lists. It counts the content with its final
    // byte, but not itself or the prefix: 8 for two elements.
    v.push_back(static_cast<uint8_t>(vContent.size() >> 8));
    v.push_back(static_cast<uint8_t>(vContent.size() & 0xFF));
    v.insert(v.end(), vContent.begin(), vContent.end());
    return v;
}

// Owns the terminal pair and the simulated calculator, and undoes in order what a connection set
// up.
class CalculatorSourceTest : public SerialSystemFixture
{
protected:
    void TearDown() override
    {
        // The simulator is stopped first, then the sources that talk to it are deleted, then it is
        // destroyed, and the base fixture goes last. It is null when a test ended before plugging
        // one in.
        if (m_pCalculator != nullptr)
            m_pCalculator->Stop();
        Server()->DeleteAllNonRUDSources();
        m_pCalculator.reset();
        SerialSystemFixture::TearDown();
    }
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    // The calculator on a grey cable, listed as a serial port.
    GSimulatedTICalculator& Plug(uint8_t nModel)
    {
        // Builds the device tree of a USB serial adapter under the fixture's root, with a link at
        // /dev/ttyUSB3 leading to the terminal's slave end, so a source that opens the port
        // reaches the simulator. A second call in one test would throw, as the link already
        // exists.
        const std::string sUSB = "pci0/usb1/1-3";
        AddUSBParent(sUSB, "067b", "2303");
        AddTty("ttyUSB3", sUSB + "/1-3:1.0/ttyUSB3");
        std::filesystem::create_symlink(m_Peer.SlavePath(), m_sRoot + "/dev/ttyUSB3");
        m_pCalculator = std::make_unique<GSimulatedTICalculator>(nModel);
        m_pCalculator->AttachSerial(&m_Peer);
        return *m_pCalculator;
    }
    // Names the port that Plug creates. The guess is the model code to try; the tests pass 0 when
    // they leave the model open.
    static GPortRef Port(uint8_t nGuess)
    {
        GPortRef port(kPortTypeSerial, L"ttyUSB3", L"ttyUSB3", 0, 0, nullptr, 0);
        port.m_nCalculatorKind = kCalculatorLinkGreySerial;
        port.m_nCalculatorMachineID = nGuess;
        return port;
    }
    // Returns null if the object created is not a T, so a test's check for null also proves that
    // the right source class was chosen for the model.
    template <class T> T* Connect(uint8_t nGuess)
    {
        GPortRef port = Port(nGuess);
        const uint64_t nID = Server()->FindAndCreateCalculator(&port);
        return dynamic_cast<T*>(GStdObject::GetStdObjectPtr(nID));
    }
    // The received packets' machine ID and command bytes.
    std::vector<std::pair<uint8_t, uint8_t>> ReceivedHeaders() const
    {
        std::vector<std::pair<uint8_t, uint8_t>> v;
        for (const Bytes& packet : m_pCalculator->Received())
            v.emplace_back(packet[0], packet[1]);
        return v;
    }

    // Declared before the calculator, which holds a pointer to it, so that it is destroyed after
    // it.
    GPtyPeer m_Peer;
    std::unique_ptr<GSimulatedTICalculator> m_pCalculator;
};

TEST_F(CalculatorSourceTest, AScanFromGuessZeroTakesTheModelThatAnswers)
{
    Plug(131);
    GPortRef port = Port(0);
    uint8_t nModel = 0;
    EXPECT_NE(GTICalculatorSource::ScanPortForCalculator(&port, &nModel, nullptr), -1);
    EXPECT_EQ(nModel, 131);
}

TEST_F(CalculatorSourceTest, AScanForOneModelFailsWhenAnotherAnswers)
{
    Plug(115);
    GPortRef port = Port(131);
    uint8_t nModel = 131;
    // The calculator is there and answers, but as 115; a scan for a given model must not settle
    // for another.
    EXPECT_EQ(GTICalculatorSource::ScanPortForCalculator(&port, &nModel, nullptr), -1);
}

TEST_F(CalculatorSourceTest, AScanForAnyOnASilentPortTriesEveryGuessInOrder)
{
    GSimulatedTICalculator& calculator = Plug(131);
    // A silent calculator still records what it receives, which lets the test see each attempt of
    // the scan.
    calculator.SetSilent(true);
    GPortRef port = Port(131);
    uint8_t nModel = 131;
    EXPECT_EQ(GTICalculatorSource::ScanPortForAny(&port, &nModel, nullptr), -1);
    // 131 and 255 ask for the screen, 133 with its own ID; 0 and 137 send the ready check.
    ASSERT_TRUE(calculator.WaitForReceived(5, 20000));
    EXPECT_EQ(ReceivedHeaders(), (std::vector<std::pair<uint8_t, uint8_t>>{
                                     {0x82, 0x6D}, {0x00, 0x68}, {0x09, 0x68}, {0x82, 0x6D}, {0x05, 0x6D}}));

    // For 254 the scan reports success without sending anything: the count of received packets
    // stays at the five from the scan before.
    nModel = 254;
    EXPECT_EQ(GTICalculatorSource::ScanPortForAny(&port, &nModel, nullptr), 0);
    EXPECT_EQ(calculator.Received().size(), 5u);
}

TEST_F(CalculatorSourceTest, AScanForAnyFindsACalculatorThatOnlyAnswersTheScreenRequest)
{
    Plug(133);
    GPortRef port = Port(0);
    // The start value is no model at all, so the 133 below must come from the scan.
    uint8_t nModel = 0;
    EXPECT_NE(GTICalculatorSource::ScanPortForAny(&port, &nModel, nullptr), -1);
    EXPECT_EQ(nModel, 133);
}

TEST_F(CalculatorSourceTest, ATI83ListsItsDirectoryAndSendsAListByItsEntry)
{
    GSimulatedTICalculator& calculator = Plug(131);
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x00}, Z80List({Real9(0x15, 0), Real9(0x20, 1)}));
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 'D', 'I', 'S', 'T'}, Z80List({Real9(0x70, 0)}));
    calculator.AddZ80Variable({0x20, 0, 0x05, 0x5F, 'P'}, {}); // a program: not listed
    auto* pSource = Connect<GTICalculatorSourceZ80>(0);
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetModelCode(), 131);
    EXPECT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    STIUserCatalog catalog;
    ASSERT_EQ(pSource->Message(GMsg::kTIGetCatalogNames, &catalog), 0);
    // The name bytes 5D 00 are turned into "L1", while a name of its own, DIST, loses the leading
    // 5D.
    EXPECT_EQ(catalog.m_vListNames, (std::vector<std::string>{"L1", "DIST"}));
    ASSERT_FALSE(calculator.Requests().empty());
    // The directory is asked for with a variable request whose type byte, the third, is 0x19 and
    // whose name is empty.
    EXPECT_EQ(calculator.Requests().back(), (Bytes{0, 0, 0x19, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The listing's DONE is acknowledged too.
    ASSERT_TRUE(WaitUntil([&] { return calculator.Received().size() >= 2 && ReceivedHeaders().back().second == 0x56; },
                          std::chrono::seconds(20)));

    STIVar_LIST list;
    list.m_sName = "L1";
    EXPECT_NE(pSource->Message(GMsg::kTIGetList, &list), -1);
    EXPECT_EQ(list.m_vValues, (std::vector<double>{1.5, 20}));
    // Two zero bytes, the type byte, then the name 5D 00 filled up with zeros to eight bytes,
    // eleven in all. The type byte is 0 here, although the variable was added with type 1.
    EXPECT_EQ(calculator.Requests().back(), (Bytes{0, 0, 0, 0x5D, 0x00, 0, 0, 0, 0, 0, 0}));

    STIVar_LIST missing;
    missing.m_sName = "L6";
    // A name that is not in the directory is no error: the result is 0 and the list is empty.
    // Callers must look at the values to tell this from a list that was read.
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &missing), 0);
    EXPECT_TRUE(missing.m_vValues.empty());
}

TEST_F(CalculatorSourceTest, AListWithAWrongChecksumFailsAndReadsNothing)
{
    GSimulatedTICalculator& calculator = Plug(131);
    calculator.AddZ80Variable({0x20, 0, 0x01, 0x5D, 0x00}, Z80List({Real9(0x15, 0)}));
    auto* pSource = Connect<GTICalculatorSourceZ80>(0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    // Called after the catalogue update, so the damage falls on the list read and not on the
    // directory.
    calculator.CorruptNextChecksum();
    STIVar_LIST list;
    list.m_sName = "L1";
    StTraceCapture trace;
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list), -1);
    EXPECT_TRUE(list.m_vValues.empty());
    EXPECT_EQ(trace.Count(L"Trying to read XDP - ReadPacket returned an error."), 1u);
}

TEST_F(CalculatorSourceTest, ATI86AsksForItsDirectoryInItsOwnRecordAndSendsTenByteReals)
{
    GSimulatedTICalculator& calculator = Plug(134);
    calculator.AddZ80Variable({0x20, 0, 0x04, 4, 'x', 'l', 'i', 's', 't'}, Z80List({Real10(0x25, 0), Real10(0x30, 2)}));
    auto* pSource = Connect<GTICalculatorSourceZ80>(0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    // This model's record is five bytes long with type 0x15, where the TI-83 uses eleven bytes and
    // 0x19.
    EXPECT_EQ(calculator.Requests().back(), (Bytes{0, 0, 0x15, 0, 0}));
    EXPECT_EQ(pSource->GetCatalogListNames(), std::vector<std::string>{"xlist"});
    STIVar_LIST list;
    list.m_sName = "xlist";
    EXPECT_NE(pSource->Message(GMsg::kTIGetList, &list), -1);
    // Digits 0x25 with exponent 0 give 2.5, and 0x30 with exponent 2 gives 300.
    EXPECT_EQ(list.m_vValues, (std::vector<double>{2.5, 300}));
}

TEST_F(CalculatorSourceTest, ATI89ListsFoldersAndReadsAListAndADataTable)
{
    GSimulatedTICalculator& calculator = Plug(152);
    // The directory is one flat sequence in which an entry of type 0x1F opens a folder and the
    // entries after it belong there. The order of these calls therefore puts l1 and y1 in main and
    // data1 in work.
    calculator.Add68kEntry(GSimulatedTICalculator::Make68kEntry("main", 0x1F));
    calculator.Add68kEntry(GSimulatedTICalculator::Make68kEntry("l1", 0x04));
    calculator.Add68kEntry(GSimulatedTICalculator::Make68kEntry("y1", 0x13));
    calculator.Add68kEntry(GSimulatedTICalculator::Make68kEntry("work", 0x1F));
    calculator.Add68kEntry(GSimulatedTICalculator::Make68kEntry("data1", 0x0A));
    // The list comes in two packets: the first with its prefix.
    calculator.Add68kVariable("main\\l1", {List68k({3, 2}, true), List68k({1}, false)});
    Bytes vBlock = List68k({8, 9}, false);
    // The table is a short head, the column's block in the same form as a list, and a last part
    // that carries the column's title "t".
    Bytes vTable{0x00, 0x01, 0x01};
    vTable.insert(vTable.end(), vBlock.begin(), vBlock.end());
    vTable.insert(vTable.end(), {0xD9, 0x00, 0x01, 0x01, 0, 0, 0, 0, 't', 0});
    // Four prefix bytes and a two-byte size, high byte first. The 1 added counts the zero pushed
    // at the end: 3+10+10 is 23, so 24 is stored. The high byte is fixed at 0, so the table must
    // stay below 255 bytes.
    Bytes vTablePacket{0, 0, 0, 0, 0, static_cast<uint8_t>(vTable.size() + 1)};
    vTablePacket.insert(vTablePacket.end(), vTable.begin(), vTable.end());
    vTablePacket.push_back(0);
    calculator.Add68kVariable("work\\data1", {vTablePacket});

    auto* pSource = Connect<GTICalculatorSource68k>(0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    EXPECT_EQ(calculator.Requests().back(), (Bytes{0, 0, 0, 0, 0x19, 0, 0}));
    STIUserCatalog catalog;
    ASSERT_EQ(pSource->Message(GMsg::kTIGetCatalogNames, &catalog), 0);
    // Each kind of variable goes to its own list of names, and a name carries its folder.
    EXPECT_EQ(catalog.m_vListNames, std::vector<std::string>{"main\\l1"});
    EXPECT_EQ(catalog.m_vFunctionNames, std::vector<std::string>{"main\\y1"});
    EXPECT_EQ(catalog.m_vDataTableNames, std::vector<std::string>{"work\\data1"});

    STIVar_LIST list;
    list.m_sName = "main\\l1";
    EXPECT_NE(pSource->Message(GMsg::kTIGetList, &list), -1);
    // The values of both packets are joined in order of arrival: 3 and 2 from the first, 1 from
    // the second.
    EXPECT_EQ(list.m_vValues, (std::vector<double>{3, 2, 1}));
    // Here the type is the fifth byte and the name is preceded by its length, 7 for the folder,
    // the backslash and l1.
    EXPECT_EQ(calculator.Requests().back(), (Bytes{0, 0, 0, 0, 0x04, 0x07, 'm', 'a', 'i', 'n', '\\', 'l', '1'}));

    STIVar_CBLDATA table;
    table.m_sName = "work\\data1";
    EXPECT_NE(pSource->Message(GMsg::kTIGetDataTable, &table), -1);
    // The column's name is made from its position, while the title stored in the table is returned
    // separately.
    EXPECT_EQ(table.m_vColumnNames, std::vector<std::string>{"c1"});
    EXPECT_EQ(table.m_vColumns, (std::vector<std::vector<double>>{{8, 9}}));
    EXPECT_EQ(table.m_vColumnTitles, std::vector<std::string>{"t"});
    // The request asks for a list's type even for a table.
    EXPECT_EQ(calculator.Requests().back()[4], 0x04);
}

TEST_F(CalculatorSourceTest, ATI85SendsListsOnItsOwnAndTheNewestOfANameIsRead)
{
    GSimulatedTICalculator& calculator = Plug(133);
    auto* pSource = Connect<GTICalculatorSourceZ80>(0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->GetModelCode(), 133);
    STIXmitPoll poll;
    // Polling before anything was sent succeeds with a byte count of 0, so an idle line is not a
    // failure.
    EXPECT_EQ(pSource->Message(GMsg::kTIPollSentLists, &poll), 0);
    EXPECT_EQ(poll.m_nBytes, 0);

    const Bytes vHeaderA{0x20, 0, 0x04, 1, 'A'};
    const Bytes vHeaderB{0x20, 0, 0x04, 1, 'B'};
    calculator.SendOnOwn({{vHeaderA, Z80List({Real10(0x10, 0)})}, {vHeaderB, Z80List({Real10(0x20, 0)})}});
    // Polls again until enough names have come in, because lists arrive over several polls. Names
    // add up from one poll to the next, so the argument is the total expected so far.
    const auto PollUntil = [&](size_t nNames)
    {
        return WaitUntil(
            [&]
            {
                pSource->Message(GMsg::kTIPollSentLists, &poll);
                return poll.m_vNames.size() >= nNames;
            },
            std::chrono::seconds(30));
    };
    ASSERT_TRUE(PollUntil(2));
    EXPECT_EQ(poll.m_vNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_GT(poll.m_nBytes, 0);

    // A second list named A is appended as a third entry and does not replace the first.
    calculator.SendOnOwn({{vHeaderA, Z80List({Real10(0x70, 0)})}});
    ASSERT_TRUE(PollUntil(3));
    EXPECT_EQ(poll.m_vNames, (std::vector<std::string>{"A", "B", "A"}));
    STIVar_LIST list;
    list.m_sName = "A";
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list), 0);
    // The first A held 1 and the second holds 7, so the read must search from the newest entry.
    EXPECT_EQ(list.m_vValues, std::vector<double>{7});
    EXPECT_EQ(pSource->Message(GMsg::kTIStopPollingSentLists, nullptr), 0);
}

TEST_F(CalculatorSourceTest, ATI82SendingAMatrixIsRefused)
{
    GSimulatedTICalculator& calculator = Plug(130);
    auto* pSource = Connect<GTICalculatorSourceZ80>(0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->GetModelCode(), 130);
    // Type 0x02 marks a matrix, which the reader of sent lists does not accept.
    calculator.SendOnOwn({{Bytes{0x20, 0, 0x02, 0x5C, 0x00}, Bytes{1, 1}}});
    // Waits for the first bytes, so that the read below meets the matrix and not a quiet line.
    ASSERT_TRUE(WaitUntil([&] { return pSource->GetDevice()->BytesAvailable() > 0; }, std::chrono::seconds(20)));
    StTraceCapture trace;
    // A null vector is refused before anything is read: the matrix is still there for the next
    // call, and the trace below is counted once over both calls.
    EXPECT_EQ(pSource->GetXMITCalcList(nullptr), -1);
    std::vector<STIVar_LIST> vLists;
    EXPECT_EQ(pSource->GetXMITCalcList(&vLists), -1);
    EXPECT_TRUE(vLists.empty());
    EXPECT_EQ(trace.Count(L"Invalid data type or variable name."), 1u);
    // The refusal is a packet with command 0x5A, sent under link code 2, which belongs to model
    // 130. It reaches the simulator some time after the call returns, hence the wait.
    const std::pair<uint8_t, uint8_t> refusal{2, 0x5A};
    EXPECT_TRUE(WaitUntil([&] { return ReceivedHeaders().back() == refusal; }, std::chrono::seconds(20)));
}

TEST_F(CalculatorSourceTest, AVariableTheCalculatorRefusesFailsTheRead)
{
    GSimulatedTICalculator& calculator = Plug(152);
    // The entry appears in the directory but no data is added for it, so the lookup succeeds and
    // it is the calculator that refuses.
    calculator.Add68kEntry(GSimulatedTICalculator::Make68kEntry("l1", 0x04));
    auto* pSource = Connect<GTICalculatorSource68k>(0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    STIVar_LIST list;
    // No folder entry came before l1, so the folder part of its name is empty and the name begins
    // with the backslash.
    list.m_sName = "\\l1";
    StTraceCapture trace;
    // Unlike a name that is not in the directory, which gives 0 and an empty list, a refusal by
    // the calculator is an error.
    EXPECT_EQ(pSource->Message(GMsg::kTIGetList, &list), -1);
    EXPECT_EQ(trace.Count(L"CHK received!!!"), 1u);
}
} // namespace
