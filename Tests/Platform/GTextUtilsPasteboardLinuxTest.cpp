/*
 * Takes the clipboard from empty through two writes to a read, where the second text has replaced
 * the first.
 */
#include "Base/GTextUtils.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
class GTextUtilsPasteboardTest : public TallyscopeTest
{
};

TEST_F(GTextUtilsPasteboardTest, ClipboardText_IsReplacedAndReadBackWhole)
{
    GPasteboard::Clear();
    // Starts with a text in it, to show that a failed read empties the string instead of leaving
    // the old value.
    cppstring sText = L"left";
    EXPECT_FALSE(GTextUtils::OSIsTextClipDataAvailable(nullptr));
    EXPECT_FALSE(GTextUtils::OSGetTextClipData(&sText));
    EXPECT_TRUE(sText.empty());
    EXPECT_TRUE(GTextUtils::OSTextDataToClipboard(L"first", true));
    EXPECT_TRUE(GTextUtils::OSTextDataToClipboard(L"second\u00B0", false));
    EXPECT_TRUE(GTextUtils::OSIsTextClipDataAvailable(nullptr));
    EXPECT_TRUE(GTextUtils::OSGetTextClipData(&sText));
    EXPECT_EQ(sText, L"second\u00B0");
    GPasteboard::Clear();
}
} // namespace
