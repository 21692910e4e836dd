#pragma once

#include "Base/QBXTypes.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <string_view>

class GApplicationBrain;
class GPreferences;

// Number punctuation with a comma decimal separator and no grouping, whatever locales the machine has.
class CommaDecimalNumpunct : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return ""; }
};

class CommaDecimalWideNumpunct : public std::numpunct<wchar_t>
{
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return ""; }
};

// The classic locale with comma decimal punctuation for both character widths.
std::locale MakeCommaDecimalLocale();

// The small application environment of a test: the application object with its preferences (classic
// number locale), the resource strings, and a fresh temporary folder removed afterwards.
class TallyscopeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    GApplicationBrain* Brain() const { return m_pBrain; }
    GPreferences* Prefs() const;

    // Switch the preferences' number locale; TearDown puts the classic locale back.
    void UseCommaDecimalSeparator();
    void UseClassicDecimalSeparator();

    // The temporary folder, ending in "/", and paths of files in it.
    const std::string& TempFolder() const { return m_sTempFolder; }
    std::string TempFile(std::string_view sName) const;
    cppstring TempPath(std::wstring_view sName) const;

    static std::string ResourcesFolder();
    static std::string SharedDataFolder();

    // Whole-file helpers for checking what was written to disk.
    static std::string ReadFileBytes(const std::string& sPath);
    static void WriteFileBytes(const std::string& sPath, std::string_view sBytes);

private:
    GApplicationBrain* m_pBrain = nullptr;
    bool m_bOwnsBrain = false;
    std::string m_sTempFolder;
};
