#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
// Outside the Basic Multilingual Plane, accents, a CJK character and a tab.
const cppstring kWideText = L"\U0001F600 \U0001D11E caf\u00E9 \u6C34\t\U0010FFFF";

cppstring WithCharacter(wchar_t c)
{
    return cppstring(L"ab") + cppstring(c) + L"cd";
}
} // namespace

TEST(QBXStringConversion, EveryScalarValueCrossesUnchanged)
{
    const std::optional<std::string> sUTF8 = QBXStringConversion::stringWithCppString(kWideText);
    ASSERT_TRUE(sUTF8.has_value());
    EXPECT_EQ(*sUTF8, GTextUtils::ConvertUTF16WideStringToUTF8String(kWideText));
    EXPECT_EQ(QBXStringConversion::cppString(sUTF8->c_str()), kWideText);
    EXPECT_EQ(QBXStringConversion::stringWithCppString(L""), std::optional<std::string>(""));
}

// A control's text shows such a value as the replacement character, as GLib shows a byte of a file name
// that is not UTF-8 (which a cppstring holds as U+DC80 to U+DCFF): the text around it stays.
TEST(QBXStringConversion, ValuesThatAreNoScalarValuesGiveNoStringButShowAsReplacementCharacters)
{
    for (const wchar_t c :
         {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDCFE), static_cast<wchar_t>(0xDFFF),
          static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)})
    {
        EXPECT_EQ(QBXStringConversion::stringWithCppString(WithCharacter(c)), std::nullopt)
            << std::hex << static_cast<int64_t>(c);
        EXPECT_EQ(QBXStringConversion::utf8StringWithCppString(WithCharacter(c)), "ab\xEF\xBF\xBD"
                                                                                  "cd")
            << std::hex << static_cast<int64_t>(c);
    }
    EXPECT_EQ(QBXStringConversion::utf8StringWithCppString(GCodecvtUTF8::FileNameToWide("run-\xFF\xFE.vavu")),
              "run-\xEF\xBF\xBD\xEF\xBF\xBD.vavu");
    EXPECT_EQ(QBXStringConversion::utf8StringWithCppString(cppstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(QBXStringConversion::cppString(nullptr), L"");
    EXPECT_EQ(QBXStringConversion::cppString("ab\xFF"), L"");
    EXPECT_EQ(QBXStringConversion::cppString("\xED\xA0\x80"), L"");
}

TEST(QBXStringConversion, TextOutsideThePlaneGoesThroughAGtkLabelAndBack)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    GtkWidget* pLabel = gtk_label_new(nullptr);
    g_object_ref_sink(pLabel);
    gtk_label_set_text(GTK_LABEL(pLabel), QBXStringConversion::utf8StringWithCppString(kWideText).c_str());
    EXPECT_EQ(QBXStringConversion::cppString(gtk_label_get_text(GTK_LABEL(pLabel))), kWideText);
    g_object_unref(pLabel);
}

TEST(GTextUtilsClipboard, TextRoundTripsAndAnEmptyClipboardGivesFalseAndTheEmptyText)
{
    // Without a display the clipboard is the process's own; with one it is the X server's.
    for (const bool bDisplay : {false, true})
    {
        if (bDisplay ? !GtkTest::OpenDisplay() : GGtkDisplay::IsOpen())
            continue;
        ASSERT_EQ(GGtkDisplay::IsOpen(), bDisplay);
        EXPECT_TRUE(GTextUtils::OSTextDataToClipboard(kWideText, false)) << bDisplay;
        long nLength = -7;
        EXPECT_TRUE(GTextUtils::OSIsTextClipDataAvailable(&nLength)) << bDisplay;
        EXPECT_EQ(nLength, -7);
        cppstring sText;
        EXPECT_TRUE(GTextUtils::OSGetTextClipData(&sText)) << bDisplay;
        EXPECT_EQ(sText, kWideText) << bDisplay;

        // A text the clipboard cannot hold leaves it empty.
        EXPECT_FALSE(GTextUtils::OSTextDataToClipboard(WithCharacter(static_cast<wchar_t>(0xD800)), true));
        EXPECT_FALSE(GTextUtils::OSIsTextClipDataAvailable(nullptr)) << bDisplay;
        sText = L"old";
        EXPECT_FALSE(GTextUtils::OSGetTextClipData(&sText)) << bDisplay;
        EXPECT_EQ(sText, L"");
    }
}
